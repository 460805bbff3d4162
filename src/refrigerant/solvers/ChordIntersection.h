// Plane solvers for the pairs that contain the specific volume. Each input property is a
// curve in the (x, p) plane; the walk between the two curves replaces a short stretch of
// each by its chord, and the crossing of the chords is the next estimate. When the first
// arrangement fails to verify, the roles of the curves are exchanged.
#pragma once

#include <cmath>

#include "../Refrigerant.h"
#include "PathSearch.h"
#include "PlaneShapes.h"

namespace RefrigerantProperties {
namespace chordIntersection {

constexpr int passLimit = 30;          // every primary search; fallbacks of px_vs, px_hv, px_vdTsh
constexpr int tvFallbackLimit = 200;   // fallbacks of px_Tv
constexpr double tvQualityMismatch = 0.001;  // px_Tv mode 1: final x against the last curve quality
constexpr double tvHighQuality = 5.0;  // quality of v at PSEUDO above which px_Tv starts at PLGEN
constexpr double tvBelowTable = 0.01;  // relative margin over the isotherm's volume at PLGEN
constexpr double sameState = 1e-3;     // relative pressure difference of two crossings taken as one state

}  // namespace chordIntersection

template <class Fluid>
void Refrigerant<Fluid>::px_4px(pxProperties* out, pxProperties P1, pxProperties P2, pxProperties P3,
                                pxProperties P4) {
    // p as a function of x along the chords P1-P3 and P2-P4.
    const double m1 = (P3.p - P1.p) / (P3.x - P1.x);
    const double b1 = P1.p - P1.x * m1;
    const double m2 = (P4.p - P2.p) / (P4.x - P2.x);
    const double b2 = P2.p - P2.x * m2;
    if (std::fabs(m1 - m2) <= planeSolver::parallelChords) {
        *out = P1;
        return;
    }
    out->x = (b2 - b1) / (m1 - m2);
    out->p = out->x * m1 + b1;
}

namespace planeSolver {

// Bicubic retry of a failed walk along the curve of the input beside v: path(q) is that
// curve's quality at pressure q, and the volume there is bracketed against v in the table.
// Returns the pressure of a crossing that reproduces both inputs, or failure.
template <class Fluid, class Path, class Verified>
double volumeAlongPath(const Path& path, double v, const Verified& verified) {
    return bracketedRoot([&path, v](double q) { return volume<Fluid>(q, path(q)) - v; }, 0.0, Fluid::PLGEN,
                         Fluid::PUGEN, [&path, &verified](double q) { return verified(q, path(q)); });
}

// That crossing where the inputs pin its pressure (pinnedAlongPath), or failure.
template <class Fluid, class Path, class Verified>
double pinnedVolumeAlongPath(const Path& path, double v, const Verified& verified) {
    const double p = volumeAlongPath<Fluid>(path, v, verified);
    return p != failure && pinnedAlongPath(path, verified, p) ? p : failure;
}

// The curve of the input beside v in the (x, p) plane, as the volume walks use it.
template <class QualOther, class PresOther, class PathOther, class Verified, class EndTests>
struct VolumeCurves {
    QualOther qualOther;  // its quality at p, with a status
    PresOther presOther;  // its pressure at x
    PathOther pathOther;  // its quality at p, without a status (bicubic retry)
    Verified verified;    // both inputs reproduced at (p, x)
    EndTests endTests;    // the family's tests of a walk's end
    double p0;            // primary walk: first pressure and first curve point
    double pBStart;
};

template <class Q, class P, class A, class V, class E>
VolumeCurves(Q, P, A, V, E, double, double) -> VolumeCurves<Q, P, A, V, E>;

// End tests of the enthalpy and entropy pairs: a walk at its pass limit whose last curve
// point misses the inputs ran out of passes, and one that ends unverified at a negative
// quality met a liquid that other states share.
struct CurvePointEnds {
    template <class Verified>
    void operator()(const ChordResult& c, int limit, const Verified& verified, int& status) const {
        using namespace ErrorFlagNum::NonConvergence;
        if (c.passes == limit && !verified(c.pB, c.x)) status = maximumIterations;
        if (c.x < 0 && !verified(c.pB, c.x)) status = multipleSolution_MulPhase;
    }
};

// End test of the superheat pair: a walk at its pass limit whose crossing misses the inputs
// ran out of passes.
struct CrossingEnds {
    template <class Verified>
    void operator()(const ChordResult& c, int limit, const Verified& verified, int& status) const {
        if (c.passes == limit && !verified(c.p, c.x)) status = ErrorFlagNum::NonConvergence::maximumIterations;
    }
};

// Shared frame of px_vs, px_hv and px_vdTsh. The primary walk takes the quality of the other
// property and the pressure of the volume at that quality; the fallback walk from PLGEN takes
// the quality of the volume and the pressure of the other property. other is the input beside
// v; an input that is not finite fails at once.
// Both walks can thrash where the curves cross at a shallow angle (liquid states, whose
// volume hardly changes along the other curve) or leave the table on their first chord. A
// bicubic failure they report is retried along the other curve: the volume there against v,
// bracketed in the table.
template <class Fluid, class Curves>
void volumePair(Refrigerant<Fluid>& r, double v, double other, const Curves& curves, pxProperties* px,
                int& status) {
    constexpr int limit = chordIntersection::passLimit;
    if (rejectNonFinite(v, other, px, status)) return;
    const auto& verified = curves.verified;
    const auto& pathOther = curves.pathOther;
    const auto presV = [&r, v](double x) { return r.p_vx(v, x); };
    const auto qualV = [&r, v, &status](double p) { return r.x_pv(p, v, status); };
    ChordResult c = chordSearch<Fluid>(curves.qualOther, presV, verified, curves.p0, curves.pBStart, limit, status);
    if (c.fallback || (c.passes == limit && !verified(c.pB, c.x)))
        c = chordSearch<Fluid>(qualV, curves.presOther, verified, Fluid::PLGEN, lowStart, limit, status);
    curves.endTests(c, limit, verified, status);
    const bool reported = walkFailed(status);
    const bool storable = std::isfinite(c.p) && std::isfinite(c.x) && c.p > 0.0;
    // Bicubic only: along a bilinear curve the volume can stay within the tolerance of v over
    // a whole row interval, where a bracketed crossing would be arbitrary.
    if (!Use_bilinear && (reported || !storable)) {
        const double p = volumeAlongPath<Fluid>(pathOther, v, verified);
        // A state the inputs do not pin keeps the code.
        const auto pinned = [&pathOther, &verified](double q) { return pinnedAlongPath(pathOther, verified, q); };
        if (verified(c.p, c.x)) {
            // The tests above look at (pB, x), which can miss an input by more than the
            // tolerance while the crossing (p, x) meets both. Unless the retry met another
            // state along the curve, the code was no failure.
            if ((p == failure || std::fabs(p - c.p) <= chordIntersection::sameState * c.p) && pinned(c.p)) status = 0;
        } else if (p != failure) {
            if (pinned(p)) status = 0;
            c.p = p;
            c.x = pathOther(p);
        }
    }
    store(px, c.p, c.x, status);
}

// The volume pairs' completion: along the curve of the input beside v, the volume as residual.
template <class Fluid, class Path, class Other>
void completeVolumePair(const Refrigerant<Fluid>& r, Path path, Other other, Quantity kind, double y, double v,
                        pxProperties* px, int& status) {
    if (!std::isfinite(v) || !std::isfinite(y)) return;
    const PathSearch search{path, Input{other, kind, y}, Input{volume<Fluid>, Quantity::volume, v}, noSaturation,
                            noSaturationPressure};
    completeSearch<Fluid>(r, search, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, px, status);
}

// The whole search of (v, s) and (h, v): inputs outside the envelope rejected, the walks, then
// the completion along the other input's curve.
template <class Fluid, class Other, class Curves>
void completedVolumePair(Refrigerant<Fluid>& r, double v, Other other, Quantity kind, double y, const Curves& curves,
                         pxProperties* px, int& status) {
    if (rejectBeyondBand<Fluid>(kind, y, Quantity::volume, v, px, status)) return;
    volumePair(r, v, y, curves, px, status);
    completeVolumePair(r, curves.pathOther, other, kind, y, v, px, status);
}

// The volume pairs whose walks start at the table's lowest pressure and end on curve points
// ((v, s) and (h, v)): status 0, the curves of the other input, then the completion along them.
template <class Fluid, class Other, class Q, class P, class A, class V>
void curvePointVolumePair(Refrigerant<Fluid>& r, double v, Other other, Quantity kind, double y, Q qualOther,
                          P presOther, A pathOther, V verified, pxProperties* px, int& status) {
    status = 0;
    const VolumeCurves curves{qualOther, presOther, pathOther, verified, CurvePointEnds{}, Fluid::PLGEN, lowStart};
    completedVolumePair(r, v, other, kind, y, curves, px, status);
}

// Verification of a state against two inputs, each recomputed by its own function.
template <class F1, class F2>
auto verifier(F1 f1, double y1, F2 f2, double y2) {
    return [=](double p, double x) {
        return matches(f1(p, x), y1, verifyTol) && matches(f2(p, x), y2, verifyTol);
    };
}

}  // namespace planeSolver

template <class Fluid>
void Refrigerant<Fluid>::px_Tv(double T, double v, pxProperties* px, int& status) {
    using namespace chordIntersection;
    using namespace ErrorFlagNum::NonConvergence;
    using planeSolver::chordSearch;
    using planeSolver::lowStart;
    using planeSolver::volume;
    status = 0;
    if (planeSolver::rejectNonFinite(T, v, px, status)) return;
    if (planeSolver::rejectBeyondBand<Fluid>(planeSolver::Quantity::temperature, T, planeSolver::Quantity::volume, v, px,
                                           status))
        return;
    // A volume well above the isotherm's at PLGEN.
    if (planeSolver::belowTableOnIsotherm<Fluid>(
            *this, T, [v](double xL) { return v > volume<Fluid>(Fluid::PLGEN, xL) * (1.0 + tvBelowTable); }, px,
            status))
        return;
    const double TsPs = Ts_px(Fluid::PSEUDO, 1.0);
    const double vPs1 = volume<Fluid>(Fluid::PSEUDO, 1.0);
    const double vPs0 = volume<Fluid>(Fluid::PSEUDO, 0.0);
    const double psl = p_Tx(T, 0.0);
    const double psv = p_Tx(T, 1.0);
    const double vsv = volume<Fluid>(psv, 1.0);

    // Mode 1 walks first along the isotherm, mode 2 first along the isochore.
    bool mode1;
    double p0;
    if (T <= TsPs) {
        if (v == vsv) {
            planeSolver::store(px, psv, 1.0, status);
            return;
        }
        mode1 = v > vsv;
        p0 = mode1 ? psv : (psl < Fluid::PLGEN ? Fluid::PLGEN : psl);
    } else if (v < vPs1) {
        mode1 = false;
        p0 = Fluid::PSEUDO;
    } else {
        mode1 = true;
        p0 = x_pv(Fluid::PSEUDO, v, status) > tvHighQuality ? Fluid::PLGEN : Fluid::PSEUDO;
    }
    double pBase = p0;

    // The isotherm's patches serve both of its searches.
    detail::IsothermPatches patches;
    const auto qualT = [this, T, &patches](double p) { return x_pT(p, T, patches); };
    const auto presV = [this, v](double x) { return p_vx(v, x); };
    // The volume's quality searches of the walks keep their patches over the walks.
    const bool own = ownOperations<Fluid>(*this);
    detail::GenPatchMemo<8, 8> volumePatches;
    const auto qualV = [this, v, own, &status, &volumePatches](double p) {
        return own ? x_pv(p, v, status, volumePatches) : x_pv(p, v, status);
    };
    const auto presT = [this, T, &pBase, &patches](double x) { return p_Tx_InitialV(pBase, T, x, patches); };
    const auto verified = planeSolver::verifier([this](double p, double x) { return T_px(p, x); }, T,
                                                volume<Fluid>, v);

    // The searches along the isotherm keep patches of their own, leaving the walks' to them.
    detail::PathPatches searchPatches;
    const auto path = [this, T, &searchPatches](double q) { return x_pT(q, T, searchPatches); };
    using planeSolver::Quantity;
    const planeSolver::PathSearch search{
        path,
        planeSolver::Input{[this](double p, double x) { return T_px(p, x); }, Quantity::temperature, T},
        planeSolver::Input{volume<Fluid>, Quantity::volume, v},
        [this, v](double q) {
            int local = 0;
            return x_pv(q, v, local);
        },
        planeSolver::saturationPressureOf<Fluid>(*this, T)};
    // Bicubic retry of a failed walk: a pinned crossing along the isotherm, kept once found.
    double pinned = planeSolver::failure;
    bool retried = false;
    const auto pinnedRetry = [&] {
        if (!retried && !Use_bilinear) pinned = planeSolver::pinnedVolumeAlongPath<Fluid>(path, v, verified);
        retried = true;
        return pinned;
    };
    // Bicubic: before the long fallback walk, the retry and then the search along the isotherm
    // tell whether a state of the band has the inputs. Where none has, the walk cannot end on
    // one, and the outcome is that search's, as after a walk that fails; the walk may run for
    // milliseconds.
    planeSolver::PathAnswer a;
    bool scanned = false;
    const auto noneInBand = [&] {
        if (Use_bilinear) return false;
        const double p = pinnedRetry();
        if (p != planeSolver::failure && planeSolver::insideBand<Fluid>(p, path(p))) return false;
        a = planeSolver::alongPath<Fluid>(*this, search);
        scanned = true;
        if (a.found) return false;
        if (p != planeSolver::failure) {  // outside the band: the record names it
            status = 0;
            planeSolver::store(px, p, path(p), status);
        } else if (a.outsideBand) {
            status = a.cause;
            planeSolver::store(px, a.p, a.x, status);
        } else {
            planeSolver::storeFailure(px, status, a.cause);
        }
        return true;
    };

    // The fallback walks, of up to 200 passes, keep their curves' answers in the class's own
    // operations (where an override could answer differently from call to call, they ask it).
    const auto fallbackWalk = [&](const auto& qual, const auto& pres, int* qualStatus, double pStart) {
        if (!own) return chordSearch<Fluid>(qual, pres, verified, pStart, lowStart, tvFallbackLimit, status);
        planeSolver::CurveMemo qualMemo, presMemo;
        return chordSearch<Fluid>([&](double p) { return qualMemo(p, qual, qualStatus); },
                                  [&](double x) { return presMemo(x, pres); }, verified, pStart, lowStart,
                                  tvFallbackLimit, status);
    };

    planeSolver::ChordResult c;
    if (mode1) {
        c = chordSearch<Fluid>(qualT, presV, verified, p0, lowStart, passLimit, status);
        if (c.fallback || std::fabs(c.x - c.xA) > tvQualityMismatch) {
            if (noneInBand()) return;
            double pStart = Fluid::PSEUDO;
            if (x_pv(Fluid::PSEUDO, v, status) > tvHighQuality) {
                pStart = Fluid::PLGEN;
                pBase = Fluid::PLGEN;
            }
            c = fallbackWalk(qualV, presT, &status, pStart);
        }
    } else {
        c = chordSearch<Fluid>(qualV, presT, verified, p0, lowStart, passLimit, status);
        if (c.fallback) {
            if (noneInBand()) return;
            c = fallbackWalk(qualT, presV, nullptr, Fluid::PLGEN);
        }
    }
    const bool found = verified(c.pB, c.x);
    if (c.passes > passLimit - 1 && !found) status = maximumIterations;
    if (v < vPs0 && !found) status = noSolution;
    // A walk whose end meets the inputs neither at (pB, x) nor at (p, x) found no state.
    // Bicubic only, it is retried along the isotherm, and a pinned crossing there is the
    // state; otherwise a walk that stopped short of its pass limit reports 406 too.
    if (!found && !verified(c.p, c.x)) {
        const double p = pinnedRetry();
        if (p != planeSolver::failure) {
            c.p = p;
            c.x = path(p);
            status = 0;
        } else if (status == 0) {
            status = maximumIterations;
        }
    }
    planeSolver::store(px, c.p, c.x, status);
    planeSolver::completeSearch<Fluid>(*this, search, multipleSolution_MulPhase, px, status,
                                       planeSolver::OnMiss::cause, scanned ? &a : nullptr);
}

ZIZ_PLANE_RECORDS(computeGenValues_Tv, computeSatValues_Tv, px_Tv, T, v, none);

template <class Fluid>
void Refrigerant<Fluid>::px_vdTsh(double v, double dTsh, pxProperties* px, int& status) {
    using namespace ErrorFlagNum::NonConvergence;
    using planeSolver::lowStart;
    using planeSolver::volume;
    status = 0;
    if (dTsh == 0.0) {
        status = multipleSolution_2ph;
        planeSolver::store(px, Fluid::PSEUDO, 1.0, status);
        return;
    }
    if (dTsh < 0.0 && v > volume<Fluid>(Fluid::PSEUDO, 0.0)) {
        status = noSolution;
        planeSolver::store(px, Fluid::PSEUDO, 0.0, status);
        return;
    }
    if (dTsh > 0.0 && v < volume<Fluid>(Fluid::PSEUDO, 1.0)) {
        status = noSolution;
        planeSolver::store(px, Fluid::PSEUDO, 1.0, status);
        return;
    }
    if (!(dTsh < 0.0 || dTsh > 0.0)) {
        // A NaN superheat names no side of the dome to search on.
        planeSolver::storeFailure(px, status, noSolution);
        return;
    }
    if (planeSolver::rejectBeyondBand<Fluid>(planeSolver::Quantity::volume, v, planeSolver::Quantity::superheat, dTsh,
                                           px, status))
        return;
    const bool subcooled = dTsh < 0.0;
    const auto verified =
        planeSolver::verifier(volume<Fluid>, v, [this](double p, double x) { return dTsh_px(p, x); }, dTsh);
    const planeSolver::VolumeCurves curves{[this, dTsh, &status](double p) { return x_pdTsh(p, dTsh, status); },
                                           [this, dTsh](double x) { return p_dTshx(dTsh, x); },
                                           [this, dTsh](double p) {
                                               int local = 0;
                                               return x_pdTsh(p, dTsh, local);
                                           },
                                           verified,
                                           planeSolver::CrossingEnds{},
                                           subcooled ? Fluid::PLGEN : Fluid::PUGEN,
                                           subcooled ? Fluid::PSEUDO : lowStart};
    planeSolver::volumePair(*this, v, dTsh, curves, px, status);
    // Bicubic, still failed: x_pdTsh accepts a superheat within 0.001 K, wider than the
    // verification, and near the top it can jump to a second root past the last column. A
    // last retry refines the path's quality on dTsh_px within the table's columns. The path
    // keeps its patches over its steps.
    const bool own = ownOperations<Fluid>(*this);
    detail::PathPatches patches;
    const auto path = [this, dTsh, own, &patches](double p) {
        int local = 0;
        const double lo = Fluid::XLGEN_EXTEND, hi = Fluid::XUGEN_EXTEND;
        const auto superheat = [&](double x) {
            return solver::ownPoint<detail::pointFields::dTsh_px, Refrigerant>(own, patches, *this,
                                                                                &Refrigerant::dTsh_px, p, x);
        };
        const double x0 = own ? x_pdTsh(p, dTsh, local, patches) : x_pdTsh(p, dTsh, local);
        return planeSolver::refinedQuality(superheat, dTsh, limit(x0, lo, hi), lo, hi);
    };
    if (!Use_bilinear && planeSolver::walkFailed(status)) {
        const double p = planeSolver::pinnedVolumeAlongPath<Fluid>(path, v, verified);
        if (p != planeSolver::failure) {
            status = 0;
            planeSolver::store(px, p, path(p), status);
        }
    }
    planeSolver::completeVolumePair(
        *this, path, [this](double p, double x) { return dTsh_px(p, x); }, planeSolver::Quantity::superheat, dTsh, v,
        px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_vdTsh, computeSatValues_vdTsh, px_vdTsh, v, dTsh, none);

template <class Fluid>
void Refrigerant<Fluid>::px_vs(double v, double s, pxProperties* px, int& status) {
    const auto entropy = [this](double p, double x) { return s_px(p, x); };
    // The walk and the searches along the isentrope keep its patches over their steps.
    const bool own = ownOperations<Fluid>(*this);
    detail::PathPatches patches;
    const auto quality = [this, s, own, &patches](double p, int& st) {
        return own ? x_ps(p, s, st, patches) : x_ps(p, s, st);
    };
    const auto pathQuality = [&quality](double p) {
        int local = 0;
        return quality(p, local);
    };
    planeSolver::curvePointVolumePair(*this, v, entropy, planeSolver::Quantity::entropy, s,
                                      [&quality, &status](double p) { return quality(p, status); },
                                      [this, s](double x) { return p_sx(s, x); }, pathQuality,
                                      planeSolver::verifier(planeSolver::volume<Fluid>, v, entropy, s), px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_vs, computeSatValues_vs, px_vs, v, s, none);

template <class Fluid>
void Refrigerant<Fluid>::px_hv(double h, double v, pxProperties* px, int& status) {
    const auto enthalpy = [this](double p, double x) { return h_px(p, x); };
    planeSolver::curvePointVolumePair(
        *this, v, enthalpy, planeSolver::Quantity::enthalpy, h, [this, h](double p) { return x_ph(p, h); },
        [this, h](double x) { return p_hx(h, x); }, [this, h](double p) { return planeSolver::enthalpyPath(*this, p, h); },
        planeSolver::verifier(enthalpy, h, planeSolver::volume<Fluid>, v), px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_hv, computeSatValues_hv, px_hv, h, v, none);

}  // namespace RefrigerantProperties
