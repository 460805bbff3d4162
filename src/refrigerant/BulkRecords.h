// Bulk records in (p, x): one cell location per state, the listed fields interpolated in
// ascending order into a scratch array indexed by field number, then copied into the record.
#pragma once

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "GenBicubic.h"
#include "SatBicubic.h"
#include "SatLookup.h"

namespace RefrigerantProperties {

namespace detail {

// The bilinear combination of getGenGridPointValues and bilinear for each listed field, with
// the corner weights formed once: the same products in the same order, so the same bits.
// corner0 is the cell's (ip, ix) entry; a run of consecutive fields is read as four float runs.
inline void bilinearFields(const float* corner0, int entry, int row, const int* fields, int n, double fx, double fp,
                           double* value) {
    const float* e0 = corner0;
    const float* e1 = corner0 + entry;
    const float* e2 = corner0 + row;
    const float* e3 = corner0 + row + entry;
    const double w0 = (1.0 - fp) * (1.0 - fx), w1 = (1.0 - fp) * fx, w2 = (1.0 - fx) * fp, w3 = fx * fp;
    const auto one = [&](int k) {
        value[k] = static_cast<double>(e0[k]) * w0 + w1 * static_cast<double>(e1[k]) + w2 * static_cast<double>(e2[k]) +
                   w3 * static_cast<double>(e3[k]);
    };
    if (fields[n - 1] - fields[0] == n - 1) {
        int k = fields[0];
#if defined(__SSE2__)
        // Two fields at a time: the same products and sums per lane, so the same bits.
        const __m128d v0 = _mm_set1_pd(w0), v1 = _mm_set1_pd(w1), v2 = _mm_set1_pd(w2), v3 = _mm_set1_pd(w3);
        const auto pair = [](const float* e) {
            return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(e))));
        };
        for (; k + 1 <= fields[n - 1]; k += 2) {
            const __m128d sum = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(pair(e0 + k), v0), _mm_mul_pd(v1, pair(e1 + k))),
                                                      _mm_mul_pd(v2, pair(e2 + k))),
                                           _mm_mul_pd(v3, pair(e3 + k)));
            _mm_storeu_pd(value + k, sum);
        }
#endif
        for (; k <= fields[n - 1]; ++k) one(k);
    } else {
        for (int i = 0; i < n; ++i) one(fields[i]);
    }
}

// Asks for every cache line of the two corner pairs of a cell at once, so that the misses of
// a record overlap instead of following one another field by field. A prefetch never faults.
inline void prefetchCell(const float* row0, const float* row1, std::size_t bytes) {
    for (std::size_t offset = 0; offset < bytes + 64; offset += 64) {
        prefetchLine(reinterpret_cast<const char*>(row0) + offset);
        prefetchLine(reinterpret_cast<const char*>(row1) + offset);
    }
}

// General region, bilinear values of a state in a located cell: fills value[k] for the
// fields listed and returns the cell's status. Ahead asks for the cell's cache lines first
// (callers that asked already skip it).
template <class R, bool Ahead = true>
ZIZ_ALWAYS_INLINE int genValueFieldsAt(const GenCell& c, double p, double x, const int* fields, int n, double* value) {
    const float* const corner0 = &R::GEN[(c.ip * R::NXGEN + c.ix) * R::NFGEN];
    if (Ahead) prefetchCell(corner0, corner0 + R::NXGEN * R::NFGEN, 2 * R::NFGEN * sizeof(float));
    double cell[7], fx, fp;
    R::getGenSWCornerPXValue(c.ip, c.ix, cell);
    R::computeGenFrac(cell, p, x, c.xstepRe, fx, fp);
    bilinearFields(corner0, R::NFGEN, R::NXGEN * R::NFGEN, fields, n, fx, fp, value);
    return R::computeGenErrorFlag(p, x, c.ip, c.ix);
}

// The bicubic patches of the listed fields of a record in GEN cell (ip, ix), patch i for
// fields[i]. A field's patch depends on (p, x) only through the sides of its plan's splits
// (genPlanSides over the record rules), so a state with the same cell and sides may reuse it.
template <class R>
void genRecordPatches(double p, double x, int ip, int ix, const int* fields, int n, Patch* patch) {
    for (int i = 0; i < n; ++i) {
        const int k = fields[i];
        double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4];
        R::getGenCornerPXValueBicubic(k, p, x, ip, ix, P, X);
        R::ComputeGenCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        solvePatch<R>(F, ArrayCoords{P, X}, Fp, Fx, Fpx, patch[i]);
    }
}

// The sides of the record plans of the listed fields at (p, x) in cell (ip, ix), two bits a field.
template <class R>
unsigned genRecordSides(double p, double x, int ip, int ix, const int* fields, int n) {
    unsigned sides = 0;
    for (int i = 0; i < n; ++i)
        sides |= genPlanSides<R>(genCellRules<R>(kBulkLineTreatment, fields[i], ip, ix), p, x) << (2 * i);
    return sides;
}

// General region: fills value[k] for the fields listed and returns the cell's status.
// Values and bicubic derivatives share one cell location; bilinear derivatives go through
// the guarded single-field evaluators, as every derivative of the point path does.
template <class R, Eval E = Eval::value>
int genFields(double p, double x, const int* fields, int n, double* value, bool bilinear = Use_bilinear) {
    if (bilinear && E == Eval::value)
        return genValueFieldsAt<R>(genCellAtRow<R>(R::computeGenRow(p), x), p, x, fields, n, value);
    int ip, ix;
    double r;
    R::computeGenIndex(p, x, ip, ix, r);
    if (bilinear) {
        for (int i = 0; i < n; ++i)
            value[fields[i]] = E == Eval::dx ? R::DxFGenPro_PX(fields[i], p, x) : R::DpFGenPro_PX(fields[i], p, x);
        return R::computeGenErrorFlag(p, x, ip, ix);
    }
    if (laneState(p, x)) {
        genBicubicFieldsAt<R, E>(p, x, ip, ix, fields, n, value);
        return R::computeGenErrorFlagBicubic(p, x, ip, ix);
    }
    for (int i = 0; i < n; ++i) {
        const int k = fields[i];
        double F[16], P[16], X[16], Fp[4], Fx[4], Fpx[4];
        R::getGenCornerPXValueBicubic(k, p, x, ip, ix, P, X);
        R::ComputeGenCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        value[k] = evalPatch<R, E>(F, P, X, Fp, Fx, Fpx, p, x);
    }
    return R::computeGenErrorFlagBicubic(p, x, ip, ix);
}

// The status genFields reports at (p, x) with bilinear values in a located cell.
template <class R>
ZIZ_ALWAYS_INLINE int genStatusAt(const GenCell& c, double p, double x) {
    return R::computeGenErrorFlag(p, x, c.ip, c.ix);
}

// The status genFields reports at (p, x) with values, without the values.
template <class R>
int genStatus(double p, double x) {
    int ip, ix;
    double r;
    R::computeGenIndex(p, x, ip, ix, r);
    return Use_bilinear ? R::computeGenErrorFlag(p, x, ip, ix) : R::computeGenErrorFlagBicubic(p, x, ip, ix);
}

// The status satFields reports for a p already capped at PSEUDO (infinite: whether the
// caller's p was infinite).
template <class R>
ZIZ_ALWAYS_INLINE int satStatus(bool infinite, double p, double x) {
    return infinite ? ErrorFlagNum::outRange::outUpper::pout : R::computeSatErrorFlag(p, x);
}

// Bilinear values of SAT (or CON) cell (ip, ix) at a p already capped at PSEUDO. Ahead asks for
// the cell's cache lines first (callers that asked already skip it).
template <class R, bool Composition = false, bool Ahead = true>
ZIZ_ALWAYS_INLINE void satValueFieldsAt(int ip, int ix, double p, double x, const int* fields, int n, double* value) {
    const SatRows<R>& c = kSatRows<R>;
    const bool rows = !Composition && c.compact;
    const float* const table = Composition ? R::CON : R::SAT;
    const int nf = Composition ? R::NFCON : R::NFSAT;
    const float* const corner0 = rows ? c.row[ip] : &table[(ip * R::NXSAT + ix) * nf];
    if (Ahead) {
        if (rows) prefetchCell(corner0, corner0 + nf, nf * sizeof(float));
        else prefetchCell(corner0, corner0 + R::NXSAT * nf, 2 * nf * sizeof(float));
    }
    double cell[7], fx, fp;
    R::getSatSWCornerPXValue(ip, ix, cell);
    R::computeSatFrac(cell, p, x, fx, fp);
    // Each form with its steps as constants (the compact rows' next column is the same entry).
    if (rows) bilinearFields(corner0, 0, nf, fields, n, fx, fp, value);
    else bilinearFields(corner0, nf, R::NXSAT * nf, fields, n, fx, fp, value);
}

// The bicubic patches of the listed fields of a SAT (or CON) record in cell (ip, ix), patch i
// for fields[i]; they depend on the cell only.
template <class R, bool Composition = false>
void satRecordPatches(double p, double x, int ip, int ix, const int* fields, int n, Patch* patch) {
    double P[16], X[16];
    R::getSatCornerPXValueBicubic(p, x, ip, ix, P, X);
    for (int i = 0; i < n; ++i) {
        const int k = fields[i];
        double F[16], Fp[4], Fx[4], Fpx[4];
        if (Composition)
            R::ComputeConCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        else
            R::ComputeSatCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        solvePatch<R>(F, ArrayCoords{P, X}, Fp, Fx, Fpx, patch[i]);
    }
}

// Saturation table (or the composition table, which shares its grid): caps p at PSEUDO,
// writes the status before interpolating and fills value[k] for the fields listed.
// Table selects the field reader: SAT by default, CON for the composition record.
// An infinite p is capped like any p above PSEUDO but is no state: 302.
template <class R, Eval E = Eval::value, bool Composition = false>
void satFields(double p, double x, const int* fields, int n, double* value, int& status) {
    const bool infinite = std::isinf(p);
    if (p > R::PSEUDO) p = R::PSEUDO;
    int ip, ix;
    R::computeSatIndex(p, x, ip, ix);
    status = infinite ? ErrorFlagNum::outRange::outUpper::pout : R::computeSatErrorFlag(p, x);
    if (Use_bilinear) {
        if (E == Eval::value) {
            satValueFieldsAt<R, Composition>(ip, ix, p, x, fields, n, value);
        } else {
            for (int i = 0; i < n; ++i)
                value[fields[i]] = E == Eval::dx ? R::DxFSatPro_PX(fields[i], p, x) : R::DpFSatPro_PX(fields[i], p, x);
        }
        return;
    }
    double P[16], X[16];
    R::getSatCornerPXValueBicubic(p, x, ip, ix, P, X);
    // Values and derivatives take x limited to [0, 1]: beyond the lines the cubic in x has no data.
    const double xe = limit(x, R::XLSAT, R::XUSAT);
    for (int i = 0; i < n; ++i) {
        const int k = fields[i];
        double F[16], Fp[4], Fx[4], Fpx[4];
        if (Composition)
            R::ComputeConCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        else
            R::ComputeSatCornerDerivativeBicubic(k, p, x, ip, ix, P, X, F, Fp, Fx, Fpx);
        value[k] = evalPatch<R, E>(F, P, X, Fp, Fx, Fpx, p, xe);
    }
}

// satFields in bicubic mode for the states the lanes take (laneState), with the same cap,
// cell, status and bits; false, with nothing written, for the other states.
template <class R, Eval E>
__attribute__((noinline)) bool satBicubicLanes(double p, double x, const int* fields, int n, double* value,
                                               int& status) {
    const bool infinite = std::isinf(p);
    if (p > R::PSEUDO) p = R::PSEUDO;
    const double xe = limit(x, R::XLSAT, R::XUSAT);
    if (infinite || !laneState(p, xe) || !laneState(p, x)) return false;
    int ip, ix;
    R::computeSatIndex(p, x, ip, ix);
    status = R::computeSatErrorFlag(p, x);
    satBicubicFieldsAt<R, E>(ip, ix, fields, n, p, xe, value);
    return true;
}

// Fields interpolated by each record, in ascending order.
constexpr int kGenRecordFields[] = {GenField::T,       GenField::Ts, GenField::v,  GenField::h,      GenField::s,
                                    GenField::dTglide, GenField::Cp, GenField::mu, GenField::lambda, GenField::CpCv,
                                    GenField::n_is,    GenField::c};  // hp to vx are not stored
constexpr int kGenThermalFields[] = {GenField::T, GenField::Ts, GenField::v, GenField::h, GenField::s};
constexpr int kGenTransportFields[] = {GenField::dTglide, GenField::Cp,   GenField::mu, GenField::lambda,
                                       GenField::CpCv,    GenField::n_is, GenField::c};
constexpr int kSatRecordFields[] = {SatField::vsl,  SatField::vsv,  SatField::hsl,      SatField::hsv,
                                    SatField::ssl,  SatField::ssv,  SatField::Cpsl,     SatField::Cpsv,
                                    SatField::musl, SatField::musv, SatField::lambdasl, SatField::lambdasv,
                                    SatField::csl,  SatField::csv,  SatField::sigma};
constexpr int kSatThermalFields[] = {SatField::vsl, SatField::vsv, SatField::hsl,
                                     SatField::hsv, SatField::ssl, SatField::ssv};
constexpr int kSatTransportFields[] = {SatField::Cpsl, SatField::Cpsv,     SatField::musl,
                                       SatField::musv, SatField::lambdasl, SatField::lambdasv,
                                       SatField::csl,  SatField::csv,      SatField::sigma};

template <std::size_t N>
constexpr int count(const int (&)[N]) {
    return static_cast<int>(N);
}

// One record field: a table field as interpolated, its reciprocal (density from volume),
// or the superheat T - Ts of the general fields T and Ts.
struct Slot {
    enum Kind { value, reciprocal, superheat };
    int field;
    Kind kind = value;
};
constexpr Slot density(int volumeField) { return {volumeField, Slot::reciprocal}; }
constexpr Slot superheat() { return {0, Slot::superheat}; }

// Record layouts, in record order.
constexpr Slot kGenRecord[] = {{GenField::T},    {GenField::Ts},   {GenField::v},  {GenField::h},
                               {GenField::s},    {GenField::Cp},   {GenField::mu}, {GenField::lambda},
                               {GenField::CpCv}, {GenField::n_is}, {GenField::c},  {GenField::dTglide}};
constexpr Slot kGenThermal[] = {{GenField::h},  {GenField::s},        {GenField::T},
                                {GenField::Ts}, density(GenField::v), superheat()};
constexpr Slot kGenTransport[] = {{GenField::Cp},   {GenField::mu}, {GenField::lambda}, {GenField::CpCv},
                                  {GenField::n_is}, {GenField::c},  {GenField::dTglide}};
constexpr Slot kSatRecord[] = {{SatField::vsl},   {SatField::vsv},  {SatField::hsl},      {SatField::hsv},
                               {SatField::ssl},   {SatField::ssv},  {SatField::Cpsl},     {SatField::Cpsv},
                               {SatField::musl},  {SatField::musv}, {SatField::lambdasl}, {SatField::lambdasv},
                               {SatField::sigma}, {SatField::csl},  {SatField::csv}};
constexpr Slot kSatThermal[] = {density(SatField::vsl), density(SatField::vsv), {SatField::hsl},
                                {SatField::hsv},        {SatField::ssl},        {SatField::ssv}};
constexpr Slot kSatTransport[] = {{SatField::Cpsl},  {SatField::Cpsv},     {SatField::musl},
                                  {SatField::musv},  {SatField::lambdasl}, {SatField::lambdasv},
                                  {SatField::sigma}, {SatField::csl},      {SatField::csv}};

// Writes the first `count` fields of a record (a plain sequence of doubles) from the scratch
// array v indexed by table field.
template <class Record, std::size_t N>
void fillRecord(Record* rec, const double* v, const Slot (&layout)[N], std::size_t count = N) {
    static_assert(sizeof(Record) == N * sizeof(double), "one slot per record field");
    double out[N];
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& s = layout[i];
        out[i] = s.kind == Slot::value        ? v[s.field]
                 : s.kind == Slot::reciprocal ? 1.0 / v[s.field]
                                              : v[GenField::T] - v[GenField::Ts];
    }
    std::memcpy(rec, out, count * sizeof(double));
}

// The general-region record scheme: locate once, interpolate the fields, status, record last.
template <class R, Eval E = Eval::value, class Record, std::size_t NF, std::size_t N>
void genRecord(double p, double x, Record* rec, int& status, const int (&fields)[NF], const Slot (&layout)[N]) {
    double v[18];
    status = genFields<R, E>(p, x, fields, count(fields), v);
    fillRecord(rec, v, layout);
}

// The saturation record scheme: cap, locate, status, interpolate, record last.
template <class R, Eval E = Eval::value, class Record, std::size_t NF, std::size_t N>
void satRecord(double p, double x, Record* rec, int& status, const int (&fields)[NF], const Slot (&layout)[N]) {
    double v[17];
    if (Use_bilinear || !satBicubicLanes<R, E>(p, x, fields, count(fields), v, status))
        satFields<R, E>(p, x, fields, count(fields), v, status);
    fillRecord(rec, v, layout);
}

// The bilinear value record of the general region for a state in a located cell whose cache
// lines have been asked for (Ahead: asks for them first).
template <class R, bool Ahead = false, class Record, std::size_t NF, std::size_t N>
ZIZ_ALWAYS_INLINE void genRecordAt(const GenCell& c, double p, double x, Record* rec, int& status,
                                   const int (&fields)[NF], const Slot (&layout)[N]) {
    double v[18];
    status = genValueFieldsAt<R, Ahead>(c, p, x, fields, count(fields), v);
    fillRecord(rec, v, layout);
}

}  // namespace detail

#define ZIZ_RECORD(name, Record, scheme, evaluation, fields, layout)                                      \
    template <class Fluid>                                                                                \
    void Refrigerant<Fluid>::name(double p, double x, Record* rec, int& status) {                         \
        detail::scheme<Refrigerant, detail::Eval::evaluation>(p, x, rec, status, detail::fields, detail::layout); \
    }
#define ZIZ_PX_RECORD_OPERATION(...) ZIZ_RECORD(__VA_ARGS__)
#include "refrigerant/pxRecords.def"
#undef ZIZ_PX_RECORD_OPERATION

// Always bilinear; writes T, Ts, v, h, s and leaves the other fields as the caller set them.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues2_px(double p, double x, GenRefProperties* rec, int& status) {
    double v[18];
    status = detail::genFields<Refrigerant>(p, x, detail::kGenThermalFields, detail::count(detail::kGenThermalFields),
                                            v, true);
    detail::fillRecord(rec, v, detail::kGenRecord, 5);
}

}  // namespace RefrigerantProperties
