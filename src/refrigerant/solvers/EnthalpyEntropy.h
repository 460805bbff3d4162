// Plane solvers for enthalpy with entropy and for enthalpy or entropy with superheat. Each
// follows a path on which the first input already holds (x from x_ph at fixed h, from x_ps
// at fixed s), so the second input becomes a function of pressure alone.
#pragma once

#include <cmath>

#include "../Refrigerant.h"
#include "PathSearch.h"
#include "PlaneShapes.h"

namespace RefrigerantProperties {
namespace enthalpyEntropy {

constexpr double entropyAccept = 1e-6;     // px_hs, relative to s
constexpr double flatEntropySlope = 1e-6;  // J/(kg K Pa)
constexpr int hsPassLimit = 20;
constexpr double zeroSuperheat = 1e-6;     // K; smaller superheats return at once
constexpr double reachTol = 1e-6;          // relative, flat constant-superheat path
constexpr int hdTshLowLimit = 20;
constexpr int hdTshHighLimit = 100;
constexpr int sdTshLowLimit = 50;
constexpr int sdTshHighLimit = 50;

}  // namespace enthalpyEntropy

template <class Fluid>
void Refrigerant<Fluid>::px_hs(double h, double s, pxProperties* px, int& status) const {
    using namespace enthalpyEntropy;
    using planeSolver::Quantity;
    if (planeSolver::rejectBeyondBand<Fluid>(Quantity::enthalpy, h, Quantity::entropy, s, px, status)) return;
    // Entropy along the isenthalp.
    const planeSolver::EntropyPath path{[this, h](double p) { return s_ph(p, h); },
                                        [this, h](double p) { return x_ph(p, h); },
                                        [this](double p) { return h_px(p, 0.0); },
                                        hsPassLimit,
                                        flatEntropySlope,
                                        entropyAccept,
                                        ErrorFlagNum::NonConvergence::maximumIterations};
    planeSolver::entropyFromTop<Fluid>(path, h, s, px, status);
    const planeSolver::PathSearch search{
        [this, h](double p) { return planeSolver::enthalpyPath(*this, p, h); },
        planeSolver::Input{[this](double p, double x) { return h_px(p, x); }, Quantity::enthalpy, h},
        planeSolver::Input{[this](double p, double x) { return s_px(p, x); }, Quantity::entropy, s},
        planeSolver::noSaturation, planeSolver::noSaturationPressure};
    if (planeSolver::completeSearch<Fluid>(*this, search, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, px,
                                    status) &&
        planeSolver::belowLiquid<Fluid>(path, h, px->p))
        status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
}

ZIZ_PLANE_RECORDS(computeGenValues_hs, computeSatValues_hs, px_hs, h, s, atPseudo);

namespace planeSolver {

// What distinguishes px_hdTsh from px_sdTsh; the callables are built on the object.
template <class D, class LowRestart, class HighRestart, class Path, class Quality>
struct SuperheatPath {
    D residual;             // D(p) = T - Ts along the path of the first input
    LowRestart lowRestart;  // where a flat low search goes on
    HighRestart highRestart;
    solver::PressureRestart highRule;  // start-of-pass rule of the high search
    double highStartEstimate;
    int lowLimit;
    int highLimit;
    Path pathValue;         // first input on the constant-superheat path at p
    Quality quality;        // quality of the first input at the chosen pressure
};

template <class D, class L, class H, class P, class Q>
SuperheatPath(D, L, H, solver::PressureRestart, double, int, int, P, Q) -> SuperheatPath<D, L, H, P, Q>;

// The highest pressure of the constant-superheat path.
template <class Fluid>
constexpr double topPressure() {
    return Fluid::PUGEN <= Fluid::PSEUDO ? Fluid::PUGEN : Fluid::PSEUDO;
}

// Quality on the constant-superheat path at p; a search that fails, or that ends on a quality
// whose superheat is not dTsh, sets status to maximumIterations.
template <class Fluid>
double superheatPathQuality(const Refrigerant<Fluid>& r, double p, double dTsh, int& status) {
    const double x = r.x_pdTsh(p, dTsh, status);
    if (!superheatAccepted(r.dTsh_px(p, x), dTsh)) status = ErrorFlagNum::NonConvergence::maximumIterations;
    return x;
}

// Retry of a superheat search after both Newton searches failed. Newton can fail where the
// flat stretch inside the dome sends it to a restart pressure that is no saturation pressure
// (a sentinel of p_sx, for example), although D crosses dTsh inside the table. Returns the
// pressure, or failure when D never crosses dTsh or no crossing matches.
template <class D>
double bracketedSuperheat(D&& Dp, double dTsh, double lo, double hi) {
    return bracketedRoot(Dp, dTsh, lo, hi, [&Dp, dTsh](double p) { return superheatAccepted(Dp(p), dTsh); });
}

// Low search from PLGEN and high search from just below the top pressure, the choice
// between them, and the test whether the first input y is reachable at this superheat
// between PLGEN and the top pressure.
template <class Fluid, class Path>
void superheatPair(const Path& path, double y, double dTsh, pxProperties* px, int& status) {
    using namespace ErrorFlagNum::NonConvergence;
    using enthalpyEntropy::reachTol;
    const double pTop = topPressure<Fluid>();
    if (std::fabs(dTsh) < enthalpyEntropy::zeroSuperheat) {
        status = multipleSolution_2ph;
        store(px, Fluid::PLGEN, 1.0, status);
        return;
    }
    const solver::PressureResult low = superheatNewton(path.residual, dTsh, Fluid::PLGEN, farStart, path.lowLimit,
                                                       solver::PressureRestart{}, path.lowRestart, status);
    const solver::PressureResult high = superheatNewton(path.residual, dTsh, pTop - pressureStep,
                                                        path.highStartEstimate, path.highLimit, path.highRule,
                                                        path.highRestart, status);
    const bool lowOk = superheatAccepted(low.value, dTsh);
    const bool highOk = superheatAccepted(high.value, dTsh);
    double p;
    // A root beyond the table is a root of the extrapolation, not a second state: a low root
    // below it gives way to a high root inside.
    const bool lowInside = low.p >= Fluid::PLGEN && low.p <= pTop;
    const bool highInside = high.p >= Fluid::PLGEN && high.p <= pTop;
    if (lowOk && !(highOk && highInside && !lowInside)) {
        p = low.p;
        if (highOk && highInside && std::fabs(low.p - high.p) > std::fabs(pressureTol * low.p))
            status = multipleSolution_MulPhase;
    } else if (highOk) {
        p = high.p;
    } else {
        status = 0;
        p = bracketedSuperheat(path.residual, dTsh, Fluid::PLGEN, pTop);
        if (p == failure) status = maximumIterations;
    }
    int topStatus = 0;
    int botStatus = 0;
    const double yTop = path.pathValue(pTop, topStatus);
    const double yBot = path.pathValue(Fluid::PLGEN, botStatus);
    // An end of the path whose quality search failed gives no bound; a pressure the searches
    // found inside the table then stands on its own (D matches there and the first input holds
    // along the path).
    const bool bounded = (topStatus == 0 && botStatus == 0) || !(p >= Fluid::PLGEN && p <= pTop);
    const double reach = (y - yTop) * (y - yBot);
    if (bounded && reach > 0.0)
        status = multipleSolution_MulPhase;
    else if (bounded && std::fabs(yBot - yTop) < std::fabs(reachTol * yTop) &&
             std::fabs(reach) < std::fabs(reachTol * yTop))
        status = multipleSolution_MulPhase;
    store(px, p, path.quality(p), status);
}

}  // namespace planeSolver

template <class Fluid>
void Refrigerant<Fluid>::px_hdTsh(double h, double dTsh, pxProperties* px, int& status) const {
    using namespace enthalpyEntropy;
    constexpr double step = planeSolver::pressureStep;
    status = 0;
    const double pTop = planeSolver::topPressure<Fluid>();
    if (!(std::fabs(dTsh) < zeroSuperheat) &&
        planeSolver::rejectOutsideEnvelope<Fluid>(planeSolver::Quantity::enthalpy, h, planeSolver::Quantity::superheat, dTsh,
                                           px, status))
        return;
    const auto liquidSide = [this, h] { return p_hx(h, 0.0); };
    // A flat low search for a positive superheat has run into the dome (or beyond). Along
    // the isenthalp the superheated states lie below the dew-line pressure p_hx(h, 1.0), so
    // the search goes on one pressure step below it, where D is positive and sloped; the
    // bubble-line pressure p_hx(h, 0.0) lies on the wrong side of the dome for that. When
    // the isenthalp meets no dew line in the table (sentinel or extrapolated pressure), the
    // clamp keeps the restart inside the table, at worst at the start of the high search.
    const auto lowRestart = [this, h, dTsh, pTop, liquidSide] {
        if (dTsh < 0.0) return liquidSide();
        return limit(p_hx(h, 1.0) - step, Fluid::PLGEN, pTop - step);
    };
    const auto highRestart = [dTsh, liquidSide] { return dTsh < 0.0 ? liquidSide() : Fluid::PSEUDO - step; };
    const planeSolver::SuperheatPath path{
        [this, h](double p) { return T_ph(p, h) - Ts_ph(p, h); },
        lowRestart,
        highRestart,
        // High search: estimates outside [PLGEN, PSEUDO] restart at PSEUDO - k * step.
        planeSolver::restartOutside(Fluid::PLGEN, Fluid::PSEUDO, Fluid::PSEUDO, -step),
        planeSolver::zeroStart,
        hdTshLowLimit,
        hdTshHighLimit,
        [this, dTsh](double p, int& st) { return h_px(p, planeSolver::superheatPathQuality(*this, p, dTsh, st)); },
        [this, h](double p) { return x_ph(p, h); }};
    planeSolver::superheatPair<Fluid>(path, h, dTsh, px, status);
    if (std::fabs(dTsh) < zeroSuperheat || !std::isfinite(h)) return;
    using planeSolver::Quantity;
    const planeSolver::PathSearch search{
        [this, h](double p) { return planeSolver::enthalpyPath(*this, p, h); },
        planeSolver::Input{[this](double p, double x) { return h_px(p, x); }, Quantity::enthalpy, h},
        planeSolver::Input{[&path](double p, double) { return path.residual(p); }, Quantity::superheat, dTsh},
        planeSolver::noSaturation, planeSolver::noSaturationPressure};
    planeSolver::completeSearch<Fluid>(*this, search, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, px, status,
                                planeSolver::OnMiss::keepCode);
}

ZIZ_PLANE_RECORDS(computeGenValues_hdTsh, computeSatValues_hdTsh, px_hdTsh, h, dTsh, atPseudo);

template <class Fluid>
void Refrigerant<Fluid>::px_sdTsh(double s, double dTsh, pxProperties* px, int& status) const {
    using namespace enthalpyEntropy;
    status = 0;
    if (!(std::fabs(dTsh) < zeroSuperheat) &&
        planeSolver::rejectOutsideEnvelope<Fluid>(planeSolver::Quantity::entropy, s, planeSolver::Quantity::superheat, dTsh,
                                           px, status))
        return;
    // Both searches restart on the saturation line of the isentrope on the side of dTsh.
    const auto restart = [this, s, dTsh] { return p_sx(s, dTsh < 0.0 ? 0.0 : 1.0); };
    const planeSolver::SuperheatPath path{
        [this, s, &status](double p) {
            const double x = x_ps(p, s, status);
            return T_px(p, x) - Ts_px(p, x);
        },
        restart,
        restart,
        solver::PressureRestart{},
        planeSolver::farStart,
        sdTshLowLimit,
        sdTshHighLimit,
        [this, dTsh](double p, int& st) { return s_px(p, planeSolver::superheatPathQuality(*this, p, dTsh, st)); },
        [this, s](double p) {
            int local = 0;
            return x_ps(p, s, local);
        }};
    planeSolver::superheatPair<Fluid>(path, s, dTsh, px, status);
    if (std::fabs(dTsh) < zeroSuperheat || !std::isfinite(s)) return;
    using planeSolver::Quantity;
    const planeSolver::PathSearch search{
        [this, s](double p) {
            int local = 0;
            return x_ps(p, s, local);
        },
        planeSolver::Input{[this](double p, double x) { return s_px(p, x); }, Quantity::entropy, s},
        planeSolver::Input{[this](double p, double x) { return dTsh_px(p, x); }, Quantity::superheat, dTsh},
        planeSolver::noSaturation, planeSolver::noSaturationPressure};
    planeSolver::completeSearch<Fluid>(*this, search, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, px, status,
                                planeSolver::OnMiss::keepCode);
}

ZIZ_PLANE_RECORDS(computeGenValues_sdTsh, computeSatValues_sdTsh, px_sdTsh, s, dTsh, atPseudo);

}  // namespace RefrigerantProperties
