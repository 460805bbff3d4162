// Solvers for the input pairs (p, h), (p, T), (p, v), (p, dTsh), (p, s), (T, x), (Ts, x),
// (h, x), (v, x), (dTsh, x), (s, x) and their bulk records.
#include <array>
#include <functional>
#include <limits>

#include "TestSupport.h"

namespace {

using namespace RefrigerantProperties;
using ziztest::caseName;
using ziztest::kInf;
using ziztest::kNaN;
using ziztest::Ref;

constexpr double kPseudo = R1234ze::PSEUDO;
constexpr double kFailure = 777777777.0;
constexpr double kMultiple = 999999999.0;
constexpr double kNoState = 88888888.0;

class PxSolvers : public ziztest::Switch {
protected:
    Ref r;
};

// ---- round trips: state -> inputs -> solver -> the same state ----

struct RoundTrip {
    const char* name;
    double p, x;
    bool singlePhase;  // x_pT and x_pdTsh resolve x (inside the dome T and dTsh do not)
    bool lowestRoot;   // the state is the first root the (h, v, s, dTsh) pressure branches reach
};

const RoundTrip kRoundTrips[] = {
    {"subcooled", 500000.0, -0.5, true, true},
    {"subcooledNearDome", 1000000.0, -0.1, true, true},
    {"subcooledOutsideBand", 200000.0, -1.0, true, true},
    {"bottomRowOutsideBand", 20000.0, -1.0, true, true},
    {"saturatedLiquid", 50000.0, 0.0, false, true},
    {"twoPhase", 500000.0, 0.5, false, true},
    {"twoPhaseHigh", 3000000.0, 0.3, false, true},
    {"superheated", 500000.0, 1.5, true, true},
    {"superheatedLow", 100000.0, 1.8, true, true},
    {"superheatedOutsideBand", 2000000.0, 2.1, true, true},
    {"nearPseudoLiquid", 3300000.0, -0.2, true, true},
    {"nearPseudoVapour", 3300000.0, 1.2, true, false},  // h(p, 1.2) has a lower root
};

class RoundTrips : public PxSolvers, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTrips, QualitySolversReturnTheState) {
    const RoundTrip& c = GetParam();
    const double p = c.p, x = c.x;
    int status = -1;
    EXPECT_NEAR(r.x_ph(p, r.h_px(p, x)), x, 1e-6);
    EXPECT_NEAR(r.x_pv(p, r.v_px(p, x), status), x, 1e-6);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(r.x_ps(p, r.s_px(p, x), status), x, 1e-6);
    EXPECT_EQ(status, 0);
    if (!c.singlePhase) return;
    EXPECT_NEAR(r.x_pT(p, r.T_px(p, x)), x, 1e-6);
    EXPECT_NEAR(r.x_pdTsh(p, r.dTsh_px(p, x), status), x, 1e-6);
    EXPECT_EQ(status, 0);
}

TEST_P(RoundTrips, PressureSolversReturnTheState) {
    const RoundTrip& c = GetParam();
    const double p = c.p, x = c.x, tol = 1e-6 * p;
    EXPECT_NEAR(r.p_Tx(r.T_px(p, x), x), p, tol);
    GenRefPropertiesAll rec;
    int status;
    r.computeGenValues_Tx(r.T_px(p, x), x, &rec, status);
    EXPECT_NEAR(rec.p, p, tol);
    EXPECT_EQ(rec.x, x);
    if (!c.lowestRoot) return;
    EXPECT_NEAR(r.p_hx(r.h_px(p, x), x), p, tol);
    EXPECT_NEAR(r.p_vx(r.v_px(p, x), x), p, tol);
    EXPECT_NEAR(r.p_sx(r.s_px(p, x), x), p, tol);
    if (c.singlePhase) {
        EXPECT_NEAR(r.p_dTshx(r.dTsh_px(p, x), x), p, tol);
    }
}

TEST_P(RoundTrips, RecordsHoldTheSolvedStateAndTheLookupStatus) {
    const RoundTrip& c = GetParam();
    GenRefProperties ref;
    int lookup;
    r.computeGenValues_px(c.p, c.x, &ref, lookup);
    GenRefPropertiesAll rec;
    int status = 12345;
    r.computeGenValues_ph(c.p, r.h_px(c.p, c.x), &rec, status);
    EXPECT_EQ(rec.p, c.p);
    EXPECT_NEAR(rec.x, c.x, 1e-6);
    EXPECT_NEAR(rec.T, ref.T, 1e-6 * std::fabs(ref.T));
    EXPECT_NEAR(rec.h, ref.h, 1e-6 * r.hsv_px(c.p, 1.0));  // x_ph reads the saturation table
    EXPECT_EQ(status, lookup);
    r.computeGenValues_pv(c.p, ref.v, &rec, status);
    EXPECT_NEAR(rec.x, c.x, 1e-6);
    EXPECT_EQ(status, lookup);
}

INSTANTIATE_TEST_SUITE_P(Regions, RoundTrips, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& i) { return std::string(i.param.name); });

// ---- pressure and enthalpy ----

TEST_F(PxSolvers, SaturatedEnthalpiesGiveQualitiesZeroAndOneExactly) {
    for (double p : {20000.0, 500000.0, 3310000.0}) {
        const double hl = r.hsl_px(p, 0.0), hv = r.hsv_px(p, 1.0);
        EXPECT_EQ(r.x_ph(p, hl), 0.0);
        EXPECT_EQ(r.x_ph(p, hv), 1.0);
        EXPECT_DOUBLE_EQ(r.x_ph(p, 0.5 * (hl + hv)), 0.5);
    }
}

TEST_F(PxSolvers, SaturationRecordAbovePseudoIsTheRecordAtPseudo) {
    const double h = 250000.0;
    SatRefProperties above, at;
    int sa = 12345, sp = 12345;
    r.computeSatValues_ph(4.0e6, h, &above, sa);
    r.computeSatValues_ph(kPseudo, h, &at, sp);
    EXPECT_EQ(0, std::memcmp(&above, &at, sizeof above));
    EXPECT_EQ(sa, sp);
    GenRefPropertiesAll gen;
    r.computeGenValues_ph(4.0e6, h, &gen, sa);
    EXPECT_EQ(gen.p, 4.0e6);
    EXPECT_EQ(gen.x, r.x_ph(4.0e6, h));
}

// ---- pressure and temperature ----

struct SaturationLine {
    double offset;   // T = Tl * (1 + offset)
    bool xpTOne;     // x_pT returns 1.0
    bool satCode;    // computeSatValues_pT reports 402
};

class SaturationLineCodes : public PxSolvers, public ::testing::WithParamInterface<SaturationLine> {};

TEST_P(SaturationLineCodes, XpTWithin1e5AndSatRecordWithin1e6) {
    const SaturationLine& c = GetParam();
    for (double p : {50000.0, 800000.0, 3000000.0}) {
        const double T = r.T_px(p, 0.0) * (1.0 + c.offset);
        EXPECT_EQ(r.x_pT(p, T) == 1.0, c.xpTOne) << p;
        SatRefProperties sat;
        int status = 12345;
        r.computeSatValues_pT(p, T, &sat, status);
        EXPECT_EQ(status == ErrorFlagNum::NonConvergence::multipleSolution_2ph, c.satCode) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, SaturationLineCodes,
                         ::testing::Values(SaturationLine{0.0, true, true}, SaturationLine{5e-7, true, true},
                                           SaturationLine{-5e-7, true, true}, SaturationLine{5e-6, true, false},
                                           SaturationLine{-5e-6, true, false}, SaturationLine{5e-5, false, false},
                                           SaturationLine{-5e-5, false, false}),
                         [](const ::testing::TestParamInfo<SaturationLine>& i) {
                             return caseName({{"offset", i.param.offset}});
                         });

// Replaces the analytic slope by one far too steep: x_pT creeps and runs out of passes.
struct SteepSlope : Ref {
    double dTdx_px(double, double) const override { return 1e4; }
};

TEST_F(PxSolvers, FailedXpTIsEvaluatedAtSaturatedVapourWith406) {
    SteepSlope steep;
    const double p = 500000.0, T = r.T_px(p, 1.5);
    EXPECT_EQ(steep.x_pT(p, T), -10.0);
    EXPECT_EQ(steep.h_pT(p, T), r.h_px(p, -10.0));
    GenRefPropertiesAll rec;
    int status = 12345;
    steep.computeGenValues_pT(p, T, &rec, status);
    EXPECT_EQ(status, ErrorFlagNum::NonConvergence::maximumIterations);
    EXPECT_EQ(rec.p, p);
    EXPECT_EQ(rec.x, 1.0);
    GenRefProperties vapour;
    int lookup;
    r.computeGenValues_px(p, 1.0, &vapour, lookup);
    EXPECT_EQ(rec.T, vapour.T);
    // The unmodified object solves the same state.
    r.computeGenValues_pT(p, T, &rec, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(rec.x, 1.5, 1e-6);
}

// ---- pressure and volume, superheat, entropy ----

TEST_F(PxSolvers, SaturatedVolumesShortcutAndTheDomeIsLinear) {
    for (double p : {20000.0, 500000.0, 3000000.0, kPseudo}) {
        const double vl = Ref::FGenPro_PX(4, p, 0.0), vv = Ref::FGenPro_PX(4, p, 1.0);
        int status = -1;
        EXPECT_EQ(r.x_pv(p, vl, status), 0.0);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(r.x_pv(p, vv, status), 1.0);
        EXPECT_EQ(status, 0);
        const double v = vl + 0.37 * (vv - vl);
        EXPECT_NEAR(r.x_pv(p, v, status), (v - vl) / (vv - vl), 1e-7);  // float table
    }
}

struct SuperheatInput {
    double p, dTsh;
    int status;
    double x;  // expected quality, NaN: only its side of the dome is checked
};

class SuperheatQuality : public PxSolvers, public ::testing::WithParamInterface<SuperheatInput> {};

TEST_P(SuperheatQuality, CodesAndSide) {
    const SuperheatInput& c = GetParam();
    int status = -1;
    const double x = r.x_pdTsh(c.p, c.dTsh, status);
    EXPECT_EQ(status, c.status);
    if (!std::isnan(c.x)) {
        EXPECT_EQ(x, c.x);
    } else {
        EXPECT_TRUE(c.dTsh > 0 ? x > 1.0 : x < 0.0) << x;
        if (c.p <= R1234ze::PUGEN) {
            EXPECT_NEAR(r.dTsh_px(c.p, x), c.dTsh, 1e-6);
        }
    }
    GenRefPropertiesAll rec;
    int bulk = 12345;
    r.computeGenValues_pdTsh(c.p, c.dTsh, &rec, bulk);
    EXPECT_EQ(rec.x, x);
    if (c.status != 0) {
        EXPECT_EQ(bulk, c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuperheatQuality,
    ::testing::Values(SuperheatInput{500000.0, 0.0, ErrorFlagNum::NonConvergence::multipleSolution_2ph, 1.0},
                      SuperheatInput{3400000.0, 0.0, ErrorFlagNum::NonConvergence::multipleSolution_2ph, 1.0},
                      SuperheatInput{500000.0, 5.0, 0, kNaN}, SuperheatInput{500000.0, -5.0, 0, kNaN},
                      SuperheatInput{3400000.0, 5.0, ErrorFlagNum::outRange::outUpper::pout, kNaN},
                      SuperheatInput{3400000.0, -5.0, ErrorFlagNum::outRange::outUpper::pout, kNaN}),
    [](const ::testing::TestParamInfo<SuperheatInput>& i) { return caseName({{"p", i.param.p}, {"dTsh", i.param.dTsh}}); });

// Hides the entropy solver: h_ps may only use it between the entropies of the table's edges.
struct NoEntropySolver : Ref {
    double x_ps(double, double, int& status) const override {
        status = 0;
        return kNaN;
    }
};

TEST_F(PxSolvers, EnthalpyFromEntropyExtrapolatesBeyondTheTableEdges) {
    NoEntropySolver hidden;
    const double p = 800000.0;
    struct Edge {
        double xEdge, xInner, ds;
    } edges[] = {{2.22, 2.20, 15.0}, {-5.26, -4.26, -15.0}};
    for (const Edge& e : edges) {
        const double sEdge = r.s_px(p, e.xEdge), hEdge = r.h_px(p, e.xEdge);
        const double s = sEdge + e.ds;
        const double h = hEdge + (s - sEdge) * (r.h_px(p, e.xInner) - hEdge) / (r.s_px(p, e.xInner) - sEdge);
        EXPECT_EQ(hidden.h_ps(p, s), h);
        EXPECT_EQ(r.h_ps(p, s), h);
    }
    const double sMid = r.s_px(p, 1.3);
    EXPECT_TRUE(std::isnan(hidden.h_ps(p, sMid)));
    EXPECT_NEAR(r.h_ps(p, sMid), r.h_px(p, 1.3), 1e-6 * r.h_px(p, 1.3));
}

// ---- temperature and quality ----

// Records the pressure of every temperature evaluation.
struct PressureTrace : Ref {
    mutable std::array<double, 2048> at{};
    mutable std::size_t n = 0;
    double T_px(double p, double x) const override {
        if (n < at.size()) at[n++] = p;
        return Ref::T_px(p, x);
    }
    // Pressure evaluated right after the first one outside (lo, hi), searching from index from.
    double afterFirstOutside(std::size_t from, double lo, double hi) const {
        for (std::size_t i = from; i + 1 < n; ++i)
            if (at[i] < lo || at[i] > hi) return at[i + 1];
        return kNaN;
    }
    std::size_t first(double p) const {
        for (std::size_t i = 0; i < n; ++i)
            if (at[i] == p) return i;
        return n;
    }
};

TEST_F(PxSolvers, BranchesRestartAt21000AndAt3309000) {
    const double x = 1.5, dp = R1234ze::DELTAP;
    // Targets whose first Newton step leaves the range by 5000 Pa below and 60000 Pa above.
    const double bottom = R1234ze::PLGEN, top = R1234ze::PUGEN - dp;
    const double lowSlope = (r.T_px(bottom + dp, x) - r.T_px(bottom, x)) / dp;
    const double highSlope = (r.T_px(top + dp, x) - r.T_px(top, x)) / dp;
    GenRefPropertiesAll rec;
    int status;
    PressureTrace low;
    low.computeGenValues_Tx(r.T_px(bottom, x) - 5000.0 * lowSlope, x, &rec, status);
    EXPECT_EQ(low.afterFirstOutside(0, R1234ze::PLGEN, kPseudo), 21000.0);

    PressureTrace high;
    high.computeGenValues_Tx(r.T_px(top, x) + 60000.0 * highSlope, x, &rec, status);
    const std::size_t start = high.first(R1234ze::PUGEN - R1234ze::DELTAP);
    ASSERT_LT(start, high.n);
    EXPECT_EQ(high.afterFirstOutside(start, R1234ze::PLGEN, kPseudo), 3309000.0);
}

TEST_F(PxSolvers, TwoPhaseTemperatureGivesTheSaturationPressureForEveryQuality) {
    const double p = 700000.0, T = r.T_px(p, 0.5);
    for (double x : {0.0, 0.2, 0.7, 1.0}) EXPECT_NEAR(r.p_Tx(T, x), p, 1e-6 * p) << x;
    for (double x : {-2.0, 0.0, 0.4, 1.0, 1.7}) EXPECT_EQ(r.p_Tsx(T, x), r.p_Tx(T, limit(x, 0.0, 1.0))) << x;
    GenRefPropertiesAll rec;
    int status = 12345;
    r.computeGenValues_Tsx(T, -2.0, &rec, status);
    EXPECT_EQ(rec.p, r.p_Tsx(T, -2.0));
    EXPECT_EQ(rec.x, -2.0);
    EXPECT_EQ(rec.T, r.T_px(rec.p, -2.0));
}

TEST_F(PxSolvers, PseudoCriticalQualityOfAnIsotherm) {
    const double T = r.T_px(kPseudo, 1.6);
    const double xps = r.x_pT(kPseudo, T);
    EXPECT_EQ(r.p_Tx(T, xps + 0.0009), kPseudo);
    GenRefPropertiesAll rec;
    int status = 12345;
    r.computeGenValues_Tx(T, xps * (1.0 + 0.0009), &rec, status);
    EXPECT_EQ(rec.p, kPseudo);
    EXPECT_EQ(status, ErrorFlagNum::NonConvergence::multipleSolution_Sup);
    r.computeGenValues_Tx(T, xps * (1.0 + 0.002), &rec, status);
    EXPECT_NE(status, ErrorFlagNum::NonConvergence::multipleSolution_Sup);
}

// ---- quality and enthalpy or volume ----

TEST_F(PxSolvers, PseudoCriticalEnthalpyAndVolume) {
    for (double x : {-0.5, 0.5, 1.5}) {
        const double hps = r.h_px(kPseudo, x);
        EXPECT_EQ(r.p_hx(hps * (1.0 + 5e-4), x), kPseudo) << x;
        GenRefPropertiesAll rec;
        int status = 12345;
        r.computeGenValues_hx(hps * (1.0 - 5e-4), x, &rec, status);
        EXPECT_EQ(rec.p, kPseudo);
        EXPECT_EQ(status, ErrorFlagNum::NonConvergence::multipleSolution_Sup);

        const double vps = 1.0 / r.rho_px(kPseudo, x);
        EXPECT_EQ(r.p_vx(vps * (1.0 + 5e-7), x), kPseudo) << x;
        GenRefProperties at;
        int lookup;
        r.computeGenValues_px(kPseudo, x, &at, lookup);
        r.computeGenValues_vx(vps, x, &rec, status);
        EXPECT_EQ(rec.p, kPseudo);
        EXPECT_EQ(status, lookup);  // no solver code
    }
}

struct VolumeCode {
    double x;
    int status;
};

class LowQualityVolume : public PxSolvers, public ::testing::WithParamInterface<VolumeCode> {};

TEST_P(LowQualityVolume, CodeByQuality) {
    const double p = 500000.0, x = GetParam().x;
    GenRefPropertiesAll rec;
    int status = 12345;
    r.computeGenValues_vx(r.v_px(p, x), x, &rec, status);
    EXPECT_EQ(status, GetParam().status);
    EXPECT_NEAR(rec.p, p, 1e-6 * p);
}

INSTANTIATE_TEST_SUITE_P(Qualities, LowQualityVolume,
                         ::testing::Values(VolumeCode{-0.3, 0}, VolumeCode{0.0, 0},
                                           VolumeCode{0.05, ErrorFlagNum::NonConvergence::multipleSolution_2ph},
                                           VolumeCode{0.1, ErrorFlagNum::NonConvergence::multipleSolution_2ph},
                                           VolumeCode{0.2, ErrorFlagNum::NonConvergence::multipleSolution_2ph},
                                           VolumeCode{0.21, ErrorFlagNum::NoDefinition::twoPhaseNoDefinition},
                                           VolumeCode{1.5, 0}),
    [](const ::testing::TestParamInfo<VolumeCode>& i) { return caseName({{"x", i.param.x}}); });

TEST_F(PxSolvers, NonPositivePressuresAreNoSolution) {
    // At (2 MPa, 2.1) the enthalpy along x = 2.1 also matches, by extrapolation, at a negative
    // pressure, which the low branch would reach first.
    const double p = 2000000.0, x = 2.1;
    EXPECT_NEAR(r.p_hx(r.h_px(p, x), x), p, 1e-6 * p);
}

// ---- quality and superheat ----

struct SuperheatSentinel {
    double dTsh, x, p;
    int status;
};

class SuperheatSentinels : public PxSolvers, public ::testing::WithParamInterface<SuperheatSentinel> {};

TEST_P(SuperheatSentinels, PressureAndCode) {
    const SuperheatSentinel& c = GetParam();
    EXPECT_EQ(r.p_dTshx(c.dTsh, c.x), c.p);
    GenRefPropertiesAll gen;
    int status = 12345;
    r.computeGenValues_dTshx(c.dTsh, c.x, &gen, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(gen.p, c.p);
    GenRefProperties at;
    int lookup;
    r.computeGenValues_px(c.p, c.x, &at, lookup);
    EXPECT_EQ(gen.T, at.T);

    SatRefProperties sat, satPseudo;
    r.computeSatValues_dTshx(c.dTsh, c.x, &sat, status);
    EXPECT_EQ(status, c.status);
    r.computeSatValues_px(kPseudo, c.x, &satPseudo, lookup);
    EXPECT_EQ(0, std::memcmp(&sat, &satPseudo, sizeof sat));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuperheatSentinels,
    ::testing::Values(SuperheatSentinel{0.0, 0.5, kMultiple, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase},
                      SuperheatSentinel{-2e-7, 0.5, kMultiple, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase},
                      SuperheatSentinel{0.0, 1.0, kMultiple, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase},
                      SuperheatSentinel{0.0, 1.5, kNoState, ErrorFlagNum::NonConvergence::noSolution},
                      SuperheatSentinel{5.0, -0.5, kNoState, ErrorFlagNum::NonConvergence::noSolution},
                      SuperheatSentinel{-5.0, 1.5, kNoState, ErrorFlagNum::NonConvergence::noSolution}),
    [](const ::testing::TestParamInfo<SuperheatSentinel>& i) { return caseName({{"dTsh", i.param.dTsh}, {"x", i.param.x}, {"p", i.param.p}}); });

TEST_F(PxSolvers, TinyPositiveSuperheatInTheDomeFitsEverySaturationPressure) {
    // T - Ts is zero throughout the dome: the search stops on its flat first pass, and the
    // record's search along the quality line finds the superheat met at every pressure.
    EXPECT_EQ(r.p_dTshx(2e-7, 0.5), 0.0);
    GenRefPropertiesAll rec;
    int status = 12345;
    r.computeGenValues_dTshx(2e-7, 0.5, &rec, status);
    EXPECT_EQ(status, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase);
    EXPECT_NEAR(rec.T - rec.Ts, 0.0, 0.01);
}

// ---- quality and entropy ----

// Entropy as a tent in p with roots pa and pb = pa + gap around its peak; optionally flat where
// the second branch starts, so that only the first and the third branch find a root.
struct TentEntropy : Ref {
    static constexpr double pa = 1.0e6, target = 1000.0, k = 0.01;
    double gap;
    bool flatAtSecondStart;
    TentEntropy(double g, bool flat) : gap(g), flatAtSecondStart(flat) {}
    double s_px(double p, double) const override {
        if (flatAtSecondStart && p >= 100000.0 && p <= 200000.0) return 0.0;
        const double peak = pa + 0.5 * gap;
        return target - k * std::fabs(p - peak) + k * (peak - pa);
    }
};

struct EntropyBranches {
    const char* name;
    double gap;
    bool flat;
    bool disagree;
};

class EntropyChoice : public PxSolvers, public ::testing::WithParamInterface<EntropyBranches> {};

TEST_P(EntropyChoice, DisagreeingBranchesGiveTheSentinelOr405) {
    const EntropyBranches& c = GetParam();
    TentEntropy tent(c.gap, c.flat);
    const double x = 1.2, s = TentEntropy::target;
    const double plain = tent.p_sx(s, x);
    GenRefPropertiesAll rec;
    int status = 12345;
    tent.computeGenValues_sx(s, x, &rec, status);
    EXPECT_NEAR(rec.p, TentEntropy::pa, 1.0);
    if (c.disagree) {
        EXPECT_EQ(plain, kMultiple);
        EXPECT_EQ(status, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase);
    } else {
        EXPECT_NEAR(plain, TentEntropy::pa, 1.0);
        EXPECT_NE(status, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase);
    }
    SatRefProperties sat;
    tent.computeSatValues_sx(s, x, &sat, status);
    EXPECT_EQ(status == ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, c.disagree);
}

INSTANTIATE_TEST_SUITE_P(Tents, EntropyChoice,
                         ::testing::Values(EntropyBranches{"threeApart", 400000.0, false, true},
                                           EntropyBranches{"threeWithin01pct", 500.0, false, false},
                                           EntropyBranches{"twoApart02pct", 2000.0, true, true},
                                           EntropyBranches{"twoWithin01pct", 500.0, true, false}),
                         [](const ::testing::TestParamInfo<EntropyBranches>& i) { return std::string(i.param.name); });

// Entropy that does not vary with pressure: every branch stops on a flat first pass.
struct FlatEntropy : Ref {
    double s_px(double, double) const override { return 1000.0; }
};

TEST_F(PxSolvers, NoEntropyBranchGivesTheFailurePressure) {
    FlatEntropy flat;
    const double x = 0.5, s = 1500.0;
    EXPECT_EQ(flat.p_sx(s, x), kFailure);
    GenRefPropertiesAll rec;
    int status = 12345;
    flat.computeGenValues_sx(s, x, &rec, status);
    EXPECT_EQ(rec.p, kFailure);
    EXPECT_EQ(status, ErrorFlagNum::NonConvergence::maximumIterations);
}

// ---- every bulk record starts from status 0 ----

struct Bulk {
    const char* name;
    std::function<void(Ref&, double p, double x, int&)> call;
};

template <void (Ref::*Op)(double, double, GenRefPropertiesAll*, int&)>
void gen(Ref& r, double a, double b, int& status) {
    GenRefPropertiesAll rec;
    (r.*Op)(a, b, &rec, status);
}
template <void (Ref::*Op)(double, double, SatRefProperties*, int&)>
void sat(Ref& r, double a, double b, int& status) {
    SatRefProperties rec;
    (r.*Op)(a, b, &rec, status);
}

// Each record of both families, fed with the inputs of the valid liquid state (p, x).
const Bulk kBulk[] = {
    {"Gen_ph", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_ph>(r, p, r.h_px(p, x), s); }},
    {"Sat_ph", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_ph>(r, p, r.h_px(p, x), s); }},
    {"Gen_pT", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_pT>(r, p, r.T_px(p, x), s); }},
    {"Sat_pT", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_pT>(r, p, r.T_px(p, x), s); }},
    {"Gen_pv", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_pv>(r, p, r.v_px(p, x), s); }},
    {"Sat_pv", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_pv>(r, p, r.v_px(p, x), s); }},
    {"Gen_pdTsh",
     [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_pdTsh>(r, p, r.dTsh_px(p, x), s); }},
    {"Sat_pdTsh",
     [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_pdTsh>(r, p, r.dTsh_px(p, x), s); }},
    {"Gen_ps", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_ps>(r, p, r.s_px(p, x), s); }},
    {"Sat_ps", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_ps>(r, p, r.s_px(p, x), s); }},
    {"Gen_Tx", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_Tx>(r, r.T_px(p, x), x, s); }},
    {"Sat_Tx", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_Tx>(r, r.T_px(p, x), x, s); }},
    {"Gen_Tsx", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_Tsx>(r, r.Ts_px(p, x), x, s); }},
    {"Sat_Tsx", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_Tsx>(r, r.Ts_px(p, x), x, s); }},
    {"Gen_hx", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_hx>(r, r.h_px(p, x), x, s); }},
    {"Sat_hx", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_hx>(r, r.h_px(p, x), x, s); }},
    {"Gen_vx", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_vx>(r, r.v_px(p, x), x, s); }},
    {"Sat_vx", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_vx>(r, r.v_px(p, x), x, s); }},
    {"Gen_dTshx",
     [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_dTshx>(r, r.dTsh_px(p, x), x, s); }},
    {"Sat_dTshx",
     [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_dTshx>(r, r.dTsh_px(p, x), x, s); }},
    {"Gen_sx", [](Ref& r, double p, double x, int& s) { gen<&Ref::computeGenValues_sx>(r, r.s_px(p, x), x, s); }},
    {"Sat_sx", [](Ref& r, double p, double x, int& s) { sat<&Ref::computeSatValues_sx>(r, r.s_px(p, x), x, s); }},
};

class BulkStatus : public PxSolvers, public ::testing::WithParamInterface<Bulk> {};

TEST_P(BulkStatus, StartsFromZero) {
    int status = 12345;
    GetParam().call(r, 1000000.0, -0.1, status);
    EXPECT_EQ(status, 0);
}

TEST_P(BulkStatus, NonFiniteInputsTerminate) {
    for (double bad : {kNaN, kInf, -kInf}) {
        for (int which = 0; which < 2; ++which) {
            int status = 12345;
            // Non-finite pressure or quality of the state the inputs come from.
            GetParam().call(r, which == 0 ? bad : 1000000.0, which == 1 ? bad : -0.1, status);
            EXPECT_NE(status, 12345);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, BulkStatus, ::testing::ValuesIn(kBulk),
                         [](const ::testing::TestParamInfo<Bulk>& i) { return std::string(i.param.name); });

// ---- non-finite inputs ----

struct NonFinite {
    const char* name;
    std::function<double(const Ref&, double bad)> call;
    bool inTable;  // the result may also be a pressure of the table range (clamped search)
};

bool nanOrSentinel(double v) {
    return std::isnan(v) || std::isinf(v) || v == kFailure || v == kMultiple || v == kNoState || v == 10.0 ||
           v == -10.0;
}

const NonFinite kNonFinite[] = {
    {"x_ph_h", [](const Ref& r, double b) { return r.x_ph(500000.0, b); }, false},
    {"T_ph_h", [](const Ref& r, double b) { return r.T_ph(500000.0, b); }, false},
    {"x_pT_p", [](const Ref& r, double b) { return r.x_pT(b, 300.0); }, false},
    {"x_pT_T", [](const Ref& r, double b) { return r.x_pT(500000.0, b); }, false},
    {"h_pT_T", [](const Ref& r, double b) { return r.h_pT(500000.0, b); }, false},
    {"h_ps_s", [](const Ref& r, double b) { return r.h_ps(500000.0, b); }, false},
    {"x_pv_v", [](const Ref& r, double b) { int s; return r.x_pv(500000.0, b, s); }, false},
    {"x_pv_p", [](const Ref& r, double b) { int s; return r.x_pv(b, 0.01, s); }, false},
    {"x_pdTsh_d", [](const Ref& r, double b) { int s; return r.x_pdTsh(500000.0, b, s); }, false},
    {"x_ps_s", [](const Ref& r, double b) { int s; return r.x_ps(500000.0, b, s); }, false},
    {"p_Tx_T", [](const Ref& r, double b) { return r.p_Tx(b, 1.5); }, true},
    {"p_Tx_x", [](const Ref& r, double b) { return r.p_Tx(300.0, b); }, true},
    {"p_Tx_InitialV_T", [](const Ref& r, double b) {
         RefrigerantProperties::detail::PathPatches patches;
         return r.p_Tx_InitialV(100000.0, b, 1.5, patches);
     }, false},
    {"p_hx_h", [](const Ref& r, double b) { return r.p_hx(b, 0.5); }, false},
    {"p_hx_x", [](const Ref& r, double b) { return r.p_hx(250000.0, b); }, false},
    {"p_vx_v", [](const Ref& r, double b) { return r.p_vx(b, 0.5); }, false},
    {"p_dTshx_d", [](const Ref& r, double b) { return r.p_dTshx(b, 1.5); }, false},
    {"p_sx_s", [](const Ref& r, double b) { return r.p_sx(b, 0.5); }, false},
    {"p_sx_x", [](const Ref& r, double b) { return r.p_sx(1500.0, b); }, false},
};

class NonFiniteInputs : public PxSolvers, public ::testing::WithParamInterface<NonFinite> {};

TEST_P(NonFiniteInputs, TerminateWithNaNOrASentinel) {
    for (double bad : {kNaN, kInf, -kInf}) {
        const double v = GetParam().call(r, bad);
        const bool ok = nanOrSentinel(v) ||
                        (GetParam().inTable && v >= R1234ze::PLGEN && v <= R1234ze::PUGEN);
        EXPECT_TRUE(ok) << bad << " -> " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(PxSolvers, NonFiniteInputs, ::testing::ValuesIn(kNonFinite),
                         [](const ::testing::TestParamInfo<NonFinite>& i) { return std::string(i.param.name); });

}  // namespace
