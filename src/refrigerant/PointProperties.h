// Single-property operations on the general grid: thin compositions of the evaluators.
#pragma once

#include "GenDerivatives.h"

namespace RefrigerantProperties {

// One GEN field through the point-path evaluator.
#define ZIZ_GEN_VALUE(name, field)                                \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::name(double p, double x) const {   \
        return FGenPro_PX(field, p, x);                           \
    }
// The x- and the p-derivative of one GEN field through the guarded evaluators.
#define ZIZ_GEN_DERIVATIVES(dxName, dpName, field)                \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::dxName(double p, double x) const { \
        return DxFGenPro_PX(field, p, x);                         \
    }                                                             \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::dpName(double p, double x) const { \
        return DpFGenPro_PX(field, p, x);                         \
    }

ZIZ_GEN_VALUE(T_px, 2)
ZIZ_GEN_VALUE(Ts_px, 3)
ZIZ_GEN_VALUE(h_px, 5)
ZIZ_GEN_VALUE(s_px, 6)
ZIZ_GEN_VALUE(Cp_px, 8)
ZIZ_GEN_VALUE(mu_px, 9)
ZIZ_GEN_VALUE(lambda_px, 10)
ZIZ_GEN_VALUE(CpCv_px, 11)
ZIZ_GEN_VALUE(n_is_px, 12)
ZIZ_GEN_VALUE(c_px, 13)
ZIZ_GEN_VALUE(v_px, 4)

ZIZ_GEN_DERIVATIVES(dTdx_px, dTdp_px, 2)
ZIZ_GEN_DERIVATIVES(dTsdx_px, dTsdp_px, 3)
ZIZ_GEN_DERIVATIVES(dCpdx_px, dCpdp_px, 8)
ZIZ_GEN_DERIVATIVES(dhdx_px, dhdp_px, 5)
ZIZ_GEN_DERIVATIVES(dsdx_px, dsdp_px, 6)
ZIZ_GEN_DERIVATIVES(dmudx_px, dmudp_px, 9)
ZIZ_GEN_DERIVATIVES(dlambdadx_px, dlambdadp_px, 10)
ZIZ_GEN_DERIVATIVES(dCpCvdx_px, dCpCvdp_px, 11)
ZIZ_GEN_DERIVATIVES(dcdx_px, dcdp_px, 13)
ZIZ_GEN_DERIVATIVES(dn_isdx_px, dn_isdp_px, 12)
ZIZ_GEN_DERIVATIVES(ddTglidedx_px, ddTglidedp_px, 7)
ZIZ_GEN_DERIVATIVES(dvpdx_px, dvpdp_px, 16)
ZIZ_GEN_DERIVATIVES(dvxdx_px, dvxdp_px, 17)
ZIZ_GEN_DERIVATIVES(dhpdx_px, dhpdp_px, 14)
ZIZ_GEN_DERIVATIVES(dhxdx_px, dhxdp_px, 15)

#undef ZIZ_GEN_VALUE
#undef ZIZ_GEN_DERIVATIVES

template <class Fluid>
double Refrigerant<Fluid>::dTsh_px(double p, double x) const {
    return FGenPro_PX(2, p, x) - FGenPro_PX(3, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::rho_px(double p, double x) const {
    return rho_px2(p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::nu_px(double p, double x) const {
    return FGenPro_PX(9, p, x) * FGenPro_PX(4, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::Pr_px(double p, double x) const {
    return (FGenPro_PX(9, p, x) * FGenPro_PX(8, p, x)) / FGenPro_PX(10, p, x);
}

// The glide is read inside the dome whatever state the caller has in mind.
template <class Fluid>
double Refrigerant<Fluid>::dTglide_p(double p) const {
    return FGenPro_PX(7, p, 0.5);
}

// Density derivatives along the grid lines: the volume derivative negated, then divided by v twice.
template <class Fluid>
double Refrigerant<Fluid>::drhodx2_px(double p, double x) const {
    return (-DxFGenPro_PX(4, p, x) / FGenPro_PX(4, p, x)) / FGenPro_PX(4, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::drhodp2_px(double p, double x) const {
    return (-DpFGenPro_PX(4, p, x) / FGenPro_PX(4, p, x)) / FGenPro_PX(4, p, x);
}

// Tabulated derivatives with bilinear interpolation, the bicubic surface's derivatives otherwise.
template <class Fluid>
double Refrigerant<Fluid>::hp_px(double p, double x) const {
    return Use_bilinear ? hp_px2(p, x) : DpFGenPro_PX(5, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::hx_px(double p, double x) const {
    return Use_bilinear ? hx_px2(p, x) : DxFGenPro_PX(5, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::vp_px(double p, double x) const {
    return Use_bilinear ? vp_px2(p, x) : DpFGenPro_PX(4, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::vx_px(double p, double x) const {
    return Use_bilinear ? vx_px2(p, x) : DxFGenPro_PX(4, p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::drhodh_px(double p, double x) const {
    return drhodh_px2(p, x);
}

template <class Fluid>
double Refrigerant<Fluid>::drhodp_px(double p, double x) const {
    return drhodp_px2(p, x);
}

}  // namespace RefrigerantProperties
