// Lean records for pipe-flow models, on the scheme of the bulk records.
#pragma once

#include "BulkRecords.h"

namespace RefrigerantProperties {

namespace detail {
// Lists the fields to evaluate, while the matching Slot array says what goes into the record.
// Results are read back by GenField index, not by position in the list, so a field that a layout
// or a later formula uses must appear here.
constexpr int kPipePHFields[] = {GenField::T,      GenField::Ts, GenField::v,  GenField::Cp, GenField::mu,
                                 GenField::lambda, GenField::hp, GenField::hx, GenField::vp, GenField::vx};
constexpr int kPipePXFields[] = {GenField::T,      GenField::Ts, GenField::v,  GenField::h,  GenField::Cp, GenField::mu,
                                 GenField::lambda, GenField::hp, GenField::hx, GenField::vp, GenField::vx};
constexpr int kPipeV2Fields[] = {GenField::T, GenField::Ts, GenField::v, GenField::Cp, GenField::mu, GenField::lambda};
constexpr int kPipeSatFields[] = {SatField::vsl,      SatField::vsv,      SatField::hsl,  SatField::hsv,
                                  SatField::Cpsl,     SatField::Cpsv,     SatField::musl, SatField::musv,
                                  SatField::lambdasl, SatField::lambdasv, SatField::sigma};

// Record layouts; the last two fields of the (p, h) record are computed afterwards (placeholders).
constexpr Slot kPipePH[] = {
    {GenField::T}, {GenField::Ts}, density(GenField::v), {GenField::Cp}, {GenField::mu}, {GenField::lambda}, {0}, {0}};
// Follows kPipePXFields entry for entry; only v passes through density(), and the four derivatives
// are plain slots.
constexpr Slot kPipePX[] = {{GenField::T},  {GenField::Ts}, density(GenField::v), {GenField::h},
                            {GenField::Cp}, {GenField::mu}, {GenField::lambda},   {GenField::hp},
                            {GenField::hx}, {GenField::vp}, {GenField::vx}};
constexpr Slot kPipeV2[] = {{GenField::T},  {GenField::Ts}, density(GenField::v),
                            {GenField::Cp}, {GenField::mu}, {GenField::lambda}};
constexpr Slot kPipeSat[] = {density(SatField::vsl), density(SatField::vsv), {SatField::hsl},  {SatField::hsv},
                             {SatField::Cpsl},       {SatField::Cpsv},       {SatField::musl}, {SatField::musv},
                             {SatField::lambdasl},   {SatField::lambdasv},   {SatField::sigma}};

// Density derivative from the volume derivative: (-dv) / (v * v).
inline double densityRate(double dv, double v) { return (-dv) / (v * v); }

// Derivatives of the v2 fields: one complete single-field evaluation each; status 1.
template <class R, Eval E>
void pipeV2Derivatives(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    // Indexed by GenField position (vx, the last, is 17). Only the six kPipeV2Fields entries get a
    // value, so nothing below may read another one.
    double d[18];
    for (int k : kPipeV2Fields) d[k] = E == Eval::dx ? R::DxFGenPro_PX(k, p, x) : R::DpFGenPro_PX(k, p, x);
    status = 1;
    // Turns dv into the density rate before the record is filled, using v at the same state: dv =
    // 0.02 and v = 0.1 give -0.02 / 0.01 = -2.
    d[4] = densityRate(d[4], R::FGenPro_PX(GenField::v, p, x));
    // Plain slots in kPipeV2 order (T, Ts, v, Cp, mu, lambda). Entry 4 already holds a density
    // rate, so density() must not be applied to it.
    fillRecord(rec, d, {{2}, {3}, {4}, {8}, {9}, {10}});
}

// Derivatives of the saturated pipe fields; the status is left as the caller set it.
template <class R, Eval E>
void pipeSatDerivatives(double p, double x, SatRefPropertiesPipe* rec) {
    double d[17];
    for (int k : kPipeSatFields) d[k] = E == Eval::dx ? R::DxFSatPro_PX(k, p, x) : R::DpFSatPro_PX(k, p, x);
    // Liquid and vapour volumes are each converted with their own value, again ahead of
    // fillRecord.
    d[2] = densityRate(d[2], R::FSatPro_PX(SatField::vsl, p, x));
    d[3] = densityRate(d[3], R::FSatPro_PX(SatField::vsv, p, x));
    fillRecord(rec, d, {{2}, {3}, {4}, {5}, {8}, {9}, {10}, {11}, {12}, {13}, {16}});
}
}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePH_px(double p, double x, GenRefPropertiesPipeph* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kPipePHFields, detail::count(detail::kPipePHFields), v);
    // Stops after six slots: the two {0} placeholders would read field p, which was not requested.
    detail::fillRecord(rec, v, detail::kPipePH, 6);
    // Tabulated derivatives serve as starting values; the branch below replaces two or all four of
    // them.
    double hp = v[GenField::hp], hx = v[GenField::hx], vp = v[GenField::vp], vx = v[GenField::vx];
    constexpr double step = Fluid::XINCGEN;
    // With a step of 0.01, x = 0.5 takes the differences and x = 0.995 the else branch; x exactly
    // one step from 0 or 1 also goes there. Given a step of at least 0.005, neither sample crosses
    // a saturation line, where the slope can jump.
    if (x < -step || x > 1.0 + step || (step < x && x < 1.0 - step)) {
        // Away from the saturation lines: central differences over x +- 0.005.
        const int props[] = {4, 4, 5, 5};
        const double xs[] = {x + 0.005, x - 0.005, x + 0.005, x - 0.005};
        double f[4];
        detail::genPointsAtPressure<Refrigerant>(p, props, xs, 4, f);
        // The samples lie 0.01 apart, hence the factor 100: v of 0.0302 and 0.0298 gives vx =
        // 0.04. Tabulated hp and vp stay in use here.
        vx = (f[0] - f[1]) * 100.0;
        hx = (f[2] - f[3]) * 100.0;
    } else {
        vx = DxFGenPro_PX(GenField::v, p, x);
        hx = DxFGenPro_PX(GenField::h, p, x);
        vp = DpFGenPro_PX(GenField::v, p, x);
        hp = DpFGenPro_PX(GenField::h, p, x);
    }
    const double rho = rec->rho;
    // Chain rule at constant p, with rho already set by fillRecord: rho = 10, vx = 0.2, hx = 200
    // give -100 * 0.2 / 200 = -0.1.
    rec->drhodh = ((-rho) * rho * vx) / hx;
    // Holding h fixed makes x shift by -hp / hx per unit of p, which corrects vp. Continuing the
    // example, vp = -0.05 and hp = 50 give (-0.05 - 0.05) * -100 = 10.
    rec->drhodp = (vp - (vx / hx) * hp) * (rho * (-rho));
}

ZIZ_RECORD(computeGenValuesPipePX_px, GenRefPropertiesPipepx, genRecord, value, kPipePXFields, kPipePX)

ZIZ_RECORD(computeGenValuesPipev2_px, GenRefPropertiesPipev2, genRecord, value, kPipeV2Fields, kPipeV2)

ZIZ_RECORD(computeSatValuesPipe_px, SatRefPropertiesPipe, satRecord, value, kPipeSatFields, kPipeSat)

template <class Fluid>
void Refrigerant<Fluid>::computeDpGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    detail::pipeV2Derivatives<Refrigerant, detail::Eval::dp>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDxGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* rec, int& status) {
    detail::pipeV2Derivatives<Refrigerant, detail::Eval::dx>(p, x, rec, status);
}

// The status parameter is unnamed and never written, so a caller that tests it must set it
// beforehand.
template <class Fluid>
void Refrigerant<Fluid>::computeDpSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* rec, int&) {
    detail::pipeSatDerivatives<Refrigerant, detail::Eval::dp>(p, x, rec);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDxSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* rec, int&) {
    detail::pipeSatDerivatives<Refrigerant, detail::Eval::dx>(p, x, rec);
}

#undef ZIZ_RECORD

}  // namespace RefrigerantProperties
