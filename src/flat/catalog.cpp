// Writes the public catalogue of the library (zizCatalog.h) and the array header (zizArray.h)
// from the lists of the flat exports, the record layouts, the statuses and the quantities: the
// one description of every export that the faces (tool, Python, Fortran, fuzz target, tests)
// iterate instead of reading the lists themselves.
//
//   ziz_catalog zizArray.h.in zizArray.h zizCatalog.h
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flat/Layouts.h"
#include "zizO1234zi/ErrorFlagNum.h"

namespace {

namespace flat = RefrigerantProperties::flat;
namespace flag = RefrigerantProperties::ErrorFlagNum;

bool failed = false;

void fail(const std::string& what) {
    std::fprintf(stderr, "ziz_catalog: %s\n", what.c_str());
    failed = true;
}

struct Quantity {
    const char* name;
    const char* aliases;
    const char* dimension;
    const char* unit;
    const char* role;
    const char* text;
};
const Quantity kQuantities[] = {
#define ZIZ_QUANTITY(name, aliases, dimension, unit, role, text) {#name, aliases, #dimension, unit, #role, text},
#include "flat/quantities.def"
#undef ZIZ_QUANTITY
};

enum Use { valid, several, failure };
struct Status {
    int code;
    const char* constant;
    const char* fortran;
    const char* text;
    Use use;
};
constexpr int ok = 0;  // the valid state, which has no constant of its own
using namespace flag;
const Status kStatuses[] = {
#define ZIZ_STATUS(code, constant, fortran, text, use) {constant, #constant, #fortran, text, use},
#include "flat/statuses.def"
#undef ZIZ_STATUS
};
#define ZIZ_STATUS(code, constant, fortran, text, use) \
    static_assert(constant == (code), "the status list and ErrorFlagNum.h differ");
#include "flat/statuses.def"
#undef ZIZ_STATUS

struct UnitRow {
    const char* dimension;
    const char* label;
    const char* spellings;
    std::string systems;  // "si|eng"
    std::string toSI, fromSI;
};
const UnitRow kUnits[] = {
#define ZIZ_UNIT(dimension, label, spellings, systems, toSI, fromSI) \
    {#dimension, label, spellings, #systems, #toSI, #fromSI},
#include "flat/units.def"
#undef ZIZ_UNIT
};

bool inSystem(const UnitRow& u, const std::string& system) {
    std::string all = "|" + u.systems + "|";
    all.erase(std::remove(all.begin(), all.end(), ' '), all.end());
    return all.find("|" + system + "|") != std::string::npos;
}

const Quantity* quantity(const std::string& name) {
    for (const Quantity& q : kQuantities)
        if (name == q.name) return &q;
    return nullptr;
}

// "TsdTsh" -> {"Ts", "dTsh"}: the one split of a pair code into two input quantities.
std::vector<std::string> splitPair(const std::string& pair) {
    std::vector<std::string> found;
    for (std::size_t k = 1; k < pair.size(); ++k) {
        const Quantity* a = quantity(pair.substr(0, k));
        const Quantity* b = quantity(pair.substr(k));
        if (a != nullptr && b != nullptr && std::strcmp(a->role, "input") == 0 && std::strcmp(b->role, "input") == 0)
            found = {a->name, b->name};
    }
    if (found.empty()) fail("no split of the pair code " + pair);
    return found;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

enum Kind { value, record, recordNoStatus, query, queryInt, text, conversion, conversion2, life, other };
const char* const kKindNames[] = {"VALUE", "RECORD",     "RECORD_NO_STATUS", "QUERY", "QUERY_INT",
                                  "TEXT",  "CONVERSION", "CONVERSION2",      "LIFE",  "OTHER"};

struct Export {
    std::string name;
    Kind kind;
    bool unitService;  // served by unitRefrigerant
    std::string pair;  // "" for none
    int first = 0, second = 0;
    std::string family;  // "gen", "sat" or ""
    bool inputsWritten = false;
    std::vector<std::string> columns;  // records: the name of each pointer position
    std::string form;                  // general pair records: the form of their list
    std::string twin;                  // the array twin is zizArray_<twin> ("": the name)
    bool extension = false;            // beyond the object interface (zizExtensions.h)
};
std::vector<Export> exports;

template <class Layout>
std::vector<std::string> columnsOf(const Layout& layout, std::vector<std::string> head) {
    if (head.size() + 1 != static_cast<std::size_t>(layout.first)) fail("a layout starts where its inputs do not end");
    for (const auto& slot : layout.slots) head.emplace_back(slot.name);
    return head;
}

void addRecord(const char* name, Kind kind, const std::string& pair, int first, int second, std::string family,
               bool inputsWritten, std::vector<std::string> columns, int pointers) {
    if (static_cast<int>(columns.size()) != pointers) fail(std::string(name) + ": layout and pointer count differ");
    Export e{name, kind, false, pair, first, second, std::move(family), inputsWritten, std::move(columns)};
    exports.push_back(std::move(e));
}

void collect() {
    for (const char* name : {
#define ZIZ_FLAT_LIFE(name) #name,
#define ZIZ_FLAT_OTHER(name, pair)
#include "flat/others.def"
#undef ZIZ_FLAT_OTHER
#undef ZIZ_FLAT_LIFE
         })
        exports.push_back({name, life, false, "", 0, 0, "", false, {}});
#define ZIZ_FLAT_VALUE(name)                                                                      \
    exports.push_back({#name, value, false, std::string(#name).substr(std::string(#name).rfind('_') + 1), 1, 2, \
                       "", false, {}});
#include "flat/values.def"
#undef ZIZ_FLAT_VALUE
#define ZIZ_PX_RECORD(name, pointers, layout) \
    addRecord(#name, record, "px", 1, 2, "gen", false, columnsOf(flat::layout, {"p", "x"}), pointers);
#define ZIZ_PX_RATES(name, pointers, layout, values) ZIZ_PX_RECORD(name, pointers, layout)
#define ZIZ_PX_RECORD2(name, pointers, layout) \
    addRecord(#name, recordNoStatus, "px", 1, 2, "gen", false, columnsOf(flat::layout, {"p", "x"}), pointers);
#define ZIZ_GEN_PAIR(name, pair, f, pointers, first, second)                                               \
    addRecord(#name, record, #pair, first, second, "gen", true, columnsOf(flat::form##f, {}), pointers); \
    exports.back().form = #f;
#define ZIZ_SAT_PAIR(pair) \
    addRecord("computeSatValues_" #pair, record, #pair, 1, 2, "sat", false, columnsOf(flat::satValues, splitPair(#pair)), 17);
#include "flat/records.def"
#undef ZIZ_SAT_PAIR
#undef ZIZ_GEN_PAIR
#undef ZIZ_PX_RECORD2
#undef ZIZ_PX_RATES
#undef ZIZ_PX_RECORD
    for (Export& e : exports) {
        if (e.kind != record || e.name.find("Sat") == std::string::npos) continue;
        e.family = "sat";  // the (p, x) saturation records
    }
#define ZIZ_EXT_PAIR(name, twinName, pair, f, first, second)                                     \
    {                                                                                              \
        std::vector<std::string> columns = columnsOf(flat::form##f, {});                           \
        columns.emplace_back("u");                                                                 \
        addRecord(#name, record, #pair, first, second, "gen", true, std::move(columns), 15);       \
        exports.back().twin = #twinName;                                                           \
        exports.back().extension = true;                                                           \
    }
#include "flat/extensions.def"
#undef ZIZ_EXT_PAIR
#define ZIZ_FLAT_OTHER(name, pair) exports.push_back({#name, other, false, pair, 1, 2, "", false, {}});
#define ZIZ_FLAT_LIFE(name)
#include "flat/others.def"
#undef ZIZ_FLAT_LIFE
#undef ZIZ_FLAT_OTHER
#define ZIZ_FLAT_QUERY(result, name) \
    exports.push_back({#name, #result[0] == 'i' ? queryInt : query, false, "", 0, 0, "", false, {}});
#define ZIZ_FLAT_TEXT(name) exports.push_back({#name, text, false, "", 0, 0, "", false, {}});
#include "flat/identification.def"
#undef ZIZ_FLAT_TEXT
#undef ZIZ_FLAT_QUERY
#define ZIZ_FLAT_UNIT1(name) exports.push_back({#name, conversion, true, "", 0, 0, "", false, {}});
#define ZIZ_FLAT_UNIT2(name) exports.push_back({#name, conversion2, true, "", 0, 0, "", false, {}});
#include "flat/conversions.def"
#undef ZIZ_FLAT_UNIT2
#undef ZIZ_FLAT_UNIT1

    // The inputs of every state export are quantities, and so is every column.
    for (const Export& e : exports) {
        if (!e.pair.empty() && e.pair != "p") splitPair(e.pair);
        for (const std::string& c : e.columns)
            if (quantity(c) == nullptr) fail(e.name + ": column " + c + " is no quantity of the list");
    }
}

// The names of the inputs of e, from its columns (records) or its pair code.
std::vector<std::string> inputsOf(const Export& e) {
    if (e.pair.empty()) return {"", ""};
    if (e.pair == "p") return {"p", ""};
    if (!e.columns.empty()) return {e.columns[e.first - 1], e.columns[e.second - 1]};
    return splitPair(e.pair);
}

bool hasValueTwin(const Export& e) { return e.kind == value || e.name == "dTglide_p"; }
bool hasRecordTwin(const Export& e) { return e.kind == record || e.kind == recordNoStatus; }
std::string twinOf(const Export& e) { return e.twin.empty() ? e.name : e.twin; }

std::string arrayHeader(const std::string& templ) {
    std::string values, records, counts;
    for (const Export& e : exports) {
        if (e.kind == value)
            values += "ZIZ_EXPORT int zizArray_" + e.name +
                      "(size_t n, const double *first, const double *second, double *out);\n";
        if (hasRecordTwin(e)) {
            records += "ZIZ_EXPORT int zizArray_" + twinOf(e) +
                       "(size_t n, const double *first, const double *second, double *out, size_t stride, int "
                       "*status);\n";
            counts += "#define ZIZ_ARRAY_COLUMNS_" + twinOf(e) + " " + std::to_string(e.columns.size()) + "\n";
        }
    }
    std::string out = templ;
    const auto put = [&](const std::string& key, const std::string& text) {
        const std::size_t at = out.find(key);
        if (at == std::string::npos) return fail("the array template has no " + key);
        out.replace(at, key.size(), text);
    };
    put("@ZIZ_ARRAY_COLUMN_COUNTS@", counts);
    put("@ZIZ_ARRAY_VALUE_DECLARATIONS@", values);
    put("@ZIZ_ARRAY_RECORD_DECLARATIONS@", records);
    return out;
}

std::string catalogHeader() {
    std::ostringstream o;
    o << R"(/* zizO1234zi: the catalogue of the library's exports, status codes and quantities.
 *
 * Generated at build time from the library's own lists; do not edit. Compiles as C (C99 or
 * later) and as C++. Faces of the library (the tool, the Python package, the Fortran module,
 * tests) iterate it instead of writing names, columns or status texts of their own.
 *
 * - ziz_catalog_exports: every flat function with its kind, the state pair it reads and the
 *   positions (from 1) of its two inputs, the names and SI units of a record's pointer
 *   positions (the columns of its array twin) and its array twin.
 * - ziz_catalog_statuses: every status code with its ErrorFlagNum.h constant, its text,
 *   whether it is an error (neither a valid state, 0, nor one inside the dome, 501) and whether
 *   it says that several states have the inputs; ziz_status_text(), ziz_status_is_error() and
 *   ziz_status_is_several() read it.
 * - ziz_catalog_quantities: every quantity by its name, other accepted spellings ('|' between
 *   them), its dimension (quantities of one dimension share units), SI unit and role.
 * - ziz_catalog_units: the units of each dimension, the unit of each unit system (si, eng, ip);
 *   in C++, ziz_unit_to_si() and ziz_unit_from_si() convert through the library's unit service.
 * - ZIZ_CATALOG_EXPORTS(X): the exports as an X-macro list, X(name, KIND, pair, first, second),
 *   for faces that need each function's own type at compile time; ZIZ_CATALOG_VALUES(X),
 *   ZIZ_CATALOG_GEN_PAIRS(X), ... list the exports of one kind each.
 */
#ifndef ZIZO1234ZI_CATALOG_H
#define ZIZO1234ZI_CATALOG_H

#include <stddef.h>
#include <string.h>

#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizExtensions.h"

#if defined(__GNUC__)
#define ZIZ_CATALOG_TABLE static const __attribute__((unused))
#else
#define ZIZ_CATALOG_TABLE static const
#endif

/* Kinds of flat function. */
)";
    for (int k = 0; k <= other; ++k) o << "#define ZIZ_KIND_" << kKindNames[k] << " " << k << "\n";
    o << R"(/* VALUE: double f(double *first, double *second). RECORD: void f(double * x columns, int *status).
 * RECORD_NO_STATUS: void f(double * x columns). QUERY: double f(void). QUERY_INT: int f(void).
 * TEXT: void f(char *). CONVERSION: double f(double *), CONVERSION2: double f(double *, double *),
 * both served by the unit singleton. LIFE: the life cycle and the caller's own objects. OTHER: a
 * form of its own. */

/* Roles of a quantity. */
#define ZIZ_ROLE_INPUT 0   /* a record input that is also handed out */
#define ZIZ_ROLE_OUTPUT 1  /* handed out only */
#define ZIZ_ROLE_DERIVED 2 /* as an input: the inverse of a record field (rho = 1/v) */

typedef struct ziz_column_info {
    const char *name; /* a quantity of ziz_catalog_quantities */
    const char *unit; /* its SI unit */
} ziz_column_info;

typedef int (*ziz_value_twin)(size_t, const double *, const double *, double *);
typedef int (*ziz_record_twin)(size_t, const double *, const double *, double *, size_t, int *);

typedef struct ziz_export_info {
    const char *name;
    int kind;                  /* ZIZ_KIND_... */
    const char *pair;          /* the state pair read, "px", "ph", "TsdTsh", "p"; "" for none */
    const char *first;         /* the input quantities, in the order of the pair code */
    const char *second;        /* ("" where none) */
    int first_position;        /* pointer positions of the inputs, from 1 (0: none) */
    int second_position;
    const char *family;        /* records: "gen" (general state) or "sat" (saturation); else "" */
    int inputs_written;        /* the record writes the solved state over its inputs */
    size_t columns;            /* records: pointer positions, the status not counted */
    const ziz_column_info *column;
    ziz_value_twin value_twin; /* the array twin, or null */
    ziz_record_twin record_twin;
    const char *twin;          /* the array twin's name after zizArray_ ("" for none) */
    int extension;             /* beyond the object interface: declared in zizExtensions.h */
} ziz_export_info;

typedef struct ziz_status_info {
    int code;
    const char *constant; /* in ErrorFlagNum.h, "NonConvergence::noSolution"; "ok" for 0 */
    const char *fortran;  /* the Fortran module's constant is ziz_<fortran> */
    const char *text;
    int error;   /* 1: the record holds no state with the inputs for sure (every code but 0 and 501) */
    int several; /* 1: the record holds one of several states that have the inputs (401 - 405) */
} ziz_status_info;

typedef struct ziz_unit_info {
    const char *dimension; /* as in ziz_catalog_quantities */
    const char *label;     /* as printed */
    const char *spellings; /* accepted after normalisation (see units.def), '|' between them */
    int si, eng, ip;       /* 1: the unit of that unit system for its dimension */
    int readable;          /* 0: values are printed in it, never read */
} ziz_unit_info;

typedef struct ziz_quantity_info {
    const char *name;
    const char *aliases;   /* other accepted spellings, '|' between them */
    const char *dimension; /* "pressure", "temperature", "difference", "none", "enthalpy", ... */
    const char *unit;      /* SI unit */
    int role;              /* ZIZ_ROLE_... */
    const char *text;
} ziz_quantity_info;

)";
    // Column tables.
    for (const Export& e : exports) {
        if (e.columns.empty()) continue;
        o << "ZIZ_CATALOG_TABLE ziz_column_info ziz_columns_" << e.name << "[] = {";
        for (std::size_t j = 0; j < e.columns.size(); ++j)
            o << (j % 6 == 0 ? "\n    " : " ") << "{" << quoted(e.columns[j]) << ", "
              << quoted(quantity(e.columns[j])->unit) << "},";
        o << "\n};\n";
    }
    o << "\nZIZ_CATALOG_TABLE ziz_export_info ziz_catalog_exports[] = {\n";
    for (const Export& e : exports) {
        const std::vector<std::string> in = inputsOf(e);
        const int second = in[1].empty() ? 0 : e.second;
        const int first = in[0].empty() ? 0 : e.first;
        o << "    {" << quoted(e.name) << ", ZIZ_KIND_" << kKindNames[e.kind] << ", " << quoted(e.pair) << ", "
          << quoted(in[0]) << ", " << quoted(in[1]) << ", " << first << ", " << second << ", " << quoted(e.family)
          << ", " << e.inputsWritten << ", " << e.columns.size() << ", "
          << (e.columns.empty() ? std::string("NULL") : "ziz_columns_" + e.name) << ", "
          << (hasValueTwin(e) ? "&zizArray_" + e.name : std::string("NULL")) << ", "
          << (hasRecordTwin(e) ? "&zizArray_" + twinOf(e) : std::string("NULL")) << ", "
          << quoted(hasValueTwin(e) || hasRecordTwin(e) ? twinOf(e) : "") << ", " << e.extension << "},\n";
    }
    o << "};\n#define ZIZ_CATALOG_EXPORT_COUNT " << exports.size() << "\n\n";

    o << "ZIZ_CATALOG_TABLE ziz_status_info ziz_catalog_statuses[] = {\n";
    for (const Status& s : kStatuses)
        o << "    {" << s.code << ", " << quoted(s.constant) << ", " << quoted(s.fortran) << ", " << quoted(s.text)
          << ", " << (s.use != valid) << ", " << (s.use == several) << "},\n";
    o << "};\n#define ZIZ_CATALOG_STATUS_COUNT " << std::size(kStatuses) << "\n\n";

    o << "ZIZ_CATALOG_TABLE ziz_quantity_info ziz_catalog_quantities[] = {\n";
    for (const Quantity& q : kQuantities) {
        const char* role = std::strcmp(q.role, "input") == 0    ? "ZIZ_ROLE_INPUT"
                           : std::strcmp(q.role, "output") == 0 ? "ZIZ_ROLE_OUTPUT"
                                                                : "ZIZ_ROLE_DERIVED";
        o << "    {" << quoted(q.name) << ", " << quoted(q.aliases) << ", " << quoted(q.dimension) << ", "
          << quoted(q.unit) << ", " << role << ", " << quoted(q.text) << "},\n";
    }
    o << "};\n#define ZIZ_CATALOG_QUANTITY_COUNT " << std::size(kQuantities) << "\n\n";

    o << "ZIZ_CATALOG_TABLE ziz_unit_info ziz_catalog_units[] = {\n";
    for (const UnitRow& u : kUnits)
        o << "    {" << quoted(u.dimension) << ", " << quoted(u.label) << ", " << quoted(u.spellings) << ", "
          << inSystem(u, "si") << ", " << inSystem(u, "eng") << ", " << inSystem(u, "ip") << ", "
          << (u.toSI != "none") << "},\n";
    o << "};\n#define ZIZ_CATALOG_UNIT_COUNT " << std::size(kUnits) << "\n\n";

    o << "/* Whether status code is an error (unknown codes are). */\n"
         "static inline int ziz_status_is_error(int code) {\n    switch (code) {\n";
    for (const Status& s : kStatuses)
        if (s.use == valid) o << "        case " << s.code << ":\n";
    o << "            return 0;\n        default:\n            return 1;\n    }\n}\n\n";
    o << "/* Whether status code says that several states have the inputs (the record holds one). */\n"
         "static inline int ziz_status_is_several(int code) {\n    switch (code) {\n";
    for (const Status& s : kStatuses)
        if (s.use == several) o << "        case " << s.code << ":\n";
    o << "            return 1;\n        default:\n            return 0;\n    }\n}\n\n";
    o << "/* The text of status code, or \"unknown status\". */\n"
         "static inline const char *ziz_status_text(int code) {\n"
         "    for (size_t i = 0; i < ZIZ_CATALOG_STATUS_COUNT; ++i)\n"
         "        if (ziz_catalog_statuses[i].code == code) return ziz_catalog_statuses[i].text;\n"
         "    return \"unknown status\";\n}\n\n"
         "/* The export called name, or null. */\n"
         "static inline const ziz_export_info *ziz_catalog_export(const char *name) {\n"
         "    for (size_t i = 0; name != NULL && i < ZIZ_CATALOG_EXPORT_COUNT; ++i)\n"
         "        if (strcmp(ziz_catalog_exports[i].name, name) == 0) return &ziz_catalog_exports[i];\n"
         "    return NULL;\n}\n\n"
         "/* The quantity called name (or one of its aliases), or null. */\n"
         "static inline const ziz_quantity_info *ziz_catalog_quantity(const char *name) {\n"
         "    const size_t n = name != NULL ? strlen(name) : 0;\n"
         "    for (size_t i = 0; name != NULL && i < ZIZ_CATALOG_QUANTITY_COUNT; ++i) {\n"
         "        const ziz_quantity_info *q = &ziz_catalog_quantities[i];\n"
         "        const char *a = q->aliases;\n"
         "        if (strcmp(q->name, name) == 0) return q;\n"
         "        while (n > 0 && *a != '\\0') {\n"
         "            const char *bar = strchr(a, '|');\n"
         "            const size_t len = bar != NULL ? (size_t)(bar - a) : strlen(a);\n"
         "            if (len == n && strncmp(a, name, n) == 0) return q;\n"
         "            a += len + (bar != NULL ? 1 : 0);\n"
         "        }\n"
         "    }\n"
         "    return NULL;\n}\n\n";

    o << "#define ZIZ_CATALOG_EXPORTS(X) \\\n";
    for (const Export& e : exports) {
        const std::vector<std::string> in = inputsOf(e);
        o << "    X(" << e.name << ", " << kKindNames[e.kind] << ", " << quoted(e.pair) << ", "
          << (in[0].empty() ? 0 : e.first) << ", " << (in[1].empty() ? 0 : e.second) << ") \\\n";
    }
    o << "    /* end */\n\n";
    // One list per kind, with what a face needs to spell each export's own call.
    const auto list = [&](const char* macro, const char* args, auto&& pick, auto&& row) {
        o << "/* X(" << args << ") */\n#define " << macro << "(X) \\\n";
        for (const Export& e : exports)
            if (pick(e)) o << "    X(" << row(e) << ") \\\n";
        o << "    /* end */\n\n";
    };
    const auto name = [](const Export& e) { return e.name; };
    list("ZIZ_CATALOG_VALUES", "name, pair", [](const Export& e) { return e.kind == value; },
         [](const Export& e) { return e.name + ", " + quoted(e.pair); });
    list("ZIZ_CATALOG_QUERIES", "result, name", [](const Export& e) { return e.kind == query || e.kind == queryInt; },
         [](const Export& e) { return std::string(e.kind == query ? "double" : "int") + ", " + e.name; });
    list("ZIZ_CATALOG_TEXTS", "name", [](const Export& e) { return e.kind == text; }, name);
    list("ZIZ_CATALOG_CONVERSIONS", "name", [](const Export& e) { return e.kind == conversion; }, name);
    list("ZIZ_CATALOG_CONVERSIONS2", "name", [](const Export& e) { return e.kind == conversion2; }, name);
    list("ZIZ_CATALOG_PX_RECORDS", "name, family, columns",
         [](const Export& e) { return e.kind == record && e.pair == "px"; },
         [](const Export& e) { return e.name + ", " + e.family + ", " + std::to_string(e.columns.size()); });
    list("ZIZ_CATALOG_PX_RECORDS_NO_STATUS", "name, family, columns", [](const Export& e) { return e.kind == recordNoStatus; },
         [](const Export& e) { return e.name + ", " + e.family + ", " + std::to_string(e.columns.size()); });
    list("ZIZ_CATALOG_GEN_PAIRS", "name, pair, form, first, second, columns",
         [](const Export& e) { return e.kind == record && e.family == "gen" && e.pair != "px" && !e.extension; },
         [](const Export& e) {
             return e.name + ", " + e.pair + ", " + e.form + ", " + std::to_string(e.first) + ", " +
                    std::to_string(e.second) + ", " + std::to_string(e.columns.size());
         });
    list("ZIZ_CATALOG_EXT_PAIRS", "name, twin, pair, first, second", [](const Export& e) { return e.extension; },
         [](const Export& e) {
             return e.name + ", " + e.twin + ", " + e.pair + ", " + std::to_string(e.first) + ", " +
                    std::to_string(e.second);
         });
    list("ZIZ_CATALOG_SAT_PAIRS", "name, pair, columns", [](const Export& e) { return e.family == "sat" && e.pair != "px"; },
         [](const Export& e) { return e.name + ", " + e.pair + ", " + std::to_string(e.columns.size()); });
    // The conversions, through the unit service where it has them: C++ only.
    o << "#ifdef __cplusplus\n#include \"zizO1234zi/unitInterface.h\"\n#include \"zizO1234zi/zizO1234zi.h\"\n\n";
    const auto convert = [&](const char* name, const char* what, bool to) {
        // A conversion through the unit service (u) reads it only where it exists.
        o << "/* " << what << " */\ninline double " << name << "(size_t unit, double a) {\n"
          << "    switch (unit) {\n";
        for (std::size_t i = 0; i < std::size(kUnits); ++i) {
            const std::string& e = to ? kUnits[i].toSI : kUnits[i].fromSI;
            if (e == "none") continue;
            o << "        case " << i << ": ";
            if (e.find("u.") == std::string::npos)
                o << "return " << e << ";\n";
            else
                o << "{\n            if (unitRefrigerant == nullptr) break;\n"
                  << "            vek::unitInterface& u = *unitRefrigerant;\n            return " << e
                  << ";\n        }\n";
        }
        o << "        default: break;\n    }\n    return __builtin_nan(\"\");\n}\n";
    };
    convert("ziz_unit_to_si", "a, in unit (an index of ziz_catalog_units), in SI; NaN for a unit that is printed only, "
                              "and for one the unit service converts before InitialDll2().",
            true);
    convert("ziz_unit_from_si", "a, in SI, in unit (an index of ziz_catalog_units); NaN as ziz_unit_to_si.", false);
    o << "#endif\n\n#endif /* ZIZO1234ZI_CATALOG_H */\n";
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ziz_catalog zizArray.h.in zizArray.h zizCatalog.h\n");
        return 2;
    }
    collect();
    std::ifstream in(argv[1]);
    std::stringstream templ;
    templ << in.rdbuf();
    if (!in) fail(std::string("cannot read ") + argv[1]);
    const std::string array = arrayHeader(templ.str()), catalog = catalogHeader();
    if (failed) return 1;
    std::ofstream(argv[2]) << array;
    std::ofstream out(argv[3]);
    out << catalog;
    return out ? 0 : 1;
}
