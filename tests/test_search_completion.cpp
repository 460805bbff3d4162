// Every pair on random states of the table: the inputs taken from the (p, x) record of a state,
// the pair's record must hold a state that reproduces both inputs, with status 0 or 501, or a
// several-solutions code where other states have the inputs too. Then the causes of the
// failures that remain, and the measured cases.
#include <cstdio>
#include <functional>
#include <string>

#include "TestSupport.h"

namespace ziztest {
namespace {

using namespace RefrigerantProperties;
namespace E = ErrorFlagNum;

enum Q { P, X, T, TS, H, S, V, D };
using GenBulk = void (Ref::*)(double, double, GenRefPropertiesAll*, int&);

struct Pair {
    const char* name;
    Q a, b;
    GenBulk bulk;
};

const Pair kPairs[] = {
    {"ph", P, H, &Ref::computeGenValues_ph},        {"pT", P, T, &Ref::computeGenValues_pT},
    {"ps", P, S, &Ref::computeGenValues_ps},        {"pv", P, V, &Ref::computeGenValues_pv},
    {"pdTsh", P, D, &Ref::computeGenValues_pdTsh},  {"Tx", T, X, &Ref::computeGenValues_Tx},
    {"Tsx", TS, X, &Ref::computeGenValues_Tsx},     {"hx", H, X, &Ref::computeGenValues_hx},
    {"vx", V, X, &Ref::computeGenValues_vx},        {"sx", S, X, &Ref::computeGenValues_sx},
    {"dTshx", D, X, &Ref::computeGenValues_dTshx},  {"TTs", T, TS, &Ref::computeGenValues_TTs},
    {"TdTsh", T, D, &Ref::computeGenValues_TdTsh},  {"Th", T, H, &Ref::computeGenValues_Th},
    {"Ts", T, S, &Ref::computeGenValues_Ts},        {"hs", H, S, &Ref::computeGenValues_hs},
    {"hdTsh", H, D, &Ref::computeGenValues_hdTsh},  {"sdTsh", S, D, &Ref::computeGenValues_sdTsh},
    {"Tv", T, V, &Ref::computeGenValues_Tv},        {"Tsh", TS, H, &Ref::computeGenValues_Tsh},
    {"Tsv", TS, V, &Ref::computeGenValues_Tsv},     {"Tss", TS, S, &Ref::computeGenValues_Tss},
    {"TsdTsh", TS, D, &Ref::computeGenValues_TsdTsh}, {"vdTsh", V, D, &Ref::computeGenValues_vdTsh},
    {"vs", V, S, &Ref::computeGenValues_vs},        {"hv", H, V, &Ref::computeGenValues_hv},
};

struct Region {
    const char* name;
    double plo, phi, xlo, xhi;
};

const Region kRegions[] = {{"liquid", 1e5, 3.0e6, -3.0, -0.02},
                           {"two-phase", 1e5, 3.0e6, 0.02, 0.98},
                           {"vapour", 1e5, 3.0e6, 1.02, 2.2},
                           {"low p", R1234ze::PLGEN, 1e5, -3.0, 2.2},
                           {"near-critical", 3.0e6, R1234ze::PUGEN, -3.0, 2.2}};

// States the searches miss, at most this many of the draws: (pair, bicubic, region).
struct Known {
    const char* pair;
    bool bicubic;
    const char* region;
    int misses;
};

// Misses measured on these draws. (h, x) and (T, x) within 0.1 % of the pseudo-critical quality
// report 404 at PSEUDO, and (s, x) reports 405 where its branches disagree, as the pairs define;
// bicubic (T, h) in the low-pressure vapour reports 403 at PLGEN, as the pair defines
// for an enthalpy that the isotherm has at PLGEN.
const Known kKnown[] = {
    {"Tx", false, "near-critical", 1},  {"Tx", true, "near-critical", 1},
    {"hx", false, "vapour", 1},         {"hx", false, "near-critical", 2},  {"hx", true, "vapour", 1},
    {"hx", true, "near-critical", 2},   {"sx", false, "two-phase", 3},      {"sx", false, "low p", 1},
    {"sx", false, "near-critical", 2},  {"sx", true, "two-phase", 1},       {"sx", true, "vapour", 1},
    {"sx", true, "low p", 3},           {"sx", true, "near-critical", 5},   {"Th", true, "low p", 3},
};

std::string state(double p, double x) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.17g, %.17g)", p, x);
    return text;
}

int allowed(const char* pair, bool bicubic, const char* region) {
    for (const Known& k : kKnown)
        if (std::string(k.pair) == pair && k.bicubic == bicubic && std::string(k.region) == region) return k.misses;
    return 0;
}

class Completion : public Switch {
protected:
    Ref r;
    double value(Q q, double p, double x) {
        switch (q) {
            case P: return p;
            case X: return x;
            case T: return r.T_px(p, x);
            case TS: return r.Ts_px(p, x);
            case H: return r.h_px(p, x);
            case S: return r.s_px(p, x);
            case V: return Ref::FGenPro_PX(RefrigerantProperties::GenField::v, p, x);
            case D: return r.dTsh_px(p, x);
        }
        return 0.0;
    }
    // T, Ts and dTsh within 0.01 K, h within 1e-4 of the latent heat, s within 1e-3 of the
    // entropy of vaporisation, v within 1e-4 relative (at most at PSEUDO for the latent values).
    double tolerance(Q q, double p, double target) {
        const double pe = p > R1234ze::PSEUDO ? R1234ze::PSEUDO : p;
        switch (q) {
            case P: return 1e-6 * target;
            case X: return 1e-6;
            case T: case TS: case D: return 0.01;
            case H: return 1e-4 * (r.h_px(pe, 1.0) - r.h_px(pe, 0.0));
            case S: return 1e-3 * (r.s_px(pe, 1.0) - r.s_px(pe, 0.0));
            case V: return 1e-4 * std::fabs(target);
        }
        return 0.0;
    }
    bool reproduces(Q q, double p, double x, double target) {
        return p >= R1234ze::PLGEN && p <= R1234ze::PUGEN && std::fabs(value(q, p, x) - target) <= tolerance(q, p, target);
    }
};

TEST_F(Completion, EveryPairReproducesItsInputsOnRandomStates) {
    constexpr int draws = 200;
    for (bool bicubic : {false, true}) {
        Use_bilinear = !bicubic;
        for (const Pair& pair : kPairs) {
            for (const Region& region : kRegions) {
                const bool superheatPair = pair.a == D || pair.b == D;
                std::mt19937 gen(17);
                std::uniform_real_distribution<double> lp(std::log(region.plo), std::log(region.phi));
                std::uniform_real_distribution<double> ux(region.xlo, region.xhi);
                int misses = 0;
                std::string first;
                for (int n = 0, tries = 0; n < draws && tries < 20 * draws; ++tries) {
                    const double p = std::exp(lp(gen)), x = ux(gen);
                    int st = 0;
                    RefrigerantProperties::GenRefProperties g;
                    r.computeGenValues_px(p, x, &g, st);
                    if (st != 0 && st != E::NoDefinition::twoPhaseNoDefinition) continue;
                    // Zero superheat inside the dome holds at every saturation pressure (405).
                    if (superheatPair && x >= 0.0 && x <= 1.0) continue;
                    ++n;
                    const double a = value(pair.a, p, x), b = value(pair.b, p, x);
                    GenRefPropertiesAll rec;
                    int status = -1;
                    (r.*pair.bulk)(a, b, &rec, status);
                    const bool met = reproduces(pair.a, rec.p, rec.x, a) && reproduces(pair.b, rec.p, rec.x, b);
                    const bool answered = status == 0 || status == E::NoDefinition::twoPhaseNoDefinition ||
                                          (status >= E::NonConvergence::multipleSolution_Liquid &&
                                           status <= E::NonConvergence::multipleSolution_MulPhase);
                    if (answered && met) continue;
                    ++misses;
                    if (first.empty())
                        first = state(p, x) + " status " + std::to_string(status);
                }
                EXPECT_LE(misses, allowed(pair.name, bicubic, region.name))
                    << pair.name << (bicubic ? " bicubic " : " bilinear ") << region.name << ", first " << first;
            }
        }
    }
}


// States whose search failed before the completion, one per pair and region of the measured
// failures: (T, s) in the dome and at low pressure, (v, s) near the critical point and in the
// dome, (dTsh, x) bicubic below 0.2 MPa, the liquid and near-critical (T, v) and (h, v), (v,
// dTsh), (h, s), (T, h) and (s, dTsh) near the critical point, (p, v) and (Ts, v) next to the
// saturated liquid at low pressure, bicubic (p, dTsh) in the near-critical vapour, and bicubic
// (T, h), (T, v) and (h, v) whose search met the inputs on the extrapolated patches beyond the band,
// bicubic (s, dTsh) in the vapour just below PUGEN, where the isentrope's quality runs past
// the last column before the top row, and bicubic (p, h) and (Ts, h) in the coarse liquid cells
// of the top row, where x_ph missed h by up to twice the tolerance with status 0.
struct FailedBefore {
    const char* pair;
    double p, x;
};

const FailedBefore kFailedBefore[] = {
    {"Ts", 500918.682, 0.750975225},   {"Ts", 66267.3814, 0.856273413},   {"Ts", 3069417.12, 0.685260065},
    {"vs", 3200423.61, -2.56806707},   {"vs", 1010502.77, 0.0271310291},  {"vs", 68515.4416, 0.000136154559},
    {"dTshx", 22445.3093, 1.27348425}, {"dTshx", 185552.828, 1.33700763}, {"dTshx", 104614.998, -0.192238772},
    {"Tv", 2743815.97, -2.30634141},   {"Tv", 3129441.33, 1.61922893},    {"hv", 1418071.55, -1.22138652},
    {"hv", 3200423.61, -2.56806707},   {"vdTsh", 3011762.72, -2.98114148}, {"vdTsh", 20305.2217, 1.60759358},
    {"hs", 3067754.76, -2.13656196},   {"Th", 3112092.13, -1.31324526},   {"sdTsh", 3139434.23, 1.86403287},
    {"hdTsh", 84632.5975, -0.108460507}, {"pv", 21479.4421, -0.063910858},    {"pv", 39146.3605, -0.00640856603},
    {"Tsv", 45276.8691, -0.0289398681},  {"Tsv", 86331.7381, -0.0149964826},  {"pdTsh", 3262616.5, 1.94054727},
    {"pdTsh", 3215828.15, 2.11322744},   {"Th", 309990.968, 1.73750263},    {"Th", 2647386.46, -2.9067191},
    {"Tv", 1928123.33, 1.45506957},     {"hv", 2747636.54, -2.94032147},   {"sdTsh", 3272255.06, 2.16327484},
    {"ph", 3307277.91, -2.944765},      {"Tsh", 3307277.91, -2.944765},    {"ph", 3309990.75, -4.91451241},
};

TEST_F(Completion, StatesThatFailedBeforeAreAnswered) {
    for (bool bicubic : {false, true}) {
        Use_bilinear = !bicubic;
        for (const FailedBefore& f : kFailedBefore) {
            const Pair* pair = nullptr;
            for (const Pair& c : kPairs)
                if (std::string(c.name) == f.pair) pair = &c;
            ASSERT_NE(pair, nullptr) << f.pair;
            const double a = value(pair->a, f.p, f.x), b = value(pair->b, f.p, f.x);
            GenRefPropertiesAll rec;
            int status = -1;
            (r.*pair->bulk)(a, b, &rec, status);
            const std::string where = std::string(f.pair) + (bicubic ? " bicubic " : " bilinear ") + state(f.p, f.x);
            EXPECT_TRUE(status == 0 || status == E::NoDefinition::twoPhaseNoDefinition ||
                        status == E::NonConvergence::multipleSolution_MulPhase)
                << where << " status " << status;
            EXPECT_TRUE(reproduces(pair->a, rec.p, rec.x, a) && reproduces(pair->b, rec.p, rec.x, b)) << where;
        }
    }
}

// ---- the causes of failures ----

struct CauseCase {
    const char* name;
    std::function<int(Ref&)> run;
    int code;
};

template <class Record>
std::function<int(Ref&)> statusOf(void (Ref::*op)(double, double, Record*, int&), double a, double b) {
    return [=](Ref& ref) {
        Record rec;
        int status = -1;
        (ref.*op)(a, b, &rec, status);
        return status;
    };
}

const CauseCase kCauses[] = {
    // A pressure outside the table is the cause, not the search.
    {"PTAboveTable", statusOf(&Ref::computeGenValues_pT, 5e6, 300.0), E::outRange::outUpper::pout},
    // Temperatures outside the saturation temperatures of the table, on or inside the dome.
    {"TxAboveSaturation", statusOf(&Ref::computeGenValues_Tx, 383.15, 0.5), E::outRange::outUpper::Tsout},
    {"SatTxAt120C", statusOf(&Ref::computeSatValues_Tx, 393.15, 0.5), E::outRange::outUpper::Tsout},
    {"SatTxAtMinus60C", statusOf(&Ref::computeSatValues_Tx, 213.15, 0.5), E::outRange::outUpper::Tsout},
    {"TsxAboveSaturation", statusOf(&Ref::computeGenValues_Tsx, 393.15, 1.0), E::outRange::outUpper::Tsout},
    // An entropy above the table's: the vapour of this temperature below the table's pressures.
    {"TsVapourBelowTable", statusOf(&Ref::computeGenValues_Ts, 349.05001753000232, 1836.9969492867697),
     E::outRange::outUpper::pout},
    // Below the table's saturation temperatures this entropy lies on the saturation line below
    // PLGEN (it used to report 407).
    {"TsTwoPhaseBelowTable", statusOf(&Ref::computeGenValues_Ts, 168.62, 26.2274), E::outRange::outUpper::pout},
    // Below the table's lowest saturation temperature this vapour lies below PLGEN.
    {"TvVapourBelowTable", statusOf(&Ref::computeGenValues_Tv, 206.45418742205948, 0.0072834400267306008),
     E::outRange::outUpper::pout},
    // Below the lowest saturation temperature of the table, as above the highest.
    {"TshBelowSaturation", statusOf(&Ref::computeGenValues_Tsh, 150.0, 2e5), E::outRange::outUpper::Tsout},
    {"TsvBelowSaturation", statusOf(&Ref::computeGenValues_Tsv, -9.08e10, 7.1487e-4), E::outRange::outUpper::Tsout},
    {"SatTssBelowSaturation", statusOf(&Ref::computeSatValues_Tss, 150.0, 1000.0), E::outRange::outUpper::Tsout},
    // Between the saturation temperatures at PUGEN and at PSEUDO, and just below the lowest,
    // these searches met the table's edge and reported 0 or 501 with Ts off by up to 0.35 K.
    {"TshAbovePUGEN", statusOf(&Ref::computeGenValues_Tsh, 377.9, 2e5), E::outRange::outUpper::Tsout},
    {"TsvAbovePUGEN", statusOf(&Ref::computeGenValues_Tsv, 377.9, 0.003), E::outRange::outUpper::Tsout},
    {"TssAbovePUGEN", statusOf(&Ref::computeGenValues_Tss, 377.9, 1000.0), E::outRange::outUpper::Tsout},
    {"TTsAbovePUGEN", statusOf(&Ref::computeGenValues_TTs, 383.0, 377.9), E::outRange::outUpper::Tsout},
    {"TTsBelowSaturation", statusOf(&Ref::computeGenValues_TTs, 230.0, 222.2), E::outRange::outUpper::Tsout},
    {"TdTshAbovePUGEN", statusOf(&Ref::computeGenValues_TdTsh, 383.0, 5.1), E::outRange::outUpper::Tsout},
    {"SatTsdTshAbovePUGEN", statusOf(&Ref::computeSatValues_TsdTsh, 377.9, 5.0), E::outRange::outUpper::Tsout},
    // Inputs no state of the table can have are rejected before any search.
    {"TsHugeEntropy", statusOf(&Ref::computeGenValues_Ts, 300.0, 1e7), E::NonConvergence::noSolution},
    {"HsHugeInputs", statusOf(&Ref::computeGenValues_hs, 1e7, 1e7), E::NonConvergence::noSolution},
    {"TvHugeVolume", statusOf(&Ref::computeGenValues_Tv, 1e6, -1e10), E::NonConvergence::noSolution},
    {"VdTshHugeSuperheat", statusOf(&Ref::computeGenValues_vdTsh, 1.09, 600.0), E::NonConvergence::noSolution},
    {"SatHvHugeEnthalpy", statusOf(&Ref::computeSatValues_hv, -2.4e14, 0.01), E::NonConvergence::noSolution},
    // Above the highest value of its quantity in the table (these searched for milliseconds).
    {"ThEnthalpyAboveTable", statusOf(&Ref::computeGenValues_Th, 412.0963668906806, 977257.22461353126),
     E::NonConvergence::noSolution},
    {"HvEnthalpyAboveTable", statusOf(&Ref::computeGenValues_hv, 973465.52756917686, 0.92148324107955959),
     E::NonConvergence::noSolution},
    {"TvTemperatureAboveTable", statusOf(&Ref::computeGenValues_Tv, 566.1318657019508, 0.21154474569626716),
     E::NonConvergence::noSolution},
    // No state of the band has this temperature and volume (the bicubic fallback walk is
    // skipped: it took 3-4 ms), and none beyond it either.
    {"TvNoStateOfTheBand", statusOf(&Ref::computeGenValues_Tv, 450.86045356827316, 0.0037344191956020104),
     E::NonConvergence::noSolution},
    // Colder, denser or lower in entropy or enthalpy than any state of the band: only the
    // extrapolated liquid columns reach these (they searched for 2-4 ms), or nothing does.
    {"TsColderThanTheBand", statusOf(&Ref::computeGenValues_Ts, 88.552058112907787, -970.01614541489653),
     E::outRange::outUpper::xout},
    {"VsDenserThanTheBand", statusOf(&Ref::computeGenValues_vs, 0.00046687890888378187, -1904.1486910034039),
     E::outRange::outUpper::xout},
    {"HvBelowTheBand", statusOf(&Ref::computeGenValues_hv, -381338.33881034324, 0.00043899360288019926),
     E::outRange::outUpper::xout},
    {"VdTshDenserThanTheBand", statusOf(&Ref::computeGenValues_vdTsh, 0.00041261714925688137, -360.30309717499432),
     E::outRange::outUpper::xout},
    {"TsColdLiquidWithVapourEntropy", statusOf(&Ref::computeGenValues_Ts, 88.0, 1000.0), E::NonConvergence::noSolution},
    {"HsLiquidEnthalpyVapourEntropy", statusOf(&Ref::computeGenValues_hs, -150000.0, 1400.0),
     E::NonConvergence::noSolution},
    // Zero superheat inside the dome holds at every saturation pressure.
    {"DTshxZeroInDome", statusOf(&Ref::computeGenValues_dTshx, 2e-7, 0.5), E::NonConvergence::multipleSolution_MulPhase},
};

class Causes : public Switch, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(Causes, NamesTheCause) {
    Ref ref;
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        EXPECT_EQ(GetParam().run(ref), GetParam().code) << (bil ? "bilinear" : "bicubic");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Causes, ::testing::ValuesIn(kCauses),
                         [](const ::testing::TestParamInfo<CauseCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ziztest
