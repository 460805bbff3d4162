// Pressure-enthalpy inputs. At fixed pressure the tabulated enthalpy is linear in x, so the
// quality follows from the saturated enthalpies without iteration; only the bicubic records
// refine it where their surface is not (the coarse liquid cells of the top row).
#pragma once

#include "PathSearch.h"
#include "Shapes.h"

namespace RefrigerantProperties {

// x = (h - h_l) / (h_v - h_l); no clamping, so subcooled and superheated enthalpies give
// x < 0 and x > 1. h_v - h_l stays positive over the whole saturation table and its
// extrapolation, so the quotient needs no guard.
namespace detail {
inline double enthalpyQuality(double h, double hl, double hv) { return (h - hl) / (hv - hl); }

// x_ph of the class's own operations, hsl_px(p, 0) and hsv_px(p, 1) at the capped p. Bicubic:
// from the saturation lines' kept terms where p is finite. Bilinear:
// both from the compact rows at the row of the capped p, ln of the uncapped p given by lnP (the
// caller may know it), so that the state waits for no table line.
template <class R, class Ln>
ZIZ_ALWAYS_INLINE double ownEnthalpyQuality(double p, double h, Ln&& lnP) {
    if (!Use_bilinear) {
        double hl, hv;
        if (satLineEnthalpies<R>(p, hl, hv)) return enthalpyQuality(h, hl, hv);
        return enthalpyQuality(h, R::FSatPro_PX(SatField::hsl, p, 0.0), R::FSatPro_PX(SatField::hsv, p, 1.0));
    }
    const double pc = p > R::PSEUDO ? R::PSEUDO : p;
    double hl, hv;
    satEnthalpiesAtRow<R>(satRowBy<R>(pc, [&](double v) { return v == p ? lnP(p) : std::log(v); }), pc, hl, hv);
    return enthalpyQuality(h, hl, hv);
}

// Over the coarse liquid cells at the top of the table the bicubic surface of h is not linear
// in x, and x_ph misses h there by up to twice the searches' tolerance (1e-4 of the latent
// heat). A state that misses by more is stored at the isenthalp's refined quality
// (planeSolver::enthalpyPath).

// Bicubic, the class's own tables: whether hAt, the table's h at the state (p, x_ph), misses
// the input h. Half the tolerance at PSEUDO, where the latent heat is least, screens first.
template <class R>
bool enthalpyMissed(const RefrigerantInterface& r, double p, double h, double hAt) {
    const double miss = std::fabs(hAt - h);
    if (!(miss > 0.5 * planeSolver::enthalpyMatch * (R::HVPSEUDO - R::HLPSEUDO))) return false;
    return miss > planeSolver::tolerance<R>(r, planeSolver::Quantity::enthalpy, p, h);
}

// x_ph(p, h), refined where a state of the table's band misses h (bicubic, the class's own
// tables).
template <class Fluid>
double settledEnthalpyQuality(const Refrigerant<Fluid>& r, double p, double h) {
    using R = Refrigerant<Fluid>;
    const double x = r.x_ph(p, h);
    if (Use_bilinear || !ownOperations<Fluid>(r) || ErrorFlagNum::isOutOfRange(genStatus<R>(p, x)) ||
        !enthalpyMissed<R>(r, p, h, R::FGenPro_PX(GenField::h, p, x)))
        return x;
    return planeSolver::enthalpyPath(r, p, h);
}
}  // namespace detail

template <class Fluid>
double Refrigerant<Fluid>::x_ph(double p, double h, Int2Type<1>) const {
    if (ownOperations<Fluid>(*this)) return detail::ownEnthalpyQuality<Refrigerant>(p, h, detail::naturalLog);
    const double hl = hsl_px(p, 0.0);
    const double hv = hsv_px(p, 1.0);
    return detail::enthalpyQuality(h, hl, hv);
}

template <class Fluid>
double Refrigerant<Fluid>::x_ph(double p, double h) const {
    return x_ph(p, h, Int2Type<1>());
}

// (p, h) properties: the (p, x) operation at x = x_ph(p, h); the located step (Located.h)
// evaluates the same pairs.
#define ZIZ_PH_PROPERTY(name, px)                               \
    template <class Fluid>                                      \
    double Refrigerant<Fluid>::name(double p, double h) const { \
        return px(p, x_ph(p, h));                               \
    }
#include "refrigerant/phProperties.def"
#undef ZIZ_PH_PROPERTY

template <class Fluid>
double Refrigerant<Fluid>::drhodp_ph(double p, double h) const {
    return drhodp_px2(p, x_ph(p, h));
}

template <class Fluid>
double Refrigerant<Fluid>::drhodh_ph(double p, double h) const {
    return drhodh_px2(p, x_ph(p, h));
}

// The record holds the caller's p and the table's own h at (p, x), not a copy of the input.
// The class's own operations in bilinear mode take one logarithm for both tables and the
// general record at the cell of x; a NaN input takes the general path (its NaN is that path's).
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ph(double p, double h, GenRefPropertiesAll* rec, int& status) {
    if (Use_bilinear && p == p && h == h && ownOperations<Fluid>(*this)) {
        const double ln = std::log(p);
        const double x = detail::ownEnthalpyQuality<Refrigerant>(p, h, [ln](double) { return ln; });
        const int ip = detail::genRowBy<Refrigerant>(p, [&](double v) { return v == p ? ln : std::log(v); });
        const detail::GenCell c = detail::genCellAtRow<Refrigerant>(ip, x);
        status = 0;
        solver::storeGenStateBy(
            [&c](double pe, double xe, GenRefProperties* g, int& st) {
                detail::genRecordAt<Refrigerant, true>(c, pe, xe, g, st, detail::kGenRecordFields, detail::kGenRecord);
            },
            p, x, rec, status);
        return;
    }
    const double x = x_ph(p, h);
    solver::solveRecord(*this, rec, status, [&](int&) { return pxProperties{p, x}; });
    // A state that misses h is stored again at the refined quality, kept where its status stays.
    if (Use_bilinear || (status != 0 && status != ErrorFlagNum::NoDefinition::twoPhaseNoDefinition) ||
        !ownOperations<Fluid>(*this) || !detail::enthalpyMissed<Refrigerant>(*this, p, h, rec->h))
        return;
    GenRefPropertiesAll settled;
    int st = 0;
    const double xr = planeSolver::enthalpyPath(*this, p, h);
    solver::solveRecord(*this, &settled, st, [&](int&) { return pxProperties{p, xr}; });
    if (st == status) *rec = settled;
}

// Saturated states above PSEUDO are those at PSEUDO; the cap comes before the quality. An
// infinite p is capped too but is no state: 302.
template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ph(double p, double h, SatRefProperties* rec, int& status) {
    const double pe = p > Fluid::PSEUDO ? Fluid::PSEUDO : p;
    solver::solveRecord(*this, rec, status, [&](int& st) {
        if (std::isinf(p)) st = ErrorFlagNum::outRange::outUpper::pout;
        return pxProperties{pe, x_ph(pe, h)};
    });
}

}  // namespace RefrigerantProperties
