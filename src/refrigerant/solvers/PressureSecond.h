// Pressure and a second property: Newton searches on x along one pressure row.
#pragma once

#include "GridRoot.h"
#include "Shapes.h"

namespace RefrigerantProperties {
namespace solver {

// x_pT
constexpr int pTPasses = 40;
constexpr double pTSaturatedMatch = 1e-5;  // relative: T on the saturation line gives x = 1
constexpr double pTAcceptance = 1e-5;      // relative: final temperature test
constexpr double pTFlatSlope = 1e-7;       // K per unit x
constexpr double startSpread = 1.0;        // x1 = x0 + 1 opens the loop
constexpr double vapourStartX = 1.01;
constexpr double domeStartX0 = 0.5;        // above PSEUDO, between the two reference temperatures
constexpr double domeStartX1 = 0.7;
constexpr int bisectionHalvings = 20;
constexpr double bisectionTolerance = 1e-6;  // K
// computeSatValues_pT
constexpr double satPTSaturatedMatch = 1e-6;  // relative
constexpr double satPTTolerance = 1e-6;       // relative to x0
constexpr double satPTSlopeStep = 1e-6;       // forward-difference step in x
constexpr double satPTVapourStartX = 1.0;
// x_pv, x_pdTsh, x_ps
constexpr double saturatedShortcut = 1e-8;  // linear start this close to 0 or 1 returns it
constexpr int pvPasses = 29;
constexpr int pdTshPasses = 29;
constexpr int psPasses = 49;
constexpr double pvBracketAccept = 1e-6;  // relative: v at the bracketed root of an exhausted x_pv
constexpr double superheatStartX = 1.05;
constexpr double subcoolStartX = -0.05;
constexpr double pdTshAccept = 0.001;  // K, or relative to dTsh where that is larger

// Dome restarts of the temperature searches: 2 * XINCGEN apart below the dome, XINCGEN above.
template <class Fluid>
DomeRestart temperatureRestart(bool active, DomeRestart::Side side) {
    DomeRestart r;
    r.active = active;
    r.side = side;
    r.liquidStep = 2.0 * Fluid::XINCGEN;
    r.vapourStep = Fluid::XINCGEN;
    return r;
}

}  // namespace solver

// Newton on T_px with the analytic slope dTdx_px. Estimates that fall into the dome below
// PSEUDO restart on the side of the temperature. Failure values: -10 after 40 passes, 10 when
// the slope vanishes outside [T(p, 0), T(p, 1)] (inside, a bisection on [0, 1] answers).
// Bicubic: beyond the grid's columns the patch of an edge cell is a cubic whose slope can send
// the next estimate to infinity, so a search that misses T is repeated with its estimates kept
// within the columns. When that one ends on a column bound without meeting T, the quality
// continues linearly beyond the bound (one column step past it if that gives no estimate
// beyond), so the record reports it as out of range.
template <class Fluid>
double Refrigerant<Fluid>::x_pT(double p, double T) const {
    detail::PairPatches memo;
    return x_pT(p, T, memo);
}

// The search itself; with the class's own operations T and its slope are read through memo.
template <class Fluid>
template <class Memo>
double Refrigerant<Fluid>::x_pT(double p, double T, Memo& memo) const {
    using namespace solver;
    const bool own = ownOperations<Fluid>(*this);
    const auto temperature = [&](double x) {
        return ownPoint<detail::pointFields::T_px, Refrigerant>(own, memo, *this, &Refrigerant::T_px, p, x);
    };
    const auto slope = [&](double x) {
        return own ? detail::guardedGenDerivativeMemo<Refrigerant, detail::Eval::dx>(memo, GenField::T, p, x)
                   : dTdx_px(p, x);
    };
    const double Tl = temperature(0.0);
    const double Tv = temperature(1.0);
    if (std::fabs(T - Tl) < pTSaturatedMatch * Tl) return 1.0;
    const bool subcooled = Tl > T;
    const bool superheated = T > Tv;
    const double liquidStart = -2.0 * Fluid::XINCGEN;
    double x0 = subcooled ? liquidStart : vapourStartX;
    double x1 = x0 + startSpread;
    if (p >= Fluid::PSEUDO && !subcooled && !superheated) {
        x0 = domeStartX0;
        x1 = domeStartX1;
    }
    QualityNewton c;
    c.passLimit = pTPasses;
    c.flatSlope = pTFlatSlope;
    c.flatRestores = true;
    c.track = true;
    const DomeRestart restart = temperatureRestart<Fluid>(
        p < Fluid::PSEUDO, subcooled ? DomeRestart::liquid : (superheated ? DomeRestart::vapour : DomeRestart::none));
    const auto search = [&]() {
        return newtonQuality(temperature, [&](double x, double) { return slope(x); }, T, x0, x1, c, restart);
    };
    const auto met = [&](const QualityResult& q) { return std::fabs(q.value - T) < pTAcceptance * std::fabs(T); };
    QualityResult r = search();
    const bool bounded = !Use_bilinear && !met(r);
    if (bounded) {
        c.lo = Fluid::XLGEN_EXTEND;
        c.hi = Fluid::XUGEN_EXTEND;
        r = search();
    }
    if (r.passes == c.passLimit) return qualityMin;
    if (met(r)) return r.x;
    if (bounded && (r.x == c.lo || r.x == c.hi)) {
        const double beyond = r.x + (T - r.value) / slope(r.x);
        if (r.x == c.hi) return beyond > c.hi ? beyond : c.hi + Fluid::XINCGEN_EXTENDSUP;
        return beyond < c.lo ? beyond : c.lo - Fluid::XINCGEN_EXTENDSUB;
    }
    if (!r.flat) return r.x;
    if (!(Tl <= T && T <= Tv)) return qualityMax;
    double lo = 0.0;
    double hi = 1.0;
    double mid = 0.5;
    double Tm = temperature(mid);
    for (int i = 0; std::fabs(Tm - T) > bisectionTolerance && i < bisectionHalvings; ++i) {
        if (Tm > T)
            hi = mid;
        else
            lo = mid;
        mid = 0.5 * (lo + hi);
        Tm = temperature(mid);
    }
    return mid;
}

template <class Fluid>
double Refrigerant<Fluid>::h_pT(double p, double T) const {
    return h_px(p, x_pT(p, T));
}

// A failed x_pT (40 passes) is evaluated at x = 1 and reported as 406; its other failure value
// is left to the lookup's range code.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pT(double p, double T, GenRefPropertiesAll* rec, int& status) {
    solver::solveRecord(*this, rec, status, [&](int& st) {
        double x = x_pT(p, T);
        if (x == solver::qualityMin) {
            x = 1.0;
            // A pressure outside the table is the cause, not the search.
            st = p >= Fluid::PLGEN && p <= Fluid::PUGEN ? ErrorFlagNum::NonConvergence::maximumIterations
                                                        : ErrorFlagNum::outRange::outUpper::pout;
        }
        return pxProperties{p, x};
    });
}

// Its own search at min(p, PSEUDO): forward-difference slope, relative convergence, restarts out
// of the dome; 402 for a temperature on the saturation line, 406 when the result misses T by
// 0.001 K or more or is not a number (judged at the returned quality); 302 for an infinite p
// when the search set no code.
template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pT(double p, double T, SatRefProperties* rec, int& status) {
    using namespace solver;
    solveRecord(*this, rec, status, [&](int& st) {
        const double pe = p > Fluid::PSEUDO ? Fluid::PSEUDO : p;
        const double Tl = T_px(pe, 0.0);
        if (std::fabs(T - Tl) < satPTSaturatedMatch * Tl) {
            st = ErrorFlagNum::NonConvergence::multipleSolution_2ph;
            return pxProperties{pe, 1.0};
        }
        const double x0 = Tl > T ? -2.0 * Fluid::XINCGEN : satPTVapourStartX;
        QualityNewton c;
        c.passLimit = pTPasses;
        c.tol = satPTTolerance;
        c.relative = true;
        c.track = true;
        const DomeRestart restart =
            temperatureRestart<Fluid>(true, T >= Tl ? DomeRestart::vapour : DomeRestart::liquid);
        auto temp = [&](double x) { return T_px(pe, x); };
        const QualityResult r = newtonQuality(
            temp, [&](double x, double Tx) { return (temp(x + satPTSlopeStep) - Tx) / satPTSlopeStep; }, T, x0,
            x0 + startSpread, c, restart);
        if (!(std::fabs(r.value - T) < tempAcceptance)) st = ErrorFlagNum::NonConvergence::maximumIterations;
        if (std::isinf(p)) st = iteration::GetErrorCode(st, ErrorFlagNum::outRange::outUpper::pout);
        return pxProperties{pe, r.x};
    });
}

// Volume read directly from GEN. Up to PSEUDO the linear start is clamped to the side of the
// dome the volume lies on; above it the saturated volumes at PSEUDO give the start and x may
// take any value in [-10, 10].
template <class Fluid>
double Refrigerant<Fluid>::x_pv(double p, double v, int& status) const {
    detail::PairPatches memo;
    return x_pv(p, v, status, memo);
}

// The search itself, its volumes read through memo (the bits of fresh evaluations).
template <class Fluid>
template <class Memo>
double Refrigerant<Fluid>::x_pv(double p, double v, int& status, Memo& memo) const {
    using namespace solver;
    status = 0;
    const auto volume = [&memo](double pv, double x) { return detail::genPointMemo<Refrigerant>(memo, GenField::v, pv, x); };
    const double pr = p <= Fluid::PSEUDO ? p : Fluid::PSEUDO;
    const double vl = volume(pr, 0.0);
    const double vv = volume(pr, 1.0);
    double x0 = (v - vl) / (vv - vl);
    double lo = qualityMin;
    double hi = qualityMax;
    if (p <= Fluid::PSEUDO) {
        if (std::fabs(x0 - 1.0) < saturatedShortcut) return 1.0;
        if (std::fabs(x0) < saturatedShortcut) return 0.0;
        if (v >= vv) {
            lo = 1.0;
        } else if (vl < v && v < vv) {
            lo = 0.0;
            hi = 1.0;
        } else if (v <= vl) {
            hi = 0.0;
        }
        x0 = limit(x0, lo, hi);
    }
    return forwardQualityNewton([&](double x) { return volume(p, x); }, v, x0, pvPasses, lo, hi, status);
}

namespace solver {

// x_pv of the volume records. Next to a saturated column the slopes on its two sides differ by
// orders of magnitude (the liquid at low pressure), and Newton creeps towards the root until it
// runs out: v rises with x along the row, so the root bracketed over the columns answers there.
// The paths over pressure keep x_pv's own outcome.
template <class Fluid>
double completedVolumeQuality(const Refrigerant<Fluid>& r, double p, double v, int& status) {
    using R = Refrigerant<Fluid>;
    const double x = r.x_pv(p, v, status);
    if (status != ErrorFlagNum::NonConvergence::maximumIterations || !std::isfinite(v)) return x;
    detail::PairPatches memo;
    const auto residual = [&](double q) { return detail::genPointMemo<R>(memo, GenField::v, p, q) - v; };
    const GridRoot g = gridRoot(columnQuality<R>, R::NXGEN, residual);
    if (g.side == 0 && std::fabs(residual(g.at)) <= pvBracketAccept * std::fabs(v)) {
        status = 0;
        return g.at;
    }
    return x;
}


// x_pdTsh of the general record. Beyond the band the patches of the edge columns are
// extrapolated and can turn back: a bicubic Newton that overshoots the band's last column may
// meet the superheat on such a hump. Where its answer lies outside the band, the root bracketed
// over the columns of its side of the dome (from the saturated column out) answers if it lies
// inside; the superheat rises with x away from the dome there.
template <class Fluid>
double completedSuperheatQuality(const Refrigerant<Fluid>& r, double p, double dTsh, int& status) {
    using R = Refrigerant<Fluid>;
    const double x = r.x_pdTsh(p, dTsh, status);
    const int band = detail::genStatus<R>(p, x);
    if (status != 0 || band == 0 || band == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition) return x;
    if (!(dTsh > 0.0 || dTsh < 0.0)) return x;
    const bool vapour = dTsh > 0.0;
    int first = 0;
    while (first < R::NXGEN && columnQuality<R>(first) < 0.0) ++first;  // the saturated liquid
    int last = first;
    while (last < R::NXGEN - 1 && columnQuality<R>(last) < 1.0) ++last;  // the saturated vapour
    const int j0 = vapour ? last : 0;
    const int n = vapour ? R::NXGEN - last : first + 1;
    const double pe = p > Fluid::PSEUDO ? Fluid::PSEUDO : p;
    const double Tref = r.T_px(pe, vapour ? 1.0 : 0.0);
    const auto residual = [&](double q) { return r.T_px(p, q) - Tref - dTsh; };
    const GridRoot g = gridRoot([j0](int k) { return columnQuality<R>(j0 + k); }, n, residual);
    const double miss = std::fabs(residual(g.at));
    const int rootBand = detail::genStatus<R>(p, g.at);
    if (g.side == 0 && (miss < pdTshAccept || miss < pdTshAccept * std::fabs(dTsh)) &&
        (rootBand == 0 || rootBand == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition))
        return g.at;
    return x;
}
}  // namespace solver

// Superheat T - Ts: the reference temperature comes from the saturation line at min(p, PSEUDO)
// (302 when capped), the temperatures from the given p. dTsh = 0 is ambiguous: 1.0 with 402.
// A search that stops on a bound of its side of the dome has not necessarily met dTsh (the
// superheat may lie beyond the row's reach, or the row be flat there): it reports 406 unless
// the superheat at the bound matches.
template <class Fluid>
double Refrigerant<Fluid>::x_pdTsh(double p, double dTsh, int& status) const {
    detail::PairPatches memo;
    return x_pdTsh(p, dTsh, status, memo);
}

// The search itself; with the class's own operations T is read through memo.
template <class Fluid>
template <class Memo>
double Refrigerant<Fluid>::x_pdTsh(double p, double dTsh, int& status, Memo& memo) const {
    using namespace solver;
    status = 0;
    double pe = p;
    if (p > Fluid::PSEUDO) {
        pe = Fluid::PSEUDO;
        status = ErrorFlagNum::outRange::outUpper::pout;
    }
    double lo, hi, x0, Tref;
    if (dTsh > 0.0) {
        lo = 1.0;
        hi = qualityMax;
        x0 = superheatStartX;
        Tref = T_px(pe, 1.0);
    } else if (dTsh < 0.0) {
        lo = qualityMin;
        hi = 0.0;
        x0 = subcoolStartX;
        Tref = T_px(pe, 0.0);
    } else if (dTsh == 0.0) {
        status = ErrorFlagNum::NonConvergence::multipleSolution_2ph;
        return 1.0;
    } else {
        return dTsh;  // not a number
    }
    const bool own = ownOperations<Fluid>(*this);
    const auto superheat = [&](double x) {
        return ownPoint<detail::pointFields::T_px, Refrigerant>(own, memo, *this, &Refrigerant::T_px, p, x) - Tref;
    };
    const double x = forwardQualityNewton(superheat, dTsh, x0, pdTshPasses, lo, hi, status);
    if (x == lo || x == hi) {
        const double miss = std::fabs(superheat(x) - dTsh);
        if (!(miss < pdTshAccept || miss < pdTshAccept * std::fabs(dTsh)))
            status = ErrorFlagNum::NonConvergence::maximumIterations;
    }
    return x;
}

template <class Fluid>
double Refrigerant<Fluid>::x_ps(double p, double s, int& status) const {
    detail::PairPatches memo;
    return x_ps(p, s, status, memo);
}

// The search itself; with the class's own operations s is read through memo.
template <class Fluid>
template <class Memo>
double Refrigerant<Fluid>::x_ps(double p, double s, int& status, Memo& memo) const {
    using namespace solver;
    status = 0;
    const bool own = ownOperations<Fluid>(*this);
    const auto entropy = [&](double x) {
        return ownPoint<detail::pointFields::s_px, Refrigerant>(own, memo, *this, &Refrigerant::s_px, p, x);
    };
    const double sl = entropy(0.0);
    const double sv = entropy(1.0);
    const double x0 = (s - sl) / (sv - sl);
    if (std::fabs(x0 - 1.0) < saturatedShortcut) return 1.0;
    if (std::fabs(x0) < saturatedShortcut) return 0.0;
    return forwardQualityNewton(entropy, s, x0, psPasses, -unbounded, unbounded, status);
}

// Beyond the entropies of the table's first and last columns the enthalpy continues linearly in
// s over the outermost interval; in between it is h at x_ps (whose status is dropped).
template <class Fluid>
double Refrigerant<Fluid>::h_ps(double p, double s) const {
    auto extrapolate = [&](double xEdge, double xInner, double sEdge) {
        const double hEdge = h_px(p, xEdge);
        const double ds = s_px(p, xInner) - sEdge;
        if (ds == 0.0) return hEdge;
        return hEdge + (s - sEdge) * (h_px(p, xInner) - hEdge) / ds;
    };
    const double sU = s_px(p, Fluid::XUGEN_EXTEND);
    const double sL = s_px(p, Fluid::XLGEN_EXTEND);
    if (s > sU) return extrapolate(Fluid::XUGEN_EXTEND, Fluid::XUGEN_EXTEND - Fluid::XINCGEN_EXTENDSUP, sU);
    if (s < sL) return extrapolate(Fluid::XLGEN_EXTEND, Fluid::XLGEN_EXTEND + Fluid::XINCGEN_EXTENDSUB, sL);
    int ignored = 0;
    return h_px(p, x_ps(p, s, ignored));
}

// Records of the quality solvers with a status: the solver's code wins over the lookup's.
#define ZIZ_P_SECOND(name, Record, solve)                                                                   \
    template <class Fluid>                                                                                  \
    void Refrigerant<Fluid>::name(double p, double y, Record* rec, int& status) {                           \
        solver::solveRecord(*this, rec, status, [&](int& st) { return pxProperties{p, solve(p, y, st)}; }); \
    }                                                                                                       \
    static_assert(true, "")
ZIZ_P_SECOND(computeSatValues_pdTsh, SatRefProperties, x_pdTsh);
ZIZ_P_SECOND(computeGenValues_ps, GenRefPropertiesAll, x_ps);
ZIZ_P_SECOND(computeSatValues_ps, SatRefProperties, x_ps);
#undef ZIZ_P_SECOND

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pv(double p, double v, GenRefPropertiesAll* rec, int& status) {
    solver::solveRecord(*this, rec, status, [&](int& st) {
        return pxProperties{p, solver::completedVolumeQuality(*this, p, v, st)};
    });
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pdTsh(double p, double dTsh, GenRefPropertiesAll* rec, int& status) {
    solver::solveRecord(*this, rec, status, [&](int& st) {
        return pxProperties{p, solver::completedSuperheatQuality(*this, p, dTsh, st)};
    });
}

// The volume record solves at min(p, PSEUDO) and reports the cap as 302 unless x_pv failed.
template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pv(double p, double v, SatRefProperties* rec, int& status) {
    solver::solveRecord(*this, rec, status, [&](int& st) {
        const bool capped = p > Fluid::PSEUDO;
        const double pe = capped ? Fluid::PSEUDO : p;
        const double x = solver::completedVolumeQuality(*this, pe, v, st);
        if (capped) st = iteration::GetErrorCode(st, ErrorFlagNum::outRange::outUpper::pout);
        return pxProperties{pe, x};
    });
}

}  // namespace RefrigerantProperties
