// Writes the Fortran module zizO1234zi: a bind(C) interface for every flat export of the
// library's catalogue, with the column names of the records as dummy names, and the status
// codes of the catalogue as named constants.
//
//   ziz_modgen out.f90
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "zizO1234zi/zizCatalog.h"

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

std::vector<std::string> columns(const ziz_export_info& e) {
    std::vector<std::string> out;
    for (std::size_t j = 0; j < e.columns; ++j) out.emplace_back(e.column[j].name);
    return out;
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

void value(const ziz_export_info& e) { procedure(e.name, {{e.first, kIn}, {e.second, kIn}}, kDouble); }

// The status codes as ziz_<name> constants, with their texts.
std::string statusConstants() {
    std::string out;
    for (const ziz_status_info& st : ziz_catalog_statuses) {
        const std::string name = std::string("ziz_") + st.fortran;
        claim(name);
        out += std::string("  ! ") + st.text + "\n  integer(c_int), parameter :: " + name + " = " + std::to_string(st.code) + "\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ziz_modgen out.f90\n");
        return 2;
    }
    claim("zizO1234zi");
    const std::string constants = statusConstants();

    // Life cycle and the objects of the caller's own (C pointers by value).
    for (const char* name : {"InitialDll", "ReleaseDll", "InitialDll2", "ReleaseDll2"}) procedure(name, {});
    procedure("createRefrigerant", {}, "type(c_ptr)");
    procedure("destroyRefrigerant", {{"object", "type(c_ptr), value"}});
    procedure("deleteRefrigerant", {{"object", "type(c_ptr), value"}});
    procedure("createUnit", {}, "type(c_ptr)");
    procedure("deleteUnit", {{"object", "type(c_ptr), value"}});

    for (const ziz_export_info& e : ziz_catalog_exports) {
        switch (e.kind) {
            case ZIZ_KIND_VALUE: value(e); break;
            case ZIZ_KIND_RECORD: record(e.name, columns(e), e.first_position, e.second_position, e.inputs_written, true); break;
            case ZIZ_KIND_RECORD_NO_STATUS: record(e.name, columns(e), 1, 2, false, false); break;
            case ZIZ_KIND_QUERY: procedure(e.name, {}, kDouble); break;
            case ZIZ_KIND_QUERY_INT: procedure(e.name, {}, "integer(c_int)"); break;
            case ZIZ_KIND_TEXT: procedure(e.name, {{"text", kText}}); break;
            case ZIZ_KIND_CONVERSION: procedure(e.name, {{"a", kIn}}, kDouble); break;
            case ZIZ_KIND_CONVERSION2: procedure(e.name, {{"a", kIn}, {"b", kIn}}, kDouble); break;
            default: break;
        }
    }
    // The exports of a form of their own.
    procedure("dTglide_p", {{"p", kIn}, {"unused", kIn}}, kDouble);
    procedure("computeConcentration_px", {{"p", kIn}, {"x", kIn},
                                          {"cliq", "real(c_double), dimension(*), intent(inout)"},
                                          {"cvap", "real(c_double), dimension(*), intent(inout)"}});
    procedure("getVersion", {{"Refprop_Version", kText}, {"FluidFile_Version", kText}, {"Reserved_1", kText},
                             {"Reserved_2", kText}, {"CompilerTool_Version", kText}, {"Compiler_Configuration", kText},
                             {"Unit_Version", kText}});
    procedure("getRefComposition", {{"names", kText}});

    for (const char* name : {"Use_bilinear", "pgRefrigerant", "unitRefrigerant"}) claim(name);
    if (failed) return 1;

    std::ofstream out(argv[1]);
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
           "  ! Status codes of the records and solvers (ErrorFlagNum.h); 0 and 501 are valid states.\n"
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
