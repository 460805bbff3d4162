// The array twins of the internal-energy pairs: row i is the pointer list of the flat export
// (zizO1234zi/zizExtensions.h), position j in column j - 1, written by that export itself, so
// every element has its bits. Checks and return codes are those of every record twin.
#include <cstddef>

#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizExtensions.h"
#include "zizO1234zi/zizO1234zi.h"

namespace RefrigerantProperties::array {

using FlatEnergy = void (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*, double*, double*, double*, int*);

namespace {

constexpr std::size_t kEnergyColumns = 15;
static_assert(ZIZ_ARRAY_COLUMNS_computeGenValues_pu == kEnergyColumns &&
                  ZIZ_ARRAY_COLUMNS_computeGenValues_uv == kEnergyColumns,
              "the header's column counts are the lists' lengths");

// State i: first[i] and second[i] to the columns in1 and in2 (from 1), then the flat export on
// the row; its status to status[i] when status is given.
int rows(FlatEnergy flat, std::size_t n, const double* first, const double* second, double* out, std::size_t stride,
         int* status, int in1, int in2) {
    if (pgRefrigerant == nullptr) return ZIZ_ARRAY_NO_SINGLETON;
    if (stride < kEnergyColumns) return ZIZ_ARRAY_BAD_STRIDE;
    if (n == 0) return ZIZ_ARRAY_OK;
    if (first == nullptr || second == nullptr || out == nullptr) return ZIZ_ARRAY_NULL_POINTER;
    for (std::size_t i = 0; i < n; ++i) {
        double* const c = out + i * stride;
        c[in1 - 1] = first[i];
        c[in2 - 1] = second[i];
        int own = 0;
        flat(c, c + 1, c + 2, c + 3, c + 4, c + 5, c + 6, c + 7, c + 8, c + 9, c + 10, c + 11, c + 12, c + 13, c + 14,
             status != nullptr ? status + i : &own);
    }
    return ZIZ_ARRAY_OK;
}

}  // namespace

}  // namespace RefrigerantProperties::array

namespace arr = RefrigerantProperties::array;

extern "C" {

ZIZ_EXPORT int zizArray_computeGenValues_pu(size_t n, const double* p, const double* u, double* out, size_t stride,
                                            int* status) {
    return arr::rows(&zizExt_computeGenValues_pu, n, p, u, out, stride, status, 1, 15);
}

ZIZ_EXPORT int zizArray_computeGenValues_uv(size_t n, const double* u, const double* v, double* out, size_t stride,
                                            int* status) {
    return arr::rows(&zizExt_computeGenValues_uv, n, u, v, out, stride, status, 15, 6);
}

}  // extern "C"
