// Writes the Fortran module zizO1234zi: a bind(C) interface for every flat export, generated
// from the lists of the flat exports (flat/*.def) with the dummy names the array interface
// gives the record columns, and the status codes of ErrorFlagNum.h as named constants.
//
//   ziz_modgen ErrorFlagNum.h out.f90
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "zizO1234zi/zizArray.h"

namespace {

struct Arg {
    std::string name;
    std::string decl;  // "real(c_double), intent(in)"
};

std::ostringstream body;
std::map<std::string, std::string> seen;  // lower-case name -> name: Fortran ignores case
bool failed = false;

void claim(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (seen.count(key) != 0) {
        std::fprintf(stderr, "ziz_modgen: %s and %s are one name in Fortran\n", seen[key].c_str(), name.c_str());
        failed = true;
    }
    seen[key] = name;
}

// "a, b, c" wrapped with continuation lines.
std::string joined(const std::vector<std::string>& names, std::size_t indent, std::size_t start) {
    std::string out, line(start, ' ');
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string piece = names[i] + (i + 1 < names.size() ? ", " : "");
        if (line.size() + piece.size() > 100) {
            out += line + "&\n";
            line = std::string(indent, ' ') + "& ";
        }
        line += piece;
    }
    out += line;
    return out.substr(start);
}

// One interface body; result is empty for a subroutine.
void procedure(const std::string& name, const std::vector<Arg>& args, const std::string& result = "") {
    claim(name);
    std::vector<std::string> names;
    for (const Arg& a : args) names.push_back(a.name);
    const char* kind = result.empty() ? "subroutine" : "function";
    const std::string head = std::string("    ") + kind + " " + name + "(";
    body << head << joined(names, 8, head.size()) << ") &\n        bind(C, name=\"" << name << "\")"
         << (result.empty() ? "" : " result(res)") << "\n";
    body << "      import :: c_double, c_int, c_char, c_ptr\n";
    // Consecutive dummies of one declaration share a line.
    for (std::size_t i = 0; i < args.size();) {
        std::size_t j = i;
        std::vector<std::string> group;
        while (j < args.size() && args[j].decl == args[i].decl) group.push_back(args[j++].name);
        const std::string head = "      " + args[i].decl + " :: ";
        body << head << joined(group, 8, head.size()) << "\n";
        i = j;
    }
    if (!result.empty()) body << "      " << result << " :: res\n";
    body << "    end " << kind << " " << name << "\n\n";
}

const std::string kIn = "real(c_double), intent(in)";
const std::string kOut = "real(c_double), intent(inout)";
const std::string kStatus = "integer(c_int), intent(inout)";
const std::string kText = "character(kind=c_char), dimension(*), intent(inout)";
const std::string kDouble = "real(c_double)";

std::vector<std::string> columns(const std::string& twin) {
    const std::size_t k = zizArray_columns(twin.c_str(), nullptr, 0);
    std::vector<const char*> names(k);
    zizArray_columns(twin.c_str(), names.data(), k);
    if (k == 0) {
        std::fprintf(stderr, "ziz_modgen: the array interface names no columns of %s\n", twin.c_str());
        failed = true;
    }
    return {names.begin(), names.end()};
}

// The two input names of a pair code, as the saturation record of that pair names them.
std::vector<std::string> pairNames(const std::string& pair) {
    std::vector<std::string> c = columns("computeSatValues_" + pair);
    c.resize(2);
    return c;
}

// A record: the inputs at positions first and second are read (only read when never written
// back: the (p, x) and saturation records and the dTsh position), every other one is written.
void record(const std::string& name, const std::vector<std::string>& cols, int first, int second, bool inputsWritten,
            bool status) {
    std::vector<Arg> args;
    for (std::size_t j = 0; j < cols.size(); ++j) {
        const int pos = static_cast<int>(j) + 1;
        const bool input = pos == first || pos == second;
        const bool readOnly = input && (!inputsWritten || cols[j] == "dTsh");
        args.push_back({cols[j], readOnly ? kIn : kOut});
    }
    if (status) args.push_back({"status", kStatus});
    procedure(name, args);
}

void value(const std::string& name) {
    const std::string pair = name.substr(name.rfind('_') + 1);
    const std::vector<std::string> in = pairNames(pair);
    procedure(name, {{in[0], kIn}, {in[1], kIn}}, kDouble);
}

// Status codes: "namespace X {" and "constexpr int NAME = VALUE;" lines, named ziz_<X>_<NAME>.
std::string statusConstants(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "ziz_modgen: cannot read %s\n", path);
        failed = true;
        return "";
    }
    const std::regex ns(R"(^\s*namespace\s+(\w+)\s*\{)"), value(R"(^\s*constexpr\s+int\s+(\w+)\s*=\s*(-?\d+)\s*;(\s*//\s*(.*))?)"),
        close(R"(^\s*\}\s*//\s*namespace)");
    std::vector<std::string> stack;
    std::string out = "  integer(c_int), parameter :: ziz_status_ok = 0 ! a valid state\n";
    claim("ziz_status_ok");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, ns)) {
            stack.push_back(m[1]);
        } else if (std::regex_search(line, m, close)) {
            if (!stack.empty()) stack.pop_back();
        } else if (std::regex_search(line, m, value) && !stack.empty()) {
            const std::string name = "ziz_" + stack.back() + "_" + std::string(m[1]);
            claim(name);
            out += "  integer(c_int), parameter :: " + name + " = " + std::string(m[2]);
            if (m[4].matched) out += " ! " + std::string(m[4]);
            out += "\n";
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ziz_modgen ErrorFlagNum.h out.f90\n");
        return 2;
    }
    claim("zizO1234zi");
    const std::string constants = statusConstants(argv[1]);

    // Life cycle and the objects of the caller's own (C pointers by value).
    for (const char* name : {"InitialDll", "ReleaseDll", "InitialDll2", "ReleaseDll2"}) procedure(name, {});
    procedure("createRefrigerant", {}, "type(c_ptr)");
    procedure("destroyRefrigerant", {{"object", "type(c_ptr), value"}});
    procedure("deleteRefrigerant", {{"object", "type(c_ptr), value"}});
    procedure("createUnit", {}, "type(c_ptr)");
    procedure("deleteUnit", {{"object", "type(c_ptr), value"}});

#define ZIZ_FLAT_VALUE(name) value(#name);
#include "flat/values.def"
#undef ZIZ_FLAT_VALUE
    procedure("dTglide_p", {{"p", kIn}, {"unused", kIn}}, kDouble);

#define ZIZ_PX_RECORD(name, pointers, layout) record(#name, columns(#name), 1, 2, false, true);
#define ZIZ_PX_RATES(name, pointers, layout, values) record(#name, columns(#name), 1, 2, false, true);
#define ZIZ_GEN_PAIR(name, pair, form, pointers, first, second) record(#name, columns(#name), first, second, true, true);
#define ZIZ_SAT_PAIR(pair) record("computeSatValues_" #pair, columns("computeSatValues_" #pair), 1, 2, false, true);
#include "flat/records.def"
#undef ZIZ_SAT_PAIR
#undef ZIZ_GEN_PAIR
#undef ZIZ_PX_RATES
#undef ZIZ_PX_RECORD
    record("computeGenValues2_px", columns("computeGenValues2_px"), 1, 2, false, false);
    procedure("computeConcentration_px", {{"p", kIn}, {"x", kIn},
                                          {"cliq", "real(c_double), dimension(*), intent(inout)"},
                                          {"cvap", "real(c_double), dimension(*), intent(inout)"}});

#define ZIZ_FLAT_QUERY(result, name) procedure(#name, {}, #result[0] == 'i' ? "integer(c_int)" : kDouble);
#define ZIZ_FLAT_TEXT(name) procedure(#name, {{"text", kText}});
#include "flat/identification.def"
#undef ZIZ_FLAT_TEXT
#undef ZIZ_FLAT_QUERY
    procedure("getVersion", {{"Refprop_Version", kText}, {"FluidFile_Version", kText}, {"Reserved_1", kText},
                             {"Reserved_2", kText}, {"CompilerTool_Version", kText}, {"Compiler_Configuration", kText},
                             {"Unit_Version", kText}});
    procedure("getRefComposition", {{"names", kText}});

#define ZIZ_FLAT_UNIT1(name) procedure(#name, {{"a", kIn}}, kDouble);
#define ZIZ_FLAT_UNIT2(name) procedure(#name, {{"a", kIn}, {"b", kIn}}, kDouble);
#include "flat/conversions.def"
#undef ZIZ_FLAT_UNIT2
#undef ZIZ_FLAT_UNIT1

    for (const char* name : {"Use_bilinear", "pgRefrigerant", "unitRefrigerant"}) claim(name);
    if (failed) return 1;

    std::ofstream out(argv[2]);
    out << "! zizO1234zi: the flat interface of the R1234ze(E) property library for Fortran.\n"
           "! Generated at build time from the lists of the flat exports; do not edit.\n"
           "!\n"
           "! Every flat function takes its arguments by reference, as Fortran passes them; units are SI\n"
           "! (Pa, K, J/kg, J/(kg K), kg/m3, m3/kg, Pa s, W/(m K), m/s, N/m). Call InitialDll() first\n"
           "! (InitialDll2() for the unit conversions). intent(in): read only; intent(inout): written\n"
           "! (left as it is while the singleton is absent). Records are written whatever the status.\n"
           "! Text buffers need 200 characters (getRefComposition: 100 per component).\n"
           "module zizO1234zi\n"
           "  use, intrinsic :: iso_c_binding\n"
           "  implicit none\n\n"
           "  ! Status codes of the records and solvers (ErrorFlagNum.h); 501 is a valid two-phase state.\n"
        << constants
        << "\n  ! The interpolation switch: .true. bilinear (default), .false. bicubic.\n"
           "  logical(c_bool), bind(C, name=\"Use_bilinear\") :: Use_bilinear\n"
           "  ! The singletons: c_null_ptr until InitialDll (InitialDll2).\n"
           "  type(c_ptr), bind(C, name=\"pgRefrigerant\") :: pgRefrigerant\n"
           "  type(c_ptr), bind(C, name=\"unitRefrigerant\") :: unitRefrigerant\n\n"
           "  interface\n"
        << body.str() << "  end interface\n\nend module zizO1234zi\n";
    return out ? 0 : 1;
}
