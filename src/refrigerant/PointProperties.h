// Single-property operations on the general grid: thin compositions of the evaluators,
// one line each: the operation and what it returns.
#pragma once

#include "GenDerivatives.h"

namespace RefrigerantProperties {

// Values: GEN fields through the point path, one field expression per operation.
namespace detail::pointFields {
#define ZIZ_PX_FIELDS(name, expression)                            \
    struct name {                                                  \
        template <class Field>                                     \
        ZIZ_ALWAYS_INLINE static constexpr double of(const Field& F) { \
            return expression;                                     \
        }                                                          \
    };
#include "pointFields.def"
#undef ZIZ_PX_FIELDS
}  // namespace detail::pointFields

namespace detail {
// Operation Op of the class itself at (p, x), its fields read through a search's patches.
template <class Op, class R, int Ways, int Sets>
double pointFieldMemo(GenPatchMemo<Ways, Sets>& m, double p, double x) {
    return Op::of([&](int k) { return genPointMemo<R>(m, k, p, x); });
}

// DxFGenPro_PX or DpFGenPro_PX(prop, p, x) with the bits of that call, the bicubic surface
// read through a search's patches (a derivative comes from the value's own patch).
template <class R, Eval E, int Ways, int Sets>
double guardedGenDerivativeMemo(GenPatchMemo<Ways, Sets>& m, int prop, double p, double x) {
    return guardedGenDerivativeBy<R>(
        [&m, prop](double pm, double xm) {
            if (Use_bilinear) return genSurfaceDerivative<R, E>(prop, pm, xm);
            return evalSolvedPatch<R, E>(memoPatch<R>(m, prop, pm, xm), pm, xm);
        },
        p, x);
}
}  // namespace detail

#define ZIZ_PX_FIELDS(name, expression) \
    ZIZ_PX_OPERATION(name, detail::pointFields::name::of([&](int k) { return FGenPro_PX(k, p, x); }))
#include "pointFields.def"
#undef ZIZ_PX_FIELDS

// The glide is read inside the dome whatever state the caller has in mind.
template <class Fluid>
double Refrigerant<Fluid>::dTglide_p(double p) const {
    return FGenPro_PX(GenField::dTglide, p, 0.5);
}

// Derivatives along x at constant p and along p at constant x, through the guarded evaluators.
ZIZ_PX_OPERATION(dTdx_px, DxFGenPro_PX(GenField::T, p, x))
ZIZ_PX_OPERATION(dTdp_px, DpFGenPro_PX(GenField::T, p, x))
ZIZ_PX_OPERATION(dTsdx_px, DxFGenPro_PX(GenField::Ts, p, x))
ZIZ_PX_OPERATION(dTsdp_px, DpFGenPro_PX(GenField::Ts, p, x))
ZIZ_PX_OPERATION(dCpdx_px, DxFGenPro_PX(GenField::Cp, p, x))
ZIZ_PX_OPERATION(dCpdp_px, DpFGenPro_PX(GenField::Cp, p, x))
// Density along the grid lines: the volume derivative negated, then divided by v twice.
ZIZ_PX_OPERATION(drhodx2_px, (-DxFGenPro_PX(GenField::v, p, x) / FGenPro_PX(GenField::v, p, x)) / FGenPro_PX(GenField::v, p, x))
ZIZ_PX_OPERATION(drhodp2_px, (-DpFGenPro_PX(GenField::v, p, x) / FGenPro_PX(GenField::v, p, x)) / FGenPro_PX(GenField::v, p, x))
ZIZ_PX_OPERATION(dhdx_px, DxFGenPro_PX(GenField::h, p, x))
ZIZ_PX_OPERATION(dhdp_px, DpFGenPro_PX(GenField::h, p, x))
ZIZ_PX_OPERATION(dsdx_px, DxFGenPro_PX(GenField::s, p, x))
ZIZ_PX_OPERATION(dsdp_px, DpFGenPro_PX(GenField::s, p, x))
ZIZ_PX_OPERATION(dmudx_px, DxFGenPro_PX(GenField::mu, p, x))
ZIZ_PX_OPERATION(dmudp_px, DpFGenPro_PX(GenField::mu, p, x))
ZIZ_PX_OPERATION(dlambdadx_px, DxFGenPro_PX(GenField::lambda, p, x))
ZIZ_PX_OPERATION(dlambdadp_px, DpFGenPro_PX(GenField::lambda, p, x))
ZIZ_PX_OPERATION(dCpCvdx_px, DxFGenPro_PX(GenField::CpCv, p, x))
ZIZ_PX_OPERATION(dCpCvdp_px, DpFGenPro_PX(GenField::CpCv, p, x))
ZIZ_PX_OPERATION(dcdx_px, DxFGenPro_PX(GenField::c, p, x))
ZIZ_PX_OPERATION(dcdp_px, DpFGenPro_PX(GenField::c, p, x))
ZIZ_PX_OPERATION(dn_isdx_px, DxFGenPro_PX(GenField::n_is, p, x))
ZIZ_PX_OPERATION(dn_isdp_px, DpFGenPro_PX(GenField::n_is, p, x))
ZIZ_PX_OPERATION(ddTglidedx_px, DxFGenPro_PX(GenField::dTglide, p, x))
ZIZ_PX_OPERATION(ddTglidedp_px, DpFGenPro_PX(GenField::dTglide, p, x))

// Tabulated derivatives: the table fields with bilinear interpolation, the bicubic surface's
// derivatives otherwise; the density derivatives decide inside.
ZIZ_PX_OPERATION(hp_px, Use_bilinear ? hp_px2(p, x) : DpFGenPro_PX(GenField::h, p, x))
ZIZ_PX_OPERATION(hx_px, Use_bilinear ? hx_px2(p, x) : DxFGenPro_PX(GenField::h, p, x))
ZIZ_PX_OPERATION(vp_px, Use_bilinear ? vp_px2(p, x) : DpFGenPro_PX(GenField::v, p, x))
ZIZ_PX_OPERATION(vx_px, Use_bilinear ? vx_px2(p, x) : DxFGenPro_PX(GenField::v, p, x))
ZIZ_PX_OPERATION(drhodh_px, drhodh_px2(p, x))
ZIZ_PX_OPERATION(drhodp_px, drhodp_px2(p, x))

// Derivatives of the tabulated derivatives, whatever the interpolation.
ZIZ_PX_OPERATION(dvpdx_px, DxFGenPro_PX(GenField::vp, p, x))
ZIZ_PX_OPERATION(dvpdp_px, DpFGenPro_PX(GenField::vp, p, x))
ZIZ_PX_OPERATION(dvxdx_px, DxFGenPro_PX(GenField::vx, p, x))
ZIZ_PX_OPERATION(dvxdp_px, DpFGenPro_PX(GenField::vx, p, x))
ZIZ_PX_OPERATION(dhpdx_px, DxFGenPro_PX(GenField::hp, p, x))
ZIZ_PX_OPERATION(dhpdp_px, DpFGenPro_PX(GenField::hp, p, x))
ZIZ_PX_OPERATION(dhxdx_px, DxFGenPro_PX(GenField::hx, p, x))
ZIZ_PX_OPERATION(dhxdp_px, DpFGenPro_PX(GenField::hx, p, x))

}  // namespace RefrigerantProperties
