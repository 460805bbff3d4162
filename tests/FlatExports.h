// Every flat export as data, from the library's catalogue (zizCatalog.h), and a caller for any
// of them whatever its parameter list. Shared by the flat-interface tests, the allocation test
// and the fuzz target.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "zizO1234zi/zizCatalog.h"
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

// Calls visit(std::integral_constant<F, &export>{}, ExportInfo) for every flat export but the
// life cycle (InitialDll*, ReleaseDll*, create*, delete*, destroy*).
template <class Visit>
void forEachFlatExport(Visit&& visit) {
#define ZIZ_VISIT(name, kind, pair, first, second)                                                                \
    if constexpr (ZIZ_KIND_##kind != ZIZ_KIND_LIFE)                                                               \
        visit(std::integral_constant<decltype(&::name), &::name>{},                                               \
              ExportInfo{#name,                                                                                   \
                         ZIZ_KIND_##kind == ZIZ_KIND_CONVERSION || ZIZ_KIND_##kind == ZIZ_KIND_CONVERSION2         \
                             ? Served::unit                                                                       \
                             : Served::property,                                                                  \
                         pair, first, second});
    ZIZ_CATALOG_EXPORTS(ZIZ_VISIT)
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
