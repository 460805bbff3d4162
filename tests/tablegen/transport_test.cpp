// Viscosity (Huber & Assael 2016), thermal conductivity (Perkins & Huber 2011
// with the simplified Olchowy-Sengers crossover) and surface tension (Tanaka &
// Higashi) at states of the equation of state.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "check.hpp"
#include "eos.hpp"
#include "transport.hpp"

using namespace tablegen;
using tablegen_test::relNear;

namespace {

// The critical part of the conductivity has its own tolerance, since it is quoted to fewer digits
// than the total.
struct TransportCase {
    double p, T;
    Branch branch;
    double eta, lambda;
    double lambdaC, lambdaCTol;  // critical part, quoted to four digits
};

constexpr std::array<TransportCase, 5> kTransport{{
    {100000, 300, Branch::Vapour, 1.20307725e-05, 0.013933431, 1.955e-06, 3e-4},
    {2000000, 300, Branch::Liquid, 0.000191244913, 0.0746840217, 0.0002607, 2e-4},
    {3310000, 400, Branch::Vapour, 1.9320227e-05, 0.0275271752, 0.001694, 3e-4},
    {20000, 180, Branch::Liquid, 0.000954288849, 0.120499942, 0.0, 0.0},
    {500000, 420, Branch::Vapour, 1.7629638e-05, 0.0240443845, 7.267e-06, 1e-4},
}};

void PrintTo(const TransportCase& c, std::ostream* os) { *os << c.p << " Pa, " << c.T << " K"; }

class Transport : public ::testing::TestWithParam<TransportCase> {};

TEST_P(Transport, ReproducesReferenceValues) {
    const auto& c = GetParam();
    const State st = flashPT(c.p, c.T, c.branch);
    const double eta = viscosity(st.T, st.rho);
    // Viscosity is computed first because the critical part of the conductivity depends on it.
    const Conductivity k = conductivityParts(st, eta);
    EXPECT_TRUE(relNear(eta, c.eta, 1e-7)) << "eta";
    EXPECT_TRUE(relNear(k.total(), c.lambda, 1e-7)) << "lambda";
    // The overload on temperature and density has to find the state and viscosity by itself, and
    // must arrive at the same total.
    EXPECT_TRUE(relNear(conductivity(st.T, st.rho), c.lambda, 1e-7)) << "lambda from (T, rho)";
    // A relative check cannot serve for an expected zero, so this case demands exactly zero.
    if (c.lambdaC == 0.0) {
        EXPECT_EQ(k.critical, 0.0);  // no enhancement in the compressed cold liquid
    } else {
        EXPECT_TRUE(relNear(k.critical, c.lambdaC, c.lambdaCTol)) << "lambda_c";
    }
}

INSTANTIATE_TEST_SUITE_P(CheckValues, Transport, ::testing::ValuesIn(kTransport),
                         [](const ::testing::TestParamInfo<TransportCase>& info) {
                             return "p" + std::to_string(long(info.param.p)) + "_T" + std::to_string(long(info.param.T));
                         });

// One pressure fixes the whole case: two viscosities, two conductivities and a single surface
// tension, which belongs to the interface and not to either phase.
struct SaturatedTransportCase {
    double p, etaL, etaV, lambdaL, lambdaV, sigma;
};

// Towards the critical point the phases grow alike: from 20 kPa to 3.31 MPa the viscosity ratio
// falls from about 68 to 2.8, and sigma from 0.0195 to 0.00026.
constexpr std::array<SaturatedTransportCase, 4> kSaturated{{
    {20000, 0.000520677287, 7.61267656e-06, 0.102757986, 0.0076361384, 0.0194636079},
    {101546.2265625, 0.000337016906, 9.58129648e-06, 0.0901556035, 0.0101250762, 0.0148193114},
    {1000000, 0.000139074022, 1.37900676e-05, 0.0659511227, 0.0160171438, 0.00573074149},
    {3310000, 5.52278069e-05, 2.00490289e-05, 0.0519540495, 0.0399986353, 0.000259821903},
}};

void PrintTo(const SaturatedTransportCase& c, std::ostream* os) { *os << c.p << " Pa"; }

class SaturatedTransport : public ::testing::TestWithParam<SaturatedTransportCase> {};

TEST_P(SaturatedTransport, ReproducesReferenceValues) {
    const auto& c = GetParam();
    // Both phases share s.T, so density alone tells the functions which phase is meant.
    const Saturation s = saturationP(c.p);
    EXPECT_TRUE(relNear(viscosity(s.T, s.liq.rho), c.etaL, 1e-7)) << "eta_l";
    EXPECT_TRUE(relNear(viscosity(s.T, s.vap.rho), c.etaV, 1e-7)) << "eta_v";
    EXPECT_TRUE(relNear(conductivity(s.T, s.liq.rho), c.lambdaL, 1e-7)) << "lambda_l";
    EXPECT_TRUE(relNear(conductivity(s.T, s.vap.rho), c.lambdaV, 1e-7)) << "lambda_v";
    EXPECT_TRUE(relNear(surfaceTension(s.T), c.sigma, 1e-7)) << "sigma";
}

INSTANTIATE_TEST_SUITE_P(CheckValues, SaturatedTransport, ::testing::ValuesIn(kSaturated),
                         [](const ::testing::TestParamInfo<SaturatedTransportCase>& info) {
                             return "p" + std::to_string(long(info.param.p));
                         });

// The conductivity paper's own values were computed with an older equation
// of state; three of them agree to 0.02 %.
TEST(ConductivityPaperValues, AgreeWithinTheEquationOfStateDifference) {
    struct Case {
        double p, T;
        Branch branch;
        double lambda;
    };
    // The second state also appears in kTransport with 0.013933431; the paper's 0.013934 differs
    // by about 4e-5, well inside the 2e-4 allowed here.
    constexpr Case cases[] = {
        {50000, 250, Branch::Vapour, 0.0098506},
        {100000, 300, Branch::Vapour, 0.013934},
        {20000000, 250, Branch::Liquid, 0.10068},
    };
    for (const Case& c : cases) {
        const State st = flashPT(c.p, c.T, c.branch);
        EXPECT_TRUE(relNear(conductivity(st.T, st.rho), c.lambda, 2e-4)) << c.p << " Pa, " << c.T << " K";
    }
}

TEST(SurfaceTension, VanishesAtTheCriticalTemperature) {
    // Exactly zero, not merely small, at the critical temperature. The next two checks fix the
    // sign just below it and the fall with rising temperature.
    EXPECT_EQ(surfaceTension(kTc), 0.0);
    EXPECT_GT(surfaceTension(kTc - 1.0), 0.0);
    EXPECT_GT(surfaceTension(250.0), surfaceTension(300.0));
}

}  // namespace
