// The array twins of the flat exports, generated from the same lists (flat/*.def). Each
// element has the bits of its flat export: it goes through the export's own mechanism, or, for
// the (p, x) and (p, h) values and general records in bilinear mode, through the operation's
// own expression or scheme at a cell located ahead of it. In bilinear mode the table lines of
// the states a little ahead are requested from memory first, so that the misses of many
// states overlap.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "array/Columns.h"
#include "array/Prefetch.h"
#include "flat/Forwarding.h"
#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/RefrigerantImpl.h"
#include "zizO1234zi/zizArray.h"

using RefrigerantProperties::RefrigerantInterface;
namespace flat = RefrigerantProperties::flat;

extern "C" RefrigerantInterface* pgRefrigerant;
extern "C" bool Use_bilinear;

namespace RefrigerantProperties::array {
namespace {

using Ref = Refrigerant<R1234ze>;
using Ahead = Prefetch<Ref>;

// States between a state's cell request and its evaluation; far enough for a DRAM round trip
// at the evaluation rate, near enough for the lines to stay in L1/L2.
constexpr std::size_t kDistance = 16;

constexpr bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
constexpr bool startsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// How the states of an export are requested ahead: nothing, one table read at (first, second),
// or, for (p, h) inputs, the saturated enthalpies first and the cell at (p, x_ph) after them.
enum class Lead { none, direct, enthalpy };
struct Plan {
    Lead kind;
    Reads reads;
};

constexpr Plan valuePlan(std::string_view name) {
    if (endsWith(name, "_ph")) return {Lead::enthalpy, Reads::genPoint};
    if (!endsWith(name, "_px")) return {Lead::none, Reads::genPoint};
    if (name == "cliq_px") return {Lead::direct, Reads::conColumn};
    if (endsWith(name, "sl_px") || endsWith(name, "sv_px") || name == "sigma_px") return {Lead::direct, Reads::satColumn};
    return {Lead::direct, Reads::genPoint};
}

constexpr Plan recordPlan(std::string_view name) {
    const Reads reads = startsWith(name, "computeSat") ? Reads::satCell : Reads::genCell;
    if (endsWith(name, "_px")) return {Lead::direct, reads};
    if (endsWith(name, "_ph")) return {Lead::enthalpy, reads};
    return {Lead::none, reads};
}

// ---- kernels at a located cell ----
//
// The operations that read GEN fields only (pointFields.def) and the bilinear value records
// of the general region can be evaluated at a GEN cell located beforehand: the cell is found
// once per state (one logarithm) while its cache lines are requested, and the evaluation
// later reuses it. Both are the operations' own expressions and schemes, so the bits are the
// operations'. Kernels are found by the export's name.
constexpr std::uint64_t key(std::string_view s) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

// The lowest and highest GEN field an expression of pointFields.def reads.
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

template <std::uint64_t Name>
struct ValueKernel {
    static constexpr bool located = false, enthalpy = false;
    static constexpr int lo = 0, hi = 0;
    static double at(const detail::GenCell&, double, double) { return 0.0; }
};
#define ZIZ_PX_FIELDS(name, expression)                                                                      \
    template <>                                                                                              \
    struct ValueKernel<key(#name)> {                                                                         \
        static constexpr bool located = true, enthalpy = false;                                              \
        static constexpr int lo = fieldBound<detail::pointFields::name>(false);                              \
        static constexpr int hi = fieldBound<detail::pointFields::name>(true);                               \
        static ZIZ_ALWAYS_INLINE double at(const detail::GenCell& c, double p, double x) {                   \
            return detail::pointFields::name::of([&](int k) { return detail::genPointAt<Ref>(k, c, p, x); });  \
        }                                                                                                    \
    };
#include "refrigerant/pointFields.def"
#undef ZIZ_PX_FIELDS

// The (p, h) properties are their (p, x) operations at x = x_ph(p, h).
#define ZIZ_PH_LOCATED(name, px)                                  \
    template <>                                                   \
    struct ValueKernel<key(#name)> : ValueKernel<key(#px)> {      \
        static constexpr bool enthalpy = true;                    \
    };
ZIZ_PH_PROPERTIES(ZIZ_PH_LOCATED)
#undef ZIZ_PH_LOCATED

template <std::uint64_t Name>
struct RecordKernel {
    static constexpr bool located = false, enthalpy = false;
    static constexpr int lo = 0, hi = 0;
    template <class Record>
    static void at(const detail::GenCell&, double, double, Record*, int&) {}
};
#define ZIZ_LOCATED_RECORD(name, Record, scheme, evaluation, fields, layout)                                 \
    template <>                                                                                              \
    struct RecordKernel<key(#name)> {                                                                        \
        static constexpr bool located =                                                                      \
            std::string_view(#scheme) == "genRecord" && std::string_view(#evaluation) == "value";            \
        static constexpr bool enthalpy = false;                                                              \
        static constexpr int lo = detail::fields[0], hi = detail::fields[std::size(detail::fields) - 1];     \
        static ZIZ_ALWAYS_INLINE void at(const detail::GenCell& c, double p, double x, Record* rec, int& status) { \
            if constexpr (located) detail::genRecordAt<Ref>(c, p, x, rec, status, detail::fields, detail::layout); \
        }                                                                                                    \
    };
ZIZ_PX_RECORD_OPERATIONS(ZIZ_LOCATED_RECORD)
#undef ZIZ_LOCATED_RECORD

// computeGenValues_ph: status 0, x = x_ph(p, h), then the state stored from the (p, x) record.
template <>
struct RecordKernel<key("computeGenValues_ph")> {
    using Px = RecordKernel<key("computeGenValues_px")>;
    static constexpr bool located = true, enthalpy = true;
    static constexpr int lo = Px::lo, hi = Px::hi;
    static ZIZ_ALWAYS_INLINE void at(const detail::GenCell& c, double p, double x, GenRefPropertiesAll* rec,
                                     int& status) {
        status = 0;
        solver::storeGenStateBy(
            [&c](double pe, double xe, GenRefProperties* g, int& st) { Px::at(c, pe, xe, g, st); }, p, x, rec,
            status);
    }
};

using ValueTwin = int (*)(std::size_t, const double*, const double*, double*);

// Whether the singleton is this library's own object, whose operations the kernels are.
bool ownObject(const RefrigerantInterface& r) { return ownOperations<R1234ze>(r); }

template <Reads What>
void requestCell(double p, double x) {
    Ahead::cell<What>(p, x);
}

// The schedule of both drivers below: early(j) for the state `lead` ahead, locate(j) for the
// state kDistance ahead, then eval(i).
template <class Early, class Locate, class Eval>
ZIZ_ALWAYS_INLINE void pipeline(std::size_t n, std::size_t lead, Early& early, Locate& locate, Eval&& eval) {
    for (std::size_t j = 0; j < n && j < lead; ++j) early(j);
    for (std::size_t j = 0; j < n && j < kDistance; ++j) locate(j);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + lead < n) early(i + lead);
        if (i + kDistance < n) locate(i + kDistance);
        eval(i);
    }
}

// Runs eval(i, cell, x) for i = 0 .. n - 1 with cell the GEN cell of state i and x its
// quality (second[i], or x_ph for enthalpy inputs), located kDistance states ahead of its
// evaluation while its cache lines are asked for; for enthalpy inputs the saturated states
// that x_ph reads are asked for kDistance states earlier still.
template <class Kernel, class Eval>
void runLocated(std::size_t n, const double* first, const double* second, Eval&& eval) {
    constexpr std::size_t ring = 4 * kDistance;
    struct Located {
        double ln;  // ln p, for the rows of p in SAT and GEN
        int satRow;
        detail::GenCell cell;
        double x;
    } ahead[ring];
    // ln p of state j (the capped p of the saturation lookup needs no logarithm).
    const auto lnOfState = [&](std::size_t j) {
        return [&, j](double v) { return v == first[j] ? ahead[j % ring].ln : std::log(v); };
    };
    // Enthalpy inputs: ln p, the SAT row of x_ph's saturated enthalpies (hsl_px(p, 0) and
    // hsv_px(p, 1), both at the capped p) and a request for its lines.
    const auto early = [&](std::size_t j) __attribute__((always_inline)) {
        if (!Kernel::enthalpy) return;
        const double p = first[j], pc = p > Ref::PSEUDO ? Ref::PSEUDO : p;
        Located& l = ahead[j % ring];
        l.ln = std::log(p);
        l.satRow = detail::satRowBy<Ref>(pc, lnOfState(j));
        for (int row = l.satRow; row < l.satRow + 2; ++row) {
            const float* e = &Ref::SAT[row * Ref::NXSAT * Ref::NFSAT];
            detail::prefetchLine(e);
            detail::prefetchLine(e + SatField::hsv);
        }
    };
    const auto locate = [&](std::size_t j) __attribute__((always_inline)) {
        const double p = first[j];
        Located& l = ahead[j % ring];
        if (!Kernel::enthalpy) l.ln = std::log(p);
        l.x = second[j];
        if (Kernel::enthalpy) {
            const double pc = p > Ref::PSEUDO ? Ref::PSEUDO : p;
            l.x = detail::enthalpyQuality(second[j], detail::satPointAtRow<Ref>(SatField::hsl, l.satRow, pc),
                                          detail::satPointAtRow<Ref>(SatField::hsv, l.satRow, pc));
        }
        l.cell = detail::genCellAtRow<Ref>(detail::genRowBy<Ref>(p, lnOfState(j)), l.x);
        Ahead::genFieldsAt<Kernel::lo, Kernel::hi>(l.cell.ip, l.cell.ix);
    };
    pipeline(n, Kernel::enthalpy ? 2 * kDistance : kDistance, early, locate, [&](std::size_t i) {
        const Located& l = ahead[i % ring];
        eval(i, l.cell, l.x);
    });
}

// Runs eval(i) for i = 0 .. n - 1; with a plan, the cells of state i + kDistance (and for
// enthalpy inputs the saturated enthalpies of state i + 2 kDistance) are requested first.
template <Lead kind, Reads reads, class Eval>
void run(std::size_t n, const double* first, const double* second, RefrigerantInterface& r, Eval&& eval) {
    if (kind == Lead::none || !Use_bilinear) {
        for (std::size_t i = 0; i < n; ++i) eval(i);
        return;
    }
    const auto direct = [&](std::size_t j) {
        if (kind == Lead::direct)
            requestCell<reads>(first[j], second[j]);
        else
            requestCell<reads>(first[j], r.x_ph(first[j], second[j]));
    };
    const auto early = [&](std::size_t j) {
        if (kind == Lead::enthalpy) requestCell<Reads::satColumn>(first[j], 0.0);
    };
    pipeline(n, kind == Lead::enthalpy ? 2 * kDistance : kDistance, early, direct, eval);
}

int check(std::size_t n, const double* first, const double* second, const void* out, bool needSecond,
          std::size_t stride = 0, std::size_t columns = 0) {
    if (pgRefrigerant == nullptr) return ZIZ_ARRAY_NO_SINGLETON;
    if (stride < columns) return ZIZ_ARRAY_BAD_STRIDE;
    if (n == 0) return ZIZ_ARRAY_OK;
    if (first == nullptr || (needSecond && second == nullptr) || out == nullptr) return ZIZ_ARRAY_NULL_POINTER;
    return -1;  // go on
}

// out[i] = value(r, first[i], second[i]).
template <Lead kind, Reads reads, class Kernel = ValueKernel<0>, class Value>
int values(std::size_t n, const double* first, const double* second, double* out, bool needSecond, Value&& value) {
    const int rc = check(n, first, second, out, needSecond);
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    if (Kernel::located && Use_bilinear && ownObject(r)) {
        runLocated<Kernel>(n, first, second, [&](std::size_t i, const detail::GenCell& c, double x) {
            out[i] = Kernel::at(c, first[i], x);
        });
        return ZIZ_ARRAY_OK;
    }
    run<kind, reads>(n, first, second, r, [&](std::size_t i) { out[i] = value(r, first[i], needSecond ? second[i] : 0.0); });
    return ZIZ_ARRAY_OK;
}

// Row i of out as the pointer list of the flat export: position j at column j - 1; the inputs
// go to their positions, then the flat record mechanism writes the row.
template <Lead kind, Reads reads, const auto& layout, std::size_t K, class Kernel = RecordKernel<0>>
int records(std::size_t n, const double* first, const double* second, double* out, std::size_t stride,
            int* status, int in1, int in2, flat::RecordOperation<flat::RecordOf<layout>> op,
            flat::RecordOperation<flat::RecordOf<layout>> valuesOp, bool hasStatus = true) {
    const int rc = check(n, first, second, out, true, stride, K);
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    // Row i with the inputs at their positions; the status goes to status[i], or to own.
    const auto rowOf = [&](std::size_t i) {
        double* const row = out + i * stride;
        row[in1 - 1] = first[i];
        row[in2 - 1] = second[i];
        return row;
    };
    const auto statusOf = [&](std::size_t i, int& own) { return status != nullptr && hasStatus ? status + i : &own; };
    if (Kernel::located && Use_bilinear && ownObject(r)) {
        using Record = flat::RecordOf<layout>;
        runLocated<Kernel>(n, first, second, [&](std::size_t i, const detail::GenCell& c, double x) {
            double* const row = rowOf(i);
            int own = 0;
            Record rec{};
            Kernel::at(c, first[i], x, &rec, *statusOf(i, own));
            flat::unpackTo<layout>(rec, [row](std::size_t j) -> double& { return row[j]; },
                                   static_cast<const Record*>(nullptr));
        });
        return ZIZ_ARRAY_OK;
    }
    run<kind, reads>(n, first, second, r, [&](std::size_t i) {
        double* const row = rowOf(i);
        double* list[K];
        for (std::size_t j = 0; j < K; ++j) list[j] = row + j;
        int own = 0;
        flat::record<layout>(&r, op, in1, in2, list, statusOf(i, own), valuesOp);
    });
    return ZIZ_ARRAY_OK;
}

// What a status reads of a located cell: the corners' p and x (and the rows' band limits).
template <bool Enthalpy>
struct StatusKernel {
    static constexpr bool located = true, enthalpy = Enthalpy;
    static constexpr int lo = GenField::p, hi = GenField::x;
};

// status[i] of the general record of (first[i], second[i]); x_ph(p, h) first for enthalpy
// inputs. The library's own object gives the record's status without its fields; any other
// object computes the record.
template <bool Enthalpy>
int statuses(std::size_t n, const double* first, const double* second, int* status) {
    const int rc = check(n, first, second, status, true);
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    if (ownObject(r) && Use_bilinear) {
        runLocated<StatusKernel<Enthalpy>>(n, first, second, [&](std::size_t i, const detail::GenCell& c, double x) {
            status[i] = detail::genStatusAt<Ref>(c, first[i], x);
        });
        return ZIZ_ARRAY_OK;
    }
    if (ownObject(r)) {  // bicubic: the record's status without its fields
        for (std::size_t i = 0; i < n; ++i) {
            const double p = first[i];
            status[i] = detail::genStatus<Ref>(p, Enthalpy ? r.x_ph(p, second[i]) : second[i]);
        }
        return ZIZ_ARRAY_OK;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (Enthalpy) {
            GenRefPropertiesAll rec{};
            r.computeGenValues_ph(first[i], second[i], &rec, status[i]);
        } else {
            GenRefProperties rec{};
            r.computeGenValues_px(first[i], second[i], &rec, status[i]);
        }
    }
    return ZIZ_ARRAY_OK;
}

// out[i] = the value twin's result and status[i] = statuses<Kernel::enthalpy>'s in one pass over
// the located cells; any other object or mode: the two calls.
template <class Kernel>
int valueAndStatus(ValueTwin twin, std::size_t n, const double* first, const double* second, double* out,
                   int* status) {
    int rc = check(n, first, second, out, true);
    if (rc < 0 && status == nullptr) rc = ZIZ_ARRAY_NULL_POINTER;
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    if (Use_bilinear && ownObject(r)) {
        runLocated<Kernel>(n, first, second, [&](std::size_t i, const detail::GenCell& c, double x) {
            out[i] = Kernel::at(c, first[i], x);
            status[i] = detail::genStatusAt<Ref>(c, first[i], x);
        });
        return ZIZ_ARRAY_OK;
    }
    if ((rc = twin(n, first, second, out)) != ZIZ_ARRAY_OK) return rc;
    return statuses<Kernel::enthalpy>(n, first, second, status);
}

// The value exports served with their status, by name.
struct WithStatus {
    const char* name;
    int (*call)(std::size_t, const double*, const double*, double*, int*);
};

// The column names of every record twin, by export name.
struct Named {
    const char* name;
    const Columns* columns;
    const char* pair;  // saturation pairs: the pair code naming the first two columns
};
constexpr Named kNamed[] = {
#define ZIZ_PX_RECORD(name, pointers, layout) {#name, &layout, nullptr},
#define ZIZ_PX_RATES(name, pointers, layout, values) {#name, &layout, nullptr},
#define ZIZ_GEN_PAIR(name, pair, f, pointers, first, second) {#name, &form##f, nullptr},
#define ZIZ_SAT_PAIR(pair) {"computeSatValues_" #pair, &satValues, #pair},
#include "flat/records.def"
#undef ZIZ_SAT_PAIR
#undef ZIZ_GEN_PAIR
#undef ZIZ_PX_RATES
#undef ZIZ_PX_RECORD
    {"computeGenValues2_px", &genValues2, nullptr},
};

}  // namespace
}  // namespace RefrigerantProperties::array

namespace arr = RefrigerantProperties::array;

extern "C" {

// ---- single values ----

#define ZIZ_FLAT_VALUE(name)                                                                                      \
    ZIZ_EXPORT int zizArray_##name(size_t n, const double* first, const double* second, double* out) {            \
        return arr::values<arr::valuePlan(#name).kind, arr::valuePlan(#name).reads,                               \
                           arr::ValueKernel<arr::key(#name)>>(n, first, second, out, true,                                    \
                                                  [](RefrigerantInterface& r, double a, double b) { return r.name(a, b); }); \
    }
#include "flat/values.def"
#undef ZIZ_FLAT_VALUE

ZIZ_EXPORT int zizArray_dTglide_p(size_t n, const double* first, const double* /* never read */, double* out) {
    return arr::values<arr::Lead::none, arr::Reads::genPoint>(n, first, nullptr, out, false,
                                                    [](RefrigerantInterface& r, double p, double) { return r.dTglide_p(p); });
}

// ---- records ----

#define ZIZ_RECORD_EXPORT(name, pointers, layout, operation, first, second, values)                             \
    ZIZ_EXPORT int zizArray_##name(size_t n, const double* a, const double* b, double* out, size_t stride,     \
                                   int* status) {                                                              \
        return arr::records<arr::recordPlan(#name).kind, arr::recordPlan(#name).reads, flat::layout, pointers,  \
                            arr::RecordKernel<arr::key(#name)>>(                                   \
            n, a, b, out, stride, status, first, second, &RefrigerantInterface::operation, values);            \
    }
#include "flat/EachRecord.h"
#undef ZIZ_RECORD_EXPORT

// The flat export has no status: the operation's status goes to a local int, status is ignored.
ZIZ_EXPORT int zizArray_computeGenValues2_px(size_t n, const double* a, const double* b, double* out, size_t stride,
                                             int* status) {
    return arr::records<arr::Lead::direct, arr::Reads::genCell, flat::genValues2, 8, arr::RecordKernel<0>>(
        n, a, b, out, stride, status, 1, 2, &RefrigerantInterface::computeGenValues2_px, nullptr, false);
}

ZIZ_EXPORT int zizArray_status_px(size_t n, const double* first, const double* second, int* status) {
    return arr::statuses<false>(n, first, second, status);
}
ZIZ_EXPORT int zizArray_status_ph(size_t n, const double* first, const double* second, int* status) {
    return arr::statuses<true>(n, first, second, status);
}

}  // extern "C"

namespace RefrigerantProperties::array {
namespace {
// Every value export whose kernel is located: its field operations in (p, x) and (p, h).
#define ZIZ_FLAT_VALUE(name)                                                                                \
    {#name, ValueKernel<key(#name)>::located                                                                \
                ? +[](std::size_t n, const double* a, const double* b, double* out, int* status) {          \
                      return valueAndStatus<ValueKernel<key(#name)>>(&zizArray_##name, n, a, b, out, status); \
                  }                                                                                         \
                : nullptr},
constexpr WithStatus kWithStatus[] = {
#include "flat/values.def"
};
#undef ZIZ_FLAT_VALUE
}  // namespace
}  // namespace RefrigerantProperties::array

extern "C" {

ZIZ_EXPORT int zizArray_valueAndStatus(const char* name, size_t n, const double* first, const double* second,
                                       double* out, int* status) {
    if (name != nullptr)
        for (const arr::WithStatus& w : arr::kWithStatus)
            if (w.call != nullptr && std::strcmp(w.name, name) == 0) return w.call(n, first, second, out, status);
    return pgRefrigerant == nullptr ? ZIZ_ARRAY_NO_SINGLETON : ZIZ_ARRAY_UNKNOWN_NAME;
}

ZIZ_EXPORT size_t zizArray_columns(const char* name, const char** names, size_t room) {
    if (name == nullptr) return 0;
    for (const arr::Named& entry : arr::kNamed) {
        if (std::strcmp(entry.name, name) != 0) continue;
        const arr::Columns& c = *entry.columns;
        const char* in[2] = {c.at(0), c.at(1)};
        if (entry.pair != nullptr) arr::splitPair(entry.pair, &in[0], &in[1]);
        for (std::size_t j = 0; j < c.size() && j < room && names != nullptr; ++j) names[j] = j < 2 ? in[j] : c.at(j);
        return c.size();
    }
    return arr::energyColumns(name, names, room);
}

}  // extern "C"
