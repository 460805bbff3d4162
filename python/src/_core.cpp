// The compiled core of the Python package: the array interface of the library over contiguous
// buffers, with the GIL released, optionally split into disjoint slices on several threads.
// The tables of exports come from the library's catalogue; the Python layer maps readable names
// onto them.
#include <dlfcn.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "zizO1234zi/ErrorFlagNum.h"
#include "zizO1234zi/Parallel.hpp"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace py = pybind11;

namespace {

// The exports, statuses and quantities come from the library's catalogue (zizCatalog.h).
using Export = ziz_export_info;

bool isValue(const Export& e) { return e.kind == ZIZ_KIND_VALUE; }
bool isRecord(const Export& e) { return e.record_twin != nullptr; }

// The codes of a search that found several states: the record holds one of them, which the
// Python layer keeps where it reproduces the inputs.
inline bool isSeveral(int status) { return ziz_status_is_several(status) != 0; }

// Neither valid, nor two-phase, nor one of several states: the states the "nan" policy blanks
// out here (the Python layer judges the several-states codes).
inline bool isError(int status) { return ziz_status_is_error(status) != 0 && !isSeveral(status); }

const Export& exportNamed(const std::string& name, bool (*kind)(const Export&), const char* what) {
    const Export* e = ziz_catalog_export(name.c_str());
    if (e == nullptr || !kind(*e)) throw py::value_error(std::string("no ") + what + " export " + name);
    return *e;
}
const Export& valueByName(const std::string& name) { return exportNamed(name, isValue, "single-value"); }
const Export& recordByName(const std::string& name) { return exportNamed(name, isRecord, "record"); }


// Slices below this many states are not worth a thread of their own.
constexpr std::size_t kMinSlice = 16384;
// States per scratch block when a record gives the status or a column: small enough for the
// block to stay in L2, so that a value export after it finds its table cells in cache.
constexpr std::size_t kChunk = 64;
// States per block of a status alone followed by the value: their cells stay in L2 between.
constexpr std::size_t kStatusChunk = 512;

// Runs work(begin, end) on up to `threads` disjoint slices of [0, n); returns the first non-zero
// code of the array interface.
template <class Work>
int split(std::size_t n, int threads, Work&& work) {
    std::size_t t = threads < 1 ? 1 : static_cast<std::size_t>(threads);
    t = std::min(t, std::max<std::size_t>(1, n / kMinSlice));
    if (t == 1) return work(std::size_t{0}, n);
    std::vector<int> codes(t, 0);
    const std::size_t step = (n + t - 1) / t;
    zizO1234zi::forEachPart(t, [&](std::size_t k) {
        const std::size_t b = std::min(n, k * step), e = std::min(n, b + step);
        codes[k] = work(b, e);
    });
    for (int c : codes)
        if (c != 0) return c;
    return 0;
}

void raiseCode(int code, const char* what) {
    if (code == 0) return;
    throw std::runtime_error(std::string(what) + ": array interface returned " + std::to_string(code));
}

// split() with the GIL released; a non-zero code of the array interface raises, naming what.
template <class Work>
void released(const std::string& what, std::size_t n, int threads, Work&& work) {
    int code;
    {
        py::gil_scoped_release release;
        code = split(n, threads, work);
    }
    raiseCode(code, what.c_str());
}

using Doubles = py::array_t<double, py::array::c_style>;
using Ints = py::array_t<int, py::array::c_style>;

// The inputs, outputs and statuses of a call, as the array interface reads and writes them.
struct Buffers {
    const double* a;
    const double* b;
    double* o;
    int* st;
};
Buffers buffers(Doubles& first, Doubles& second, Doubles& out, Ints& status) {
    return {first.data(), second.data(), out.mutable_data(), status.mutable_data()};
}

void need(bool ok, const char* what) {
    if (!ok) throw py::value_error(what);
}

// The array function that gives a record's status alone, where there is one.
using StatusTwin = int (*)(size_t, const double*, const double*, int*);
StatusTwin statusOnly(const char* record) {
    if (std::strcmp(record, "computeGenValues_px") == 0) return &zizArray_status_px;
    if (std::strcmp(record, "computeGenValues_ph") == 0) return &zizArray_status_ph;
    return nullptr;
}

// Whether the array interface gives the value export `name` and its (p, x) or (p, h) status in
// one pass (asked with no state, which only checks the name).
bool togetherWithStatus(const std::string& name) {
    return zizArray_valueAndStatus(name.c_str(), 0, nullptr, nullptr, nullptr, nullptr) != ZIZ_ARRAY_UNKNOWN_NAME;
}

// o[i] = NaN for i in [lo, hi) where st[i] is an error.
void maskErrors(double* o, const int* st, std::size_t lo, std::size_t hi) {
    for (std::size_t i = lo; i < hi; ++i)
        if (isError(st[i])) o[i] = std::numeric_limits<double>::quiet_NaN();
}

// The record rec over states [lo, hi) in chunks of kChunk, each into a scratch block of k
// columns, then then(c, m, block) for the chunk of m states from c; the first nonzero code
// ends it.
template <class Then>
int recordInChunks(const Export& rec, std::size_t k, const double* a, const double* b, int* st, std::size_t lo,
                   std::size_t hi, Then&& then) {
    std::vector<double> scratch(kChunk * k);
    for (std::size_t c = lo; c < hi; c += kChunk) {
        const std::size_t m = std::min(kChunk, hi - c);
        if (int rc = rec.record_twin(m, a + c, b + c, scratch.data(), k, st + c)) return rc;
        if (int rc = then(c, m, scratch.data())) return rc;
    }
    return 0;
}

// out[i] = the value export at (first[i], second[i]). With a record, status[i] is that
// record's status at the same inputs; with nan, out[i] is NaN where the status is an error.
void value(const std::string& name, Doubles first, Doubles second, Doubles out,
           const std::string& statusRecord, Ints status, bool nan, int threads) {
    const Export& v = valueByName(name);
    const std::size_t n = static_cast<std::size_t>(first.size());
    need(second.size() == first.size() && out.size() == first.size(), "value: sizes differ");
    const double* a = first.data();
    const double* b = second.data();
    double* o = out.mutable_data();
    int* st = nullptr;
    const Export* rec = nullptr;
    if (!statusRecord.empty()) {
        rec = &recordByName(statusRecord);
        need(static_cast<std::size_t>(status.size()) == n, "value: status size differs");
        st = status.mutable_data();
    }
    int code;
    {
        py::gil_scoped_release release;
        if (rec == nullptr) {
            code = split(n, threads, [&](std::size_t lo, std::size_t hi) { return v.value_twin(hi - lo, a + lo, b + lo, o + lo); });
        } else if (statusOnly(rec->name) != nullptr && togetherWithStatus(name)) {
            code = split(n, threads, [&](std::size_t lo, std::size_t hi) {
                if (int rc = zizArray_valueAndStatus(name.c_str(), hi - lo, a + lo, b + lo, o + lo, st + lo)) return rc;
                if (nan) maskErrors(o, st, lo, hi);
                return 0;
            });
        } else if (auto only = statusOnly(rec->name)) {
            // Status and value chunk by chunk: the value finds the cells the status read in cache.
            code = split(n, threads, [&](std::size_t lo, std::size_t hi) {
                for (std::size_t c = lo; c < hi; c += kStatusChunk) {
                    const std::size_t m = std::min(kStatusChunk, hi - c);
                    if (int rc = only(m, a + c, b + c, st + c)) return rc;
                    if (int rc = v.value_twin(m, a + c, b + c, o + c)) return rc;
                    if (nan) maskErrors(o, st, c, c + m);
                }
                return 0;
            });
        } else {
            const std::size_t k = rec->columns;
            code = split(n, threads, [&](std::size_t lo, std::size_t hi) {
                return recordInChunks(*rec, k, a, b, st, lo, hi, [&](std::size_t c, std::size_t m, const double*) {
                    if (int rc = v.value_twin(m, a + c, b + c, o + c)) return rc;
                    if (nan) maskErrors(o, st, c, c + m);
                    return 0;
                });
            });
        }
    }
    raiseCode(code, name.c_str());
}

// block (n x k, row-major) and status[i] from the record export; with nan, the rows of the
// error states are NaN.
void record(const std::string& name, Doubles first, Doubles second, Doubles block, Ints status,
            bool nan, int threads) {
    const Export& r = recordByName(name);
    const std::size_t n = static_cast<std::size_t>(first.size());
    const std::size_t k = r.columns;
    need(second.size() == first.size() && static_cast<std::size_t>(status.size()) == n, "record: sizes differ");
    need(block.ndim() == 2 && static_cast<std::size_t>(block.shape(0)) == n &&
             static_cast<std::size_t>(block.shape(1)) == k,
         "record: the block must be n x k");
    const auto [a, b, o, st] = buffers(first, second, block, status);
    released(name, n, threads, [&](std::size_t lo, std::size_t hi) {
        if (int rc = r.record_twin(hi - lo, a + lo, b + lo, o + lo * k, k, st + lo)) return rc;
        if (nan)
            for (std::size_t i = lo; i < hi; ++i)
                if (isError(st[i])) std::fill(o + i * k, o + (i + 1) * k, std::numeric_limits<double>::quiet_NaN());
        return 0;
    });
}

// out[i] = column `column` of the record at state i, status[i] its status; with nan, NaN where
// the status is an error.
void column(const std::string& name, std::size_t column, Doubles first, Doubles second, Doubles out,
            Ints status, bool nan, int threads) {
    const Export& r = recordByName(name);
    const std::size_t n = static_cast<std::size_t>(first.size());
    const std::size_t k = r.columns;
    need(column < k, "column: no such column");
    need(second.size() == first.size() && out.size() == first.size() && static_cast<std::size_t>(status.size()) == n,
         "column: sizes differ");
    const auto [a, b, o, st] = buffers(first, second, out, status);
    released(name, n, threads, [&](std::size_t lo, std::size_t hi) {
        return recordInChunks(r, k, a, b, st, lo, hi, [&](std::size_t c, std::size_t m, const double* block) {
            for (std::size_t i = 0; i < m; ++i)
                o[c + i] = nan && isError(st[c + i]) ? std::numeric_limits<double>::quiet_NaN() : block[i * k + column];
            return 0;
        });
    });
}

std::vector<std::string> columns(const Export& e) {
    std::vector<std::string> out;
    for (std::size_t j = 0; j < e.columns; ++j) out.emplace_back(e.column[j].name);
    return out;
}

// The path of the loaded library (the one whose singleton the package uses).
std::string libraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&InitialDll), &info) == 0 || info.dli_fname == nullptr) return "";
    return info.dli_fname;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() = "Array evaluation over the zizO1234zi array interface (internal; use the package functions).";
    if (pgRefrigerant == nullptr) InitialDll();
    if (unitRefrigerant == nullptr) InitialDll2();  // the unit service converts to and from the units

    py::list values, records;
    for (const Export& e : ziz_catalog_exports) {
        if (isValue(e)) values.append(e.name);
        if (isRecord(e)) records.append(py::make_tuple(e.name, e.pair, e.first_position, e.second_position, columns(e)));
    }
    m.attr("VALUES") = values;
    m.attr("RECORDS") = records;

    py::dict texts;
    py::list errors;
    for (const ziz_status_info& s : ziz_catalog_statuses) {
        texts[py::int_(s.code)] = s.text;
        if (s.error == 0) errors.append(s.code);
    }
    m.attr("STATUS_TEXTS") = texts;
    m.attr("VALID_STATUSES") = py::tuple(errors);
    py::list several;
    for (const ziz_status_info& s : ziz_catalog_statuses)
        if (isSeveral(s.code)) several.append(s.code);
    m.attr("SEVERAL_STATUSES") = py::tuple(several);
    // The codes the package gives saturated states outside the tables.
    m.attr("PRESSURE_OUT") = RefrigerantProperties::ErrorFlagNum::outRange::outUpper::pout;
    m.attr("TS_OUT") = RefrigerantProperties::ErrorFlagNum::outRange::outUpper::Tsout;

    py::dict constants;  // the fluid's constants and the table's bounds, by their export names
#define ZIZ_PY_CONSTANT(type, name) constants[#name] = name();
    ZIZ_CATALOG_QUERIES(ZIZ_PY_CONSTANT)
#undef ZIZ_PY_CONSTANT
    m.attr("CONSTANTS") = constants;
    char fluid[256] = {0};
    getName(fluid);
    m.attr("FLUID") = std::string(fluid);

    py::list quantities;  // (name, aliases, dimension, SI unit, role, text)
    for (const ziz_quantity_info& q : ziz_catalog_quantities)
        quantities.append(py::make_tuple(q.name, q.aliases, q.dimension, q.unit,
                                         q.role == ZIZ_ROLE_INPUT ? "input" : q.role == ZIZ_ROLE_OUTPUT ? "output" : "derived",
                                         q.text));
    m.attr("QUANTITIES") = quantities;

    // Inputs must be contiguous float64 and outputs contiguous float64 / intc: nothing is
    // converted, so a write can never land in a temporary copy.
    m.def("value", &value, py::arg("name"), py::arg("first").noconvert(), py::arg("second").noconvert(),
          py::arg("out").noconvert(), py::arg("status_record"), py::arg("status").noconvert(), py::arg("nan"),
          py::arg("threads"));
    m.def("record", &record, py::arg("name"), py::arg("first").noconvert(), py::arg("second").noconvert(),
          py::arg("block").noconvert(), py::arg("status").noconvert(), py::arg("nan"), py::arg("threads"));
    m.def("column", &column, py::arg("name"), py::arg("column"), py::arg("first").noconvert(),
          py::arg("second").noconvert(), py::arg("out").noconvert(), py::arg("status").noconvert(), py::arg("nan"),
          py::arg("threads"));
    m.def("get_bilinear", [] { return Use_bilinear; });
    m.def("set_bilinear", [](bool on) { Use_bilinear = on; });
    m.def("library_path", &libraryPath);

    py::list units;  // (dimension, label, spellings, si, eng, ip, readable), in the catalogue's order
    for (const ziz_unit_info& u : ziz_catalog_units)
        units.append(py::make_tuple(u.dimension, u.label, u.spellings, u.si != 0, u.eng != 0, u.ip != 0, u.readable != 0));
    m.attr("UNITS") = units;
    // values (a contiguous float64 array) in unit `unit` of the catalogue from SI, or to SI.
    m.def("convert", [](std::size_t unit, Doubles values, bool toSI) {
        if (unit >= ZIZ_CATALOG_UNIT_COUNT) throw py::value_error("no unit " + std::to_string(unit));
        py::array_t<double> out(values.size());
        const double* a = values.data();
        double* o = out.mutable_data();
        for (py::ssize_t i = 0; i < values.size(); ++i) o[i] = toSI ? ziz_unit_to_si(unit, a[i]) : ziz_unit_from_si(unit, a[i]);
        return out;
    }, py::arg("unit"), py::arg("values").noconvert(), py::arg("to_si"));
}
