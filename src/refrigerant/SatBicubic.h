// Bicubic stencils of the saturation and composition tables. Both share one grid and one rule:
// central differences inside the table, one-sided over the cell's own step at its edges.
#pragma once

#include "Bicubic.h"
#include "GenLookup.h"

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

// Single-field stencil of SAT or CON at (p, x), positions read from the same table.
template <class R, double (*Table)(int, int, int)>
void satStencilAt(int prop, double p, double x, double* F, double* P, double* X, double* Fp, double* Fx,
                  double* Fpx) {
    int ip, ix;
    satCellBicubic<R>(p, x, ip, ix);
    const StencilPlan plan = satStencilPlan<R>(ip, ix);
    stencilCoordinates<Table>(plan, ip, ix, P, X);
    stencilField<Table>(plan, prop, ip, ix, P, X, F, Fp, Fx, Fpx);
}

// Values (or derivatives) of the listed SAT (or CON) fields of cell (ip, ix) at (p, x), all
// fields over one stencil plan, kFieldLanes at a time.
template <class R, Eval E, bool Composition = false>
__attribute__((noinline)) void satBicubicFieldsAt(int ip, int ix, const int* fields, int n, double p, double x, double* value) {
    const StencilPlan plan = satStencilPlan<R>(ip, ix);
    if (Composition)
        fieldLanesOver<&R::con, E>(plan, ip, ix, LaneFields{R::CON, R::NXSAT, R::NFCON, {}}, fields, n, p, x, value);
    else
        fieldLanesOver<&R::sat, E>(plan, ip, ix, LaneFields{R::SAT, R::NXSAT, R::NFSAT, {}}, fields, n, p, x, value);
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
