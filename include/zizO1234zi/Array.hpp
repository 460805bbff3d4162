// C++ face of the array interface: the zizArray_* twins called on contiguous containers
// (std::vector, std::array, ...), with the sizes checked. Nothing here computes; every value
// comes from the twin it is given.
#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>

#include "zizO1234zi/zizArray.h"

namespace zizO1234zi {

using ValueTwin = int (*)(size_t, const double*, const double*, double*);
using RecordTwin = int (*)(size_t, const double*, const double*, double*, size_t, int*);

namespace detail {
inline void check(int rc) {
    if (rc == ZIZ_ARRAY_NO_SINGLETON) throw std::logic_error("zizO1234zi: InitialDll() has not been called");
    if (rc != ZIZ_ARRAY_OK) throw std::invalid_argument("zizO1234zi: array call refused");
}
}  // namespace detail

// out[i] = the twin's value at (first[i], second[i]); out has the size of first and second.
//     zizO1234zi::values(zizArray_T_ph, p, h, T);
template <class First, class Second, class Out>
void values(ValueTwin twin, const First& first, const Second& second, Out& out) {
    const std::size_t n = std::size(first);
    if (std::size(second) != n || std::size(out) != n) throw std::invalid_argument("zizO1234zi: sizes differ");
    detail::check(twin(n, std::data(first), std::data(second), std::data(out)));
}

// Row i of out (columns values per row, at least the twin's ZIZ_ARRAY_COLUMNS_<name>) gets the
// record of state i; status has one int per state.
//     std::vector<double> rec(n * ZIZ_ARRAY_COLUMNS_computeGenValues_ph);
//     zizO1234zi::records(zizArray_computeGenValues_ph, ZIZ_ARRAY_COLUMNS_computeGenValues_ph, p, h, rec, status);
template <class First, class Second, class Out, class Status>
void records(RecordTwin twin, std::size_t columns, const First& first, const Second& second, Out& out,
             Status& status) {
    const std::size_t n = std::size(first);
    if (std::size(second) != n || std::size(status) != n || std::size(out) != n * columns)
        throw std::invalid_argument("zizO1234zi: sizes differ");
    detail::check(twin(n, std::data(first), std::data(second), std::data(out), columns, std::data(status)));
}

}  // namespace zizO1234zi
