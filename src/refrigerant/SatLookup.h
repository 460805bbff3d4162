// Saturation table: location of a state in SAT, saturation status, single-field evaluation
// and guarded derivatives. Every lookup caps the pressure at PSEUDO first.
#pragma once

#include "GenDerivatives.h"

namespace RefrigerantProperties {

namespace detail {
// Where SAT's float entries are read: its compact rows where the table has that form (every
// column of a row the same but for the quality, which field readers take from sat()), the
// table itself otherwise.
template <class R>
ZIZ_ALWAYS_INLINE LaneFields satEntries() {
    const SatRows<R>& c = kSatRows<R>;
    if (c.compact) return {&c.row[0][0], R::NFSAT, 0, R::NFSAT, {}};
    return LaneFields::of(R::SAT, R::NXSAT, R::NFSAT);
}

// Pressure row of p in SAT, ln p given by lnOf(p) (see genRowBy).
template <class Fluid, class Ln>
ZIZ_ALWAYS_INLINE int satRowBy(double p, Ln&& lnOf) {
    constexpr int lastRow = Fluid::NPSAT - 2;
    if (p < Fluid::PLSAT) return 0;
    if (Fluid::PUSAT <= Fluid::PINCSAT * p) return lastRow;
    return truncIndex((lnOf(p) - Fluid::logPLSAT) * Fluid::logPsat_RE, 0, lastRow);
}
}  // namespace detail

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::computeSatIndex(double p, double x, int& ip, int& ix) {
    constexpr int lastCol = Fluid::NXSAT - 2;
    ip = detail::satRowBy<Fluid>(p, detail::naturalLog);
    if (x < Fluid::XLSAT)
        ix = 0;
    else if (x >= Fluid::XUSAT - Fluid::XINCSAT)
        ix = lastCol;
    else
        ix = detail::truncIndex((x - Fluid::XLSAT) * Fluid::XINCSAT_RE, 0, lastCol);
}

// 302 below PLSAT or above PSEUDO, and for a p or x that is not a finite number (as the general
// status); a finite x outside [0, 1] is read at the nearest saturation line and is not flagged.
template <class Fluid>
ZIZ_ALWAYS_INLINE int Refrigerant<Fluid>::computeSatErrorFlag(double p, double x) {
    if (!(p >= Fluid::PLSAT && p <= Fluid::PSEUDO) || !std::isfinite(x)) return ErrorFlagNum::outRange::outUpper::pout;
    return 0;
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::getSatSWCornerPXValue(int ip, int ix, double* cell) {
    cell[4] = sat(ip, ix, SatField::p);
    cell[5] = sat(ip, ix, SatField::x);
    cell[6] = sat(ip + 1, ix, SatField::p);
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::computeSatFrac(double* cell, double p, double x, double& fx, double& fp) {
    if (p > Fluid::PSEUDO) p = Fluid::PSEUDO;
    fx = (x - cell[5]) * Fluid::XINCSAT_RE;
    fp = (p - cell[4]) / (cell[6] - cell[4]);
    fx = limit(fx, 0.0, 1.0);
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::getSatGridPointValues(int prop, int ip, int ix, double* cell) {
    detail::cornerValues<&Refrigerant::sat>(prop, ip, ix, cell);
}

namespace detail {
// Single-field cell of SAT or CON: column 0 of rows ip and ip + 1.
template <class R, double (*Table)(int, int, int)>
ZIZ_ALWAYS_INLINE void singleFieldCellAtRow(int prop, int ip, double* cell) {
    cell[0] = Table(ip, 0, prop);
    cell[1] = 0.0;
    cell[2] = Table(ip + 1, 0, prop);
    cell[3] = 0.0;
    cell[4] = Table(ip, 0, 0);
    cell[5] = Table(ip, 0, 1);
    cell[6] = Table(ip + 1, 0, 0);
}
template <class R, double (*Table)(int, int, int)>
ZIZ_ALWAYS_INLINE void singleFieldCell(int prop, double p, double* cell) {
    int ip, ix;
    R::computeSatIndex(p, 0.0, ip, ix);
    singleFieldCellAtRow<R, Table>(prop, ip, cell);
}

inline double alongPressure(const double* cell, double p) {
    const double t = (p - cell[4]) / (cell[6] - cell[4]);
    return cell[2] * t + cell[0] * (1.0 - t);
}

// The bilinear single-field value of SAT at a pressure already capped at PSEUDO whose row ip
// is located.
template <class R>
ZIZ_ALWAYS_INLINE double satPointAtRow(int prop, int ip, double p) {
    double cell[7];
    singleFieldCellAtRow<R, &R::sat>(prop, ip, cell);
    return alongPressure(cell, p);
}

// The pressure and the saturated enthalpies of column 0 of every SAT row, 16 bytes a row: what
// the quality of a (p, h) state reads, 14 KB that stay in cache where the table's rows would
// not. The same floats as the table; built once from it when the library is loaded.
template <class R>
struct SatEnthalpyRows {
    struct Row {
        float p, hl, hv, unused;
    };
    alignas(64) Row row[R::NPSAT];
    SatEnthalpyRows() noexcept {
        for (int i = 0; i < R::NPSAT; ++i) {
            const float* e = &R::SAT[i * R::NXSAT * R::NFSAT];
            row[i] = Row{e[SatField::p], e[SatField::hsl], e[SatField::hsv], 0.0f};
        }
    }
};
template <class R>
inline const SatEnthalpyRows<R> kSatEnthalpyRows;

// satPointAtRow of hsl and of hsv at a capped p whose row ip is located, read from the compact rows.
template <class R>
ZIZ_ALWAYS_INLINE void satEnthalpiesAtRow(int ip, double p, double& hl, double& hv) {
    const auto& a = kSatEnthalpyRows<R>.row[ip];
    const auto& b = kSatEnthalpyRows<R>.row[ip + 1];
    const double l[7] = {a.hl, 0.0, b.hl, 0.0, a.p, 0.0, b.p};
    const double v[7] = {a.hv, 0.0, b.hv, 0.0, a.p, 0.0, b.p};
    hl = alongPressure(l, p);
    hv = alongPressure(v, p);
}
}  // namespace detail

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::FSatIndex_PX(int prop, double p, double, double* cell) {
    detail::singleFieldCell<Refrigerant, &Refrigerant::sat>(prop, p, cell);
}

namespace detail {
// Bicubic value or derivative of a SAT (or CON) field at the capped p, with x limited to [0, 1].
template <class R, Eval E, bool Composition = false>
double satBicubic(int prop, double p, double x) {
    double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4];
    if (Composition)
        R::FConIndexBicubic_PX(prop, p, x, F, P, X, Fp, Fx, Fpx);
    else
        R::FSatIndexBicubic_PX(prop, p, x, F, P, X, Fp, Fx, Fpx);
    return evalPatch<R, E>(F, P, X, Fp, Fx, Fpx, p, limit(x, R::XLSAT, R::XUSAT));
}

// Unguarded saturation derivative at a capped pressure.
template <class R, Eval E>
double satSurfaceDerivative(int prop, double p, double x) {
    if (!Use_bilinear) return satBicubic<R, E>(prop, p, x);
    if (E == Eval::dx) return 0.0;  // the single-field evaluation does not depend on x
    double cell[7];
    R::FSatIndex_PX(prop, p, x, cell);
    return (cell[2] - cell[0]) / (cell[6] - cell[4]);
}

template <class R, Eval E>
double guardedSatDerivative(int prop, double p, double x) {
    if (p > R::PSEUDO) p = R::PSEUDO;
    const double d = satSurfaceDerivative<R, E>(prop, p, x);
    int ip, ix;
    R::computeSatIndex(p, x, ip, ix);
    return guardDerivative<R>(d, p, x, ip, ix, [prop](double pm, double xm) {
        if (pm > R::PSEUDO) pm = R::PSEUDO;
        return satSurfaceDerivative<R, E>(prop, pm, xm);
    });
}
}  // namespace detail

template <class Fluid>
double Refrigerant<Fluid>::FSatPro_PX(int prop, double p, double x) {
    if (p > Fluid::PSEUDO) p = Fluid::PSEUDO;
    if (!Use_bilinear) return detail::satBicubic<Refrigerant, detail::Eval::value>(prop, p, x);
    double cell[7];
    FSatIndex_PX(prop, p, x, cell);
    return detail::alongPressure(cell, p);
}

template <class Fluid>
double Refrigerant<Fluid>::DxFSatPro_PX(int prop, double p, double x) {
    return detail::guardedSatDerivative<Refrigerant, detail::Eval::dx>(prop, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::DpFSatPro_PX(int prop, double p, double x) {
    return detail::guardedSatDerivative<Refrigerant, detail::Eval::dp>(prop, p, x);
}

// Composition table: same grid as SAT.
template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::getConGridPointValues(int prop, int ip, int ix, double* cell) {
    detail::cornerValues<&Refrigerant::con>(prop, ip, ix, cell);
}

template <class Fluid>
ZIZ_ALWAYS_INLINE void Refrigerant<Fluid>::FConIndex_PX(int prop, double p, double, double* cell) {
    detail::singleFieldCell<Refrigerant, &Refrigerant::con>(prop, p, cell);
}

}  // namespace RefrigerantProperties
