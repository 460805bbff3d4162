// Saturated-liquid and saturated-vapour properties at the pressure of a state, and their
// derivatives, one line each.
#pragma once

#include "SatLookup.h"

namespace RefrigerantProperties {

// Values: SAT fields through the single-field evaluator; densities as 1 / volume.
ZIZ_PX_OPERATION(hsl_px, FSatPro_PX(SatField::hsl, p, x))
ZIZ_PX_OPERATION(hsv_px, FSatPro_PX(SatField::hsv, p, x))
ZIZ_PX_OPERATION(rhosl_px, 1.0 / FSatPro_PX(SatField::vsl, p, x))
ZIZ_PX_OPERATION(rhosv_px, 1.0 / FSatPro_PX(SatField::vsv, p, x))
ZIZ_PX_OPERATION(ssl_px, FSatPro_PX(SatField::ssl, p, x))
ZIZ_PX_OPERATION(ssv_px, FSatPro_PX(SatField::ssv, p, x))
ZIZ_PX_OPERATION(Cpsl_px, FSatPro_PX(SatField::Cpsl, p, x))
ZIZ_PX_OPERATION(Cpsv_px, FSatPro_PX(SatField::Cpsv, p, x))
ZIZ_PX_OPERATION(musl_px, FSatPro_PX(SatField::musl, p, x))
ZIZ_PX_OPERATION(musv_px, FSatPro_PX(SatField::musv, p, x))
ZIZ_PX_OPERATION(csl_px, FSatPro_PX(SatField::csl, p, x))
ZIZ_PX_OPERATION(csv_px, FSatPro_PX(SatField::csv, p, x))
ZIZ_PX_OPERATION(lambdasl_px, FSatPro_PX(SatField::lambdasl, p, x))
ZIZ_PX_OPERATION(lambdasv_px, FSatPro_PX(SatField::lambdasv, p, x))
ZIZ_PX_OPERATION(sigma_px, FSatPro_PX(SatField::sigma, p, x))

// Derivatives through the guarded evaluators; density derivatives negate the volume
// derivative, then divide by the volume twice.
ZIZ_PX_OPERATION(dsigmadx_px, DxFSatPro_PX(SatField::sigma, p, x))
ZIZ_PX_OPERATION(dsigmadp_px, DpFSatPro_PX(SatField::sigma, p, x))
ZIZ_PX_OPERATION(drhosldx_px, (-DxFSatPro_PX(SatField::vsl, p, x) / FSatPro_PX(SatField::vsl, p, x)) / FSatPro_PX(SatField::vsl, p, x))
ZIZ_PX_OPERATION(drhosldp_px, (-DpFSatPro_PX(SatField::vsl, p, x) / FSatPro_PX(SatField::vsl, p, x)) / FSatPro_PX(SatField::vsl, p, x))
ZIZ_PX_OPERATION(drhosvdx_px, (-DxFSatPro_PX(SatField::vsv, p, x) / FSatPro_PX(SatField::vsv, p, x)) / FSatPro_PX(SatField::vsv, p, x))
ZIZ_PX_OPERATION(drhosvdp_px, (-DpFSatPro_PX(SatField::vsv, p, x) / FSatPro_PX(SatField::vsv, p, x)) / FSatPro_PX(SatField::vsv, p, x))
ZIZ_PX_OPERATION(dhsldx_px, DxFSatPro_PX(SatField::hsl, p, x))
ZIZ_PX_OPERATION(dhsldp_px, DpFSatPro_PX(SatField::hsl, p, x))
ZIZ_PX_OPERATION(dhsvdx_px, DxFSatPro_PX(SatField::hsv, p, x))
ZIZ_PX_OPERATION(dhsvdp_px, DpFSatPro_PX(SatField::hsv, p, x))
ZIZ_PX_OPERATION(dssldx_px, DxFSatPro_PX(SatField::ssl, p, x))
ZIZ_PX_OPERATION(dssldp_px, DpFSatPro_PX(SatField::ssl, p, x))
ZIZ_PX_OPERATION(dssvdx_px, DxFSatPro_PX(SatField::ssv, p, x))
ZIZ_PX_OPERATION(dssvdp_px, DpFSatPro_PX(SatField::ssv, p, x))
ZIZ_PX_OPERATION(dCpsldx_px, DxFSatPro_PX(SatField::Cpsl, p, x))
ZIZ_PX_OPERATION(dCpsldp_px, DpFSatPro_PX(SatField::Cpsl, p, x))
ZIZ_PX_OPERATION(dCpsvdx_px, DxFSatPro_PX(SatField::Cpsv, p, x))
ZIZ_PX_OPERATION(dCpsvdp_px, DpFSatPro_PX(SatField::Cpsv, p, x))
ZIZ_PX_OPERATION(dmusldx_px, DxFSatPro_PX(SatField::musl, p, x))
ZIZ_PX_OPERATION(dmusldp_px, DpFSatPro_PX(SatField::musl, p, x))
ZIZ_PX_OPERATION(dmusvdx_px, DxFSatPro_PX(SatField::musv, p, x))
ZIZ_PX_OPERATION(dmusvdp_px, DpFSatPro_PX(SatField::musv, p, x))
ZIZ_PX_OPERATION(dlambdasldx_px, DxFSatPro_PX(SatField::lambdasl, p, x))
ZIZ_PX_OPERATION(dlambdasldp_px, DpFSatPro_PX(SatField::lambdasl, p, x))
ZIZ_PX_OPERATION(dlambdasvdx_px, DxFSatPro_PX(SatField::lambdasv, p, x))
ZIZ_PX_OPERATION(dlambdasvdp_px, DpFSatPro_PX(SatField::lambdasv, p, x))
ZIZ_PX_OPERATION(dcsldx_px, DxFSatPro_PX(SatField::csl, p, x))
ZIZ_PX_OPERATION(dcsldp_px, DpFSatPro_PX(SatField::csl, p, x))
ZIZ_PX_OPERATION(dcsvdp_px, DpFSatPro_PX(SatField::csv, p, x))
ZIZ_PX_OPERATION(dcsvdx_px, DxFSatPro_PX(SatField::csv, p, x))

}  // namespace RefrigerantProperties
