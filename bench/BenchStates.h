// State sets shared by the benchmarks.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

extern "C" bool Use_bilinear;

namespace zizbench {

// Sets the interpolation switch for one benchmark and restores it afterwards.
class Interpolation {
public:
    explicit Interpolation(bool bilinear) : saved_(Use_bilinear) { Use_bilinear = bilinear; }
    ~Interpolation() { Use_bilinear = saved_; }
    Interpolation(const Interpolation&) = delete;
    Interpolation& operator=(const Interpolation&) = delete;

private:
    bool saved_;
};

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

// Runs of states inside one cell, as a pipe-flow model calls for neighbouring states:
// `perCell` consecutive states share a cell, the cells themselves are random.
inline std::vector<State> sameCellRuns(std::size_t n, std::size_t perCell = 64, unsigned seed = 7) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> row(0, 870), col(2, 275);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<State> s(n);
    for (std::size_t i = 0; i < n; i += perCell) {
        const int r = row(gen), c = col(gen);
        const double lp0 = std::log(20000.0) + r / 170.48442177235, x0 = (2 * c - 330) / 100.0;
        for (std::size_t k = i; k < i + perCell && k < n; ++k)
            s[k] = {std::exp(lp0 + (0.05 + 0.9 * u(gen)) / 170.48442177235), x0 + (0.05 + 0.9 * u(gen)) * 0.02};
    }
    return s;
}

}  // namespace zizbench
