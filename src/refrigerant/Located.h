// The engine's locate-and-evaluate step: a state's place in the tables is found once, the table
// lines its evaluation will read can be asked for from memory, and the value, record or status
// is evaluated at that place later, with the bits of the operation itself. A caller with many
// states locates some ahead of the one it evaluates, so that their misses overlap.
//
// Operation<&RefrigerantInterface::name>::Of<R> describes the operation `name` of the class R:
// its kind says whether it is evaluated here (a value or a record) or only has its lines asked
// for (requests), and its members are the steps. Operations without a description are called.
#pragma once

#include <cstdint>
#include <cstring>

#include "BulkRecords.h"
#include "GenBicubic.h"
#include "PointProperties.h"
#include "SatBicubic.h"
#include "solvers/PressureEnthalpy.h"
#include "solvers/Shapes.h"

namespace RefrigerantProperties::located {

using detail::GenCell;
using detail::Patch;

enum class Kind { none, requests, value, record };
// The second input: the quality, or the enthalpy (the quality is x_ph first).
enum class Input { x, h };
// What an operation that is not evaluated here reads at (p, x).
enum class Reads {
    genPoint,   // one GEN field at the four corners (with the corner p and x)
    genCell,    // all GEN fields at the four corners
    satColumn,  // SAT column 0 of two rows
    satCell,    // all SAT fields at the four corners
    conColumn,  // CON column 0 of two rows
};

// States a value operation evaluates side by side (PointValue::laneValues).
constexpr std::size_t kStateLanes = detail::kWideLanes;

// A state's place: its quality and its cell (in GEN, or in SAT for the saturation records).
struct Place {
    double ln;   // ln p
    int satRow;  // enthalpy inputs: the SAT row of x_ph's saturated enthalpies
    GenCell cell;
    double x;
    bool lanes = false;  // bicubic single-field values: the lanes take the state
};

// ---- requests ----

inline void requestBytes(const void* at, std::size_t bytes) {
    const char* c = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += 64) detail::prefetchLine(c + offset);
    detail::prefetchLine(c + bytes - 1);
}

// ln p to about 1e-6 for a positive finite p, without a library call: p = 2^e m with m in
// [sqrt(1/2), sqrt(2)), ln m = 2 atanh(u), u = (m - 1) / (m + 1). Any other p gives some value.
// Only for requests: the row of the evaluators up to states within ~1e-4 of a row boundary.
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

template <class R>
struct Lines {
    // The entries of GEN rows ip + m0 .. ip + m1, columns ix + n0 .. ix + n1, clipped to the table.
    static void gen(int ip, int ix, int m0, int m1, int n0, int n1) {
        const int r0 = ip + m0 < 0 ? 0 : ip + m0, r1 = ip + m1 > R::NPGEN - 1 ? R::NPGEN - 1 : ip + m1;
        const int c0 = ix + n0 < 0 ? 0 : ix + n0, c1 = ix + n1 > R::NXGEN - 1 ? R::NXGEN - 1 : ix + n1;
        for (int r = r0; r <= r1; ++r)
            requestBytes(&R::GEN[(r * R::NXGEN + c0) * R::NFGEN], (c1 - c0 + 1) * R::NFGEN * sizeof(float));
    }
    static void sat(int ip, int ix, int m0, int m1, int n0, int n1) {
        const int r0 = ip + m0 < 0 ? 0 : ip + m0, r1 = ip + m1 > R::NPSAT - 1 ? R::NPSAT - 1 : ip + m1;
        const int c0 = ix + n0 < 0 ? 0 : ix + n0, c1 = ix + n1 > R::NXSAT - 1 ? R::NXSAT - 1 : ix + n1;
        const detail::LaneFields t = detail::satEntries<R>();
        for (int r = r0; r <= r1; ++r) requestBytes(t.at(r, c0), ((c1 - c0) * t.columnStep + t.entry) * sizeof(float));
    }
    // The lines of GEN cell (ip, ix) that a bilinear evaluation of fields lo .. hi reads: fields
    // 0 to hi of the first corner of each row, lo to hi of the second.
    template <int lo, int hi>
    static void genFields(int ip, int ix) {
        const float* e = &R::GEN[(ip * R::NXGEN + ix) * R::NFGEN];
        for (int row = 0; row < 2; ++row, e += R::NXGEN * R::NFGEN) {
            detail::prefetchLine(e);
            detail::prefetchLine(e + hi);
            detail::prefetchLine(e + R::NFGEN + lo);
            detail::prefetchLine(e + R::NFGEN + hi);
        }
    }
    // The bicubic stencil of a cell: rows and columns -1 .. 2 around it.
    static void genStencil(int ip, int ix) { gen(ip, ix, -1, 2, -1, 2); }
    // The same stencil of a cell inside the table in the compact temperature field.
    static void compactStencil(int ip, int ix) {
        for (int m = -1; m <= 2; ++m)
            requestBytes(detail::kCompactTemperature<R>.at(ip + m, ix - 1), 4 * sizeof(float));
    }
    static void satStencil(int ip, int ix) { sat(ip, ix, -1, 2, -1, 2); }

    static int roughRow(double p, double pLow, double pHigh, double lnLow, double stepRe, int last) {
        if (!(p > pLow)) return 0;
        if (!(p < pHigh)) return last;
        return detail::truncIndex((roughLog(p) - lnLow) * stepRe, 0, last);
    }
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

    // What an operation of the given reads asks for at (p, x), its rows estimated without a
    // library call.
    template <Reads What>
    static void at(double p, double x) {
        if constexpr (What == Reads::genPoint || What == Reads::genCell) {
            double r;
            const int ip = genRow(p), ix = R::computeGenColumn(x, r);
            const float* e = &R::GEN[(ip * R::NXGEN + ix) * R::NFGEN];
            // genPoint: the fields up to c (13) of the first corner and of the second, which follows it.
            const std::size_t bytes = (What == Reads::genCell ? 2 * R::NFGEN : R::NFGEN + GenField::c + 1) * sizeof(float);
            requestBytes(e, bytes);
            requestBytes(e + R::NXGEN * R::NFGEN, bytes);
        } else if constexpr (What == Reads::satCell) {
            sat(satRow(p), satColumn(x), 0, 1, 0, 1);
        } else {
            const int ip = satRow(p);
            const float* table = What == Reads::satColumn ? R::SAT : R::CON;
            const int nf = What == Reads::satColumn ? R::NFSAT : R::NFCON;
            requestBytes(&table[ip * R::NXSAT * nf], nf * sizeof(float));
            requestBytes(&table[(ip + 1) * R::NXSAT * nf], nf * sizeof(float));
        }
    }
};

// ---- the quality of a state ----

// Enthalpy inputs, ahead of their location: what x_ph reads. Bilinear: ln p and the SAT row of
// the saturated enthalpies, whose table lines are asked for (the compact rows hold the same
// floats, but this evaluation keeps the NaNs the (p, h) twins have always given); bicubic: the
// row of the saturation lines' kept terms, or for a p that is not finite the stencils of the
// saturated liquid and vapour.
template <class R, bool Bilinear>
ZIZ_ALWAYS_INLINE void requestQuality(Place& l, double p) {
    const double pc = p > R::PSEUDO ? R::PSEUDO : p;
    if (Bilinear) {
        l.ln = std::log(p);
        l.satRow = detail::satRowBy<R>(pc, [&l, p](double v) { return v == p ? l.ln : std::log(v); });
        for (int row = l.satRow; row < l.satRow + 2; ++row) {
            const float* e = detail::satEntries<R>().at(row, 0);
            detail::prefetchLine(e);
            detail::prefetchLine(e + SatField::hsv);
        }
        return;
    }
    if (std::isfinite(pc)) {  // the kept terms of the row's saturation lines
        const auto& row = detail::kSatEnthalpyLines<R>.row[detail::satBicubicRow<R>(pc)];
        requestBytes(&row, sizeof row);
        return;
    }
    int ip, ix;
    detail::satCellBicubic<R>(pc, 0.0, ip, ix);
    Lines<R>::sat(ip, 0, -1, 2, 0, 2);
    Lines<R>::sat(ip, R::NXSAT - 1, -1, 2, -2, 0);
}

// ln p and the quality of the state (p, second): x itself, or x_ph(p, h) of the class's own
// operations (bilinear: at the row requestQuality found).
template <class R, Input In, bool Bilinear>
ZIZ_ALWAYS_INLINE void locateQuality(Place& l, double p, double second) {
    if (In == Input::x) {
        l.ln = std::log(p);
        l.x = second;
    } else if (Bilinear) {
        const double pc = p > R::PSEUDO ? R::PSEUDO : p;
        l.x = detail::enthalpyQuality(second, detail::satPointAtRow<R>(SatField::hsl, l.satRow, pc),
                                      detail::satPointAtRow<R>(SatField::hsv, l.satRow, pc));
    } else {
        l.ln = std::log(p);
        l.x = detail::ownEnthalpyQuality<R>(p, second, [&l](double) { return l.ln; });
    }
}

// The GEN cell of the located quality.
template <class R>
ZIZ_ALWAYS_INLINE void locateGen(Place& l, double p) {
    l.cell = detail::genCellAtRow<R>(detail::genRowBy<R>(p, [&l, p](double v) { return v == p ? l.ln : std::log(v); }), l.x);
}

// The quality and GEN cell of a state whose evaluation reads fields lo .. hi, and the requests
// for what it reads: the bilinear cell's lines of those fields, or the bicubic stencil.
template <class R, Input In, bool Bilinear, int lo, int hi>
ZIZ_ALWAYS_INLINE void locateGenFields(Place& l, double p, double second) {
    locateQuality<R, In, Bilinear>(l, p, second);
    locateGen<R>(l, p);
    if (Bilinear)
        Lines<R>::template genFields<lo, hi>(l.cell.ip, l.cell.ix);
    else
        Lines<R>::genStencil(l.cell.ip, l.cell.ix);
}

// ---- values of GEN fields ----

// The lowest and highest GEN field a field expression reads.
template <class Fields>
constexpr int fieldBound(bool highest) {
    int lo = 99, hi = -1;
    Fields::of([&](int k) {
        lo = k < lo ? k : lo;
        hi = k > hi ? k : hi;
        return 1.0;
    });
    return highest ? hi : lo;
}

// A value operation that reads GEN fields only: Fields::of(F) at the state, F by the point path.
// Bicubic: the patches of the last cell are kept for the next state (one slot a field read).
template <class R, class Fields, Input In>
struct PointValue {
    static constexpr Kind kind = Kind::value;
    static constexpr Input input = In;
    static constexpr int lo = fieldBound<Fields>(false), hi = fieldBound<Fields>(true);
    using Reuse = detail::GenPatchMemo<hi - lo + 1 < 4 ? hi - lo + 1 : 4>;

    static constexpr bool lanes = lo == hi;
    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void locate(Place& l, double p, double second) {
        if constexpr (Bilinear || !lanes) {
            locateGenFields<R, In, Bilinear, lo, hi>(l, p, second);
        } else {
            // A state for the lanes has a plain stencil inside the table, which the compact
            // temperature holds in four short runs.
            locateQuality<R, In, false>(l, p, second);
            locateGen<R>(l, p);
            l.lanes = detail::laneState(p, l.x) && detail::plainPointPlan<R>(lo, l.cell.ip, l.cell.ix);
            if (l.lanes && detail::compactField<R>(lo))
                Lines<R>::compactStencil(l.cell.ip, l.cell.ix);
            else
                Lines<R>::genStencil(l.cell.ip, l.cell.ix);
        }
    }
    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE double value(const Place& l, double p, Reuse& reuse) {
        if (Bilinear) return Fields::of([&](int k) { return detail::genPointAt<R>(k, l.cell, p, l.x); });
        reuse.rowP = p;  // the row the memo would find for p
        reuse.row = l.cell.ip;
        return detail::pointFieldMemo<Fields, R>(reuse, p, l.x);
    }

    // Bicubic: whether the lanes take a located state (the operation reads one field, the
    // state has a plain point stencil and is one the lanes admit; told at its location), and
    // the values of kStateLanes such states at once, one state a lane.
    static ZIZ_ALWAYS_INLINE bool inLanes(const Place& l, double) { return l.lanes; }
    static ZIZ_ALWAYS_INLINE void laneValues(const Place* const* l, const double* p, double* out) {
        constexpr int w = kStateLanes;
        int ip[w], ix[w];
        double x[w], v[w];
        for (int i = 0; i < w; ++i) {
            ip[i] = l[i]->cell.ip;
            ix[i] = l[i]->cell.ix;
            x[i] = l[i]->x;
        }
        detail::genPointLanes<R>(lo, ip, ix, p, x, v);
        for (int i = 0; i < w; ++i) out[i] = Fields::of([&](int) { return v[i]; });
    }
};

// The status of the general record at a located state.
template <class R, bool Bilinear>
ZIZ_ALWAYS_INLINE int genStatus(const Place& l, double p) {
    return Bilinear ? detail::genStatusAt<R>(l.cell, p, l.x) : R::computeGenErrorFlagBicubic(p, l.x, l.cell.ip, l.cell.ix);
}

// The status of the general record at (p, x), or at (p, x_ph), without its fields.
template <class R, Input In>
struct GenRecordStatus {
    static constexpr Kind kind = Kind::value;
    static constexpr Input input = In;
    struct Reuse {};
    static constexpr bool lanes = false;

    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void locate(Place& l, double p, double second) {
        locateQuality<R, In, Bilinear>(l, p, second);
        locateGen<R>(l, p);
        if (Bilinear)
            Lines<R>::template genFields<GenField::p, GenField::x>(l.cell.ip, l.cell.ix);
        else
            Lines<R>::gen(l.cell.ip, l.cell.ix, 0, 0, -1, 2);
    }
    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE int value(const Place& l, double p, Reuse&) {
        return genStatus<R, Bilinear>(l, p);
    }
};

// ---- records ----

// The patches of a record's fields at the last cell (and plan sides) evaluated. A state in a
// new cell goes through the field lanes, as the single call does; the patches are solved
// (by the same lanes, which give each field the coefficients of its single-field solve) once a
// second state falls into the same cell, and serve it and the states after it.
template <std::size_t N>
struct RecordPatches {
    int ip = -1, ix = -1;
    unsigned sides = 0;
    bool solved = false;
    Patch patch[N];
    detail::PatchLanes<N> lanes;  // the same patches side by side
};

// A record's fields at a located cell: fromLanes() for a state in a new cell that the lanes
// take, else eval(patches) with the cell's patches, solve(patches) first where they are not
// solved yet.
template <std::size_t N, class Lanes, class Solve, class Eval>
ZIZ_ALWAYS_INLINE void lanesOrPatches(RecordPatches<N>& reuse, int ip, int ix, unsigned sides, bool lanes,
                                      Lanes&& fromLanes, Solve&& solve, Eval&& eval) {
    const bool same = reuse.ip == ip && reuse.ix == ix && reuse.sides == sides;
    if (!same && lanes) {
        fromLanes();
        reuse.solved = false;
    } else {
        if (!same || !reuse.solved) solve(reuse.patch);
        reuse.solved = true;
        eval(reuse.patch);
    }
    reuse.ip = ip;
    reuse.ix = ix;
    reuse.sides = sides;
}

// A value record of the general region: the fields, then the layout.
template <class R, class Record, const auto& fields, const auto& layout>
struct GenRecord {
    static constexpr Kind kind = Kind::record;
    static constexpr Input input = Input::x;
    static constexpr int n = detail::count(fields);
    static constexpr int lo = fields[0], hi = fields[n - 1];
    using Reuse = RecordPatches<n>;

    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void locate(Place& l, double p, double second) {
        locateGenFields<R, Input::x, Bilinear, lo, hi>(l, p, second);
    }
    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void at(const Place& l, double p, Record* rec, int& status, Reuse& reuse) {
        if (Bilinear) {
            detail::genRecordAt<R>(l.cell, p, l.x, rec, status, fields, layout);
            return;
        }
        const int ip = l.cell.ip, ix = l.cell.ix;
        const unsigned sides = detail::genRecordSides<R>(p, l.x, ip, ix, fields, n);
        double v[18];
        const bool lanes = detail::laneState(p, l.x);
        lanesOrPatches(
            reuse, ip, ix, sides, lanes,
            [&] { detail::genBicubicFieldsAt<R, detail::Eval::value>(p, l.x, ip, ix, fields, n, v); },
            [&](Patch* patch) {
                if (lanes) {
                    Patch byField[R::NFGEN];
                    detail::genBicubicFieldsAt<R, detail::Eval::value>(p, l.x, ip, ix, fields, n, v, byField);
                    for (int i = 0; i < n; ++i) patch[i] = byField[fields[i]];
                } else {
                    detail::genRecordPatches<R>(p, l.x, ip, ix, fields, n, patch);
                }
                reuse.lanes.set(patch, n);
            },
            [&](Patch* patch) {
                if (detail::laneState(p, l.x)) return reuse.lanes.values(p, l.x, fields, n, v);
                for (int i = 0; i < n; ++i) v[fields[i]] = detail::evalSolvedPatch<R, detail::Eval::value>(patch[i], p, l.x);
            });
        status = R::computeGenErrorFlagBicubic(p, l.x, ip, ix);
        detail::fillRecord(rec, v, layout);
    }
};

// A value record of the saturation table: p capped at PSEUDO, the SAT cell, the fields.
template <class R, class Record, const auto& fields, const auto& layout>
struct SatRecord {
    static constexpr Kind kind = Kind::record;
    static constexpr Input input = Input::x;
    static constexpr int n = detail::count(fields);
    using Reuse = RecordPatches<n>;

    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void locate(Place& l, double p, double second) {
        const double pc = p > R::PSEUDO ? R::PSEUDO : p;
        l.x = second;
        R::computeSatIndex(pc, second, l.cell.ip, l.cell.ix);
        if (Bilinear)
            Lines<R>::sat(l.cell.ip, l.cell.ix, 0, 1, 0, 1);
        else
            Lines<R>::satStencil(l.cell.ip, l.cell.ix);
    }
    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void at(const Place& l, double p, Record* rec, int& status, Reuse& reuse) {
        const bool infinite = std::isinf(p);
        const double pc = p > R::PSEUDO ? R::PSEUDO : p;
        const int ip = l.cell.ip, ix = l.cell.ix;
        status = detail::satStatus<R>(infinite, pc, l.x);
        double v[17];
        if (Bilinear) {
            detail::satValueFieldsAt<R, false, false>(ip, ix, pc, l.x, fields, n, v);
        } else {
            const double xe = limit(l.x, R::XLSAT, R::XUSAT);
            const bool lanes = !infinite && detail::laneState(pc, xe) && detail::laneState(pc, l.x);
            lanesOrPatches(
                reuse, ip, ix, 0, lanes,
                [&] { detail::satBicubicFieldsAt<R, detail::Eval::value>(ip, ix, fields, n, pc, xe, v); },
                [&](Patch* patch) {
                    if (lanes) {
                        Patch byField[R::NFSAT];
                        detail::satBicubicFieldsAt<R, detail::Eval::value>(ip, ix, fields, n, pc, xe, v, byField);
                        for (int i = 0; i < n; ++i) patch[i] = byField[fields[i]];
                    } else {
                        detail::satRecordPatches<R>(pc, l.x, ip, ix, fields, n, patch);
                    }
                    reuse.lanes.set(patch, n);
                },
                [&](Patch* patch) {
                    if (!infinite && detail::laneState(pc, xe)) return reuse.lanes.values(pc, xe, fields, n, v);
                    for (int i = 0; i < n; ++i) v[fields[i]] = detail::evalSolvedPatch<R, detail::Eval::value>(patch[i], pc, xe);
                });
        }
        detail::fillRecord(rec, v, layout);
    }
};

// computeGenValues_ph: status 0, x = x_ph(p, h), then the state stored from the (p, x) record.
template <class R, class Px>
struct GenState {
    static constexpr Kind kind = Kind::record;
    static constexpr Input input = Input::h;
    using Reuse = typename Px::Reuse;

    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void locate(Place& l, double p, double h) {
        locateGenFields<R, Input::h, Bilinear, Px::lo, Px::hi>(l, p, h);
    }
    template <bool Bilinear>
    static ZIZ_ALWAYS_INLINE void at(const Place& l, double p, GenRefPropertiesAll* rec, int& status, Reuse& reuse) {
        status = 0;
        solver::storeGenStateBy(
            [&](double, double, GenRefProperties* g, int& st) { Px::template at<Bilinear>(l, p, g, st, reuse); }, p,
            l.x, rec, status);
    }
    // Bicubic: a state whose h misses the input, which the single call stores at a refined quality.
    template <class Rec>
    static bool missed(const RefrigerantInterface& r, double p, double h, const Rec& rec, int status) {
        return (status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition) &&
               detail::enthalpyMissed<R>(r, p, h, rec.h);
    }
};

// An operation whose lines are asked for at (p, x), or at (p, x_ph) for enthalpy inputs.
template <Reads What, Input In = Input::x>
struct Requests {
    static constexpr Kind kind = Kind::requests;
    static constexpr Input input = In;
    static constexpr Reads reads = What;
};

// ---- the operations described ----

struct Called {
    static constexpr Kind kind = Kind::none;
};

// The description of an operation of RefrigerantInterface for the class R that implements it.
template <auto Op>
struct Operation {
    template <class R>
    using Of = Called;
};

// The record schemes of the (p, x) record operations.
namespace schemes {
struct genRecord;
struct satRecord;
}  // namespace schemes
template <class R, class Record, class Scheme, detail::Eval E, const auto& fields, const auto& layout>
struct PxRecord {
    using type = Requests<Reads::genCell>;  // the rates of the general records
};
template <class R, class Record, const auto& fields, const auto& layout>
struct PxRecord<R, Record, schemes::genRecord, detail::Eval::value, fields, layout> {
    using type = GenRecord<R, Record, fields, layout>;
};
template <class R, class Record, detail::Eval E, const auto& fields, const auto& layout>
struct PxRecord<R, Record, schemes::satRecord, E, fields, layout> {
    using type = Requests<Reads::satCell>;
};
template <class R, class Record, const auto& fields, const auto& layout>
struct PxRecord<R, Record, schemes::satRecord, detail::Eval::value, fields, layout> {
    using type = SatRecord<R, Record, fields, layout>;
};

}  // namespace RefrigerantProperties::located

// Operation `name` of the interface described by Description<R>.
#define ZIZ_LOCATED(name, ...)                                                                               \
    template <>                                                                                              \
    struct RefrigerantProperties::located::Operation<&RefrigerantProperties::RefrigerantInterface::name> {   \
        template <class R>                                                                                   \
        using Of = __VA_ARGS__;                                                                              \
    };

// The value operations of the GEN fields in (p, x), and in (p, h) at x_ph.
#define ZIZ_PX_FIELDS(name, expression) ZIZ_LOCATED(name, PointValue<R, detail::pointFields::name, Input::x>)
#include "pointFields.def"
#undef ZIZ_PX_FIELDS
#define ZIZ_PH_LOCATED(name, px) ZIZ_LOCATED(name, PointValue<R, detail::pointFields::px, Input::h>)
#define ZIZ_PH_PROPERTY(name, px) ZIZ_PH_LOCATED(name, px)
#include "refrigerant/phProperties.def"
#undef ZIZ_PH_PROPERTY
#undef ZIZ_PH_LOCATED

// The record operations in (p, x): value records evaluated here, rates asked for.
#define ZIZ_LOCATED_RECORD(name, Record, scheme, evaluation, fields, layout) \
    ZIZ_LOCATED(name, typename PxRecord<R, Record, schemes::scheme, detail::Eval::evaluation, detail::fields, detail::layout>::type)
#define ZIZ_PX_RECORD_OPERATION(...) ZIZ_LOCATED_RECORD(__VA_ARGS__)
#include "refrigerant/pxRecords.def"
#undef ZIZ_PX_RECORD_OPERATION
#undef ZIZ_LOCATED_RECORD
ZIZ_LOCATED(computeGenValues_ph, GenState<R, GenRecord<R, GenRefProperties, detail::kGenRecordFields, detail::kGenRecord>>)
ZIZ_LOCATED(computeGenValues2_px, Requests<Reads::genCell>)
ZIZ_LOCATED(computeSatValues_ph, Requests<Reads::satCell, Input::h>)
ZIZ_LOCATED(drhodp_ph, Requests<Reads::genPoint, Input::h>)
ZIZ_LOCATED(drhodh_ph, Requests<Reads::genPoint, Input::h>)
ZIZ_LOCATED(cliq_px, Requests<Reads::conColumn>)

// The saturated single values read column 0 of two SAT rows.
#define ZIZ_SAT_VALUE(name) ZIZ_LOCATED(name, Requests<Reads::satColumn>)
ZIZ_SAT_VALUE(hsl_px)
ZIZ_SAT_VALUE(hsv_px)
ZIZ_SAT_VALUE(rhosl_px)
ZIZ_SAT_VALUE(rhosv_px)
ZIZ_SAT_VALUE(ssl_px)
ZIZ_SAT_VALUE(ssv_px)
ZIZ_SAT_VALUE(Cpsl_px)
ZIZ_SAT_VALUE(Cpsv_px)
ZIZ_SAT_VALUE(musl_px)
ZIZ_SAT_VALUE(musv_px)
ZIZ_SAT_VALUE(csl_px)
ZIZ_SAT_VALUE(csv_px)
ZIZ_SAT_VALUE(lambdasl_px)
ZIZ_SAT_VALUE(lambdasv_px)
ZIZ_SAT_VALUE(sigma_px)
#undef ZIZ_SAT_VALUE
#undef ZIZ_LOCATED
