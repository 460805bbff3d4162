// Column names of the record twins, read from the catalogue, which derives them from the
// record layouts.
#include <cstring>

#include "zizO1234zi/zizCatalog.h"

extern "C" {

ZIZ_EXPORT size_t zizArray_columns(const char* name, const char** names, size_t room) {
    if (name == nullptr) return 0;
    for (const ziz_export_info& e : ziz_catalog_exports) {
        if (e.record_twin == nullptr || std::strcmp(e.twin, name) != 0) continue;
        for (std::size_t j = 0; j < e.columns && j < room && names != nullptr; ++j) names[j] = e.column[j].name;
        return e.columns;
    }
    return 0;
}

}  // extern "C"
