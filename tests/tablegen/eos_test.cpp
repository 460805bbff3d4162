// Equation of state, flashes and saturation against values computed with the
// Thol & Lemmon (2016) formulation in double precision.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "check.hpp"
#include "eos.hpp"
#include "tables.hpp"

using namespace tablegen;
using tablegen_test::relNear;

namespace {

// Relative. The expected values below carry nine significant digits, so their own rounding, at
// most 5e-9, stays well under it.
constexpr double kEosTol = 1e-7;

// One expected state. The branch is part of the input because the same p and T can have both a
// liquid and a vapour root.
struct SinglePhaseCase {
    double p, T;
    Branch branch;
    double rho, h, s, cp, cv, w, nis;
};

// The columns can be cross-checked, since nis = rho w^2 / p: in the first row 4.6789 * 151.577^2 /
// 100000 gives 1.0750.
constexpr std::array<SinglePhaseCase, 5> kSinglePhase{{
    {100000, 300, Branch::Vapour, 4.67890377, 261708.456, 1022.2838, 891.304195, 809.793581, 151.576843, 1.07500337},
    {2000000, 300, Branch::Liquid, 1164.78313, 87884.8175, 324.942886, 1378.14423, 918.073742, 541.866324, 171.001296},
    {3310000, 400, Branch::Vapour, 172.611326, 320102.147, 969.808438, 1518.62048, 1050.50207, 127.141228, 0.842973842},
    {20000, 180, Branch::Liquid, 1483.40067, -65318.5927, -317.709547, 1216.60056, 824.935794, 1068.73129, 84716.0163},
    {500000, 420, Branch::Vapour, 16.9317758, 375619.75, 1226.14666, 1076.9687, 989.615513, 176.002959, 1.04899265},
}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing parameter is printed as raw bytes.
void PrintTo(const SinglePhaseCase& c, std::ostream* os) { *os << c.p << " Pa, " << c.T << " K"; }

class SinglePhase : public ::testing::TestWithParam<SinglePhaseCase> {};

TEST_P(SinglePhase, FlashPTReproducesReferenceState) {
    const auto& c = GetParam();
    const State st = flashPT(c.p, c.T, c.branch);
    // A stiff liquid resolves p only to about (dp/drho) ulp(rho).
    EXPECT_TRUE(relNear(st.p, c.p, 1e-10));
    EXPECT_TRUE(relNear(st.rho, c.rho, kEosTol)) << "rho";
    EXPECT_TRUE(relNear(st.h, c.h, kEosTol)) << "h";
    EXPECT_TRUE(relNear(st.s, c.s, kEosTol)) << "s";
    EXPECT_TRUE(relNear(st.cp, c.cp, kEosTol)) << "cp";
    EXPECT_TRUE(relNear(st.cv, c.cv, kEosTol)) << "cv";
    EXPECT_TRUE(relNear(st.w, c.w, kEosTol)) << "w";
    EXPECT_TRUE(relNear(st.isentropicExponent(), c.nis, kEosTol)) << "n_is";
    // Mechanical stability: a root between the spinodals could meet p but would have a negative
    // slope here.
    EXPECT_GT(st.dpdrho_T, 0.0);
}

TEST_P(SinglePhase, FlashPHInvertsFromNeighbouringState) {
    const auto& c = GetParam();
    // The target enthalpy comes from the code itself, not from the quoted constants, so the round
    // trip can be held to 1e-11 instead of kEosTol.
    const State target = flashPT(c.p, c.T, c.branch);
    // Start a few kelvin away on the same branch, as the row builder does.
    for (double dT : {-6.0, 4.0}) {
        // For the 300 K cases the starts are 294 K and 304 K, at the same pressure, so the solver
        // is approached from both sides.
        const State start = flashPT(c.p, c.T + dT, c.branch);
        const State st = flashPH(c.p, target.h, start);
        EXPECT_TRUE(relNear(st.T, c.T, 1e-11)) << "start T offset " << dT;
        EXPECT_TRUE(relNear(st.rho, target.rho, 1e-11)) << "start T offset " << dT;
    }
}

INSTANTIATE_TEST_SUITE_P(CheckValues, SinglePhase, ::testing::ValuesIn(kSinglePhase),
                         [](const ::testing::TestParamInfo<SinglePhaseCase>& info) {
                             // Test names must be unique and may hold no dot, so the numbers are
                             // cut to integers: p2000000_T300.
                             return "p" + std::to_string(long(info.param.p)) + "_T" + std::to_string(long(info.param.T));
                         });

// Volumes are stored here, where the single-phase cases store densities; tests that compare rho
// use the reciprocal.
struct SaturationCase {
    double p, Ts, vl, vv, hl, hv, sl, sv;
};

// The pressure 101546.2265625 is the stored value of table row 277, so these values also bear on
// the table tests. The last case takes its pressure from kPseudo.
constexpr std::array<SaturationCase, 5> kSaturation{{
    {20000, 222.397401, 0.000726116707, 0.800497778, -13397.1465, 199605.919, -58.7725626, 898.986228},
    {101546.2265625, 254.227585, 0.000773126881, 0.174890173, 26709.2119, 222301.495, 109.451908, 878.810919},
    {1000000, 323.259209, 0.000931624679, 0.0186230632, 121140.486, 266721.801, 434.511588, 884.866321},
    {3310000, 377.722165, 0.00139776898, 0.00363858616, 218348.316, 273069.627, 703.377256, 848.249111},
    {kPseudo, 378.066352, 0.00140932602, 0.00357429023, 219326.768, 272577.534, 705.883568, 846.733888},
}};

void PrintTo(const SaturationCase& c, std::ostream* os) { *os << c.p << " Pa"; }

class SaturationAtP : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(SaturationAtP, ReproducesReferenceSaturation) {
    const auto& c = GetParam();
    const Saturation s = saturationP(c.p);
    EXPECT_TRUE(relNear(s.T, c.Ts, kEosTol)) << "Ts";
    EXPECT_TRUE(relNear(s.liq.v(), c.vl, kEosTol)) << "vl";
    EXPECT_TRUE(relNear(s.vap.v(), c.vv, kEosTol)) << "vv";
    EXPECT_TRUE(relNear(s.liq.h, c.hl, kEosTol)) << "hl";
    EXPECT_TRUE(relNear(s.vap.h, c.hv, kEosTol)) << "hv";
    EXPECT_TRUE(relNear(s.liq.s, c.sl, kEosTol)) << "sl";
    EXPECT_TRUE(relNear(s.vap.s, c.sv, kEosTol)) << "sv";
}

TEST_P(SaturationAtP, IsPhaseEquilibriumToFullPrecision) {
    const auto& c = GetParam();
    const Saturation s = saturationP(c.p);
    // The stiff liquid limits how closely p is met: about 1e-11 at 20 kPa.
    EXPECT_TRUE(relNear(s.liq.p, c.p, 1e-10));
    EXPECT_TRUE(relNear(s.vap.p, c.p, 1e-10));
    // In equilibrium the Gibbs energies h - T s of both phases are equal.
    const double gl = s.liq.h - s.T * s.liq.s, gv = s.vap.h - s.T * s.vap.s;
    // The tolerance scales with the latent heat, because the Gibbs energy itself can be near zero.
    // At 1 MPa the latent heat is about 145581, which allows a difference of about 1.5e-7.
    EXPECT_NEAR(gl, gv, 1e-12 * (s.vap.h - s.liq.h));
    EXPECT_GT(s.liq.dpdrho_T, 0.0);
    EXPECT_GT(s.vap.dpdrho_T, 0.0);
}

// A hint may only change where the iteration starts, not where it ends.
TEST_P(SaturationAtP, HintedSolveAgreesWithColdStart) {
    const auto& c = GetParam();
    // Hints from far along the saturation line must reach the same state.
    for (double pHint : {25000.0, 3000000.0}) {
        const Saturation hint = saturationP(pHint);
        const Saturation s = saturationP(c.p, &hint);
        EXPECT_TRUE(relNear(s.T, c.Ts, kEosTol)) << "hint at " << pHint;
        EXPECT_TRUE(relNear(s.liq.rho, 1.0 / c.vl, kEosTol)) << "hint at " << pHint;
        EXPECT_TRUE(relNear(s.vap.rho, 1.0 / c.vv, kEosTol)) << "hint at " << pHint;
    }
}

INSTANTIATE_TEST_SUITE_P(CheckValues, SaturationAtP, ::testing::ValuesIn(kSaturation),
                         [](const ::testing::TestParamInfo<SaturationCase>& info) {
                             // Cutting to integers keeps the names valid, so two pressures with
                             // the same whole part would clash.
                             return "p" + std::to_string(long(info.param.p));
                         });

TEST(ReferenceState, SaturatedLiquidAtReferenceTemperatureHasZeroEnthalpyAndEntropy) {
    const Saturation s = saturationT(kTref);
    // An absolute tolerance is needed: relNear scales its bound with the expected value and would
    // allow no deviation at all from zero.
    EXPECT_NEAR(s.liq.h, 0.0, 1e-8);
    EXPECT_NEAR(s.liq.s, 0.0, 1e-10);
    // The offsets are quoted to five decimals, so one unit of the last decimal is allowed.
    EXPECT_NEAR(referenceOffsets().a1, -1.62015, 1e-5);
    EXPECT_NEAR(referenceOffsets().a2, 3.46048, 1e-5);
}

// Ties the constants kHlPseudo and kHvPseudo to the equation of state; changing either side alone
// breaks this test.
TEST(ReferenceState, PseudoCriticalSaturatedEnthalpies) {
    const Saturation s = saturationP(kPseudo);
    EXPECT_TRUE(relNear(s.liq.h, kHlPseudo, 1e-9));
    EXPECT_TRUE(relNear(s.vap.h, kHvPseudo, 1e-9));
}

TEST(Branches, LiquidAndVapourRootsAreDistinctAndStable) {
    // Between the spinodals both branches exist at the saturation pressure.
    for (double T : {200.0, 300.0, 370.0}) {
        const Saturation s = saturationT(T);
        // Pressure and temperature are identical in both calls, so only the branch argument can
        // separate the two roots.
        const State l = flashPT(s.p, T, Branch::Liquid), v = flashPT(s.p, T, Branch::Vapour);
        EXPECT_TRUE(relNear(l.rho, s.liq.rho, 1e-9)) << T;
        EXPECT_TRUE(relNear(v.rho, s.vap.rho, 1e-9)) << T;
        EXPECT_GT(l.dpdrho_T, 0.0);
        EXPECT_GT(v.dpdrho_T, 0.0);
    }
}

TEST(Branches, SaturationLineDerivativesMatchDifferences) {
    // The step is 1e-4 of p. The error of a central difference falls with the square of the step,
    // about 1e-8 here, while a much smaller step would amplify the solver's rounding.
    const double p = 500000.0, dp = 50.0;
    const Saturation s = saturationP(p), up = saturationP(p + dp), dn = saturationP(p - dp);
    EXPECT_TRUE(relNear(s.dTdp(), (up.T - dn.T) / (2 * dp), 1e-6));
    EXPECT_TRUE(relNear(s.dhl_dp(), (up.liq.h - dn.liq.h) / (2 * dp), 1e-6));
    EXPECT_TRUE(relNear(s.dhv_dp(), (up.vap.h - dn.vap.h) / (2 * dp), 1e-6));
    EXPECT_TRUE(relNear(s.dvl_dp(), (up.liq.v() - dn.liq.v()) / (2 * dp), 1e-6));
    EXPECT_TRUE(relNear(s.dvv_dp(), (up.vap.v() - dn.vap.v()) / (2 * dp), 1e-6));
}

}  // namespace
