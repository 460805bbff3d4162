// Every flat export as data, generated from the lists in src/flat/*.def plus the five exports
// written by hand in CreateRefrig.cpp, and a caller for any of them whatever its parameter list.
// Shared by the flat-interface tests, the allocation test and the fuzz target.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "zizO1234zi/zizO1234zi.h"

namespace ziztest {

// The singleton an export forwards to.
enum class Served { property, unit };

struct ExportInfo {
    const char* name;
    Served served;
    // The quantities the export reads, in order ("px", "TsdTsh"); empty when it reads no state
    // (every double it takes is then a plain input, as for the conversions).
    const char* pair;
    int first, second;  // parameter positions (from 1) of the two quantities; 0: not read
};

// The pair code of a single-value export: its name after the last '_' ("n_is_px" -> "px").
constexpr const char* pairOfValue(const char* name) {
    const char* pair = name;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '_') pair = c + 1;
    }
    return pair;
}

// Calls visit(std::integral_constant<F, &export>{}, ExportInfo) for every flat export but the
// life cycle (InitialDll*, ReleaseDll*, create*, delete*, destroy*).
template <class Visit>
void forEachFlatExport(Visit&& visit) {
#define ZIZ_VISIT(name, served, pair, first, second) \
    visit(std::integral_constant<decltype(&::name), &::name>{}, ExportInfo{#name, Served::served, pair, first, second});
#define ZIZ_FLAT_VALUE(name) ZIZ_VISIT(name, property, pairOfValue(#name), 1, 2)
#define ZIZ_PX_RECORD(name, pointers, layout) ZIZ_VISIT(name, property, "px", 1, 2)
#define ZIZ_PX_RATES(name, pointers, layout, values) ZIZ_VISIT(name, property, "px", 1, 2)
#define ZIZ_GEN_PAIR(name, pair, form, pointers, first, second) ZIZ_VISIT(name, property, #pair, first, second)
#define ZIZ_SAT_PAIR(pair) ZIZ_VISIT(computeSatValues_##pair, property, #pair, 1, 2)
#define ZIZ_FLAT_QUERY(result, name) ZIZ_VISIT(name, property, "", 0, 0)
#define ZIZ_FLAT_TEXT(name) ZIZ_VISIT(name, property, "", 0, 0)
#define ZIZ_FLAT_UNIT1(name) ZIZ_VISIT(name, unit, "", 0, 0)
#define ZIZ_FLAT_UNIT2(name) ZIZ_VISIT(name, unit, "", 0, 0)
#include "flat/conversions.def"
#include "flat/identification.def"
#include "flat/records.def"
#include "flat/values.def"
    ZIZ_VISIT(dTglide_p, property, "p", 1, 0)
    ZIZ_VISIT(computeGenValues2_px, property, "px", 1, 2)
    ZIZ_VISIT(computeConcentration_px, property, "px", 1, 2)
    ZIZ_VISIT(getVersion, property, "", 0, 0)
    ZIZ_VISIT(getRefComposition, property, "", 0, 0)
#undef ZIZ_FLAT_UNIT2
#undef ZIZ_FLAT_UNIT1
#undef ZIZ_FLAT_TEXT
#undef ZIZ_FLAT_QUERY
#undef ZIZ_SAT_PAIR
#undef ZIZ_GEN_PAIR
#undef ZIZ_PX_RATES
#undef ZIZ_PX_RECORD
#undef ZIZ_FLAT_VALUE
#undef ZIZ_VISIT
}

// Calls f with each parameter taken from frame by its type and position (from 0),
// frame.template get<P>(position); the result as a double (0 for void).
template <class Frame, class R, class... P, std::size_t... I>
double callIndexed(R (*f)(P...), Frame& frame, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        f(frame.template get<P>(I)...);
        return 0.0;
    } else {
        return static_cast<double>(f(frame.template get<P>(I)...));
    }
}
template <class Frame, class R, class... P>
double callWith(R (*f)(P...), Frame& frame) {
    return callIndexed(f, frame, std::index_sequence_for<P...>{});
}

}  // namespace ziztest
