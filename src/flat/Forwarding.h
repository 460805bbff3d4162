// The mechanisms behind the flat exports: the singleton check, records handed out through
// position tables, and bounded text copies. Nothing here allocates or keeps state.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "flat/Layouts.h"
#include "zizO1234zi/RefrigerantInterface.h"

// The row unpacking of the array interface is inlined into its loops.
#define ZIZ_FLAT_INLINE __attribute__((always_inline)) inline

namespace RefrigerantProperties::flat {

// call(*object), or the zero of its result type (nothing for void) while object is null; the
// caller's pointers are dereferenced only inside call.
template <class Object, class Call>
auto onSingleton(Object* object, Call&& call) {
    using Result = decltype(call(*object));
    if (object == nullptr) return Result();
    return call(*object);
}

// Derivative of the density 1/v from the derivative dv of the volume and the volume v of the
// same state. Where v * v vanishes (an extrapolated volume far outside the tables) the result
// keeps its sign but stays finite.
inline double densityRate(double dv, double v) {
    double const rate = -dv / (v * v);
    if (std::isfinite(rate) || !std::isfinite(dv) || std::isnan(v)) return rate;
    return dv == 0.0 ? 0.0 : std::copysign(DBL_MAX, -dv);
}

// Writes slot I of layout (a constant) from rec to at(position - 1). With values (the value
// record of the same state) rec holds derivatives, and a density position carries the
// density's derivative.
template <const auto& layout, std::size_t I, class Record, class At>
ZIZ_FLAT_INLINE void unpackSlot(const Record& rec, At& at, const Record* values) {
    constexpr Slot<Record> slot = layout.slots[I];
    constexpr std::size_t j = layout.first - 1 + I;
    if constexpr (slot.put == Put::value) {
        at(j) = rec.*slot.field;
    } else if constexpr (slot.put == Put::density) {
        at(j) = values == nullptr ? 1.0 / (rec.*slot.field) : densityRate(rec.*slot.field, values->*slot.field);
    } else if constexpr (slot.put == Put::difference) {
        at(j) = rec.*slot.field - rec.*slot.other;
    }
}

// Writes rec to the positions of layout, position j + 1 being at(j), slot by slot in order.
template <const auto& layout, class Record, class At, std::size_t... I>
ZIZ_FLAT_INLINE void unpackSlots(const Record& rec, At&& at, const Record* values, std::index_sequence<I...>) {
    (unpackSlot<layout, I>(rec, at, values), ...);
}
template <const auto& layout, class Record, class At>
ZIZ_FLAT_INLINE void unpackTo(const Record& rec, At&& at, const Record* values) {
    unpackSlots<layout>(rec, at, values, std::make_index_sequence<layout.slots.size()>{});
}

// Writes rec through list[layout.first - 1 ...].
template <const auto& layout, class Record>
void unpack(const Record& rec, double* const* list, const Record* values) {
    unpackTo<layout>(rec, [list](std::size_t j) -> double& { return *list[j]; }, values);
}

template <class Record>
using RecordOperation = void (RefrigerantInterface::*)(double, double, Record*, int&);

template <const auto& layout>
using RecordOf = typename std::remove_reference_t<decltype(layout)>::record_type;

// A record export: reads its two inputs from the positions in1 and in2 (counted from 1) of
// list, calls op through the interface with the caller's status, and hands the record out by
// layout. valuesOp, for derivative records, is the value operation at the same state; its
// status is dropped.
template <const auto& layout, std::size_t N>
void record(RefrigerantInterface* object, RecordOperation<RecordOf<layout>> op, int in1, int in2,
            double* const (&list)[N], int* status, RecordOperation<RecordOf<layout>> valuesOp = nullptr) {
    using Record = RecordOf<layout>;
    static_assert(layout.first - 1 + layout.slots.size() == N, "layout and parameter list differ");
    onSingleton(object, [&](RefrigerantInterface& r) {
        double const first = *list[in1 - 1];
        double const second = *list[in2 - 1];
        Record rec{};
        (r.*op)(first, second, &rec, *status);
        Record values{};
        if (valuesOp != nullptr) {
            int valuesStatus = 0;
            (r.*valuesOp)(first, second, &values, valuesStatus);
        }
        unpack<layout>(rec, list, valuesOp == nullptr ? nullptr : &values);
    });
}

// Room the text exports promise: 200 characters a text, 100 a component name.
constexpr std::size_t kTextRoom = 200;
constexpr std::size_t kNameRoom = 100;
// Components the composition record (and so every composition export) has room for.
constexpr int kComponents = static_cast<int>(sizeof(Concentration::cliq) / sizeof(Concentration::cliq[0]));

// Copies text with its terminating zero into room characters at most, cutting a longer text;
// a null text gives the empty text.
inline void copyText(char* to, char const* text, std::size_t room) {
    std::size_t n = 0;
    if (text != nullptr) {
        for (; n + 1 < room && text[n] != '\0'; ++n) to[n] = text[n];
    }
    to[n] = '\0';
}

}  // namespace RefrigerantProperties::flat
