// Saturated-liquid and saturated-vapour properties at the pressure of a state, and their derivatives.
#pragma once

#include "SatLookup.h"

namespace RefrigerantProperties {

#define ZIZ_SAT_VALUE(name, field)                                \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::name(double p, double x) const {   \
        return FSatPro_PX(field, p, x);                           \
    }
#define ZIZ_SAT_DERIVATIVES(dxName, dpName, field)                \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::dxName(double p, double x) const { \
        return DxFSatPro_PX(field, p, x);                         \
    }                                                             \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::dpName(double p, double x) const { \
        return DpFSatPro_PX(field, p, x);                         \
    }
// Density from a saturated volume, and its derivatives: negated, then divided by v twice.
#define ZIZ_SAT_DENSITY(name, dxName, dpName, field)              \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::name(double p, double x) const {   \
        return 1.0 / FSatPro_PX(field, p, x);                     \
    }                                                             \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::dxName(double p, double x) const { \
        return (-DxFSatPro_PX(field, p, x) / FSatPro_PX(field, p, x)) / FSatPro_PX(field, p, x); \
    }                                                             \
    template <class Fluid>                                        \
    double Refrigerant<Fluid>::dpName(double p, double x) const { \
        return (-DpFSatPro_PX(field, p, x) / FSatPro_PX(field, p, x)) / FSatPro_PX(field, p, x); \
    }

ZIZ_SAT_VALUE(hsl_px, 4)
ZIZ_SAT_VALUE(hsv_px, 5)
ZIZ_SAT_VALUE(ssl_px, 6)
ZIZ_SAT_VALUE(ssv_px, 7)
ZIZ_SAT_VALUE(Cpsl_px, 8)
ZIZ_SAT_VALUE(Cpsv_px, 9)
ZIZ_SAT_VALUE(musl_px, 10)
ZIZ_SAT_VALUE(musv_px, 11)
ZIZ_SAT_VALUE(lambdasl_px, 12)
ZIZ_SAT_VALUE(lambdasv_px, 13)
ZIZ_SAT_VALUE(csl_px, 14)
ZIZ_SAT_VALUE(csv_px, 15)
ZIZ_SAT_VALUE(sigma_px, 16)

ZIZ_SAT_DENSITY(rhosl_px, drhosldx_px, drhosldp_px, 2)
ZIZ_SAT_DENSITY(rhosv_px, drhosvdx_px, drhosvdp_px, 3)

ZIZ_SAT_DERIVATIVES(dsigmadx_px, dsigmadp_px, 16)
ZIZ_SAT_DERIVATIVES(dhsldx_px, dhsldp_px, 4)
ZIZ_SAT_DERIVATIVES(dhsvdx_px, dhsvdp_px, 5)
ZIZ_SAT_DERIVATIVES(dssldx_px, dssldp_px, 6)
ZIZ_SAT_DERIVATIVES(dssvdx_px, dssvdp_px, 7)
ZIZ_SAT_DERIVATIVES(dCpsldx_px, dCpsldp_px, 8)
ZIZ_SAT_DERIVATIVES(dCpsvdx_px, dCpsvdp_px, 9)
ZIZ_SAT_DERIVATIVES(dmusldx_px, dmusldp_px, 10)
ZIZ_SAT_DERIVATIVES(dmusvdx_px, dmusvdp_px, 11)
ZIZ_SAT_DERIVATIVES(dlambdasldx_px, dlambdasldp_px, 12)
ZIZ_SAT_DERIVATIVES(dlambdasvdx_px, dlambdasvdp_px, 13)
ZIZ_SAT_DERIVATIVES(dcsldx_px, dcsldp_px, 14)
ZIZ_SAT_DERIVATIVES(dcsvdx_px, dcsvdp_px, 15)

#undef ZIZ_SAT_VALUE
#undef ZIZ_SAT_DERIVATIVES
#undef ZIZ_SAT_DENSITY

}  // namespace RefrigerantProperties
