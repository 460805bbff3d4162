// Saturated-liquid and saturated-vapour properties at the pressure of a state, and their
// derivatives, one line each.
#pragma once

#include "SatLookup.h"

namespace RefrigerantProperties {

// Values: SAT fields through the single-field evaluator; densities as 1 / volume.
ZIZ_PX_OPERATION(hsl_px, FSatPro_PX(4, p, x))
ZIZ_PX_OPERATION(hsv_px, FSatPro_PX(5, p, x))
ZIZ_PX_OPERATION(rhosl_px, 1.0 / FSatPro_PX(2, p, x))
ZIZ_PX_OPERATION(rhosv_px, 1.0 / FSatPro_PX(3, p, x))
ZIZ_PX_OPERATION(ssl_px, FSatPro_PX(6, p, x))
ZIZ_PX_OPERATION(ssv_px, FSatPro_PX(7, p, x))
ZIZ_PX_OPERATION(Cpsl_px, FSatPro_PX(8, p, x))
ZIZ_PX_OPERATION(Cpsv_px, FSatPro_PX(9, p, x))
ZIZ_PX_OPERATION(musl_px, FSatPro_PX(10, p, x))
ZIZ_PX_OPERATION(musv_px, FSatPro_PX(11, p, x))
ZIZ_PX_OPERATION(csl_px, FSatPro_PX(14, p, x))
ZIZ_PX_OPERATION(csv_px, FSatPro_PX(15, p, x))
ZIZ_PX_OPERATION(lambdasl_px, FSatPro_PX(12, p, x))
ZIZ_PX_OPERATION(lambdasv_px, FSatPro_PX(13, p, x))
ZIZ_PX_OPERATION(sigma_px, FSatPro_PX(16, p, x))

// Derivatives through the guarded evaluators; density derivatives negate the volume
// derivative, then divide by the volume twice.
ZIZ_PX_OPERATION(dsigmadx_px, DxFSatPro_PX(16, p, x))
ZIZ_PX_OPERATION(dsigmadp_px, DpFSatPro_PX(16, p, x))
ZIZ_PX_OPERATION(drhosldx_px, (-DxFSatPro_PX(2, p, x) / FSatPro_PX(2, p, x)) / FSatPro_PX(2, p, x))
ZIZ_PX_OPERATION(drhosldp_px, (-DpFSatPro_PX(2, p, x) / FSatPro_PX(2, p, x)) / FSatPro_PX(2, p, x))
ZIZ_PX_OPERATION(drhosvdx_px, (-DxFSatPro_PX(3, p, x) / FSatPro_PX(3, p, x)) / FSatPro_PX(3, p, x))
ZIZ_PX_OPERATION(drhosvdp_px, (-DpFSatPro_PX(3, p, x) / FSatPro_PX(3, p, x)) / FSatPro_PX(3, p, x))
ZIZ_PX_OPERATION(dhsldx_px, DxFSatPro_PX(4, p, x))
ZIZ_PX_OPERATION(dhsldp_px, DpFSatPro_PX(4, p, x))
ZIZ_PX_OPERATION(dhsvdx_px, DxFSatPro_PX(5, p, x))
ZIZ_PX_OPERATION(dhsvdp_px, DpFSatPro_PX(5, p, x))
ZIZ_PX_OPERATION(dssldx_px, DxFSatPro_PX(6, p, x))
ZIZ_PX_OPERATION(dssldp_px, DpFSatPro_PX(6, p, x))
ZIZ_PX_OPERATION(dssvdx_px, DxFSatPro_PX(7, p, x))
ZIZ_PX_OPERATION(dssvdp_px, DpFSatPro_PX(7, p, x))
ZIZ_PX_OPERATION(dCpsldx_px, DxFSatPro_PX(8, p, x))
ZIZ_PX_OPERATION(dCpsldp_px, DpFSatPro_PX(8, p, x))
ZIZ_PX_OPERATION(dCpsvdx_px, DxFSatPro_PX(9, p, x))
ZIZ_PX_OPERATION(dCpsvdp_px, DpFSatPro_PX(9, p, x))
ZIZ_PX_OPERATION(dmusldx_px, DxFSatPro_PX(10, p, x))
ZIZ_PX_OPERATION(dmusldp_px, DpFSatPro_PX(10, p, x))
ZIZ_PX_OPERATION(dmusvdx_px, DxFSatPro_PX(11, p, x))
ZIZ_PX_OPERATION(dmusvdp_px, DpFSatPro_PX(11, p, x))
ZIZ_PX_OPERATION(dlambdasldx_px, DxFSatPro_PX(12, p, x))
ZIZ_PX_OPERATION(dlambdasldp_px, DpFSatPro_PX(12, p, x))
ZIZ_PX_OPERATION(dlambdasvdx_px, DxFSatPro_PX(13, p, x))
ZIZ_PX_OPERATION(dlambdasvdp_px, DpFSatPro_PX(13, p, x))
ZIZ_PX_OPERATION(dcsldx_px, DxFSatPro_PX(14, p, x))
ZIZ_PX_OPERATION(dcsldp_px, DpFSatPro_PX(14, p, x))
ZIZ_PX_OPERATION(dcsvdp_px, DpFSatPro_PX(15, p, x))
ZIZ_PX_OPERATION(dcsvdx_px, DxFSatPro_PX(15, p, x))

}  // namespace RefrigerantProperties
