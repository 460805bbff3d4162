// State sets shared by the benchmarks.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace zizbench {

struct State {
    double p, x;
};

// Uniform in ln p over the table and in x over [xlo, xhi]; fixed seed.
inline std::vector<State> randomStates(std::size_t n, double xlo = -5.2, double xhi = 2.2, unsigned seed = 42) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> lp(std::log(20000.0), std::log(3310000.0));
    std::uniform_real_distribution<double> ux(xlo, xhi);
    std::vector<State> s(n);
    for (auto& st : s) st = {std::exp(lp(gen)), ux(gen)};
    return s;
}

// The same states ordered by pressure, then quality: consecutive calls share cells.
inline std::vector<State> sortedStates(std::size_t n) {
    auto s = randomStates(n);
    std::sort(s.begin(), s.end(), [](const State& a, const State& b) { return a.p < b.p || (a.p == b.p && a.x < b.x); });
    return s;
}

}  // namespace zizbench
