// Small helpers shared by the lookups and the solvers.
#pragma once

namespace RefrigerantProperties {

// The library's clamp: lo if lo > v, else hi if v > hi, else v.
inline double limit(double v, double lo, double hi) {
    return lo > v ? lo : (v > hi ? hi : v);
}

// Empty tag type selecting an overload.
template <int N>
struct Int2Type {
    enum { value = N };
};

namespace iteration {
// Keeps a solver's own code ahead of the status of the final lookup.
inline int GetErrorCode(int a, int b) { return a != 0 ? a : b; }
constexpr double xstep = 0.001;
constexpr double xstep_re = 1000.0;
}  // namespace iteration

namespace iterationTol {
constexpr double tolP = 1e-6;
constexpr double tolT = 1e-6;
constexpr double tolX = 1e-8;
constexpr int iterNumber = 30;
}  // namespace iterationTol

}  // namespace RefrigerantProperties
