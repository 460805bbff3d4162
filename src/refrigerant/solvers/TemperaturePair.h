// Plane solvers whose first input is a temperature or a saturation temperature.
// A saturation temperature fixes the pressure through p_Tx / p_Tsx, and a pressure with an
// enthalpy, volume or entropy fixes the quality; only (T, h) and (T, s) need a Newton
// search in pressure of their own.
#pragma once

#include <cmath>

#include "../Refrigerant.h"
#include "PathSearch.h"
#include "PlaneShapes.h"

namespace RefrigerantProperties {
namespace temperaturePair {

constexpr double saturationMatch = 1e-6;  // |T - Ts| relative to T that counts as saturated

// px_Th
constexpr double enthalpyMatch = 5e-5;         // relative, saturated-liquid and PLGEN tests
constexpr double vapourSideMatch = 1e-6;       // relative, start just below saturation
constexpr double temperatureAccept = 5e-5;     // K, flat-slope and final tests
constexpr double flatTemperatureSlope = 1e-7;  // K/Pa
constexpr double flatJump = 50000.0;           // Pa, 50 pressure steps over a flat stretch
constexpr int thPassLimit = 50;

// px_Ts
constexpr double tsBelowTable = 0.01;  // margin over the isotherm's entropy at PLGEN, of the entropy of vaporisation there
constexpr double entropyAccept = 0.001;     // relative to s
constexpr double flatEntropySlope = 1e-6;   // J/(kg K Pa)
constexpr int tsPassLimit = 20;

// saturation-temperature solvers
constexpr int saturationPassLimit = 30;
constexpr double belowSaturationMatch = 0.01;  // K beyond the table's saturation temperatures

}  // namespace temperaturePair

namespace planeSolver {
// Whether Ts lies beyond the saturation temperatures of the table's pressures (PLGEN to
// PUGEN): no state of the table has it, and a search for it ends at the table's edge.
template <class Fluid>
bool outsideSaturationRange(const Refrigerant<Fluid>& r, double Ts) {
    return Ts < r.Ts_px(Fluid::PLGEN, 0.0) - temperaturePair::belowSaturationMatch ||
           Ts > r.Ts_px(Fluid::PUGEN, 0.0) + temperaturePair::belowSaturationMatch;
}
}  // namespace planeSolver

template <class Fluid>
void Refrigerant<Fluid>::px_TTs(double T, double Ts, pxProperties* px, int& status) const {
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    const double TsMax = T_px(Fluid::PSEUDO, 1.0);
    const double tol = std::fabs(temperaturePair::saturationMatch * T);
    if (planeSolver::rejectNonFinite(T, Ts, px, status)) return;
    if (Ts > TsMax) {
        status = noSolution;
        planeSolver::store(px, Fluid::PSEUDO, 1.0, status);
    } else if (std::fabs(T - Ts) < tol) {
        // On the saturation line; the saturated vapour is chosen.
        status = multipleSolution_2ph;
        planeSolver::store(px, p_Tx(Ts, 1.0), 1.0, status);
    } else if (T > Ts + tol) {
        const double p = p_Tx(Ts, 1.0);
        const double x = x_ph(p, h_pT(p, T));
        if (x < 1.0)
            planeSolver::storeFailure(px, status, noSolution);
        else
            planeSolver::store(px, p, x, status);
    } else if (T < Ts - tol) {
        const double p = p_Tx(Ts, 0.0);
        const double x = x_ph(p, h_pT(p, T));
        if (x > 0.0)
            planeSolver::storeFailure(px, status, noSolution);
        else
            planeSolver::store(px, p, x, status);
    } else {
        // Only a NaN input gets here: no comparison above holds.
        planeSolver::storeFailure(px, status, noSolution);
    }
    // A Ts beyond the table's saturation temperatures was met at the table's edge.
    if ((status == 0 || status == multipleSolution_2ph) && planeSolver::outsideSaturationRange(*this, Ts))
        status = ErrorFlagNum::outRange::outUpper::Tsout;
}

ZIZ_PLANE_RECORDS(computeGenValues_TTs, computeSatValues_TTs, px_TTs, T, Ts, atPseudo);

template <class Fluid>
void Refrigerant<Fluid>::px_Th(double T, double h, pxProperties* px, int& status) const {
    using namespace temperaturePair;
    using namespace ErrorFlagNum::NonConvergence;
    constexpr double step = planeSolver::pressureStep;
    status = 0;
    const double hlPs = h_px(Fluid::PSEUDO, 0.0);
    const double hvPs = h_px(Fluid::PSEUDO, 1.0);
    const double hU = h_pT(Fluid::PUGEN, T);
    const double hL = h_pT(Fluid::PLGEN, T);
    const double psl = p_Tx(T, 0.0);
    const double psv = p_Tx(T, 1.0);
    double hl = h_px(psl, 0.0);
    double hv = h_px(psv, 1.0);
    if (psl > Fluid::PSEUDO) {
        hl = hlPs;
        hv = hvPs;
    }
    bool searched = false;  // the Newton search below ran
    if (std::fabs(h - hl) < std::fabs(enthalpyMatch * hl)) {
        status = multipleSolution_Liquid;
        planeSolver::store(px, psl, 0.0, status);
    } else if (std::fabs(h - hL) < std::fabs(enthalpyMatch * hL)) {
        status = multipleSolution_Vapor;
        planeSolver::store(px, Fluid::PLGEN, x_ph(Fluid::PLGEN, h), status);
    } else if (planeSolver::rejectOutsideEnvelope<Fluid>(planeSolver::Quantity::temperature, T, planeSolver::Quantity::enthalpy,
                                                  h, px, status)) {
        // No state of the table has these inputs: no search.
    } else {
        // Newton on the temperature along the isenthalp; estimates outside the table restart
        // from PLGEN upwards, one pressure step further each time. On a flat stretch the
        // search either accepts the point or jumps 50 pressure steps up.
        searched = true;
        const double p0 = (h - hv < std::fabs(vapourSideMatch * hv)) ? psl : psl - step;
        const auto onFlat = [T](double p, double Tp, double& pN) {
            if (std::fabs(Tp - T) < temperatureAccept) {
                pN = p;
                return true;
            }
            pN = p + flatJump;
            return false;
        };
        const double pN =
            solver::newtonPressure([this, h](double p) { return T_ph(p, h); }, T, p0, planeSolver::zeroStart,
                                   planeSolver::newtonSettings(thPassLimit, flatTemperatureSlope),
                                   planeSolver::restartOutside(Fluid::PLGEN, Fluid::PUGEN, Fluid::PLGEN, step), onFlat)
                .p;
        const double p = limit(pN, Fluid::PLGEN, Fluid::PUGEN);
        const double x = x_ph(p, h);
        // Written as "not within" so that a NaN temperature also fails.
        if (!(std::fabs(T_px(p, x) - T) <= temperatureAccept)) {
            planeSolver::storeFailure(px, status, noSolution);
            // Bicubic only: the temperature along the isenthalp, bracketed against T in the
            // table; a crossing the inputs pin is the state.
            if (!Use_bilinear) {
                const auto path = [this, h](double q) { return planeSolver::enthalpyPath(*this, q, h); };
                const auto met = [this, T, h](double q, double xq) {
                    return std::fabs(T_px(q, xq) - T) <= temperatureAccept &&
                           planeSolver::matches(h_px(q, xq), h, planeSolver::verifyTol);
                };
                const double q = planeSolver::bracketedRoot([this, &path](double r) { return T_px(r, path(r)); }, T,
                                                            Fluid::PLGEN, Fluid::PUGEN,
                                                            [&path, &met](double r) { return met(r, path(r)); });
                if (q != planeSolver::failure && planeSolver::pinnedAlongPath(path, met, q)) {
                    status = 0;
                    planeSolver::store(px, q, path(q), status);
                }
            }
        } else {
            planeSolver::store(px, p, x, status);
        }
    }
    // A search that found no state, or one that misses the inputs, goes on along the isotherm.
    if (searched && std::isfinite(T) && std::isfinite(h)) {
        using planeSolver::Quantity;
        // Along the isenthalp, which crosses the dome too, with the search's own T_ph; beyond the
        // band too, for the state that the 404 below keeps.
        const planeSolver::PathSearch search{
            [this, h](double p) { return planeSolver::enthalpyPath(*this, p, h); },
            planeSolver::Input{[this](double p, double x) { return h_px(p, x); }, Quantity::enthalpy, h},
            planeSolver::Input{[this, h](double p, double) { return T_ph(p, h); }, Quantity::temperature, T},
            planeSolver::noSaturation, planeSolver::noSaturationPressure, true};
        planeSolver::completeSearch<Fluid>(*this, search, multipleSolution_MulPhase, px, status);
    }
    // When the enthalpy at (PUGEN, T) exceeds the saturated-liquid enthalpy, an enthalpy below
    // it can belong to a compressed liquid and to a two-phase state of the same temperature;
    // 404 marks that and overrides every other outcome.
    if (hU > hl && h - hU < std::fabs(enthalpyMatch * hU)) status = multipleSolution_Sup;
}

ZIZ_PLANE_RECORDS(computeGenValues_Th, computeSatValues_Th, px_Th, T, h, atPseudo);

template <class Fluid>
void Refrigerant<Fluid>::px_TdTsh(double T, double dTsh, pxProperties* px, int& status) const {
    px_TTs(T, T - dTsh, px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_TdTsh, computeSatValues_TdTsh, px_TdTsh, T, dTsh, atPseudo);

template <class Fluid>
void Refrigerant<Fluid>::px_Ts(double T, double s, pxProperties* px, int& status) const {
    using namespace temperaturePair;
    if (planeSolver::rejectBeyondBand<Fluid>(planeSolver::Quantity::temperature, T, planeSolver::Quantity::entropy, s,
                                             px, status))
        return;
    // An entropy well above the isotherm's at PLGEN.
    if (planeSolver::belowTableOnIsotherm<Fluid>(
            *this, T,
            [this, s](double xL) {
                const double ds = s_px(Fluid::PLGEN, 1.0) - s_px(Fluid::PLGEN, 0.0);
                return s > s_px(Fluid::PLGEN, xL) + tsBelowTable * ds;
            },
            px, status))
        return;
    // Entropy along the isotherm; the path search keeps the isotherm's patches over its samples.
    detail::PathPatches patches;
    const planeSolver::EntropyPath path{[this, T](double p) { return s_px(p, x_pT(p, T)); },
                                        [this, T, &patches](double p) { return x_pT(p, T, patches); },
                                        [this](double p) { return T_px(p, 0.0); },
                                        tsPassLimit,
                                        flatEntropySlope,
                                        entropyAccept,
                                        ErrorFlagNum::NonConvergence::multipleSolution_MulPhase};
    planeSolver::entropyFromTop<Fluid>(path, T, s, px, status);
    // Inside the dome the isotherm is one pressure, where Newton has no slope: its saturation
    // line is tried with the quality of s.
    using planeSolver::Quantity;
    const planeSolver::PathSearch search{path.quality,
                                         planeSolver::Input{[this](double p, double x) { return T_px(p, x); },
                                                            Quantity::temperature, T},
                                         planeSolver::Input{[this](double p, double x) { return s_px(p, x); },
                                                            Quantity::entropy, s},
                                         [this, s](double p) {
                                             int local = 0;
                                             return x_ps(p, s, local);
                                         },
                                         planeSolver::saturationPressureOf<Fluid>(*this, T)};
    if (planeSolver::completeSearch<Fluid>(*this, search, ErrorFlagNum::NonConvergence::multipleSolution_MulPhase, px,
                                    status) &&
        planeSolver::belowLiquid<Fluid>(path, T, px->p))
        status = ErrorFlagNum::NonConvergence::multipleSolution_MulPhase;
}

ZIZ_PLANE_RECORDS(computeGenValues_Ts, computeSatValues_Ts, px_Ts, T, s, atPseudo);

// ---- saturation temperature with h, v or s ----

namespace planeSolver {

// Shared scheme of px_Tsh, px_Tsv, px_Tss: Q(p, status) is the quality of the second input at
// p, Yv(p) its saturated-vapour value, Y the second input; hasStatus tells whether Q reports
// codes of its own (x_pv, x_ps) or not (x_ph).
template <class Fluid, class Q, class Yv>
void saturationTemperaturePair(const Refrigerant<Fluid>& r, double Ts, double Y, Q quality, Yv vapourValue,
                               bool hasStatus, pxProperties* px, int& status) {
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    if (rejectNonFinite(Ts, Y, px, status)) return;
    const double TsV = r.Ts_px(Fluid::PSEUDO, 1.0);
    const double TsL = r.Ts_px(Fluid::PSEUDO, 0.0);
    if (Ts > TsV) {
        int qs = 0;
        const double x = quality(Fluid::PSEUDO, qs);
        status = (hasStatus && qs == maximumIterations) ? maximumIterations : ErrorFlagNum::outRange::outUpper::Tsout;
        store(px, Fluid::PSEUDO, x, status);
        return;
    }
    if (Ts >= TsL) {
        const double x = quality(Fluid::PSEUDO, status);
        store(px, Fluid::PSEUDO, x, status);
        return;
    }
    const double pv = r.p_Tx(Ts, 1.0);
    const double pl = r.p_Tx(Ts, 0.0);
    double p = Y >= vapourValue(pv) ? pv : pl;
    double pN = lowStart;
    double x = 0.0;
    int n = 0;
    while (std::fabs(pN - p) > pressureTol * p && n < temperaturePair::saturationPassLimit) {
        ++n;
        if (n != 1) p = pN;
        x = quality(p, status);
        pN = r.p_Tsx(Ts, x);
    }
    if (n == 0) {
        // The saturation pressure of Ts is not a number: there is no state to iterate from.
        storeFailure(px, status, noSolution);
        return;
    }
    if (n == temperaturePair::saturationPassLimit) status = maximumIterations;
    // Beyond the saturation temperatures of the table no state has Ts: the iteration ends at
    // the table's edge without meeting it.
    if ((status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition) && outsideSaturationRange(r, Ts))
        status = ErrorFlagNum::outRange::outUpper::Tsout;
    store(px, pN, x, status);
}

}  // namespace planeSolver

template <class Fluid>
void Refrigerant<Fluid>::px_Tsh(double Ts, double h, pxProperties* px, int& status) {
    planeSolver::saturationTemperaturePair(
        *this, Ts, h, [this, h](double p, int&) { return detail::settledEnthalpyQuality(*this, p, h); },
        [this](double p) { return hsv_px(p, 1.0); }, false, px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_Tsh, computeSatValues_Tsh, px_Tsh, Ts, h, none);

template <class Fluid>
void Refrigerant<Fluid>::px_Tsv(double Ts, double v, pxProperties* px, int& status) {
    planeSolver::saturationTemperaturePair(
        *this, Ts, v, [this, v](double p, int& st) { return solver::completedVolumeQuality(*this, p, v, st); },
        [](double p) { return planeSolver::volume<Fluid>(p, 1.0); }, true, px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_Tsv, computeSatValues_Tsv, px_Tsv, Ts, v, none);

template <class Fluid>
void Refrigerant<Fluid>::px_Tss(double Ts, double s, pxProperties* px, int& status) {
    planeSolver::saturationTemperaturePair(
        *this, Ts, s, [this, s](double p, int& st) { return x_ps(p, s, st); },
        [this](double p) { return ssv_px(p, 1.0); }, true, px, status);
}

ZIZ_PLANE_RECORDS(computeGenValues_Tss, computeSatValues_Tss, px_Tss, Ts, s, none);

// ---- saturation temperature with superheat: bulk operations only ----

namespace planeSolver {

// Above the saturation temperature at PSEUDO the state of T = TsV + dTsh is evaluated and
// 304 is reported; the saturation record passes the given Ts on, which yields the
// saturated state at PSEUDO.
template <class Fluid, class Record, class TTsRecord>
void saturationTemperatureSuperheat(Refrigerant<Fluid>& r, TTsRecord ttsRecord, double Ts, double dTsh,
                                    bool keepGivenTs, Record* rec, int& status) {
    status = 0;
    const double TsV = r.Ts_px(Fluid::PSEUDO, 1.0);
    if (Ts <= TsV) {
        (r.*ttsRecord)(Ts + dTsh, Ts, rec, status);
        return;
    }
    status = ErrorFlagNum::outRange::outUpper::Tsout;
    int local = 0;
    (r.*ttsRecord)(TsV + dTsh, keepGivenTs ? Ts : TsV, rec, local);
}

}  // namespace planeSolver

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TsdTsh(double Ts, double dTsh, GenRefPropertiesAll* rec, int& status) {
    planeSolver::saturationTemperatureSuperheat(*this, &Refrigerant::computeGenValues_TTs, Ts, dTsh, false, rec,
                                                status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TsdTsh(double Ts, double dTsh, SatRefProperties* rec, int& status) {
    planeSolver::saturationTemperatureSuperheat(*this, &Refrigerant::computeSatValues_TTs, Ts, dTsh, true, rec,
                                                status);
}

}  // namespace RefrigerantProperties
