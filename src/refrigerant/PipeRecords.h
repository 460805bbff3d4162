// Lean records for pipe-flow models, on the scheme of the bulk records.
#pragma once

#include "BulkRecords.h"

namespace RefrigerantProperties {

namespace detail {
constexpr int kPipePHFields[] = {2, 3, 4, 8, 9, 10, 14, 15, 16, 17};
constexpr int kPipePXFields[] = {2, 3, 4, 5, 8, 9, 10, 14, 15, 16, 17};
constexpr int kPipeV2Fields[] = {2, 3, 4, 8, 9, 10};
constexpr int kPipeSatFields[] = {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16};
constexpr int kPipeV2DerivativeFields[] = {2, 3, 4, 8, 9, 10};

template <class R>
void fillPipeV2(GenRefPropertiesPipev2* rec, const double* v) {
    rec->T = v[2];
    rec->Ts = v[3];
    rec->rho = 1.0 / v[4];
    rec->Cp = v[8];
    rec->mu = v[9];
    rec->lambda = v[10];
}

// Derivatives of the v2 fields: one complete single-field evaluation each; status 1.
template <class R, Eval E>
void pipeV2Derivatives(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    double d[18];
    for (int k : kPipeV2DerivativeFields) d[k] = E == Eval::dx ? R::DxFGenPro_PX(k, p, x) : R::DpFGenPro_PX(k, p, x);
    status = 1;
    const double v = R::FGenPro_PX(4, p, x);
    rec->T = d[2];
    rec->Ts = d[3];
    rec->rho = (-d[4]) / (v * v);
    rec->Cp = d[8];
    rec->mu = d[9];
    rec->lambda = d[10];
}

// Derivatives of the saturated pipe fields; the status is left as the caller set it.
template <class R, Eval E>
void pipeSatDerivatives(double p, double x, SatRefPropertiesPipe* rec) {
    double d[17];
    for (int k : kPipeSatFields) d[k] = E == Eval::dx ? R::DxFSatPro_PX(k, p, x) : R::DpFSatPro_PX(k, p, x);
    const double vl = R::FSatPro_PX(2, p, x);
    rec->rhosl = (-d[2]) / (vl * vl);
    const double vv = R::FSatPro_PX(3, p, x);
    rec->rhosv = (-d[3]) / (vv * vv);
    rec->hsl = d[4];
    rec->hsv = d[5];
    rec->Cpsl = d[8];
    rec->Cpsv = d[9];
    rec->musl = d[10];
    rec->musv = d[11];
    rec->lambdasl = d[12];
    rec->lambdasv = d[13];
    rec->sigma = d[16];
}
}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePH_px(double p, double x, GenRefPropertiesPipeph* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kPipePHFields, detail::count(detail::kPipePHFields), v);
    rec->T = v[2];
    rec->Ts = v[3];
    rec->rho = 1.0 / v[4];
    rec->Cp = v[8];
    rec->mu = v[9];
    rec->lambda = v[10];
    double hp = v[14], hx = v[15], vp = v[16], vx = v[17];
    constexpr double step = Fluid::XINCGEN;
    if (x < -step || x > 1.0 + step || (step < x && x < 1.0 - step)) {
        // Away from the saturation lines: central differences over x +- 0.005.
        vx = (FGenPro_PX(4, p, x + 0.005) - FGenPro_PX(4, p, x - 0.005)) * 100.0;
        hx = (FGenPro_PX(5, p, x + 0.005) - FGenPro_PX(5, p, x - 0.005)) * 100.0;
    } else {
        vx = DxFGenPro_PX(4, p, x);
        hx = DxFGenPro_PX(5, p, x);
        vp = DpFGenPro_PX(4, p, x);
        hp = DpFGenPro_PX(5, p, x);
    }
    const double rho = rec->rho;
    rec->drhodh = ((-rho) * rho * vx) / hx;
    rec->drhodp = (vp - (vx / hx) * hp) * (rho * (-rho));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePX_px(double p, double x, GenRefPropertiesPipepx* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kPipePXFields, detail::count(detail::kPipePXFields), v);
    rec->T = v[2];
    rec->Ts = v[3];
    rec->rho = 1.0 / v[4];
    rec->h = v[5];
    rec->Cp = v[8];
    rec->mu = v[9];
    rec->lambda = v[10];
    rec->hp = v[14];
    rec->hx = v[15];
    rec->vp = v[16];
    rec->vx = v[17];
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kPipeV2Fields, detail::count(detail::kPipeV2Fields), v);
    detail::fillPipeV2<Refrigerant>(rec, v);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* rec, int& status) {
    double v[17];
    detail::satFields<Refrigerant>(p, x, detail::kPipeSatFields, detail::count(detail::kPipeSatFields), v, status);
    rec->rhosl = 1.0 / v[2];
    rec->rhosv = 1.0 / v[3];
    rec->hsl = v[4];
    rec->hsv = v[5];
    rec->Cpsl = v[8];
    rec->Cpsv = v[9];
    rec->musl = v[10];
    rec->musv = v[11];
    rec->lambdasl = v[12];
    rec->lambdasv = v[13];
    rec->sigma = v[16];
}

template <class Fluid>
void Refrigerant<Fluid>::computeDpGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    detail::pipeV2Derivatives<Refrigerant, detail::Eval::dp>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDxGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    detail::pipeV2Derivatives<Refrigerant, detail::Eval::dx>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDpSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* rec, int&) {
    detail::pipeSatDerivatives<Refrigerant, detail::Eval::dp>(p, x, rec);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDxSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* rec, int&) {
    detail::pipeSatDerivatives<Refrigerant, detail::Eval::dx>(p, x, rec);
}

}  // namespace RefrigerantProperties
