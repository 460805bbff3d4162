// Quality and a second property: the pressure along a line of constant x. The property need not
// be monotonic in p there, so several Newton branches start from fixed pressures and the first
// accepted one answers; sentinel pressures (without status) or codes (bulk records) report
// missing, multiple and impossible solutions.
#pragma once

#include "PathSearch.h"
#include "Shapes.h"

namespace RefrigerantProperties {
namespace solver {

// Which operation a search serves: the plain p_ solver or one of its two bulk records.
enum class Mode { plain, gen, sat };

constexpr double hxPseudoMatch = 0.001;  // relative to h(PSEUDO, x)
constexpr double hxAcceptance = 1e-6;
constexpr int hxPasses = iterationTol::iterNumber;
constexpr double vxPseudoMatch = 1e-6;  // relative to v(PSEUDO, x)
constexpr double vxAcceptance = 1e-6;
constexpr int vxPasses = 20;
constexpr int genVxPasses = 50;
constexpr int satVxPasses = 30;
constexpr double vxLowQuality = 0.2;  // 0 < x <= 0.2 is always reported as possibly multiple
constexpr double zeroSuperheat = 1e-6;  // K
constexpr double dTshxAcceptance = 1e-6;
constexpr int dTshxPasses = 20;
constexpr double sxAcceptance = 0.001;
constexpr double sxDisagreement = 0.001;
constexpr int sxPasses = 50;
constexpr double sxFirstStep = 5000.0;       // Pa, forward difference of the first branch
constexpr double sxBulkFirstStep = 20000.0;  // Pa, the same in the bulk records
constexpr int sxSecondOffsetSteps = 100;     // second branch starts this many DELTAP above PLGEN

// |a - y| < |rel * y| (<= when inclusive). An infinite target is never met: its tolerance would
// be infinite too.
inline bool within(double a, double y, double rel, bool inclusive) {
    if (!std::isfinite(y)) return false;
    const double d = std::fabs(a - y);
    const double t = std::fabs(rel * y);
    return inclusive ? d <= t : d < t;
}

// One pressure branch from start with the initial estimate 0, judged by the property at the
// estimate it returns. The evaluators extrapolate linearly beyond the table, so a search can
// match the property at a pressure of zero or below; such an estimate is never accepted.
template <class Prop>
Branch judgedBranch(Prop&& prop, double y, double start, double step, int passLimit, double rel, bool inclusive) {
    PressureNewton c;
    c.passLimit = passLimit;
    c.step = step;
    const PressureResult r = newtonPressure(prop, y, start, 0.0, c);
    return Branch{r.p, r.p > 0.0 && within(r.stepped ? r.value : prop(r.p), y, rel, inclusive)};
}

// Upper branch starts, for a table that ends below or above PSEUDO.
template <class Fluid>
constexpr double belowTop(double above) {
    return Fluid::PUGEN <= Fluid::PSEUDO ? Fluid::PUGEN - Fluid::DELTAP : above;
}

template <class Fluid>
double enthalpyQualityPressure(const RefrigerantInterface& r, double h, double x, int& status, Mode mode) {
    const double hps = r.h_px(Fluid::PSEUDO, x);
    if (std::fabs(h - hps) < std::fabs(hxPseudoMatch * hps)) {
        status = ErrorFlagNum::NonConvergence::multipleSolution_Sup;
        return Fluid::PSEUDO;
    }
    const double starts[2] = {Fluid::PLGEN, belowTop<Fluid>(Fluid::PSEUDO - Fluid::DELTAP)};
    auto enthalpy = [&](double p) { return r.h_px(p, x); };
    // For the records a root of the extrapolation beyond [PLGEN, PUGEN] is no solution (h is
    // nearly linear in p there, so the upper branch finds one far outside for most states).
    const auto run = [&](int i) {
        Branch b = judgedBranch(enthalpy, h, starts[i], Fluid::DELTAP, hxPasses, hxAcceptance, false);
        if (mode != Mode::plain && !(b.p >= Fluid::PLGEN && b.p <= Fluid::PUGEN)) b.accepted = false;
        return b;
    };
    Branch b[2];
    const Choice ch = chooseBranch(
        b, run, mode != Mode::plain && x > 0.0,
        [](double a, double c, int) { return differsRelative(a, c, iterationTol::tolP); });
    if (ch.index < 0) {
        status = ErrorFlagNum::NonConvergence::maximumIterations;
        return failurePressure;
    }
    if (x > 0.0 && ch.disagree)
        status = x < 1.0 ? ErrorFlagNum::NonConvergence::multipleSolution_2ph
                         : ErrorFlagNum::NonConvergence::multipleSolution_Vapor;
    return b[ch.index].p;
}

// Volume read directly from GEN. The pseudo-critical match carries no code.
template <class Fluid>
double volumeQualityPressure(const RefrigerantInterface& r, double v, double x, int& status, Mode mode) {
    const double vps = 1.0 / r.rho_px(Fluid::PSEUDO, x);
    if (std::fabs(v - vps) < std::fabs(vxPseudoMatch * vps)) return Fluid::PSEUDO;
    constexpr bool belowPseudo = Fluid::PUGEN <= Fluid::PSEUDO;
    const double starts[2] = {belowPseudo ? Fluid::PLGEN : Fluid::PSEUDO - Fluid::DELTAP,
                              belowTop<Fluid>(Fluid::PSEUDO + Fluid::DELTAP)};
    const int passes = mode == Mode::plain ? vxPasses : (mode == Mode::gen ? genVxPasses : satVxPasses);
    detail::PairPatches memo;
    auto volume = [x, &memo](double p) { return detail::genPointMemo<Refrigerant<Fluid>>(memo, GenField::v, p, x); };
    const bool liquid = x <= 0.0;
    Branch b[2];
    const Choice ch = chooseBranch(
        b, [&](int i) { return judgedBranch(volume, v, starts[i], Fluid::DELTAP, passes, vxAcceptance, true); },
        mode != Mode::plain && liquid,
        [](double a, double c, int) { return std::fabs(a - c) > std::fabs(iterationTol::tolP * a); });
    if (x > 0.0 && x <= vxLowQuality) status = ErrorFlagNum::NonConvergence::multipleSolution_2ph;
    if (ch.index < 0) {
        status = ErrorFlagNum::NonConvergence::maximumIterations;
        return failurePressure;
    }
    if (liquid && ch.disagree) status = ErrorFlagNum::NonConvergence::multipleSolution_Liquid;
    return b[ch.index].p;
}

// A superheat whose sign contradicts the quality cannot exist (88888888, 407); zero superheat on
// or inside the dome holds at every saturation pressure (999999999, 405). Otherwise one branch
// on T - Ts from the top of the table, tested only by the bulk records.
template <class Fluid>
double superheatQualityPressure(const RefrigerantInterface& r, double dTsh, double x, int& status, Mode mode) {
    if (x * dTsh <= 0.0) {
        if (std::fabs(dTsh) > zeroSuperheat || x < 0.0 || x > 1.0) {
            status = ErrorFlagNum::NonConvergence::noSolution;
            return noStatePressure;
        }
        status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
        return multiplePressure;
    }
    auto superheat = [&](double p) { return r.T_px(p, x) - r.Ts_px(p, x); };
    const Branch b = judgedBranch(superheat, dTsh, belowTop<Fluid>(Fluid::PSEUDO - Fluid::DELTAP), Fluid::DELTAP,
                                  dTshxPasses, dTshxAcceptance, true);
    if (mode == Mode::plain) return b.p;
    if (!b.accepted) status = ErrorFlagNum::NonConvergence::maximumIterations;
    // The records: a branch that fails, or ends outside the table (the bicubic superheat can
    // turn back below PLGEN), goes on along the line of constant x.
    if (b.accepted && b.p >= Fluid::PLGEN && b.p <= Fluid::PUGEN) return b.p;
    using planeSolver::Quantity;
    const planeSolver::PathSearch search{
        [x](double) { return x; }, planeSolver::Input{[](double, double q) { return q; }, Quantity::quality, x},
        planeSolver::Input{[&r](double p, double q) { return r.T_px(p, q) - r.Ts_px(p, q); }, Quantity::superheat,
                           dTsh},
        planeSolver::noSaturation, planeSolver::noSaturationPressure};
    pxProperties px{b.p, x};
    planeSolver::completeSearch<Fluid>(r, search, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, &px,
                                       status);
    return px.p;
}

// Three branches; accepted branches that disagree give 999999999 (plain) or the earlier
// pressure with 405 (records). Two branches disagree from 0.1 % of the earlier pressure on,
// three when some pair differs by more than that.
template <class Fluid>
double entropyQualityPressure(const RefrigerantInterface& r, double s, double x, int& status, Mode mode) {
    constexpr bool belowPseudo = Fluid::PUGEN <= Fluid::PSEUDO;
    const double starts[3] = {
        Fluid::PLGEN,
        belowPseudo ? Fluid::PLGEN + sxSecondOffsetSteps * Fluid::DELTAP : Fluid::PSEUDO - Fluid::DELTAP,
        belowTop<Fluid>(mode == Mode::gen ? Fluid::PSEUDO + Fluid::DELTAP : Fluid::PSEUDO - Fluid::DELTAP)};
    const double steps[3] = {mode == Mode::plain ? sxFirstStep : sxBulkFirstStep, Fluid::DELTAP, Fluid::DELTAP};
    const bool own = ownOperations<Fluid>(r);
    detail::PathPatches memo;
    auto entropy = [&](double p) {
        return solver::ownPoint<detail::pointFields::s_px, Refrigerant<Fluid>>(own, memo, r, &RefrigerantInterface::s_px, p, x);
    };
    Branch b[3];
    const Choice ch = chooseBranch(
        b, [&](int i) { return judgedBranch(entropy, s, starts[i], steps[i], sxPasses, sxAcceptance, false); }, true,
        [](double a, double c, int accepted) {
            const double d = std::fabs(a - c);
            const double t = sxDisagreement * a;
            return accepted == 2 ? d >= t : d > t;
        });
    if (ch.index < 0) {
        status = ErrorFlagNum::NonConvergence::maximumIterations;
        return failurePressure;
    }
    if (ch.disagree) {
        if (mode == Mode::plain) return multiplePressure;
        status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
    }
    return b[ch.index].p;
}

}  // namespace solver

// p_XY(y, x) and its two records from one pressure search; the records start from status 0,
// keep the solver's code ahead of the lookup's and evaluate the saturated state at most at PSEUDO.
#define ZIZ_QUALITY_SECOND(pressureName, genName, satName, search)                                               \
    template <class Fluid>                                                                                       \
    double Refrigerant<Fluid>::pressureName(double y, double x) const {                                          \
        int ignored = 0;                                                                                         \
        return solver::search<Fluid>(*this, y, x, ignored, solver::Mode::plain);                                 \
    }                                                                                                            \
    template <class Fluid>                                                                                       \
    void Refrigerant<Fluid>::genName(double y, double x, GenRefPropertiesAll* rec, int& status) {                \
        solver::solveRecord(*this, rec, status, [&](int& st) {                                                   \
            return pxProperties{solver::search<Fluid>(*this, y, x, st, solver::Mode::gen), x};                   \
        });                                                                                                      \
    }                                                                                                            \
    template <class Fluid>                                                                                       \
    void Refrigerant<Fluid>::satName(double y, double x, SatRefProperties* rec, int& status) {                   \
        solver::solveRecord(                                                                                     \
            *this, rec, status,                                                                                  \
            [&](int& st) { return pxProperties{solver::search<Fluid>(*this, y, x, st, solver::Mode::sat), x}; }, \
            Fluid::PSEUDO);                                                                                      \
    }                                                                                                            \
    static_assert(true, "")
ZIZ_QUALITY_SECOND(p_hx, computeGenValues_hx, computeSatValues_hx, enthalpyQualityPressure);
ZIZ_QUALITY_SECOND(p_vx, computeGenValues_vx, computeSatValues_vx, volumeQualityPressure);
ZIZ_QUALITY_SECOND(p_dTshx, computeGenValues_dTshx, computeSatValues_dTshx, superheatQualityPressure);
ZIZ_QUALITY_SECOND(p_sx, computeGenValues_sx, computeSatValues_sx, entropyQualityPressure);
#undef ZIZ_QUALITY_SECOND

}  // namespace RefrigerantProperties
