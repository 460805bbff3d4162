// Plane solvers: (p, x) from two properties neither of which is p or x.
#include <iostream>
#include <limits>
#include <map>
#include <string>

#include "TestSupport.h"

namespace ziztest {
namespace {

namespace E = RefrigerantProperties::ErrorFlagNum::NonConvergence;
using RefrigerantProperties::GenRefPropertiesAll;
using RefrigerantProperties::pxProperties;
using RefrigerantProperties::SatRefProperties;

constexpr double kFail = 777777777.0;

double volume(double p, double x) { return Ref::FGenPro_PX(4, p, x); }

class PlaneSolvers : public Switch {
protected:
    Ref ref;
};

// ---- round trips: the properties of a state lead back to it ----

struct RoundTripState {
    const char* region;
    double p, x;
};

using Property = double (*)(Ref&, double p, double x);
using GenBulk = void (Ref::*)(double, double, GenRefPropertiesAll*, int&);

struct PairSolver {
    const char* name;
    Property first, second;
    GenBulk bulk;
    bool twoPhase;  // the pair fixes a state inside the dome
    bool unique;    // no second state with the same two properties in the table's range
};

namespace prop {
double T(Ref& r, double p, double x) { return r.T_px(p, x); }
double Ts(Ref& r, double p, double x) { return r.Ts_px(p, x); }
double dTsh(Ref& r, double p, double x) { return r.dTsh_px(p, x); }
double h(Ref& r, double p, double x) { return r.h_px(p, x); }
double s(Ref& r, double p, double x) { return r.s_px(p, x); }
double v(Ref&, double p, double x) { return volume(p, x); }
}  // namespace prop

const RoundTripState kStates[] = {
    {"subcooled", 100000.0, -0.2},     {"subcooled", 1000000.0, -0.3},    {"subcooled", 2500000.0, -0.1},
    {"two-phase", 50000.0, 0.3},       {"two-phase", 1000000.0, 0.6},     {"two-phase", 2900000.0, 0.5},
    {"superheated", 100000.0, 1.3},    {"superheated", 1000000.0, 1.15},  {"superheated", 3000000.0, 1.4},
    {"near PSEUDO", 3250000.0, -0.05}, {"near PSEUDO", 3280000.0, 0.4},   {"near PSEUDO", 3250000.0, 1.2},
};

const PairSolver kPairs[] = {
    {"TTs", prop::T, prop::Ts, &Ref::computeGenValues_TTs, false, true},
    {"TdTsh", prop::T, prop::dTsh, &Ref::computeGenValues_TdTsh, false, true},
    {"Th", prop::T, prop::h, &Ref::computeGenValues_Th, true, false},  // compressed liquid has a two-phase twin
    {"Ts", prop::T, prop::s, &Ref::computeGenValues_Ts, false, true},
    {"Tsh", prop::Ts, prop::h, &Ref::computeGenValues_Tsh, true, true},
    {"Tsv", prop::Ts, prop::v, &Ref::computeGenValues_Tsv, true, true},
    {"Tss", prop::Ts, prop::s, &Ref::computeGenValues_Tss, true, true},
    {"hs", prop::h, prop::s, &Ref::computeGenValues_hs, true, true},
    {"hdTsh", prop::h, prop::dTsh, &Ref::computeGenValues_hdTsh, false, false},
    {"sdTsh", prop::s, prop::dTsh, &Ref::computeGenValues_sdTsh, false, false},  // the dew line's entropy has a maximum
    {"Tv", prop::T, prop::v, &Ref::computeGenValues_Tv, true, true},
    {"vdTsh", prop::v, prop::dTsh, &Ref::computeGenValues_vdTsh, false, true},
    {"vs", prop::v, prop::s, &Ref::computeGenValues_vs, true, true},
    {"hv", prop::h, prop::v, &Ref::computeGenValues_hv, true, true},
};

// States the searches as built cannot recover; there they must flag the result, by a solver
// code or by the range code of the record. In the liquid, entropy, volume and enthalpy hardly
// change with pressure at fixed temperature (or fixed enthalpy), so these pairs barely fix p;
// px_Th needs the saturation pressure of T, which lies above PUGEN at 380 K.
const std::pair<const char*, int> kFlaggedOnly[] = {
    {"Ts", 0}, {"hs", 0}, {"Tv", 0}, {"hv", 0}, {"vs", 0}, {"vs", 1}, {"vs", 2}, {"vs", 9}, {"Th", 11},
};

bool flaggedOnly(const char* pair, int state) {
    for (const auto& f : kFlaggedOnly)
        if (std::string(f.first) == pair && f.second == state) return true;
    return false;
}

bool flagged(int status) {
    return status == 302 || status == 303 || (status >= E::multipleSolution_Liquid && status <= E::noSolution);
}

bool reproduces(double value, double target) { return std::fabs(value - target) <= 1e-5 * std::fabs(target) + 1e-6; }

void PrintTo(const PairSolver& pair, std::ostream* os) { *os << pair.name; }

// Every pair with every state it can fix.
std::vector<std::tuple<PairSolver, int>> roundTripCases() {
    std::vector<std::tuple<PairSolver, int>> cases;
    for (const auto& pair : kPairs)
        for (int i = 0; i < static_cast<int>(std::size(kStates)); ++i)
            if (pair.twoPhase || !(kStates[i].x > 0.0 && kStates[i].x < 1.0)) cases.emplace_back(pair, i);
    return cases;
}

class RoundTrip : public ::testing::TestWithParam<std::tuple<PairSolver, int>> {
protected:
    Ref ref;
};

TEST_P(RoundTrip, RecoversTheState) {
    const PairSolver& pair = std::get<0>(GetParam());
    const int index = std::get<1>(GetParam());
    const RoundTripState& st = kStates[index];
    const double a = pair.first(ref, st.p, st.x), b = pair.second(ref, st.p, st.x);
    GenRefPropertiesAll rec;
    int status = -7;
    (ref.*pair.bulk)(a, b, &rec, status);
    const bool recovered = std::fabs(rec.p - st.p) <= 2e-4 * st.p && std::fabs(rec.x - st.x) <= 2e-4;
    const bool twin = !pair.unique && reproduces(pair.first(ref, rec.p, rec.x), a) &&
                      reproduces(pair.second(ref, rec.p, rec.x), b);
    const std::string where = std::string(pair.name) + " at " + st.region + " (" + std::to_string(st.p) + ", " +
                              std::to_string(st.x) + "): got (" + std::to_string(rec.p) + ", " +
                              std::to_string(rec.x) + ") status " + std::to_string(status);
    if (flaggedOnly(pair.name, index)) {
        EXPECT_TRUE(recovered || flagged(status)) << where;
        return;
    }
    EXPECT_TRUE(recovered || twin) << where;
    EXPECT_NE(status, E::maximumIterations) << where;
    EXPECT_NE(status, E::noSolution) << where;
    // The record holds the table's values at the solved pair (the record's lookup and the
    // point lookup agree to about six digits).
    EXPECT_NEAR(rec.T, ref.T_px(rec.p, rec.x), 1e-5 * rec.T) << where;
}

INSTANTIATE_TEST_SUITE_P(EveryPairEveryRegion, RoundTrip,
                         ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) {
                             std::string region = kStates[std::get<1>(info.param)].region;
                             for (char& c : region)
                                 if (c == ' ' || c == '-') c = '_';
                             return std::string(std::get<0>(info.param).name) + "_" + region + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// ---- chord crossing ----

TEST(ChordCrossing, CrossingAndParallelChords) {
    pxProperties out{0.0, 0.0};
    Ref::px_4px(&out, {100000.0, 0.0}, {150000.0, 0.0}, {200000.0, 1.0}, {50000.0, 1.0});
    EXPECT_DOUBLE_EQ(out.p, 125000.0);
    EXPECT_DOUBLE_EQ(out.x, 0.25);
    // Equal slopes: the first point comes back unchanged.
    Ref::px_4px(&out, {100000.0, 0.1}, {150000.0, 0.1}, {200000.0, 0.6}, {250000.0, 0.6});
    EXPECT_EQ(out.p, 100000.0);
    EXPECT_EQ(out.x, 0.1);
}

// A walk whose pressure repeats skips whole periods and must stop on the state the
// remaining passes reach. The maps below are eventually periodic on integers (a transient,
// then a cycle), so the plain loop is the reference.
TEST(WalkCycle, SkippingPeriodsEndsOnThePlainLoopsState) {
    using RefrigerantProperties::planeSolver::WalkCycle;
    struct Map {
        const char* name;
        double (*next)(double);
        double start;
    };
    const Map maps[] = {
        {"fixed point after a transient", [](double p) { return p < 5.0 ? p + 1.0 : 5.0; }, 0.0},
        {"period 2", [](double p) { return 3.0 - p; }, 1.0},
        {"period 7 after 3 passes", [](double p) { return p < 3.0 ? p + 1.0 : 3.0 + std::fmod(p - 2.0, 7.0); }, 0.0},
        {"quadratic map mod 1009", [](double p) { return std::fmod(p * p + 1.0, 1009.0); }, 2.0},
        {"period 90", [](double p) { return std::fmod(p + 1.0, 90.0); }, 0.0},
    };
    for (const Map& m : maps) {
        for (int limit : {1, 2, 3, 7, 30, 199, 200}) {
            double plain = m.start;
            for (int n = 0; n < limit; ++n) plain = m.next(plain);
            double p = m.start;
            WalkCycle cycle(p);
            for (int n = 0; n < limit;) {
                p = m.next(p);
                n = cycle.skip(n + 1, p, limit);
            }
            EXPECT_EQ(p, plain) << m.name << ", limit " << limit;
        }
    }
}

// A curve's answers kept within a walk: an input seen before answers without a solve and
// leaves the status its solve left; inputs that differ in their bits only (the two zeros, two
// NaNs) are solved apart; once the memo is full, new inputs are still solved and answered.
TEST(CurveMemo, RepeatedInputsAnswerWithTheirStatus) {
    RefrigerantProperties::planeSolver::CurveMemo memo;
    int solves = 0;
    int status = 0;
    const auto statusOf = [](double in) { return std::isnan(in) ? 7 : std::signbit(in) ? 406 : static_cast<int>(in) % 3; };
    const auto solve = [&](double in) {
        ++solves;
        status = statusOf(in);
        return 2.0 * in;
    };
    const double negNaN = -std::numeric_limits<double>::quiet_NaN();
    struct Step {
        double in;
        int solvesAfter;
    };
    const Step steps[] = {{5.0, 1}, {7.0, 2}, {5.0, 2}, {0.0, 3}, {-0.0, 4}, {0.0, 4}, {kNaN, 5}, {negNaN, 6}, {7.0, 6}};
    for (const Step& s : steps) {
        status = -1;
        const double out = memo(s.in, solve, &status);
        EXPECT_EQ(solves, s.solvesAfter) << s.in;
        EXPECT_EQ(std::signbit(out), std::signbit(s.in)) << s.in;
        if (!std::isnan(s.in)) {
            EXPECT_EQ(out, 2.0 * s.in);
        }
        EXPECT_EQ(status, statusOf(s.in)) << s.in;
    }
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(memo(1000.0 + i, solve), 2000.0 + 2.0 * i);
    const int before = solves;
    EXPECT_EQ(memo(1999.0, solve), 3998.0);  // beyond the capacity: solved again
    EXPECT_EQ(solves, before + 1);
    EXPECT_EQ(memo(7.0, solve), 14.0);  // kept from the start
    EXPECT_EQ(solves, before + 1);
}

// A walk that converges on a pressure it reached the pass before keeps its pass count: taken
// for a cycle, it would report the pass limit and run the fallback from PLGEN instead.
// The walk is the primary (h, v) walk; the solver itself rejects this enthalpy, which no state
// of the table has.
TEST_F(PlaneSolvers, ConvergedWalkOnARepeatedPressureIsNoCycle) {
    Use_bilinear = true;
    const double h = 3265044.0163381109, v = 0.36615254636853933;
    int status = 0;
    const auto verified = RefrigerantProperties::planeSolver::verifier(
        [this](double p, double x) { return ref.h_px(p, x); }, h, volume, v);
    const RefrigerantProperties::planeSolver::ChordResult c = RefrigerantProperties::planeSolver::chordSearch<R1234ze>(
        [this, h](double p) { return ref.x_ph(p, h); }, [this, v](double x) { return ref.p_vx(v, x); }, verified,
        R1234ze::PLGEN, RefrigerantProperties::planeSolver::lowStart, 30, status);
    EXPECT_EQ(c.p, 827979.26423705835);
    EXPECT_EQ(c.x, 20.714887459745949);
    EXPECT_LT(c.passes, 30);
    EXPECT_EQ(status, 0);
    pxProperties px;
    ref.px_hv(h, v, &px, status);
    EXPECT_EQ(status, E::noSolution);
}

// ---- temperature pairs ----

// Replaces h_pT so that the superheated branch of px_TTs meets a liquid enthalpy.
class LiquidEnthalpy : public Ref {
public:
    double h_pT(double p, double) const override { return hsl_px(p, 0.0) - 1000.0; }
};

TEST_F(PlaneSolvers, TTsBranches) {
    const double Ts = 280.0;
    pxProperties out;
    int status;

    ref.px_TTs(Ts, Ts, &out, status);
    EXPECT_EQ(status, E::multipleSolution_2ph);
    EXPECT_EQ(out.x, 1.0);
    EXPECT_EQ(out.p, ref.p_Tx(Ts, 1.0));

    ref.px_TTs(Ts + 10.0, Ts, &out, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.p, ref.p_Tx(Ts, 1.0));
    EXPECT_GT(out.x, 1.0);
    EXPECT_NEAR(ref.T_px(out.p, out.x), Ts + 10.0, 1e-3);

    ref.px_TTs(Ts - 10.0, Ts, &out, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.p, ref.p_Tx(Ts, 0.0));
    EXPECT_LT(out.x, 0.0);
    EXPECT_NEAR(ref.T_px(out.p, out.x), Ts - 10.0, 1e-3);

    const double TsMax = ref.T_px(R1234ze::PSEUDO, 1.0);
    ref.px_TTs(TsMax + 20.0, TsMax + 1.0, &out, status);
    EXPECT_EQ(status, E::noSolution);
    EXPECT_EQ(out.p, R1234ze::PSEUDO);
    EXPECT_EQ(out.x, 1.0);

    LiquidEnthalpy liquid;
    liquid.px_TTs(Ts + 10.0, Ts, &out, status);
    EXPECT_EQ(status, E::noSolution);
    EXPECT_EQ(out.p, kFail);
    EXPECT_EQ(out.x, kFail);

    // Zero superheat is the saturated case.
    pxProperties viaSuperheat;
    int superheatStatus;
    ref.px_TdTsh(Ts, 0.0, &viaSuperheat, superheatStatus);
    ref.px_TTs(Ts, Ts, &out, status);
    EXPECT_EQ(superheatStatus, status);
    EXPECT_EQ(viaSuperheat.p, out.p);
    EXPECT_EQ(viaSuperheat.x, out.x);
}

TEST_F(PlaneSolvers, ThSaturatedLiquidLowPressureAndAboveTableCodes) {
    pxProperties out;
    int status;
    // Find temperatures on both sides of the 404 rule: hU > hl (a second, compressed-liquid
    // state of the same T and h exists in the table's pressure range) or not.
    double T401 = 0.0, T404 = 0.0;
    for (double T = 250.0; T < 380.0; T += 2.0) {
        const double hl = ref.h_px(ref.p_Tx(T, 0.0), 0.0);
        const double hU = ref.h_pT(R1234ze::PUGEN, T);
        if (hU > hl && T404 == 0.0) T404 = T;
        if (hU <= hl && T401 == 0.0) T401 = T;
    }
    ASSERT_GT(T404, 0.0);
    ASSERT_GT(T401, 0.0);

    const double psl = ref.p_Tx(T401, 0.0);
    ref.px_Th(T401, ref.h_px(psl, 0.0), &out, status);
    EXPECT_EQ(status, E::multipleSolution_Liquid);
    EXPECT_EQ(out.p, psl);
    EXPECT_EQ(out.x, 0.0);

    // The same saturated-liquid input at a temperature where hU > hl: 404 overrides 401.
    ref.px_Th(T404, ref.h_px(ref.p_Tx(T404, 0.0), 0.0), &out, status);
    EXPECT_EQ(status, E::multipleSolution_Sup);
    EXPECT_EQ(out.x, 0.0);

    // Vapour enthalpy at (PLGEN, T): 403 at PLGEN.
    const double T = 300.0;
    const double hL = ref.h_pT(R1234ze::PLGEN, T);
    ref.px_Th(T, hL, &out, status);
    EXPECT_EQ(status, E::multipleSolution_Vapor);
    EXPECT_EQ(out.p, R1234ze::PLGEN);
    EXPECT_EQ(out.x, ref.x_ph(R1234ze::PLGEN, hL));

    // Every enthalpy below the one at (PUGEN, T) reports 404, whatever the search found: the
    // compressed liquid at 1.5 MPa has a two-phase twin at the saturation pressure of T.
    const double hU = ref.h_pT(R1234ze::PUGEN, T404);
    const double hLiquid = ref.h_pT(1500000.0, T404);
    ASSERT_LT(hLiquid, hU);
    ref.px_Th(T404, hLiquid, &out, status);
    EXPECT_EQ(status, E::multipleSolution_Sup);
    EXPECT_NEAR(ref.T_px(out.p, out.x), T404, 1e-3);
    EXPECT_NEAR(ref.h_px(out.p, out.x), hLiquid, 1e-5 * std::fabs(hLiquid));
    // An enthalpy far below the liquid line cannot be met: the failure pair, still with 404.
    ref.px_Th(T404, hU - 1e6, &out, status);
    EXPECT_EQ(status, E::multipleSolution_Sup);
    EXPECT_EQ(out.p, kFail);
}

TEST_F(PlaneSolvers, SaturationTemperatureAbovePseudo) {
    const double TsV = ref.Ts_px(R1234ze::PSEUDO, 1.0);
    pxProperties out;
    int status;
    const double h = 300000.0;
    ref.px_Tsh(TsV + 5.0, h, &out, status);
    EXPECT_EQ(status, RefrigerantProperties::ErrorFlagNum::outRange::outUpper::Tsout);
    EXPECT_EQ(out.p, R1234ze::PSEUDO);
    EXPECT_EQ(out.x, ref.x_ph(R1234ze::PSEUDO, h));

    // Between the saturation temperatures at PLGEN and PUGEN: the saturation pressure.
    const double Ts = 300.0;
    ref.px_Tsh(Ts, h, &out, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(out.p, ref.p_Tx(Ts, 1.0), 1e-6 * out.p);
    EXPECT_NEAR(out.x, ref.x_ph(out.p, h), 1e-12);
}

TEST_F(PlaneSolvers, SaturationTemperatureWithSuperheat) {
    const double TsV = ref.Ts_px(R1234ze::PSEUDO, 1.0);
    GenRefPropertiesAll rec, expected;
    int status = -7, expectedStatus;

    ref.computeGenValues_TsdTsh(TsV + 3.0, 8.0, &rec, status);
    EXPECT_EQ(status, RefrigerantProperties::ErrorFlagNum::outRange::outUpper::Tsout);
    ref.computeGenValues_TTs(TsV + 8.0, TsV, &expected, expectedStatus);
    EXPECT_EQ(rec.p, expected.p);
    EXPECT_EQ(rec.x, expected.x);
    EXPECT_EQ(rec.T, expected.T);

    SatRefProperties sat, satExpected;
    ref.computeSatValues_TsdTsh(TsV + 3.0, 8.0, &sat, status);
    EXPECT_EQ(status, RefrigerantProperties::ErrorFlagNum::outRange::outUpper::Tsout);
    ref.computeSatValues_px(R1234ze::PSEUDO, 1.0, &satExpected, expectedStatus);
    EXPECT_EQ(sat.hsv, satExpected.hsv);

    // Below it the pair is (Ts + dTsh, Ts).
    ref.computeGenValues_TsdTsh(290.0, 12.0, &rec, status);
    ref.computeGenValues_TTs(302.0, 290.0, &expected, expectedStatus);
    EXPECT_EQ(status, expectedStatus);
    EXPECT_EQ(rec.p, expected.p);
    EXPECT_EQ(rec.x, expected.x);
    EXPECT_NEAR(rec.T - rec.Ts, 12.0, 1e-3);
}

// ---- records of the plane solvers ----

TEST_F(PlaneSolvers, RecordsEvaluateTheSolvedPairAndKeepTheSolverCode) {
    // A two-phase (T, Ts) pair: the solver's 402 wins over the lookup's code.
    GenRefPropertiesAll rec;
    int status = -7;
    ref.computeGenValues_TTs(280.0, 280.0, &rec, status);
    EXPECT_EQ(status, E::multipleSolution_2ph);
    RefrigerantProperties::GenRefProperties g;
    int local;
    ref.computeGenValues_px(rec.p, rec.x, &g, local);
    EXPECT_EQ(rec.T, g.T);
    EXPECT_EQ(rec.h, g.h);
    EXPECT_EQ(rec.dTglide, g.dTglide);

    // A clean two-phase solve reports the lookup's 501.
    const double p = 400000.0, x = 0.4;
    ref.computeGenValues_hs(ref.h_px(p, x), ref.s_px(p, x), &rec, status);
    EXPECT_EQ(status, RefrigerantProperties::ErrorFlagNum::NoDefinition::twoPhaseNoDefinition);
    EXPECT_NEAR(rec.p, p, 1e-5 * p);

    // A failed solve still fills the record, at the failure pair; inputs that no state of the
    // table has are no solution.
    ref.computeGenValues_hs(1e7, 1e7, &rec, status);
    EXPECT_EQ(status, E::noSolution);
    EXPECT_EQ(rec.p, kFail);
    EXPECT_EQ(rec.x, kFail);

    // The saturation record of (T, h) is evaluated at PSEUDO when the solved pressure lies above.
    SatRefProperties sat, satPseudo;
    ref.computeSatValues_Th(300.0, ref.h_pT(1e6, 300.0), &sat, status);
    ref.computeSatValues_px(ref.p_Tx(300.0, 1.0), 0.0, &satPseudo, local);
    EXPECT_NEAR(sat.hsl, satPseudo.hsl, 1.0);
}

// ---- chord-intersection solvers ----

TEST_F(PlaneSolvers, TvOnTheSaturatedVapourVolume) {
    for (double T : {260.0, 300.0, 350.0}) {
        const double psv = ref.p_Tx(T, 1.0);
        pxProperties out;
        int status = -7;
        ref.px_Tv(T, volume(psv, 1.0), &out, status);
        EXPECT_EQ(status, 0) << T;
        EXPECT_EQ(out.p, psv) << T;
        EXPECT_EQ(out.x, 1.0) << T;
    }
}

TEST_F(PlaneSolvers, VolumeSuperheatSpecialInputs) {
    const double vl = volume(R1234ze::PSEUDO, 0.0), vv = volume(R1234ze::PSEUDO, 1.0);
    struct {
        double v, dTsh, p, x;
        int status;
    } cases[] = {
        {0.001, 0.0, R1234ze::PSEUDO, 1.0, E::multipleSolution_2ph},
        {0.1, 0.0, R1234ze::PSEUDO, 1.0, E::multipleSolution_2ph},
        {vl * 1.5, -5.0, R1234ze::PSEUDO, 0.0, E::noSolution},  // liquid lighter than at PSEUDO
        {vv * 0.5, 5.0, R1234ze::PSEUDO, 1.0, E::noSolution},   // vapour denser than at PSEUDO
        {0.05, kNaN, kFail, kFail, E::noSolution},
    };
    for (const auto& c : cases) {
        pxProperties out;
        int status = -7;
        ref.px_vdTsh(c.v, c.dTsh, &out, status);
        EXPECT_EQ(status, c.status) << c.v << " " << c.dTsh;
        EXPECT_EQ(out.p, c.p) << c.v << " " << c.dTsh;
        EXPECT_EQ(out.x, c.x) << c.v << " " << c.dTsh;
    }
}

// ---- enthalpy and entropy pairs ----

TEST_F(PlaneSolvers, SuperheatBelowTheZeroLimit) {
    for (double dTsh : {5e-7, -5e-7}) {
        pxProperties out;
        int status = -7;
        ref.px_hdTsh(250000.0, dTsh, &out, status);
        EXPECT_EQ(status, E::multipleSolution_2ph);
        EXPECT_EQ(out.p, R1234ze::PLGEN);
        EXPECT_EQ(out.x, 1.0);
        status = -7;
        ref.px_sdTsh(1000.0, dTsh, &out, status);
        EXPECT_EQ(status, E::multipleSolution_2ph);
        EXPECT_EQ(out.p, R1234ze::PLGEN);
        EXPECT_EQ(out.x, 1.0);
    }
}

// The envelope that rejects inputs before any search holds every value of the table: at its
// entries and between them (the bicubic surface overshoots the entries), in both modes; the
// band's states within its lower limits too. So do the ranges of the cell rows by which the
// path search skips pressures whose row cannot hold an input.
TEST_F(PlaneSolvers, EnvelopeHoldsEveryValueOfTheTable) {
    namespace ps = RefrigerantProperties::planeSolver;
    using Q = ps::Quantity;
    using RefrigerantProperties::R1234ze;
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        for (int ip = 0; ip < R1234ze::NPGEN; ip += 3) {
            const double p0 = R1234ze::PLGEN * std::pow(R1234ze::PINCGEN, ip);
            for (double f : {0.0, 1.0 / 3.0, 2.0 / 3.0}) {
                const double p = std::fmin(p0 * std::pow(R1234ze::PINCGEN, f), R1234ze::PUGEN);
                for (double x = R1234ze::XLGEN_EXTEND; x <= R1234ze::XUGEN_EXTEND + 1e-9; x += 0.02) {
                    const double y[] = {ref.T_px(p, x), ref.dTsh_px(p, x), ref.h_px(p, x), ref.s_px(p, x),
                                        volume(p, x)};
                    const Q kinds[] = {Q::temperature, Q::superheat, Q::enthalpy, Q::entropy, Q::volume};
                    const bool band = ps::insideBand<R1234ze>(p, x);
                    const int row = Ref::computeGenRow(p);
                    for (int k = 0; k < 5; ++k) {
                        const int q = static_cast<int>(kinds[k]);
                        const double hi = ps::kEnvelope<R1234ze>.hi[q];
                        EXPECT_LE(y[k], hi) << k << " at " << p << " " << x;
                        EXPECT_GE(y[k], ps::kRowRanges<R1234ze>.lo[row][q]) << k << " at " << p << " " << x;
                        EXPECT_LE(y[k], ps::kRowRanges<R1234ze>.hi[row][q]) << k << " at " << p << " " << x;
                        if (band) {
                            EXPECT_TRUE(ps::withinEnvelope<R1234ze>(kinds[k], y[k])) << k << " at " << p << " " << x;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(PlaneSolvers, HsOnTableNodes) {
    // Nodes inside the valid band. In the liquid the entropy along an isenthalp changes by
    // only ~3e-6 J/(kg K) per Pa, so the float rounding of the node values moves the root by
    // a few Pa there.
    struct {
        int row, col;
        double pTol;
    } nodes[] = {{300, 190, 1e-6}, {400, 215, 1e-6}, {500, 240, 1e-6}, {800, 250, 1e-6}, {700, 160, 1e-5}};
    for (const auto& n : nodes) {
        const double p = rowPressure(n.row), x = Ref::gen(n.row, n.col, 1);
        const double h = Ref::gen(n.row, n.col, 5), s = Ref::gen(n.row, n.col, 6);
        pxProperties out;
        int status = -7;
        ref.px_hs(h, s, &out, status);
        EXPECT_NEAR(out.p, p, n.pTol * p) << n.row << "," << n.col;
        EXPECT_NEAR(out.x, x, 1e-5) << n.row << "," << n.col;
        const bool belowLiquid = h < ref.h_px(out.p, 0.0);
        EXPECT_EQ(status, belowLiquid ? E::multipleSolution_MulPhase : 0) << n.row << "," << n.col;
    }
}

TEST_F(PlaneSolvers, SuperheatInputOutsideTheReachableRange) {
    // On the constant-superheat path the enthalpy runs between its values at PLGEN and at
    // PUGEN; beyond both the input cannot be reached whatever the searches return.
    const double dTsh = 10.0;
    int local;
    const double yBot = ref.h_px(R1234ze::PLGEN, ref.x_pdTsh(R1234ze::PLGEN, dTsh, local));
    const double yTop = ref.h_px(R1234ze::PUGEN, ref.x_pdTsh(R1234ze::PUGEN, dTsh, local));
    const double beyond = std::max(yBot, yTop) + 50000.0;
    pxProperties out;
    int status = -7;
    ref.px_hdTsh(beyond, dTsh, &out, status);
    EXPECT_EQ(status, E::multipleSolution_MulPhase);

    // Inside the range a clean state comes back without the code.
    const double p = 800000.0, x = ref.x_pdTsh(p, dTsh, local);
    ref.px_hdTsh(ref.h_px(p, x), dTsh, &out, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(out.p, p, 1e-4 * p);

    const double sBot = ref.s_px(R1234ze::PLGEN, ref.x_pdTsh(R1234ze::PLGEN, dTsh, local));
    const double sTop = ref.s_px(R1234ze::PUGEN, ref.x_pdTsh(R1234ze::PUGEN, dTsh, local));
    ref.px_sdTsh(std::min(sBot, sTop) - 200.0, dTsh, &out, status);
    EXPECT_EQ(status, E::multipleSolution_MulPhase);
}

// A superheat path that is flat at PLGEN (D = 10 K), falls by 1e-4 K/Pa from 25 kPa and is
// flat again (D = 0, the dome) from its dew-line pressure of 125 kPa on.
class FlatEndedPath : public Ref {
public:
    double T_ph(double p, double h) const override {
        const double D = p <= 25000.0 ? 10.0 : (p < 125000.0 ? 10.0 - (p - 25000.0) * 1e-4 : 0.0);
        return Ts_ph(p, h) + D;
    }
    double p_hx(double h, double x) const override { return x == 1.0 ? 125000.0 : Ref::p_hx(h, x); }
};

TEST(SuperheatSearch, FlatLowStartRestartsBelowTheDewLine) {
    // The low search cannot step from PLGEN; it goes on one pressure step below the dew line,
    // on the sloped superheated stretch, and reaches D = 5 K at 75 kPa.
    FlatEndedPath r;
    pxProperties out;
    int status;
    r.px_hdTsh(250000.0, 5.0, &out, status);
    EXPECT_NEAR(out.p, 75000.0, 1e-6 * 75000.0);
    EXPECT_NE(status, E::maximumIterations);
}

// ---- every search is bounded ----

// Counts the operations that mark the passes of the plane searches; none of the
// one-dimensional solvers calls them. A Newton pass in pressure evaluates its path function at
// p and at p + 1000 Pa, one call after the other, so a call 1000 Pa above the one before it
// marks a pass ("<name> passes"). A chord pass makes two calls of x_pv or p_vx ("chord").
class Counting : public Ref {
public:
    mutable std::map<std::string, long> calls;
    mutable std::map<std::string, double> last;
    void reset() const {
        calls.clear();
        last.clear();
    }
    double T_ph(double p, double h) const override { return track("T_ph", p, Ref::T_ph(p, h)); }
    double s_ph(double p, double h) const override { return track("s_ph", p, Ref::s_ph(p, h)); }
    double x_pT(double p, double T) const override { return track("x_pT", p, Ref::x_pT(p, T)); }
    double x_ps(double p, double s, int& st) const override { return track("x_ps", p, Ref::x_ps(p, s, st)); }
    double x_pv(double p, double v, int& st) const override { return track("chord", p, Ref::x_pv(p, v, st)); }
    double p_vx(double v, double x) const override { return track("chord", x, Ref::p_vx(v, x)); }
    double p_Tsx(double Ts, double x) const override { return track("p_Tsx", x, Ref::p_Tsx(Ts, x)); }

private:
    double track(const std::string& name, double p, double result) const {
        ++calls[name];
        const auto it = last.find(name);
        if (it != last.end() && std::isfinite(p) && p == it->second + 1000.0) ++calls[name + " passes"];
        last[name] = p;
        return result;
    }
};

using CountedSolve = void (*)(Counting&, double, double, pxProperties*, int&);

struct BoundCase {
    const char* name;
    const char* counter;
    long bound;  // the solver's pass limits, or calls per pass times them
    CountedSolve solve;
};

// Calls a solver of the interface on the counting object.
template <auto Solve>
void call(Counting& r, double a, double b, pxProperties* o, int& st) {
    (r.*Solve)(a, b, o, st);
}

const BoundCase kBounds[] = {
    {"Th", "T_ph passes", 50, call<&Ref::px_Th>},
    {"Ts", "x_pT passes", 20, call<&Ref::px_Ts>},
    {"hs", "s_ph passes", 20, call<&Ref::px_hs>},
    {"Tsh", "p_Tsx", 30, call<&Ref::px_Tsh>},
    {"Tsv", "p_Tsx", 30, call<&Ref::px_Tsv>},
    {"Tss", "p_Tsx", 30, call<&Ref::px_Tss>},
    // hdTsh: + 1 where the first grid point of the search along the isenthalp lies 1000 Pa
    // above the last Newton estimate.
    {"hdTsh", "T_ph passes", 20 + 100 + 1, call<&Ref::px_hdTsh>},
    {"sdTsh", "x_ps passes", 50 + 50, call<&Ref::px_sdTsh>},
    {"Tv", "chord", 2 * (30 + 200) + 2, call<&Ref::px_Tv>},
    {"vdTsh", "chord", 2 * (30 + 30), call<&Ref::px_vdTsh>},
    {"vs", "chord", 2 * (30 + 30), call<&Ref::px_vs>},
    {"hv", "chord", 2 * (30 + 30), call<&Ref::px_hv>},
};

class Bounded : public ::testing::TestWithParam<BoundCase> {};

TEST_P(Bounded, PassLimitsHoldForAnyInput) {
    const BoundCase& c = GetParam();
    const double values[] = {kNaN, kInf, -kInf, 0.0, -1e9, 1e9, 1e-3, 0.05, 5.0, 300.0, 1500.0, 2.5e5};
    Counting r;
    for (double a : values) {
        for (double b : values) {
            r.reset();
            pxProperties out{-1.0, -1.0};
            int status = -7;
            c.solve(r, a, b, &out, status);
            EXPECT_LE(r.calls[c.counter], c.bound) << c.name << "(" << a << ", " << b << ")";
            EXPECT_NE(status, -7) << c.name << "(" << a << ", " << b << ")";
            // Either a usable pair or the failure pair.
            EXPECT_TRUE(std::isfinite(out.p) && std::isfinite(out.x)) << c.name << "(" << a << ", " << b << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySearch, Bounded, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

// A slow search: px_Th on a flat stretch that never meets the temperature. The stub keeps
// the isenthalp's temperature constant, so every pass is a flat-slope jump or a restart.
class FlatTemperature : public Counting {
public:
    double T_ph(double p, double h) const override {
        Counting::T_ph(p, h);
        return 250.0;
    }
};

TEST(FlatPath, UsesEveryPassAndStops) {
    FlatTemperature r;
    pxProperties out;
    int status;
    r.px_Th(300.0, 250000.0, &out, status);
    EXPECT_EQ(r.calls["T_ph passes"], 50);
    EXPECT_EQ(status, E::noSolution);
}

// Typical and worst pass counts over a grid of valid states; prints them, asserts nothing.
TEST(PassCountReport, GridOfStates) {
    struct Report {
        const char* name;
        const char* counter;
        double callsPerPass;
        void (*solve)(Counting&, double p, double x, pxProperties*, int&);
    } reports[] = {
        {"px_Th", "T_ph passes", 1.0,
         [](Counting& r, double p, double x, pxProperties* o, int& st) { r.px_Th(r.T_px(p, x), r.h_px(p, x), o, st); }},
        {"px_hs", "s_ph passes", 1.0,
         [](Counting& r, double p, double x, pxProperties* o, int& st) { r.px_hs(r.h_px(p, x), r.s_px(p, x), o, st); }},
        {"px_Tv", "chord", 2.0,
         [](Counting& r, double p, double x, pxProperties* o, int& st) { r.px_Tv(r.T_px(p, x), volume(p, x), o, st); }},
    };
    Counting r;
    for (const auto& rep : reports) {
        std::vector<double> passes;
        for (double lp = std::log(30000.0); lp < std::log(3.2e6); lp += 0.25) {
            for (double x = -0.3; x < 1.6; x += 0.1) {
                r.reset();
                pxProperties out;
                int status;
                rep.solve(r, std::exp(lp), x, &out, status);
                passes.push_back(r.calls[rep.counter] / rep.callsPerPass);
            }
        }
        std::sort(passes.begin(), passes.end());
        std::cout << rep.name << ": passes median " << passes[passes.size() / 2] << ", worst " << passes.back()
                  << "\n";
    }
}

}  // namespace
}  // namespace ziztest
