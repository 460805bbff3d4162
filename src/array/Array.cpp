// The array twins of the flat exports, generated from the same lists (flat/*.def). Each
// element has the bits of its flat export. The engine's located step (Located.h) describes
// the operations it can evaluate at a place located ahead: for those, on the library's own
// object, each state is located some states before its evaluation while the table lines it
// will read are asked for, so that the misses of many states overlap; other operations are
// called per state, with their lines asked for ahead where the step names them.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "flat/Forwarding.h"
#include "fluids/R1234ze/R1234ze.h"
#include "refrigerant/Located.h"
#include "zizO1234zi/zizArray.h"

using RefrigerantProperties::RefrigerantInterface;
namespace flat = RefrigerantProperties::flat;

extern "C" RefrigerantInterface* pgRefrigerant;
extern "C" bool Use_bilinear;

namespace RefrigerantProperties::array {
namespace {

using Ref = Refrigerant<R1234ze>;
using located::Input;
using located::Kind;
using located::Place;
using Lines = located::Lines<Ref>;
// The engine's description of operation Op of the interface.
template <auto Op>
using Described = typename located::Operation<Op>::template Of<Ref>;

// States between a state's location and its evaluation; far enough for a DRAM round trip at
// the evaluation rate, near enough for the lines to stay in L1/L2. A bicubic state takes
// several times longer and reads a 4 x 4 stencil: fewer ahead.
constexpr std::size_t kDistance = 16;
constexpr std::size_t kBicubicDistance = 4;
// Bicubic states evaluated in lanes take a fraction of that time each.
constexpr std::size_t kLaneDistance = 12;
static_assert(2 * kLaneDistance < 4 * kDistance, "the ring of places holds every state requested or located ahead");

using ValueTwin = int (*)(std::size_t, const double*, const double*, double*);

// Whether the singleton is this library's own object, whose operations the step evaluates.
bool ownObject(const RefrigerantInterface& r) { return ownOperations<R1234ze>(r); }

// A state with a NaN input is evaluated by the operation itself: which of two NaNs a sum or a
// product passes on is the compiled operation's choice, so only its own code gives its bits.
// The (p, h) record keeps the NaNs of its located evaluation, which its twin has always given.
ZIZ_ALWAYS_INLINE bool calledFor(double first, double second) { return first != first || second != second; }

// The schedule of both drivers below: early(j) for the state `lead` ahead, locate(j) for the
// state `distance` ahead, then eval(i).
template <class Early, class Locate, class Eval>
ZIZ_ALWAYS_INLINE void pipeline(std::size_t n, std::size_t lead, std::size_t distance, Early& early, Locate& locate,
                                Eval&& eval) {
    for (std::size_t j = 0; j < n && j < lead; ++j) early(j);
    for (std::size_t j = 0; j < n && j < distance; ++j) locate(j);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + lead < n) early(i + lead);
        if (i + distance < n) locate(i + distance);
        eval(i);
    }
}

// Runs eval(i, place, reuse, mode) for i = 0 .. n - 1 with the place of state i located
// ahead by the description K, in the mode of the switch (mode: std::true_type for bilinear);
// reuse keeps what K may carry from one state to the next. Enthalpy inputs ask for the
// saturated entries that x_ph reads before the state is located. Lanes: bicubic states that
// are mostly evaluated in lanes, and so located further ahead.
template <class K, bool Bilinear, bool Lanes = false, class Eval>
void runLocatedIn(std::size_t n, const double* first, const double* second, Eval&& eval) {
    constexpr std::size_t distance = Bilinear ? kDistance : Lanes ? kLaneDistance : kBicubicDistance;
    constexpr bool early = K::input == Input::h;
    constexpr std::size_t ring = 4 * kDistance;
    Place ahead[ring];
    typename K::Reuse reuse;
    const auto request = [&](std::size_t j) __attribute__((always_inline)) {
        if (early) located::requestQuality<Ref, Bilinear>(ahead[j % ring], first[j]);
    };
    const auto locate = [&](std::size_t j) __attribute__((always_inline)) {
        K::template locate<Bilinear>(ahead[j % ring], first[j], second[j]);
    };
    pipeline(n, early ? 2 * distance : 0, distance, request, locate,
             [&](std::size_t i) { eval(i, ahead[i % ring], reuse, std::bool_constant<Bilinear>{}); });
}
template <class K, class Eval>
void runLocated(std::size_t n, const double* first, const double* second, Eval&& eval) {
    if (Use_bilinear)
        runLocatedIn<K, true>(n, first, second, eval);
    else
        runLocatedIn<K, false>(n, first, second, eval);
}

// The values of K at every state, put(i, value, place, mode), called(i) for a state with a NaN input.
// In bicubic mode the states K takes in lanes wait, with their places, until kStateLanes of
// them are gathered and evaluated together (a last partial set is filled up with copies of its
// last state); a state in the cell of the state before it is evaluated alone, since the patch
// K keeps serves it at less cost, as it does the states the lanes do not take.
template <class K, class Called, class Put>
void locatedValues(std::size_t n, const double* first, const double* second, Called&& called, Put&& put) {
    const auto single = [&](std::size_t i, const Place& l, auto& reuse, auto mode) {
        const double v = calledFor(first[i], second[i]) ? called(i)
                                                        : K::template value<decltype(mode)::value>(l, first[i], reuse);
        put(i, v, l, mode);
    };
    if (Use_bilinear || !K::lanes) {
        runLocated<K>(n, first, second, single);
        return;
    }
    constexpr std::size_t w = located::kStateLanes;
    Place waiting[w];
    std::size_t index[w], count = 0;
    const auto flush = [&] {
        const Place* l[w];
        double p[w], v[w];
        for (std::size_t k = 0; k < w; ++k) {
            const std::size_t from = k < count ? k : count - 1;
            l[k] = &waiting[from];
            p[k] = first[index[from]];
        }
        K::laneValues(l, p, v);
        for (std::size_t k = 0; k < count; ++k) put(index[k], v[k], waiting[k], std::false_type{});
        count = 0;
    };
    int lastRow = -1, lastColumn = -1;
    runLocatedIn<K, false, true>(n, first, second, [&](std::size_t i, const Place& l, auto& reuse, auto mode) {
        const bool sameCell = l.cell.ip == lastRow && l.cell.ix == lastColumn;
        lastRow = l.cell.ip;
        lastColumn = l.cell.ix;
        if (sameCell || calledFor(first[i], second[i]) || !K::inLanes(l, first[i])) return single(i, l, reuse, mode);
        waiting[count] = l;
        index[count++] = i;
        if (count == w) flush();
    });
    if (count > 0) flush();
}

// Runs eval(i) for i = 0 .. n - 1; in bilinear mode, for an operation the step names the
// reads of, the lines of state i + kDistance are asked for first.
template <class K, class Eval>
void run(std::size_t n, const double* first, const double* second, RefrigerantInterface& r, Eval&& eval) {
    if constexpr (K::kind == Kind::requests) {
        if (Use_bilinear) {
            const auto request = [&](std::size_t j) {
                const double x = K::input == Input::x ? second[j] : r.x_ph(first[j], second[j]);
                Lines::template at<K::reads>(first[j], x);
            };
            const auto none = [](std::size_t) {};
            pipeline(n, 0, kDistance, none, request, eval);
            return;
        }
    }
    for (std::size_t i = 0; i < n; ++i) eval(i);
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
template <class K, class Value>
int values(std::size_t n, const double* first, const double* second, double* out, bool needSecond, Value&& value) {
    const int rc = check(n, first, second, out, needSecond);
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    if constexpr (K::kind == Kind::value) {
        if (ownObject(r)) {
            locatedValues<K>(
                n, first, second, [&](std::size_t i) { return value(r, first[i], second[i]); },
                [&](std::size_t i, double v, const Place&, auto) { out[i] = v; });
            return ZIZ_ARRAY_OK;
        }
    }
    run<K>(n, first, second, r, [&](std::size_t i) { out[i] = value(r, first[i], needSecond ? second[i] : 0.0); });
    return ZIZ_ARRAY_OK;
}

// Row i of out as the pointer list of the flat export: position j at column j - 1; the inputs
// go to their positions, then the flat record mechanism writes the row.
template <auto Op, const auto& layout, std::size_t N>
int records(std::size_t n, const double* first, const double* second, double* out, std::size_t stride,
            int* status, int in1, int in2, flat::RecordOperation<flat::RecordOf<layout>> valuesOp,
            bool hasStatus = true) {
    using K = Described<Op>;
    const int rc = check(n, first, second, out, true, stride, N);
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
    // Row i by the flat record mechanism.
    const auto called = [&](std::size_t i) {
        double* const row = rowOf(i);
        double* list[N];
        for (std::size_t j = 0; j < N; ++j) list[j] = row + j;
        int own = 0;
        flat::record<layout>(&r, Op, in1, in2, list, statusOf(i, own), valuesOp);
    };
    if constexpr (K::kind == Kind::record) {
        if (ownObject(r)) {
            using Record = flat::RecordOf<layout>;
            runLocated<K>(n, first, second, [&](std::size_t i, const Place& l, auto& reuse, auto mode) {
                if (K::input == Input::x && calledFor(first[i], second[i])) return called(i);
                double* const row = rowOf(i);
                int own = 0;
                Record rec{};
                int* const st = statusOf(i, own);
                K::template at<decltype(mode)::value>(l, first[i], &rec, *st, reuse);
                if constexpr (K::input == Input::h)
                    if (!decltype(mode)::value && K::missed(r, first[i], second[i], rec, *st)) return called(i);
                flat::unpackTo<layout>(rec, [row](std::size_t j) -> double& { return row[j]; },
                                       static_cast<const Record*>(nullptr));
            });
            return ZIZ_ARRAY_OK;
        }
    }
    run<K>(n, first, second, r, called);
    return ZIZ_ARRAY_OK;
}

// status[i] of the general record of (first[i], second[i]); x_ph(p, h) first for enthalpy
// inputs. The library's own object gives the record's status without its fields; any other
// object computes the record.
template <Input In>
int statuses(std::size_t n, const double* first, const double* second, int* status) {
    const int rc = check(n, first, second, status, true);
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    if (ownObject(r)) {
        using K = located::GenRecordStatus<Ref, In>;
        runLocated<K>(n, first, second, [&](std::size_t i, const Place& l, auto& reuse, auto mode) {
            status[i] = K::template value<decltype(mode)::value>(l, first[i], reuse);
        });
        return ZIZ_ARRAY_OK;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (In == Input::h) {
            GenRefPropertiesAll rec{};
            r.computeGenValues_ph(first[i], second[i], &rec, status[i]);
        } else {
            GenRefProperties rec{};
            r.computeGenValues_px(first[i], second[i], &rec, status[i]);
        }
    }
    return ZIZ_ARRAY_OK;
}

// out[i] = the value twin's result and status[i] = statuses<K::input>'s in one pass over the
// located places; any other object: the two calls.
template <class K>
int valueAndStatus(ValueTwin twin, std::size_t n, const double* first, const double* second, double* out,
                   int* status) {
    int rc = check(n, first, second, out, true);
    if (rc < 0 && status == nullptr) rc = ZIZ_ARRAY_NULL_POINTER;
    if (rc >= 0) return rc;
    RefrigerantInterface& r = *pgRefrigerant;
    if (ownObject(r)) {
        locatedValues<K>(
            n, first, second,
            [&](std::size_t i) {
                double v;
                twin(1, first + i, second + i, &v);
                return v;
            },
            [&](std::size_t i, double v, const Place& l, auto mode) {
                out[i] = v;
                status[i] = located::genStatus<Ref, decltype(mode)::value>(l, first[i]);
            });
        return ZIZ_ARRAY_OK;
    }
    if ((rc = twin(n, first, second, out)) != ZIZ_ARRAY_OK) return rc;
    return statuses<K::input>(n, first, second, status);
}

// The value exports served with their status, by name.
struct WithStatus {
    const char* name;
    int (*call)(std::size_t, const double*, const double*, double*, int*);
    bool located;
};

}  // namespace
}  // namespace RefrigerantProperties::array

namespace arr = RefrigerantProperties::array;

extern "C" {

// ---- single values ----

#define ZIZ_FLAT_VALUE(name)                                                                                   \
    ZIZ_EXPORT int zizArray_##name(size_t n, const double* first, const double* second, double* out) {         \
        return arr::values<arr::Described<&RefrigerantInterface::name>>(                                       \
            n, first, second, out, true, [](RefrigerantInterface& r, double a, double b) { return r.name(a, b); }); \
    }
#include "flat/values.def"
#undef ZIZ_FLAT_VALUE

ZIZ_EXPORT int zizArray_dTglide_p(size_t n, const double* first, const double* /* never read */, double* out) {
    return arr::values<arr::Described<&RefrigerantInterface::dTglide_p>>(
        n, first, nullptr, out, false, [](RefrigerantInterface& r, double p, double) { return r.dTglide_p(p); });
}

// ---- records ----

#define ZIZ_RECORD_EXPORT(name, pointers, layout, operation, first, second, values)                             \
    ZIZ_EXPORT int zizArray_##name(size_t n, const double* a, const double* b, double* out, size_t stride,     \
                                   int* status) {                                                              \
        return arr::records<&RefrigerantInterface::operation, flat::layout, pointers>(n, a, b, out, stride,    \
                                                                                     status, first, second, values); \
    }
#include "flat/EachRecord.h"
#undef ZIZ_RECORD_EXPORT

// The flat export has no status: the operation's status goes to a local int, status is ignored.
ZIZ_EXPORT int zizArray_computeGenValues2_px(size_t n, const double* a, const double* b, double* out, size_t stride,
                                             int* status) {
    return arr::records<&RefrigerantInterface::computeGenValues2_px, flat::genValues2, 8>(n, a, b, out, stride, status,
                                                                                         1, 2, nullptr, false);
}

ZIZ_EXPORT int zizArray_status_px(size_t n, const double* first, const double* second, int* status) {
    return arr::statuses<arr::Input::x>(n, first, second, status);
}
ZIZ_EXPORT int zizArray_status_ph(size_t n, const double* first, const double* second, int* status) {
    return arr::statuses<arr::Input::h>(n, first, second, status);
}

}  // extern "C"

namespace RefrigerantProperties::array {
namespace {
// Every value export whose kernel is located: its field operations in (p, x) and (p, h).
#define ZIZ_FLAT_VALUE(name)                                                                          \
    {#name, +[](std::size_t n, const double* a, const double* b, double* out, int* status) {          \
         using K = Described<&RefrigerantInterface::name>;                                            \
         if constexpr (K::kind == Kind::value) return valueAndStatus<K>(&zizArray_##name, n, a, b, out, status); \
         return ZIZ_ARRAY_UNKNOWN_NAME;                                                               \
     },                                                                                               \
     Described<&RefrigerantInterface::name>::kind == Kind::value},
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
            if (w.located && std::strcmp(w.name, name) == 0) return w.call(n, first, second, out, status);
    return pgRefrigerant == nullptr ? ZIZ_ARRAY_NO_SINGLETON : ZIZ_ARRAY_UNKNOWN_NAME;
}

}  // extern "C"
