// Bulk records in (p, x): one cell location per state, the listed fields interpolated in
// ascending order into a scratch array indexed by field number, then copied into the record.
#pragma once

#include "SatLookup.h"

namespace RefrigerantProperties {

namespace detail {

enum class Eval { value, dx, dp };

// General region: fills value[k] for the fields listed and returns the cell's status.
// Values and bicubic derivatives share one cell location; bilinear derivatives go through
// the guarded single-field evaluators, as every derivative of the point path does.
template <class R, Eval E = Eval::value>
int genFields(double p, double x, const int* fields, int n, double* value, bool bilinear = Use_bilinear) {
    int ip, ix;
    double r;
    R::computeGenIndex(p, x, ip, ix, r);
    if (bilinear) {
        if (E == Eval::value) {
            double cell[7], fx, fp;
            R::getGenSWCornerPXValue(ip, ix, cell);
            R::computeGenFrac(cell, p, x, r, fx, fp);
            for (int i = 0; i < n; ++i) {
                R::getGenGridPointValues(fields[i], ip, ix, cell);
                value[fields[i]] = R::bilinear(cell, fx, fp);
            }
        } else {
            for (int i = 0; i < n; ++i)
                value[fields[i]] = E == Eval::dx ? R::DxFGenPro_PX(fields[i], p, x) : R::DpFGenPro_PX(fields[i], p, x);
        }
        return R::computeGenErrorFlag(p, x, ip, ix);
    }
    for (int i = 0; i < n; ++i) {
        const int k = fields[i];
        double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4], coef[16];
        R::getGenCornerPXValueBicubic(k, p, x, ip, ix, P, X);
        R::ComputeGenCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        const double dp = P[1] - P[0];
        const double dx = X[3] - X[0];
        R::bicubicCoefficient(F, Fp, Fx, Fpx, dp, dx, coef);
        value[k] = E == Eval::value ? R::bicubicResults(P[0], X[0], dp, dx, coef, p, x)
                 : E == Eval::dx    ? R::bcubicDxResults(P[0], X[0], dp, dx, coef, p, x)
                                    : R::bcubicDpResults(P[0], X[0], dp, dx, coef, p, x);
    }
    return R::computeGenErrorFlagBicubic(p, x, ip, ix);
}

// Saturation table (or the composition table, which shares its grid): caps p at PSEUDO,
// writes the status before interpolating and fills value[k] for the fields listed.
// Table selects the field reader: SAT by default, CON for the composition record.
template <class R, Eval E = Eval::value, bool Composition = false>
void satFields(double p, double x, const int* fields, int n, double* value, int& status) {
    if (p > R::PSEUDO) p = R::PSEUDO;
    int ip, ix;
    R::computeSatIndex(p, x, ip, ix);
    status = R::computeSatErrorFlag(p, x);
    if (Use_bilinear) {
        if (E == Eval::value) {
            double cell[7], fx, fp;
            R::getSatSWCornerPXValue(ip, ix, cell);
            R::computeSatFrac(cell, p, x, fx, fp);
            for (int i = 0; i < n; ++i) {
                if (Composition)
                    R::getConGridPointValues(fields[i], ip, ix, cell);
                else
                    R::getSatGridPointValues(fields[i], ip, ix, cell);
                value[fields[i]] = R::bilinear(cell, fx, fp);
            }
        } else {
            for (int i = 0; i < n; ++i)
                value[fields[i]] = E == Eval::dx ? R::DxFSatPro_PX(fields[i], p, x) : R::DpFSatPro_PX(fields[i], p, x);
        }
        return;
    }
    double P[16], X[16];
    R::getSatCornerPXValueBicubic(p, x, ip, ix, P, X);
    const double dp = P[1] - P[0];
    const double dx = X[3] - X[0];
    const double xc = limit(x, R::XLSAT, R::XUSAT);
    for (int i = 0; i < n; ++i) {
        const int k = fields[i];
        double F[16], Fp[4], Fx[4], Fpx[4], coef[16];
        if (Composition)
            R::ComputeConCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        else
            R::ComputeSatCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        R::bicubicCoefficient(F, Fp, Fx, Fpx, dp, dx, coef);
        value[k] = E == Eval::value ? R::bicubicResults(P[0], X[0], dp, dx, coef, p, xc)
                 : E == Eval::dx    ? R::bcubicDxResults(P[0], X[0], dp, dx, coef, p, x)
                                    : R::bcubicDpResults(P[0], X[0], dp, dx, coef, p, x);
    }
}

constexpr int kGenRecordFields[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};  // 14 to 17 are not stored
constexpr int kGenThermalFields[] = {2, 3, 4, 5, 6};
constexpr int kGenTransportFields[] = {7, 8, 9, 10, 11, 12, 13};
constexpr int kSatRecordFields[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kSatThermalFields[] = {2, 3, 4, 5, 6, 7};
constexpr int kSatTransportFields[] = {8, 9, 10, 11, 12, 13, 14, 15, 16};

template <std::size_t N>
constexpr int count(const int (&)[N]) {
    return static_cast<int>(N);
}

inline void fillGenRecord(GenRefProperties* rec, const double* v) {
    rec->T = v[2];
    rec->Ts = v[3];
    rec->v = v[4];
    rec->h = v[5];
    rec->s = v[6];
    rec->Cp = v[8];
    rec->mu = v[9];
    rec->lambda = v[10];
    rec->CpCv = v[11];
    rec->n_is = v[12];
    rec->c = v[13];
    rec->dTglide = v[7];
}

inline void fillSatRecord(SatRefProperties* rec, const double* v) {
    rec->vsl = v[2];
    rec->vsv = v[3];
    rec->hsl = v[4];
    rec->hsv = v[5];
    rec->ssl = v[6];
    rec->ssv = v[7];
    rec->Cpsl = v[8];
    rec->Cpsv = v[9];
    rec->musl = v[10];
    rec->musv = v[11];
    rec->lambdasl = v[12];
    rec->lambdasv = v[13];
    rec->sigma = v[16];
    rec->csl = v[14];
    rec->csv = v[15];
}

template <class R, Eval E>
void genRecord(double p, double x, GenRefProperties* rec, int& status) {
    double v[18];
    status = genFields<R, E>(p, x, kGenRecordFields, count(kGenRecordFields), v);
    fillGenRecord(rec, v);
}

template <class R, Eval E>
void satRecord(double p, double x, SatRefProperties* rec, int& status) {
    double v[17];
    satFields<R, E>(p, x, kSatRecordFields, count(kSatRecordFields), v, status);
    fillSatRecord(rec, v);
}

}  // namespace detail

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_px(double p, double x, GenRefProperties* rec, int& status) {
    detail::genRecord<Refrigerant, detail::Eval::value>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenDxValues_px(double p, double x, GenRefProperties* rec, int& status) {
    detail::genRecord<Refrigerant, detail::Eval::dx>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenDpValues_px(double p, double x, GenRefProperties* rec, int& status) {
    detail::genRecord<Refrigerant, detail::Eval::dp>(p, x, rec, status);
}

// Always bilinear; writes T, Ts, v, h, s and leaves the other fields as the caller set them.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues2_px(double p, double x, GenRefProperties* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kGenThermalFields, detail::count(detail::kGenThermalFields),
                                            v, true);
    rec->T = v[2];
    rec->Ts = v[3];
    rec->v = v[4];
    rec->h = v[5];
    rec->s = v[6];
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenThermalValues_px(double p, double x, GenThermalPro* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kGenThermalFields, detail::count(detail::kGenThermalFields),
                                            v);
    rec->h = v[5];
    rec->s = v[6];
    rec->T = v[2];
    rec->Ts = v[3];
    rec->rho = 1.0 / v[4];
    rec->dTsh = rec->T - rec->Ts;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenTransportValues_px(double p, double x, GenTransportPro* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kGenTransportFields,
                                            detail::count(detail::kGenTransportFields), v);
    rec->Cp = v[8];
    rec->mu = v[9];
    rec->lambda = v[10];
    rec->CpCv = v[11];
    rec->n_is = v[12];
    rec->c = v[13];
    rec->dTglide = v[7];
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_px(double p, double x, SatRefProperties* rec, int& status) {
    detail::satRecord<Refrigerant, detail::Eval::value>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatDxValues_px(double p, double x, SatRefProperties* rec, int& status) {
    detail::satRecord<Refrigerant, detail::Eval::dx>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatDpValues_px(double p, double x, SatRefProperties* rec, int& status) {
    detail::satRecord<Refrigerant, detail::Eval::dp>(p, x, rec, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatThermalValues_px(double p, double x, SatThermalPro* rec, int& status) {
    double v[17];
    detail::satFields<Refrigerant>(p, x, detail::kSatThermalFields, detail::count(detail::kSatThermalFields), v,
                                   status);
    rec->rhosl = 1.0 / v[2];
    rec->rhosv = 1.0 / v[3];
    rec->hsl = v[4];
    rec->hsv = v[5];
    rec->ssl = v[6];
    rec->ssv = v[7];
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatTransportValues_px(double p, double x, SatTransportPro* rec, int& status) {
    double v[17];
    detail::satFields<Refrigerant>(p, x, detail::kSatTransportFields, detail::count(detail::kSatTransportFields), v,
                                   status);
    rec->Cpsl = v[8];
    rec->Cpsv = v[9];
    rec->musl = v[10];
    rec->musv = v[11];
    rec->lambdasl = v[12];
    rec->lambdasv = v[13];
    rec->sigma = v[16];
    rec->csl = v[14];
    rec->csv = v[15];
}

}  // namespace RefrigerantProperties
