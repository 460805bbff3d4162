// A deliberately broken copy of the library for the fuzz target's self-test. Linked with
// --wrap, the exports below reach the fuzz target through these wrappers; with ZIZ_FUZZ_BREAK
// naming a defect, a wrapper commits it, otherwise it forwards unchanged.
//   guard        computeGenValues_px writes one double past its T
//   status       computeSatValues_px reports 0 with a NaN hsl
//   text         getName fills its whole room without a terminating zero
//   table_below  T_px reads the float just before GEN
//   table_above  T_px reads the float just after GEN
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fluids/R1234ze/R1234ze.h"
#include "zizO1234zi/zizO1234zi.h"

namespace {

bool breaking(const char* defect) {
    static const char* const chosen = std::getenv("ZIZ_FUZZ_BREAK");
    return chosen != nullptr && std::strcmp(chosen, defect) == 0;
}

// Through a volatile pointer, so no bound of the array is known at the read.
float tableAt(long offset) {
    const float* volatile base = RefrigerantProperties::R1234ze::GEN;
    return base[offset];
}

}  // namespace

extern "C" {

void __real_computeGenValues_px(double* p, double* x, ZIZ_FLAT_GEN_FIELDS, int* status);
void __wrap_computeGenValues_px(double* p, double* x, ZIZ_FLAT_GEN_FIELDS, int* status) {
    __real_computeGenValues_px(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status);
    if (breaking("guard")) T[1] = 0.0;
}

void __real_computeSatValues_px(double* p, double* x, ZIZ_FLAT_SAT_FIELDS, int* status);
void __wrap_computeSatValues_px(double* p, double* x, ZIZ_FLAT_SAT_FIELDS, int* status) {
    __real_computeSatValues_px(p, x, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv,
                               sigma, csl, csv, status);
    if (breaking("status")) {
        *status = 0;
        *hsl = NAN;
    }
}

void __real_getName(char* text);
void __wrap_getName(char* text) {
    __real_getName(text);
    if (breaking("text")) std::memset(text, 'x', 200);
}

double __real_T_px(double* p, double* x);
double __wrap_T_px(double* p, double* x) {
    constexpr long kFloats = sizeof RefrigerantProperties::R1234ze::GEN / sizeof(float);
    if (breaking("table_below")) return tableAt(-1);
    if (breaking("table_above")) return tableAt(kFloats);
    return __real_T_px(p, x);
}

}  // extern "C"
