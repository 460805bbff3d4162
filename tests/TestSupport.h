// Shared fixtures for the library tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/RefrigerantImpl.h"
#include "zizO1234zi/Globals.h"

namespace ziztest {

using RefrigerantProperties::R1234ze;
using Ref = RefrigerantProperties::Refrigerant<R1234ze>;

// Restores the interpolation switch after every test.
class Switch : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Use_bilinear; }
    void TearDown() override { Use_bilinear = saved_; }
    bool saved_ = true;
};

// Stored pressure of GEN row i.
inline double rowPressure(int i) { return Ref::gen(i, 0, 0); }

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct State {
    double p, x;
};

// States spread over the whole table, ln p and x uniform; fixed seed.
inline std::vector<State> randomStates(int n, double xlo = -5.2, double xhi = 2.2, unsigned seed = 1234) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> lp(std::log(R1234ze::PLGEN), std::log(R1234ze::PUGEN));
    std::uniform_real_distribution<double> ux(xlo, xhi);
    std::vector<State> out;
    for (int i = 0; i < n; ++i) out.push_back({std::exp(lp(gen)), ux(gen)});
    return out;
}

}  // namespace ziztest
