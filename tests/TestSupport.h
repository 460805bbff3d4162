// Shared fixtures for the library tests.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <utility>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/RefrigerantImpl.h"
#include "zizO1234zi/Globals.h"
#include "zizO1234zi/zizO1234zi.h"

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

// As Switch, with the property singleton of the flat functions alive during the test.
class WithSingleton : public Switch {
protected:
    void SetUp() override {
        Switch::SetUp();
        InitialDll();
    }
    void TearDown() override {
        ReleaseDll();
        Switch::TearDown();
    }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Stored pressure of GEN row i.
inline double rowPressure(int i) { return Ref::gen(i, 0, 0); }

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A test case name from a description: "F_to_C(212)" -> "F_to_C_212_", "-5e-07" -> "m5em07";
// letters, digits and '_' only, as test names need.
inline std::string caseName(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            out += c;
        else if (c == '-')
            out += 'm';
        else if (c == '.')
            out += 'p';
        else if (c != '+')
            out += '_';
    }
    return out;
}
// "p 500000 dTsh 5" from alternating labels and values.
inline std::string caseName(std::initializer_list<std::pair<const char*, double>> parts) {
    std::string text;
    char number[32];
    for (const auto& [label, value] : parts) {
        std::snprintf(number, sizeof number, "%g", value);
        text += (text.empty() ? "" : "_") + std::string(label) + number;
    }
    return caseName(text);
}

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
