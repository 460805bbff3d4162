// Statuses of states that are not valid, and bicubic states that used to fail: each row is an
// input, a mode, the class of status it must report and whether the record must be finite.
// Across every record operation: a valid status never comes with a field that is not finite.
#include <functional>
#include <limits>
#include <string>

#include "TestSupport.h"

namespace ziztest {
namespace {

using namespace RefrigerantProperties;
namespace E = ErrorFlagNum;


enum class Expect { valid, pressure, quality, saturation, failure };
enum Mode { bilinear = 1, bicubic = 2, both = 3 };

bool inClass(int status, Expect e) {
    switch (e) {
        case Expect::valid:
            return status == 0 || status == E::NoDefinition::twoPhaseNoDefinition;
        case Expect::pressure:
            return status == E::outRange::outUpper::pout;
        case Expect::quality:
            return status == E::outRange::outUpper::xout;
        case Expect::saturation:
            return status == E::outRange::outUpper::Tsout;
        case Expect::failure:
            return status >= E::NonConvergence::multipleSolution_Liquid && status <= E::NonConvergence::noSolution;
    }
    return false;
}

template <class Record>
bool allFinite(const Record& r) {
    const double* f = reinterpret_cast<const double*>(&r);
    for (std::size_t i = 0; i < sizeof r / sizeof(double); ++i)
        if (!std::isfinite(f[i])) return false;
    return true;
}

// One case: runs the operation, returns its status and whether its record is finite.
struct Outcome {
    int status;
    bool finite;
    std::string detail;
};
using Run = std::function<Outcome(Ref&)>;

template <class Record>
Run call(void (Ref::*op)(double, double, Record*, int&), double a, double b) {
    return [=](Ref& r) {
        Record rec;
        int status = -1;
        (r.*op)(a, b, &rec, status);
        return Outcome{status, allFinite(rec), ""};
    };
}

struct Case {
    const char* name;
    Mode mode;
    Run run;
    Expect expect;
    bool finite;  // every field of the record is a finite number
};

const Case kCases[] = {
    // Saturation records with a quality that is not a number, directly and through the solvers.
    {"SatValuesNaNQuality", both, call(&Ref::computeSatValues_px, 20000.0, kNaN), Expect::pressure, false},
    {"SatThermalNaNQuality", both, call(&Ref::computeSatThermalValues_px, 20000.0, kNaN), Expect::pressure, false},
    {"SatTransportNaNQuality", both, call(&Ref::computeSatTransportValues_px, 20000.0, kNaN), Expect::pressure, false},
    {"SatDxNaNQuality", both, call(&Ref::computeSatDxValues_px, 20000.0, kNaN), Expect::pressure, false},
    {"SatDpNaNQuality", both, call(&Ref::computeSatDpValues_px, 20000.0, kNaN), Expect::pressure, false},
    {"SatPhNaN", both, call(&Ref::computeSatValues_ph, 1e5, kNaN), Expect::pressure, false},
    {"SatPvNaN", both, call(&Ref::computeSatValues_pv, 1e5, kNaN), Expect::pressure, false},
    {"SatPdTshNaN", both, call(&Ref::computeSatValues_pdTsh, 1e5, kNaN), Expect::pressure, false},
    {"SatPsNaN", both, call(&Ref::computeSatValues_ps, 1e5, kNaN), Expect::pressure, false},
    {"SatPsInfinitePressure", both, call(&Ref::computeSatValues_ps, kInf, 0.0), Expect::pressure, false},
    {"SatPsHugePressure", bicubic, call(&Ref::computeSatValues_ps, 1e300, 1000.0), Expect::pressure, false},
    // Bicubic saturation derivative records limit x as the value records do.
    {"SatDxInfiniteQuality", both, call(&Ref::computeSatDxValues_px, 20000.0, kInf), Expect::pressure, true},
    {"SatDpMinusInfiniteQuality", both, call(&Ref::computeSatDpValues_px, 1e5, -kInf), Expect::pressure, true},
    {"SatDxHugeQuality", both, call(&Ref::computeSatDxValues_px, 20000.0, 1e100), Expect::valid, true},
    {"SatDpHugeQuality", both, call(&Ref::computeSatDpValues_px, 1e5, -1e100), Expect::valid, true},
    // x beyond the grid's columns is out of range in every row, also where the row's band
    // reaches the first and last column.
    {"GenBelowFirstColumnTopRow", both, call(&Ref::computeGenValues_px, 3.3e6, -10.0), Expect::quality, true},
    {"GenAboveLastColumnTopRow", both, call(&Ref::computeGenValues_px, 3.3e6, 10.0), Expect::quality, true},
    {"GenAboveLastColumnLastRow", both, call(&Ref::computeGenValues_px, 3310000.0, 3.0), Expect::quality, true},
    {"GenThermalAboveLastColumn", both, call(&Ref::computeGenThermalValues_px, 3310000.0, 3.0), Expect::quality, true},
    {"GenTransportBelowFirstColumn", both, call(&Ref::computeGenTransportValues_px, 3.3e6, -6.0), Expect::quality, true},
    {"PipeBelowFirstColumn", both, call(&Ref::computeGenValuesPipePX_px, 3.3e6, -6.0), Expect::quality, true},
    {"GenPTPastLastColumn", both, call(&Ref::computeGenValues_pT, 3.195458e6, 431.66), Expect::quality, true},
    // The first and last column themselves are in range where the band reaches them.
    {"GenFirstColumnTopRow", both, call(&Ref::computeGenValues_px, 3310000.0, -5.26), Expect::valid, true},
    {"GenLastColumnTopRow", bilinear, call(&Ref::computeGenValues_px, 3310000.0, 2.22), Expect::valid, true},
    // Solvers whose target is not finite report their failure code.
    {"TdTshInfiniteSuperheat", both, call(&Ref::computeGenValues_TdTsh, 222.4, kInf), Expect::failure, false},
    {"TTsMinusInfinite", both, call(&Ref::computeGenValues_TTs, 222.4, -kInf), Expect::failure, false},
    {"SatTTsMinusInfinite", both, call(&Ref::computeSatValues_TTs, 222.4, -kInf), Expect::failure, false},
    {"TssMinusInfinite", both, call(&Ref::computeGenValues_Tss, -kInf, 900.0), Expect::failure, false},
    {"TshMinusInfinite", both, call(&Ref::computeSatValues_Tsh, -kInf, 2e5), Expect::failure, false},
    {"TsvInfiniteVolume", both, call(&Ref::computeSatValues_Tsv, 222.4, kInf), Expect::failure, false},
    {"PdTshInfinite", both, call(&Ref::computeGenValues_pdTsh, 3.31e6, kInf), Expect::failure, true},
    {"SatPdTshInfinite", both, call(&Ref::computeSatValues_pdTsh, 1e6, kInf), Expect::failure, true},
    {"SatPvInfinite", both, call(&Ref::computeSatValues_pv, 1e6, kInf), Expect::failure, true},
    {"SatVsInfinite", both, call(&Ref::computeSatValues_vs, kInf, 900.0), Expect::failure, false},
    {"SatVsNaN", both, call(&Ref::computeSatValues_vs, kNaN, 900.0), Expect::failure, false},
    {"SatHvInfinite", both, call(&Ref::computeSatValues_hv, 2e5, -kInf), Expect::failure, false},
    {"SatVdTshInfinite", both, call(&Ref::computeSatValues_vdTsh, 0.1, kInf), Expect::failure, false},
    // Temperatures above the highest saturation temperature of the table (377.72 K) have no
    // state on a saturation line: 304 with the state at the table's top in the record.
    {"TxJustAboveTop", both, call(&Ref::computeGenValues_Tx, 377.8, 0.0), Expect::saturation, true},
    {"TxAboveTop", both, call(&Ref::computeGenValues_Tx, 378.5, 0.0), Expect::saturation, true},
    {"TxFarAboveTop", both, call(&Ref::computeGenValues_Tx, 379.0, 0.0), Expect::saturation, true},
    {"TxVapourAboveTop", both, call(&Ref::computeGenValues_Tx, 379.0, 1.0), Expect::saturation, true},
    {"TxBelowTop", both, call(&Ref::computeGenValues_Tx, 377.0, 0.0), Expect::valid, true},
    // Bicubic states that bilinear solves.
    {"PTAboveThreeMPa", both, call(&Ref::computeGenValues_pT, 3.27972e6, 402.171), Expect::valid, true},
    {"TvSuperheated", both, call(&Ref::computeGenValues_Tv, 418.691442, 0.0394979113), Expect::valid, true},
    // Bicubic, the walk converges above the table on a point missing T by 1600 K (302); the
    // retry along the isotherm finds the state just past the last column, as bilinear does.
    {"TvWalkEndMissesT", both, call(&Ref::computeGenValues_Tv, 492.249913, 0.0513265585), Expect::quality, true},
    // Below the lowest saturation temperature of the table the vapour of this volume lies
    // below PLGEN: no two-phase 501 for it, and the cause is the pressure.
    {"TvBelowTableSaturation", bicubic, call(&Ref::computeGenValues_Tv, 206.45418742205948, 0.0072834400267306008), Expect::pressure, true},
    // A volume above the isotherm's at PLGEN: the state lies below the table's pressures
    // (these used to walk for milliseconds and report 407).
    {"TvAboveLowestPressureVolume", both, call(&Ref::computeGenValues_Tv, 408.00544396747853, 1.9412548685116771), Expect::pressure, true},
    // Near the table's top corner the bicubic superheat path jumps to a second root past the
    // last column; the last retry keeps its quality within the columns.
    {"VdTshTopCornerVapour", bicubic, call(&Ref::computeGenValues_vdTsh, 0.007007594836848834, 42.220267491867389), Expect::valid, true},
    // Bicubic (T, h) searches that end on no state, retried along the isenthalp: the top
    // corner's vapour and a compressed liquid.
    {"ThTopCornerVapour", bicubic, call(&Ref::computeGenValues_Th, 418.60499425410194, 347534.03869391384), Expect::valid, true},
    {"ThCompressedLiquid", bicubic, call(&Ref::computeGenValues_Th, 320.6763918126058, 117139.29010357906), Expect::valid, true},
    // Subcooled isentrope whose bubble-line pressure the bicubic p_sx does not resolve.
    {"SdTshSubcooled", both, call(&Ref::computeGenValues_sdTsh, 47.0508, -45.9728), Expect::valid, true},
    // Deep subcooling: the bicubic high search also matches beyond the table's top.
    {"SdTshDeepSubcooled", both, call(&Ref::computeGenValues_sdTsh, -313.21, -139.104), Expect::valid, true},
    // The constant-superheat path leaves the table's band at the top pressure.
    {"HdTshDeepSubcooled", both, call(&Ref::computeGenValues_hdTsh, -66110.5, -189.425), Expect::valid, true},
    {"HdTshHighSuperheat", both, call(&Ref::computeGenValues_hdTsh, 371113.0, 132.46), Expect::valid, true},
    // The low search meets the extrapolation below PLGEN, the high search the state: one
    // state, no 405.
    {"HdTshLowRootBelowTable", bicubic, call(&Ref::computeGenValues_hdTsh, -12452.329351059139, -25.680508077996421), Expect::valid, true},
    {"SatSdTshSubcooled", both, call(&Ref::computeSatValues_sdTsh, 47.0508, -45.9728), Expect::valid, true},
    // A superheat search that stops on a bound of its side of the dome without meeting dTsh:
    // the bicubic top row is flat on the liquid side, and above PSEUDO x = 1 is already
    // hotter than the saturation temperature at PSEUDO plus the requested superheat.
    {"PdTshSubcooledFlatTopRow", bicubic, call(&Ref::computeGenValues_pdTsh, 3332322.10694537, -120.0), Expect::failure, true},
    {"SatPdTshSubcooledFlatTopRow", bicubic, call(&Ref::computeSatValues_pdTsh, 3332322.10694537, -120.0), Expect::failure, true},
    {"PdTshBelowReachAbovePseudo", both, call(&Ref::computeGenValues_pdTsh, 3.4e6, 0.25), Expect::failure, true},
    // Bicubic liquid (h, v), (v, s) and (v, dTsh) states whose chord walks leave the table or
    // thrash where the curves cross at a shallow angle; the bracketed retry along the other
    // curve finds them. HvCrossingMeetsInputs: the walk's crossing meets both inputs, the last
    // curve point does not.
    {"HvLiquidWalkLeavesTable", bicubic, call(&Ref::computeGenValues_hv, -46113.336, 0.000691278934), Expect::valid, true},
    {"HvLiquidFallbackThrashes", bicubic, call(&Ref::computeGenValues_hv, -32828.2225, 0.000705577054), Expect::valid, true},
    {"HvLiquidFailurePair", bicubic, call(&Ref::computeGenValues_hv, -52676.9475, 0.000685598447), Expect::valid, true},
    {"SatHvLiquidFailurePair", bicubic, call(&Ref::computeSatValues_hv, -52676.9475, 0.000685598447), Expect::valid, true},
    {"HvCrossingMeetsInputs", bicubic, call(&Ref::computeGenValues_hv, 73866.1843, 0.000832944726), Expect::valid, true},
    {"VsLiquid", bicubic, call(&Ref::computeGenValues_vs, 0.000687814161, -237.052412), Expect::valid, true},
    {"VdTshSubcooled", both, call(&Ref::computeGenValues_vdTsh, 0.000704202793, -151.658428), Expect::valid, true},
    {"VdTshSuperheatedLowPressure", both, call(&Ref::computeGenValues_vdTsh, 0.547571024, 143.546654), Expect::valid, true},
    // The (v, dTsh) walk that ends on the failure pair reports the failure, not the cap.
    {"VdTshDeepSubcooledFailurePair", both, call(&Ref::computeGenValues_vdTsh, 0.000275784, -676.571), Expect::failure, false},
};

class StatusCases : public Switch, public ::testing::WithParamInterface<Case> {};

TEST_P(StatusCases, ReportsItsClass) {
    const Case& c = GetParam();
    Ref r;
    for (bool bil : {true, false}) {
        if (!(c.mode & (bil ? bilinear : bicubic))) continue;
        Use_bilinear = bil;
        const Outcome o = c.run(r);
        EXPECT_TRUE(inClass(o.status, c.expect)) << (bil ? "bilinear" : "bicubic") << " status " << o.status;
        if (c.finite) {
            EXPECT_TRUE(o.finite) << (bil ? "bilinear" : "bicubic");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StatusCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

class StatusDetails : public Switch {
protected:
    Ref r;
};

// After a failed (T, x) search the record holds the failure pressure and the properties of
// the table's nearest state on the quality line: here the top of the table.
TEST_F(StatusDetails, TemperatureAboveTheTableGivesTheTopState) {
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        GenRefPropertiesAll rec;
        int status = 0;
        r.computeGenValues_Tx(379.0, 0.0, &rec, status);
        EXPECT_EQ(status, E::outRange::outUpper::Tsout);
        EXPECT_EQ(rec.p, 777777777.0);
        EXPECT_NEAR(rec.T, r.T_px(R1234ze::PUGEN, 0.0), 1e-9);
        EXPECT_EQ(r.p_Tx(379.0, 0.0), R1234ze::PUGEN);
    }
}

// (h, x) reports one solution for valid states: roots of the extrapolation above the table
// are not counted.
TEST_F(StatusDetails, EnthalpyQualityFindsTheStateOnce) {
    const State states[] = {{60000.0, 0.5}, {3e5, 0.3}, {5e5, 1.0}, {1e5, 1.3}, {3e5, 1.2}, {2.9e6, 0.7}, {1.5e6, 0.9}, {4e5, -0.5}};
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        for (const State& s : states) {
            GenRefPropertiesAll rec;
            int status = -1;
            r.computeGenValues_hx(r.h_px(s.p, s.x), s.x, &rec, status);
            EXPECT_TRUE(inClass(status, Expect::valid)) << s.p << " " << s.x << " status " << status;
            EXPECT_NEAR(rec.p, s.p, 1e-3 * s.p) << s.p << " " << s.x;
        }
        // Along x = 1.3 the enthalpy has a maximum near 1.6 MPa: two states in the table.
        GenRefPropertiesAll rec;
        int status = -1;
        r.computeGenValues_hx(r.h_px(1e6, 1.3), 1.3, &rec, status);
        EXPECT_EQ(status, E::NonConvergence::multipleSolution_Vapor);
    }
}

// n_is and c in the single-phase cells next to the saturation lines: bicubic stays close to
// bilinear (their slope at the line comes from their own side, not across the dome).
TEST_F(StatusDetails, IsentropicExponentAndSoundSpeedNextToTheLines) {
    for (const auto& s : randomStates(400, 1.0, 1.02, 77)) {
        if (s.p > 480000.0) continue;
        Use_bilinear = true;
        GenRefProperties a, b;
        int sa, sb;
        r.computeGenValues_px(s.p, s.x, &a, sa);
        Use_bilinear = false;
        r.computeGenValues_px(s.p, s.x, &b, sb);
        EXPECT_GT(b.n_is, 0.9 * a.n_is) << s.p << " " << s.x;
        EXPECT_LT(b.n_is, 1.1 * a.n_is) << s.p << " " << s.x;
        EXPECT_NEAR(b.c, a.c, 1e-3 * a.c) << s.p << " " << s.x;
        EXPECT_EQ(r.n_is_px(s.p, s.x), b.n_is) << s.p << " " << s.x;
        EXPECT_EQ(r.c_px(s.p, s.x), b.c) << s.p << " " << s.x;
    }
    Use_bilinear = false;
    GenRefProperties b;
    int status;
    r.computeGenValues_px(50390.0, 1.005, &b, status);
    EXPECT_NEAR(b.n_is, 1.087, 0.01);
}

// The bicubic (p, T) search stays within the grid: every state above 3 MPa that bilinear
// solves is solved, or the bicubic band test reports 303; never 302 inside the table.
TEST_F(StatusDetails, BicubicPressureTemperatureInsideTheTable) {
    for (const auto& s : randomStates(2000, -5.2, 2.2, 31)) {
        const double p = 3e6 + (s.p - 20000.0) / (3310000.0 - 20000.0) * 0.31e6;
        Use_bilinear = true;
        GenRefProperties g;
        int st;
        r.computeGenValues_px(p, s.x, &g, st);
        if (st != 0) continue;
        Use_bilinear = false;
        const double T = r.T_px(p, s.x);
        GenRefPropertiesAll rec;
        int status = -1;
        r.computeGenValues_pT(p, T, &rec, status);
        EXPECT_TRUE(status == 0 || status == E::outRange::outUpper::xout) << p << " " << s.x << " " << status;
        EXPECT_TRUE(allFinite(rec)) << p << " " << s.x;
        if (status == 0) {
            EXPECT_NEAR(rec.T, T, 1e-3) << p << " " << s.x;
        }
    }
}

// Bicubic (T, v) solves the states bilinear solves: a walk that ends on no state is retried
// along the isotherm. Only the band test's 302 and 303 remain besides status 0.
TEST_F(StatusDetails, BicubicTemperatureVolumeSolvesWhatBilinearSolves) {
    int solved = 0;
    for (const auto& s : randomStates(2000, -5.2, 2.2, 47)) {
        Use_bilinear = true;
        const double T = r.T_px(s.p, s.x);
        const double v = r.v_px(s.p, s.x);
        GenRefPropertiesAll rec;
        int status = -1;
        r.computeGenValues_Tv(T, v, &rec, status);
        if (status != 0) continue;
        // Liquid below 0.1 MPa is left out: there the bicubic isotherm's volume changes by
        // less than the tolerance over many rows and may meet v only below the table, and
        // 407 is the answer.
        if (s.x < 0.0 && s.p < 1e5) continue;
        ++solved;
        Use_bilinear = false;
        r.computeGenValues_Tv(T, v, &rec, status);
        // 405: states 5 % apart in pressure meet the inputs too (the compressed liquid).
        EXPECT_TRUE(status == 0 || status == E::outRange::outUpper::pout || status == E::outRange::outUpper::xout ||
                    status == E::NonConvergence::multipleSolution_MulPhase)
            << s.p << " " << s.x << " " << status;
        if (status == 0) {
            EXPECT_NEAR(rec.T, T, 1e-6 * T) << s.p << " " << s.x;
            EXPECT_NEAR(rec.v, v, 1e-6 * v) << s.p << " " << s.x;
        }
    }
    EXPECT_GT(solved, 200);
}

// ---- every record operation over extreme and typical inputs ----

const double kExtreme[] = {kNaN, kInf, -kInf, 1e300, -1e300, 0.0};
const double kTypical[] = {3.31e6, 1e5, 222.4, 2e5, 900.0, 0.1, 5.0, 0.5, -0.5, 1.5};

template <class Record>
void everyInput(Ref& r, const char* name, void (Ref::*op)(double, double, Record*, int&)) {
    auto one = [&](double a, double b) {
        Record rec;
        int status = -1;
        (r.*op)(a, b, &rec, status);
        if (inClass(status, Expect::valid)) {
            EXPECT_TRUE(allFinite(rec)) << name << "(" << a << ", " << b << ") status " << status
                                        << (Use_bilinear ? " bilinear" : " bicubic");
        }
        if (status == 0 && !(std::isfinite(a) && std::isfinite(b)))
            ADD_FAILURE() << name << "(" << a << ", " << b << ") reports 0 for an input that is not finite"
                          << (Use_bilinear ? " bilinear" : " bicubic");
    };
    for (double s : kExtreme)
        for (double t : kTypical) {
            one(s, t);
            one(t, s);
        }
}
template <class Record>
void everyInput(Ref&, const char*, void (Ref::*)(double, double, Record*, int&) const) {}
template <class Op>
void everyInput(Ref&, const char*, Op) {}

// Saturation records at a finite p above PSEUDO are the state at PSEUDO with status 0; an
// infinite p or x is flagged. The exemption above concerns only the direct record, whose
// first input is the pressure.
TEST_F(StatusDetails, NoValidStatusWithAFieldThatIsNotFinite) {
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
#define ZIZ_OP(ret, name, params, cv) everyInput(r, #name, static_cast<ret(Ref::*) params cv>(&Ref::name));
#include "zizO1234zi/operations.def"
#undef ZIZ_OP
    }
}

// x beyond the grid's columns is 303 in every row, in both modes.
TEST_F(StatusDetails, QualityBeyondTheColumnsInEveryRow) {
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        for (int row = 0; row < R1234ze::NPGEN; row += 7) {
            const double p = rowPressure(row);
            for (double x : {-5.3, -10.0, 2.23, 3.0, 100.0}) {
                GenRefProperties rec;
                int status = -1;
                r.computeGenValues_px(p, x, &rec, status);
                EXPECT_EQ(status, E::outRange::outUpper::xout) << p << " " << x;
            }
        }
    }
}

}  // namespace
}  // namespace ziztest
