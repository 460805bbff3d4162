// Bicubic stencils of the saturation and composition tables. Both share one grid and one rule:
// central differences inside the table, one-sided over the cell's own step at its edges.
#pragma once

#include "Bicubic.h"
#include "GenLookup.h"
#include "SatLookup.h"

namespace RefrigerantProperties {

namespace detail {

// Cell of (p, x) on the SAT grid in division form; the same cells as computeSatIndex up to
// rounding at row and column boundaries. A NaN lands on cell 0.
template <class R>
void satCellBicubic(double p, double x, int& ip, int& ix) {
    constexpr int lastRow = R::NPSAT - 2;
    constexpr int lastCol = R::NXSAT - 2;
    ip = p < R::PLSAT ? 0
         : p >= R::PUSAT / R::PINCSAT ? lastRow
                                      : truncIndex(std::log(p / R::PLSAT) / R::logPsat, 0, lastRow);
    ix = x < R::XLSAT ? 0
         : x >= R::XUSAT - R::XINCSAT ? lastCol
                                      : truncIndex((x - R::XLSAT) / R::XINCSAT, 0, lastCol);
}

template <class R>
StencilPlan satStencilPlan(int ip, int ix) {
    return edgePlan(ip, ix, R::NPSAT, R::NXSAT);
}

// Single-field stencil of SAT or CON in cell (ip, ix), or at (p, x); positions read from the
// same table.
template <class R, double (*Table)(int, int, int)>
void satStencilOfCell(int prop, int ip, int ix, double* F, double* P, double* X, double* Fp, double* Fx,
                      double* Fpx) {
    const StencilPlan plan = satStencilPlan<R>(ip, ix);
    stencilCoordinates<Table>(plan, ip, ix, P, X);
    stencilField<Table>(plan, prop, ip, ix, P, X, F, Fp, Fx, Fpx);
}
template <class R, double (*Table)(int, int, int)>
void satStencilAt(int prop, double p, double x, double* F, double* P, double* X, double* Fp, double* Fx,
                  double* Fpx) {
    int ip, ix;
    satCellBicubic<R>(p, x, ip, ix);
    satStencilOfCell<R, Table>(prop, ip, ix, F, P, X, Fp, Fx, Fpx);
}

// The single-field patch of SAT field prop over cell (ip, ix): what satBicubic solves there.
template <class R>
void satCellPatch(int prop, int ip, int ix, Patch& out) {
    double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4];
    satStencilOfCell<R, &R::sat>(prop, ip, ix, F, P, X, Fp, Fx, Fpx);
    solvePatch<R>(F, ArrayCoords{P, X}, Fp, Fx, Fpx, out);
}

// The saturated enthalpies of the bicubic mode, hsl at x = 0 and hsv at x = 1, without their
// stencils. On a saturation line u is fixed (0 in the liquid column's cell, 1 in the vapour
// column's), so the inner terms ((c3 u + c2) u + c1) u of each row of the Horner scheme are
// constants of the cell row; kept with c0, p0 and dp, the value is the scheme's remaining
// steps a = (inner + t a) + c0 from a = 0 with t = (p - p0) / dp: the operations and operands
// of the full evaluation, so its bits. 160 bytes a row, 139 KB, built from the table at load.
template <class R>
struct SatEnthalpyLines {
    struct Line {
        double p0, dp, inner[4], c0[4];
        double at(double p) const {
            const double t = (p - p0) / dp;
            double a = 0.0;
            for (int i = 3; i >= 0; --i) a = (inner[i] + t * a) + c0[i];
            return a;
        }
    };
    struct Row {
        Line liquid, vapour;
    };
    Row row[R::NPSAT - 1];
    SatEnthalpyLines() noexcept {
        for (int ip = 0; ip < R::NPSAT - 1; ++ip) {
            row[ip].liquid = line(SatField::hsl, ip, 0, R::XLSAT);
            row[ip].vapour = line(SatField::hsv, ip, R::NXSAT - 2, R::XUSAT);
        }
    }
    static Line line(int prop, int ip, int ix, double x) {
        Patch s;
        satCellPatch<R>(prop, ip, ix, s);
        Line l{s.p0, s.dp, {}, {}};
        const double u = (x - s.x0) / s.dx;
        for (int i = 0; i < 4; ++i) {
            const double* c = s.coef + 4 * i;
            l.inner[i] = ((c[3] * u + c[2]) * u + c[1]) * u;
            l.c0[i] = c[0];
        }
        return l;
    }
};
template <class R>
inline const SatEnthalpyLines<R> kSatEnthalpyLines;

// The row of the bicubic saturation cell of p (the same for x = 0 and x = 1).
template <class R>
ZIZ_ALWAYS_INLINE int satBicubicRow(double p) {
    int ip, ix;
    satCellBicubic<R>(p, 0.0, ip, ix);
    return ip;
}

// FSatPro_PX(hsl, p, 0) and FSatPro_PX(hsv, p, 1) in bicubic mode for a finite p, with their
// bits; false, with nothing written, for any other p.
template <class R>
ZIZ_ALWAYS_INLINE bool satLineEnthalpies(double p, double& hl, double& hv) {
    if (p > R::PSEUDO) p = R::PSEUDO;
    if (!std::isfinite(p)) return false;
    const auto& r = kSatEnthalpyLines<R>.row[satBicubicRow<R>(p)];
    hl = r.liquid.at(p);
    hv = r.vapour.at(p);
    return true;
}

// Values (or derivatives) of the listed SAT (or CON) fields of cell (ip, ix) at (p, x), all
// fields over one stencil plan, a set of lanes at a time; with keep, each field's solved patch
// goes to keep[field].
template <class R, Eval E, bool Composition = false>
__attribute__((noinline)) void satBicubicFieldsAt(int ip, int ix, const int* fields, int n, double p, double x, double* value,
                                                  Patch* keep = nullptr) {
    const StencilPlan plan = satStencilPlan<R>(ip, ix);
    if (Composition)
        fieldLanesOver<&R::con, E>(plan, ip, ix, LaneFields::of(R::CON, R::NXSAT, R::NFCON), fields, n, p, x, value, keep);
    else if (kSatRows<R>.pressureRows)
        fieldLanesOver<&R::sat, E, true>(plan, ip, ix, satEntries<R>(), fields, n, p, x, value, keep);
    else
        fieldLanesOver<&R::sat, E>(plan, ip, ix, satEntries<R>(), fields, n, p, x, value, keep);
}

}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::FSatIndexBicubic_PX(int prop, double p, double x, double* F, double* P, double* X,
                                             double* Fp, double* Fx, double* Fpx) {
    detail::satStencilAt<Refrigerant, &Refrigerant::sat>(prop, p, x, F, P, X, Fp, Fx, Fpx);
}

template <class Fluid>
void Refrigerant<Fluid>::getSatCornerPXValueBicubic(double, double, int ip, int ix, double* P, double* X) {
    detail::stencilCoordinates<&Refrigerant::sat>(detail::satStencilPlan<Refrigerant>(ip, ix), ip, ix, P, X);
}

template <class Fluid>
void Refrigerant<Fluid>::ComputeSatCornerDerivativeBicubic(int prop, double, double, int ip, int ix, double* P,
                                                           double* X, double* F, double* Fp, double* Fx,
                                                           double* Fpx) {
    detail::stencilField<&Refrigerant::sat>(detail::satStencilPlan<Refrigerant>(ip, ix), prop, ip, ix, P, X, F, Fp,
                                            Fx, Fpx);
}

template <class Fluid>
void Refrigerant<Fluid>::FConIndexBicubic_PX(int prop, double p, double x, double* F, double* P, double* X,
                                             double* Fp, double* Fx, double* Fpx) {
    detail::satStencilAt<Refrigerant, &Refrigerant::con>(prop, p, x, F, P, X, Fp, Fx, Fpx);
}

template <class Fluid>
void Refrigerant<Fluid>::ComputeConCornerDerivativeBicubic(int prop, double, double, int ip, int ix, double* P,
                                                           double* X, double* F, double* Fp, double* Fx,
                                                           double* Fpx) {
    detail::stencilField<&Refrigerant::con>(detail::satStencilPlan<Refrigerant>(ip, ix), prop, ip, ix, P, X, F, Fp,
                                            Fx, Fpx);
}

}  // namespace RefrigerantProperties
