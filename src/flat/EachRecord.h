// Expands ZIZ_RECORD_EXPORT(name, pointers, layout, operation, first, second, values), which the
// includer defines, once for every record export of records.def: the export's name, its pointer
// count, its position table, the operation it calls, the positions of its two inputs and, for
// derivative records, the value operation (else nullptr). No include guard: include it once
// per expansion.
#define ZIZ_PX_RECORD(name, pointers, layout) ZIZ_RECORD_EXPORT(name, pointers, layout, name, 1, 2, nullptr)
#define ZIZ_PX_RATES(name, pointers, layout, values) \
    ZIZ_RECORD_EXPORT(name, pointers, layout, name, 1, 2, &RefrigerantInterface::values)
#define ZIZ_GEN_PAIR(name, pair, f, pointers, first, second) \
    ZIZ_RECORD_EXPORT(name, pointers, form##f, computeGenValues_##pair, first, second, nullptr)
#define ZIZ_SAT_PAIR(pair) \
    ZIZ_RECORD_EXPORT(computeSatValues_##pair, 17, satValues, computeSatValues_##pair, 1, 2, nullptr)
#define ZIZ_PX_RECORD2(name, pointers, layout)  // no status: written by hand
#include "flat/records.def"
#undef ZIZ_PX_RECORD2
#undef ZIZ_SAT_PAIR
#undef ZIZ_GEN_PAIR
#undef ZIZ_PX_RATES
#undef ZIZ_PX_RECORD
