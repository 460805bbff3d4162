// Cache-line requests for the table cells that states ahead in an array will read, so that
// the memory latency of many states overlaps instead of being paid state by state. Only the
// addresses are estimated here (a prefetch never faults and changes no result); the values
// are always computed by the evaluators themselves.
#pragma once

#include <cstdint>
#include <cstring>

#include "refrigerant/GenLookup.h"

namespace RefrigerantProperties::array {

// ln p to about 1e-6 for a positive finite p, without a library call: p = 2^e m with m in
// [sqrt(1/2), sqrt(2)), ln m = 2 atanh(u), u = (m - 1) / (m + 1). Any other p gives some value.
inline double roughLog(double p) {
    std::uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;
    double m;
    std::memcpy(&m, &bits, sizeof m);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++e;
    }
    const double u = (m - 1.0) / (m + 1.0), u2 = u * u;
    return e * 0.6931471805599453 + 2.0 * u * (1.0 + u2 * (1.0 / 3.0 + u2 * (0.2 + u2 * (1.0 / 7.0))));
}

// Row of a pressure in a grid even in ln p from lnLow with reciprocal step stepRe, clamped to
// [0, last]; the row of the evaluators up to states within ~1e-4 of a row boundary.
inline int roughRow(double p, double pLow, double pHigh, double lnLow, double stepRe, int last) {
    if (!(p > pLow)) return 0;
    if (!(p < pHigh)) return last;
    return detail::truncIndex((roughLog(p) - lnLow) * stepRe, 0, last);
}

inline void prefetchBytes(const float* at, std::size_t bytes) {
    const char* c = reinterpret_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += 64) detail::prefetchLine(c + offset);
    detail::prefetchLine(c + bytes - 1);
}

// What the evaluators of a family read of a state's cell.
enum class Reads {
    genPoint,   // one GEN field at the four corners (with the corner p and x)
    genCell,    // all GEN fields at the four corners (records)
    satColumn,  // SAT column 0 of two rows (saturated single values)
    satCell,    // all SAT fields at the four corners (saturation records)
    conColumn,  // CON column 0 of two rows (composition)
};

template <class R>
struct Prefetch {
    static int genRow(double p) {
        if (p >= R::PSEUDO) return R::NPGEN - 2;
        return roughRow(p, R::PLGEN, R::PUGEN, R::logPLGEN, R::logP_RE, R::NPGEN - 2);
    }
    static int satRow(double p) {
        if (p > R::PSEUDO) p = R::PSEUDO;
        return roughRow(p, R::PLSAT, R::PUSAT, R::logPLSAT, R::logPsat_RE, R::NPSAT - 2);
    }
    static int satColumn(double x) {
        return detail::truncIndex((x - R::XLSAT) * R::XINCSAT_RE, 0, R::NXSAT - 2);  // NaN and infinities clamp
    }

    // The cache lines of GEN cell (ip, ix) that an evaluation of fields lo .. hi reads: fields 0
    // to hi of the first corner of each row, lo to hi of the second.
    template <int lo, int hi>
    static void genFieldsAt(int ip, int ix) {
        const float* e = &R::GEN[(ip * R::NXGEN + ix) * R::NFGEN];
        for (int row = 0; row < 2; ++row, e += R::NXGEN * R::NFGEN) {
            detail::prefetchLine(e);
            detail::prefetchLine(e + hi);
            detail::prefetchLine(e + R::NFGEN + lo);
            detail::prefetchLine(e + R::NFGEN + hi);
        }
    }

    // Both rows of the GEN cell (ip, ix).
    template <Reads What>
    static void genCellAt(int ip, int ix) {
        const float* e = &R::GEN[(ip * R::NXGEN + ix) * R::NFGEN];
        // genPoint: fields up to 13 of the first corner and of the second, which follows it.
        const std::size_t bytes = (What == Reads::genCell ? 2 * R::NFGEN : R::NFGEN + 14) * sizeof(float);
        prefetchBytes(e, bytes);
        prefetchBytes(e + R::NXGEN * R::NFGEN, bytes);
    }

    // Both rows of the cell of (p, x), as the family reads them.
    template <Reads What>
    static void cell(double p, double x) {
        if constexpr (What == Reads::genPoint || What == Reads::genCell) {
            double r;
            genCellAt<What>(genRow(p), R::computeGenColumn(x, r));
        } else if constexpr (What == Reads::satCell) {
            const int ip = satRow(p), ix = satColumn(x);
            const float* e = &R::SAT[(ip * R::NXSAT + ix) * R::NFSAT];
            prefetchBytes(e, 2 * R::NFSAT * sizeof(float));
            prefetchBytes(e + R::NXSAT * R::NFSAT, 2 * R::NFSAT * sizeof(float));
        } else {
            const int ip = satRow(p);
            const float* table = What == Reads::satColumn ? R::SAT : R::CON;
            const int nf = What == Reads::satColumn ? R::NFSAT : R::NFCON;
            prefetchBytes(&table[ip * R::NXSAT * nf], nf * sizeof(float));
            prefetchBytes(&table[(ip + 1) * R::NXSAT * nf], nf * sizeof(float));
        }
    }
};

}  // namespace RefrigerantProperties::array
