// Temperature and quality inputs: the pressure at which T_px(p, x) equals T. Outside the dome
// an isotherm can cross a line of constant x twice, so one branch climbs from the bottom of the
// table and one descends from its top, and the results are compared.
#pragma once

#include "Shapes.h"

namespace RefrigerantProperties {
namespace solver {

constexpr double pseudoQualityMatch = 0.001;  // x within this of x_pT(PSEUDO, T): PSEUDO
constexpr double initialVFlatSlope = 1e-6;    // K/Pa: the seed search stops below this slope

// One branch of the (T, x) search, clamped to the table. The low branch restarts at
// PLGEN + k * DELTAP when it leaves [PLGEN, PUGEN], the high branch at PUGEN - k * DELTAP when it
// leaves [PLGEN, PSEUDO]. Acceptance uses the temperature of the last unclamped estimate; an
// estimate outside the table must also meet T at the clamped pressure, so a root of the
// extrapolation beyond PUGEN (a temperature above the table's highest saturation temperature)
// is no solution.
template <class Fluid>
Branch temperatureBranch(const RefrigerantInterface& r, double T, double x, bool high) {
    constexpr bool belowPseudo = Fluid::PUGEN <= Fluid::PSEUDO;
    PressureNewton c;
    c.step = Fluid::DELTAP;
    PressureRestart restart;
    restart.active = true;
    restart.lo = Fluid::PLGEN;
    double start;
    if (high) {
        start = belowPseudo ? Fluid::PUGEN - Fluid::DELTAP : Fluid::PSEUDO + Fluid::DELTAP;
        restart.hi = Fluid::PSEUDO;
        restart.base = Fluid::PUGEN;
        restart.delta = -Fluid::DELTAP;
    } else {
        start = belowPseudo ? Fluid::PLGEN : Fluid::PSEUDO - Fluid::DELTAP;
        restart.hi = Fluid::PUGEN;
        restart.base = Fluid::PLGEN;
        restart.delta = Fluid::DELTAP;
    }
    const PressureResult res = newtonPressure([&](double p) { return r.T_px(p, x); }, T, start, 0.0, c, restart);
    const double p = limit(res.p, Fluid::PLGEN, Fluid::PUGEN);
    bool accepted = std::fabs(res.value - T) < tempAcceptance;
    if (accepted && !(p == res.p)) accepted = std::fabs(r.T_px(p, x) - T) < tempAcceptance;
    return Branch{p, accepted};
}

// Why no branch meets T: on the saturation line or inside the dome a temperature outside the
// table's saturation temperatures (304); outside it a temperature that the line of constant x
// does not reach between PLGEN and PUGEN (302); else the passes ran out (406).
template <class Fluid>
int noTemperatureCause(const RefrigerantInterface& r, double T, double x) {
    if (x >= 0.0 && x <= 1.0) {
        constexpr double top = Fluid::PUGEN < Fluid::PSEUDO ? Fluid::PUGEN : Fluid::PSEUDO;
        if (!(T >= r.Ts_px(Fluid::PLGEN, x) && T <= r.Ts_px(top, x)))
            return ErrorFlagNum::outRange::outUpper::Tsout;
        return ErrorFlagNum::NonConvergence::maximumIterations;
    }
    const double lo = r.T_px(Fluid::PLGEN, x);
    const double hi = r.T_px(Fluid::PUGEN, x);
    if (!(T >= std::fmin(lo, hi) && T <= std::fmax(lo, hi))) return ErrorFlagNum::outRange::outUpper::pout;
    return ErrorFlagNum::NonConvergence::maximumIterations;
}

// Pressure of the bulk (T, x) operations with their codes: 404 at the pseudo-critical quality,
// 401/403 for two distinct solutions outside the dome, the failure pressure and its cause for none.
// nearest receives the pressure whose state the general record holds: the result, or after a
// failure the clamped low-branch estimate (the pressure p_Tx returns), a state of the table.
template <class Fluid>
double temperatureQualityPressure(const RefrigerantInterface& r, double T, double x, int& status,
                                  double& nearest) {
    const double xps = r.x_pT(Fluid::PSEUDO, T);
    if (std::fabs(x - xps) < std::fabs(pseudoQualityMatch * xps)) {
        status = ErrorFlagNum::NonConvergence::multipleSolution_Sup;
        nearest = Fluid::PSEUDO;
        return Fluid::PSEUDO;
    }
    const bool outside = x < 0.0 || x > 1.0;
    Branch b[2];
    const Choice ch = chooseBranch(
        b, [&](int i) { return temperatureBranch<Fluid>(r, T, x, i == 1); }, outside,
        [](double pA, double pB, int) { return differsRelative(pA, pB, iterationTol::tolP); });
    if (ch.index < 0) {
        status = noTemperatureCause<Fluid>(r, T, x);
        nearest = b[0].p;
        return failurePressure;
    }
    if (outside && ch.disagree)
        status = x < 0.0 ? ErrorFlagNum::NonConvergence::multipleSolution_Liquid
                         : ErrorFlagNum::NonConvergence::multipleSolution_Vapor;
    nearest = b[ch.index].p;
    return nearest;
}

// First step of the (Ts, x) records: the (T, x) record at the quality clamped to the dome, whose
// status becomes the caller's; returns its pressure.
inline double saturationQualityPressure(RefrigerantInterface& r, double Ts, double x, int& status) {
    GenRefPropertiesAll sat;
    r.computeGenValues_Tx(Ts, limit(x, 0.0, 1.0), &sat, status);
    return sat.p;
}

}  // namespace solver

// Without status: PSEUDO at the pseudo-critical quality, else the first branch within 0.001 K,
// else the clamped low-branch estimate.
template <class Fluid>
double Refrigerant<Fluid>::p_Tx(double T, double x) const {
    const double xps = x_pT(Fluid::PSEUDO, T);
    if (std::fabs(x - xps) < solver::pseudoQualityMatch) return Fluid::PSEUDO;
    solver::Branch b[2];
    const solver::Choice ch = solver::chooseBranch(
        b, [&](int i) { return solver::temperatureBranch<Fluid>(*this, T, x, i == 1); }, false,
        [](double, double, int) { return false; });
    return b[ch.index < 0 ? 0 : ch.index].p;
}

// The bulk (T, x) records. The general record stores the solved pressure (the failure pressure
// after a failure) with the properties at the nearest pressure; the saturated state is
// evaluated at most at PSEUDO.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tx(double T, double x, GenRefPropertiesAll* rec, int& status) {
    status = 0;
    double nearest;
    const double p = solver::temperatureQualityPressure<Fluid>(*this, T, x, status, nearest);
    solver::storeGenState(*this, nearest, x, rec, status);
    rec->p = p;
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tx(double T, double x, SatRefProperties* rec, int& status) {
    solver::solveRecord(
        *this, rec, status,
        [&](int& st) {
            double nearest;
            return pxProperties{solver::temperatureQualityPressure<Fluid>(*this, T, x, st, nearest), x};
        },
        Fluid::PSEUDO);
}

// Inside the dome T equals Ts, so the quality clamped to [0, 1] turns the search into one for
// the saturation pressure.
template <class Fluid>
double Refrigerant<Fluid>::p_Tsx(double Ts, double x) const {
    return p_Tx(Ts, limit(x, 0.0, 1.0));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsx(double Ts, double x, GenRefPropertiesAll* rec, int& status) {
    const double p = solver::saturationQualityPressure(*this, Ts, x, status);
    solver::storeGenState(*this, p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsx(double Ts, double x, SatRefProperties* rec, int& status) {
    const double p = solver::saturationQualityPressure(*this, Ts, x, status);
    solver::storeSatState(*this, p, x, rec, status, Fluid::PSEUDO);
}

// Seed pressures for the chord-intersection solvers: one branch without restart or clamp; a
// slope below 1e-6 K/Pa ends it (0 when that happens on the first pass).
template <class Fluid>
template <class Memo>
double Refrigerant<Fluid>::p_Tx_InitialV(double pRef, double T, double x, Memo& memo) const {
    solver::PressureNewton c;
    c.step = Fluid::DELTAP;
    c.multiply = true;
    c.stepRe = Fluid::DELTAP_RE;
    c.flatSlope = solver::initialVFlatSlope;
    const double start = pRef < Fluid::PSEUDO ? Fluid::PLGEN : Fluid::PSEUDO + Fluid::DELTAP;
    const bool own = ownOperations<Fluid>(*this);
    const auto temperature = [&](double p) {
        return solver::ownPoint<detail::pointFields::T_px, Refrigerant>(own, memo, *this, &Refrigerant::T_px, p, x);
    };
    return solver::newtonPressure(temperature, T, start, 0.0, c).p;
}

}  // namespace RefrigerantProperties
