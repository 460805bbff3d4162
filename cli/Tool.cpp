/*
 * Answers three requests: one state from two inputs, a saturation table over T or p, and a CSV
 * stream of input pairs. In each, input text is brought to SI and the library's reference state,
 * an array record solves it, and the results are shifted, converted and written. start sets the
 * interpolation mode and so has to run first. Batch input is cut into blocks of whole lines that
 * threads process separately and that are written back in input order. Bad arguments and failed
 * writes leave as exceptions; the return values are exit codes.
 */
#include "Tool.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "Quantities.h"
#include "Records.h"
#include "zizO1234zi/ErrorFlagNum.h"
#include "zizO1234zi/Parallel.hpp"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziz::cli {
namespace {

namespace code = RefrigerantProperties::ErrorFlagNum;

// What a status code means (the catalogue's words, which have no commas: they go into CSV
// fields as they are).
const char* statusText(int status) { return ziz_status_text(status); }

bool answered(int status) { return !ziz_status_is_error(status); }

// The several-solutions codes: the record holds one of the states that have the inputs.
bool several(int status) { return ziz_status_is_several(status) != 0; }

// ---- writing ----------------------------------------------------------------------------

void put(std::FILE* out, const char* data, std::size_t n) {
    if (n != 0 && std::fwrite(data, 1, n, out) != n) throw OutputError(std::strerror(errno));
}
void put(std::FILE* out, const std::string& s) { put(out, s.data(), s.size()); }
// Everything written reached the output.
void finish(std::FILE* out) {
    // fwrite may only have filled the buffer, so a failure can first show up here; ferror also
    // catches one from an earlier write. errno can be 0 then, and EIO gives the message some text.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) throw OutputError(std::strerror(errno != 0 ? errno : EIO));
}

// digits significant digits, without exponent where that stays short (text output).
std::string human(double v, int digits) {
    char buf[64];
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (digits == kDigitsMax) return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    const double a = std::fabs(v);
    if (a == 0.0) return "0";
    // The decimals are digits - 1 minus the decimal exponent: 273.15 with 6 digits has e = 2 and
    // gets 3 decimals, "273.150". Large values stop at 0 decimals. Outside the range, 2.5e9
    // becomes "2.50000e+09".
    if (a >= 1e-3 && a < 1e9) {
        const int e = static_cast<int>(std::floor(std::log10(a)));
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - e), v);
    } else {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    }
    return buf;
}
int textDigits(const Options& o) { return o.digits == 0 ? 6 : o.digits; }
int dataDigits(const Options& o) { return o.digits == 0 ? kDigitsTables : o.digits; }

// v with digits significant digits (kDigitsMax: the shortest text that reads back to v), no
// trailing zeros; at most 25 characters.
char* number(char* p, char* end, double v, int digits) {
    // to_chars writes no terminating null, so callers use the returned end.
    if (digits == kDigitsMax) return std::to_chars(p, end, v).ptr;
    return std::to_chars(p, end, v, std::chars_format::general, digits).ptr;
}
std::string number(double v, int digits) {
    char buf[32];
    return std::string(buf, number(buf, buf + sizeof buf, v, digits));
}

// JSON has no nan or inf, so both become null.
std::string jsonNumber(double v, int digits) { return std::isfinite(v) ? number(v, digits) : "null"; }

// Quotes are doubled inside a quoted field: a"b becomes "a""b".
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) {
        if (ch == '"') q += '"';
        q += ch;
    }
    return q + "\"";
}

std::string jsonString(const std::string& s) {
    std::string q = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') {
            q += '\\';
            q += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
            q += esc;
        } else {
            q += ch;
        }
    }
    return q + "\"";
}

// "a, b, c" of names.
template <class List, class Name>
std::string joined(const List& list, Name name) {
    std::string s;
    for (const auto& item : list) s += std::string(s.empty() ? "" : ", ") + name(item);
    return s;
}

// ---- units and the reference state -----------------------------------------------------

// The unit quantity name of kind is printed in (and read in without suffix): the one chosen for
// it by --unit, else one chosen for another quantity of its kind, else that of --units.
const Unit& unitFor(const std::string& name, Kind kind, const Options& o) {
    // The whole list is searched by name before any match by kind, so another quantity's choice
    // cannot override its own, whatever the order. The first entry wins when a quantity was given
    // two units.
    for (const auto& [n, u] : o.unit)
        if (n == name) return *u;
    for (const auto& [n, u] : o.unit)
        if (kindNamed(n.c_str()) == kind) return *u;
    return displayUnit(kind, o.units);
}
// The unit a number without suffix is read in: unitFor, unless that one is only printed.
const Unit& inputUnitFor(const std::string& name, Kind kind, const Options& o) {
    // u may be a unit that is only printed; a bare number then falls back to the unit of --units,
    // while the output keeps the chosen one.
    const Unit& u = unitFor(name, kind, o);
    return u.readable ? u : displayUnit(kind, o.units);
}

// What the reference state adds to the library's (ASHRAE) h and s.
struct Shift {
    // Both are in SI, added to library values on output and subtracted from the user's values on
    // input.
    double h = 0.0, s = 0.0;
};
// no is for quantities that do not depend on the reference state and for differences, where it
// cancels.
enum class Shifted { no, h, s };

Shift shiftOf(const Options& o) {
    if (o.reference == Reference::ashrae) return {};
    const std::size_t k = ZIZ_ARRAY_COLUMNS_computeSatValues_px;
    double rec[ZIZ_ARRAY_COLUMNS_computeSatValues_px];
    int status = 0;
    const double zero = 0.0;
    const char* twin;
    if (o.reference == Reference::iir) {  // h = 200 kJ/kg, s = 1 kJ/(kg K): saturated liquid at 0 C
        const double T = 273.15;
        zizArray_computeSatValues_Tx(1, &T, &zero, rec, k, &status);
        twin = "computeSatValues_Tx";
    } else {  // h = s = 0: saturated liquid at the normal boiling point
        const double p = 101325.0;
        zizArray_computeSatValues_px(1, &p, &zero, rec, k, &status);
        twin = "computeSatValues_px";
    }
    const double base[2] = {o.reference == Reference::iir ? 200e3 : 0.0, o.reference == Reference::iir ? 1e3 : 0.0};
    // The offset is the wanted value minus the library's at the same point: if hsl came out as
    // 150e3 there, the IIR offset would be 200e3 - 150e3 = 50e3 J/kg.
    return {base[0] - rec[column(twin, "hsl")], base[1] - rec[column(twin, "ssl")]};
}
double shifted(double v, Shifted what, const Shift& by) {
    return what == Shifted::h ? v + by.h : what == Shifted::s ? v + by.s : v;
}
// u moves with h because u = h - p v and p v does not depend on the reference.
Shifted shiftOfOutput(int o) { return o == oH || o == oU ? Shifted::h : o == oS ? Shifted::s : Shifted::no; }

// ---- outputs ----------------------------------------------------------------------------

std::string outputNames() {
    std::string s;
    for (const Quantity& q : kOutputs) s += std::string(s.empty() ? "" : ", ") + q.name;
    return s;
}

// The printed quantities, in order, from --props (names or their aliases).
std::vector<int> selected(const Options& options) {
    std::vector<int> out;
    if (options.props.empty()) {
        for (int o = 0; o < kDefaultOuts; ++o) out.push_back(o);
        return out;
    }
    for (const std::string& name : options.props) {
        const char* canonical = canonicalName(name);
        int found = -1;
        // Aliases are already resolved to the catalogue name, so one comparison is enough. A name
        // given twice is kept and printed twice.
        for (int o = 0; o < kOuts && canonical != nullptr; ++o) {
            if (std::strcmp(canonical, kOutputs[o].name) == 0) found = o;
        }
        if (found < 0) throw UsageError("unknown property '" + name + "'; properties are " + outputNames());
        out.push_back(found);
    }
    return out;
}

// Inside the dome these are the tables' interpolation between the saturated liquid and vapour,
// not properties of the two-phase mixture.
bool acrossDome(int o) {
    return o == oCp || o == oCpCv || o == oNis || o == oC || o == oMu || o == oLambda || o == oCv || o == oPr;
}

std::string inputNames() {
    std::string s;
    for (std::size_t i = 0; i < kInputCount; ++i) s += std::string(i == 0 ? "" : ", ") + kInputs[i].name;
    return s;
}

// One input of the command line or a CSV header: which record input it feeds and how.
struct Input {
    const Quantity* q;
    std::string recordName;  // "v" for rho
    bool reciprocal;         // rho: the record reads v = 1 / rho
};

Input inputNamed(const std::string& name, const std::string& where) {
    const Quantity* q = findInput(name);
    if (q == nullptr) throw UsageError(where + ": unknown quantity '" + name + "'; inputs are " + inputNames());
    // The records take v, not rho, so rho is fed in as v and marked for the reciprocal in
    // toRecord.
    const bool rho = std::string(q->name) == "rho";
    return {q, rho ? "v" : q->name, rho};
}

Shifted shiftOfInput(const Input& in) {
    const std::string n = in.q->name;
    // Follows the same rule as shiftOfOutput, so a value printed by one run can be an input of the
    // next under the same reference.
    return n == kOutputs[oH].name || n == kOutputs[oU].name ? Shifted::h
           : n == kOutputs[oS].name                         ? Shifted::s
                                                            : Shifted::no;
}

// The library's value of an input read in the user's reference state (rho read as v).
double toRecord(double si, const Input& in, const Shift& by) {
    // The inverse of shifted: with an offset of 50e3, an h of 250e3 given by the user is 200e3 for
    // the library. si must already be in SI units.
    const Shifted what = shiftOfInput(in);
    if (what == Shifted::h) si -= by.h;
    if (what == Shifted::s) si -= by.s;
    return in.reciprocal ? 1.0 / si : si;
}

const Plan& planFor(const Input& a, const Input& b, bool& swapped) {
    // The record names are compared, so p with P and rho with v are both caught; the message names
    // both quantities only when they differ.
    if (a.recordName == b.recordName)
        throw UsageError(std::string("two values of ") + a.q->name + (a.q != b.q ? std::string(" and ") + b.q->name : "") +
                         "; give two different quantities");
    const Plan* plan = findPlan(a.recordName, b.recordName, swapped);
    if (plan == nullptr)
        throw UsageError(std::string("no record answers the pair (") + a.q->name + ", " + b.q->name +
                         "); pairs are " + pairList() + " (rho may stand for v)");
    return *plan;
}

// Which rows' numbers are printed: valid states and the dome's; a several-solutions state when
// its own state gives back the inputs (recomputed from its (p, h) within 0.01 K, 1e-4 of the
// latent heat in h and x, 1e-3 of the entropy of vaporisation in s, 1e-4 relative in p and v);
// any error with --invalid keep. first and second are the record's inputs.
std::vector<char> trusted(const Plan& plan, std::size_t n, const double* first, const double* second,
                          const double* rec, const int* status, Invalid policy) {
    std::vector<char> show(n, 0);
    std::vector<std::size_t> check;
    for (std::size_t i = 0; i < n; ++i) {
        show[i] = answered(status[i]) || policy == Invalid::keep;
        // Only several-solutions rows that are still hidden need the second solve; with --invalid
        // keep there is nothing left to decide.
        if (!show[i] && several(status[i])) check.push_back(i);
    }
    if (check.empty()) return show;
    bool swapped = false;
    // Relies on the catalogue listing a (p, h) record that takes p first, as p and h are passed
    // below in that order.
    const Plan& ph = *findPlan("p", "h", swapped);
    const std::size_t m = check.size(), k = ph.columns, ks = ZIZ_ARRAY_COLUMNS_computeSatValues_px;
    // The doubtful rows are gathered and solved in one call each for (p, h) and saturation;
    // check[j] leads from the packed index back to the row.
    std::vector<double> p(m), h(m), zero(m, 0.0), again(m * k), sat(m * ks);
    std::vector<int> st(2 * m);  // the (p, h) statuses, then the saturation ones
    int* const satSt = st.data() + m;
    for (std::size_t j = 0; j < m; ++j) {
        p[j] = plan.value(rec + check[j] * plan.columns, oP);
        h[j] = plan.value(rec + check[j] * plan.columns, oH);
    }
    ph.twin(m, p.data(), h.data(), again.data(), k, st.data());
    zizArray_computeSatValues_px(m, p.data(), zero.data(), sat.data(), ks, satSt);
    // Looked up on the first call only. The language lets one thread initialise a static while
    // others wait, which matters because batch blocks come here in parallel.
    static const int hl = column("computeSatValues_px", "hsl"), hv = column("computeSatValues_px", "hsv"),
                     sl = column("computeSatValues_px", "ssl"), sv = column("computeSatValues_px", "ssv");
    for (std::size_t j = 0; j < m; ++j) {
        const std::size_t i = check[j];
        const double* row = again.data() + j * k;
        const double* s = sat.data() + j * ks;
        bool same = answered(st[j]) && answered(satSt[j]);
        for (int q = 0; q < 2 && same; ++q) {
            const double given = q == 0 ? first[i] : second[i];
            int o = -1;
            // Finds the output that has the input's name, so that ph.value can recompute it,
            // including dTsh as T - Ts.
            for (int c = 0; c < kOuts; ++c)
                if (plan.in[q] == kOutputs[c].name) o = c;
            const double got = o < 0 ? std::nan("") : ph.value(row, o);
            // The tolerances are in SI units. For example, a latent heat of 170e3 J/kg allows 17
            // J/kg in h, and a pressure of 1e6 Pa allows 100 Pa.
            double tolerance;
            switch (kindNamed(plan.in[q].c_str())) {
                case Kind::temperature:
                case Kind::difference: tolerance = 0.01; break;
                case Kind::enthalpy: tolerance = 1e-4 * (s[hv] - s[hl]); break;
                case Kind::entropy: tolerance = 1e-3 * (s[sv] - s[sl]); break;
                case Kind::none: tolerance = 1e-4; break;  // the quality: 1e-4 of the latent heat in h
                default: tolerance = 1e-4 * std::fabs(given); break;
            }
            // A NaN on either side makes the comparison false, so it hides the row.
            same = std::fabs(got - given) <= tolerance;
        }
        show[i] = same;
    }
    return show;
}

std::string phaseText(double x, double dTsh, const Options& options) {
    const Unit& u = unitFor("dTsh", Kind::difference, options);
    const int d = textDigits(options);
    // Has to come first: every comparison with NaN is false, and the text would end as superheated
    // vapour.
    if (std::isnan(x)) return "unknown";
    // dTsh is T - Ts and negative for subcooled liquid, so the sign is turned: -5 K is printed as
    // 5.00000 with 6 digits and K as the unit.
    if (x < 0.0) return "subcooled liquid, " + human(-u.fromSI(dTsh), d) + " " + u.label + " of subcooling";
    if (x == 0.0) return "saturated liquid";
    if (x < 1.0) return "two-phase, quality " + human(x, d);
    if (x == 1.0) return "saturated vapour";
    return "superheated vapour, " + human(u.fromSI(dTsh), d) + " " + u.label + " of superheat";
}

const Unit& outputUnit(int o, const Options& options) { return unitFor(kOutputs[o].name, kOutputs[o].kind, options); }

std::string header(int o, const Options& options) {
    return std::string(kOutputs[o].name) + "[" + outputUnit(o, options).label + "]";
}

const char* referenceName(Reference r) { return r == Reference::iir ? "IIR" : r == Reference::nbp ? "NBP" : "ASHRAE"; }

}  // namespace

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Empty items are dropped: "p,,T," gives p and T, the last pass running with start equal to
    // the size. An empty string gives an empty list.
    while (start <= s.size()) {
        std::size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        if (comma > start) out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

std::vector<UnitChoice> parseUnitChoices(const std::string& text) {
    std::vector<UnitChoice> out;
    for (const std::string& item : splitList(text)) {
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == item.size())
            throw UsageError("--unit '" + item + "': expected NAME=UNIT, for example p=bar,T=C,h=kJ/kg");
        const std::string name = item.substr(0, eq), unit = item.substr(eq + 1);
        const char* canonical = canonicalName(name);
        if (canonical == nullptr) throw UsageError("--unit '" + item + "': unknown quantity '" + name + "'; quantities are " + outputNames());
        const Kind kind = kindNamed(canonical);
        // true also admits the units that are only printed, since the choice is for the output
        // too; inputUnitFor deals with them when numbers are read.
        const Unit* u = findUnit(kind, unit, true);
        if (u == nullptr)
            throw UsageError("--unit '" + item + "': unknown unit '" + unit + "' of " + canonical + "; units are " +
                             unitList(kind, true));
        // The catalogue name is stored, not the alias typed, because unitFor compares names
        // exactly. u points into the static unit table and needs no owner.
        out.emplace_back(canonical, u);
    }
    return out;
}

int parseDigits(const std::string& text) {
    if (text == "max") return kDigitsMax;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be used up, so "8x" fails, and so does "+8", as from_chars takes no
    // plus. 17 significant digits are enough to identify any double.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 17)
        throw UsageError("--digits '" + text + "': expected 1 to 17, or max for every bit");
    return n;
}

void start(const Options& options) {
    // Use_bilinear is a global, so the mode holds for all later solves, including the reference
    // point in shiftOf; it must not change while batch threads run.
    InitialDll();
    InitialDll2();
    Use_bilinear = !options.bicubic;
}

std::string pairsText(std::size_t width, std::size_t indent) {
    std::string s, line;
    for (const Plan& plan : plans()) {
        const std::string item = "(" + plan.in[0] + ", " + plan.in[1] + ")";
        // The 2 is for ", " and the 1 for the comma that ends a broken line. With width 80, indent
        // 20 and 50 characters in line, "(p, x)" makes 79 and fits, while "(p, dTsh)" makes 82 and
        // starts a new line.
        if (!line.empty() && indent + line.size() + 2 + item.size() + 1 > width) {
            s += std::string(s.empty() ? 0 : indent, ' ') + line + ",\n";
            line.clear();
        }
        line += (line.empty() ? "" : ", ") + item;
    }
    return s + std::string(s.empty() ? 0 : indent, ' ') + line;
}

std::string quantitiesText() {
    std::string s;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Quantity& q = kInputs[i];
        // Units that are only printed are left out, as these are the units a value may be given
        // in.
        const std::string units = q.kind == Kind::none ? "(no unit)" : unitList(q.kind);
        char line[256];
        // A description longer than its column puts the units on a line of their own.
        if (std::strlen(q.what) > 32)
            std::snprintf(line, sizeof line, "  %-5s %s\n  %-5s %-32s %s\n", q.name, q.what, "", "", units.c_str());
        else
            std::snprintf(line, sizeof line, "  %-5s %-32s %s\n", q.name, q.what, units.c_str());
        s += line;
    }
    return s;
}

std::string outputsText() {
    std::string s;
    for (int o = 0; o < kOuts; ++o) {
        const ziz_quantity_info* q = ziz_catalog_quantity(kOutputs[o].name);
        std::string names = kOutputs[o].name;
        if (q != nullptr && q->aliases[0] != '\0') names += std::string(" (") + q->aliases + ")";
        char line[256];
        std::snprintf(line, sizeof line, "  %-22s %s%s\n", names.c_str(), kOutputs[o].what, o < kDefaultOuts ? "" : " [on request]");
        s += line;
    }
    return s;
}

// ---- one state --------------------------------------------------------------------------

int runState(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
    const std::vector<int> shown = selected(options);
    if (args.size() != 2)
        throw UsageError("a state needs two inputs NAME=VALUE, got " + std::to_string(args.size()) +
                         "; for example: zizprops p=1e6 h=3e5");
    // Needed before the inputs are converted, because a given h or s is in the user's reference
    // state too.
    const Shift shift = shiftOf(options);
    Input in[2];
    double value[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& arg = args[i];
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError("'" + arg + "': expected NAME=VALUE, for example p=10bar or T=25C");
        in[i] = inputNamed(arg.substr(0, eq), "'" + arg + "'");
        // Text becomes SI with the input's unit, then toRecord takes off the reference offset and
        // turns rho into v. For a rho of 1250 kg/m3 the record gets v = 0.0008.
        const double si = parseValue(std::string_view(arg).substr(eq + 1), in[i].q->kind,
                                     inputUnitFor(in[i].q->name, in[i].q->kind, options), "'" + arg + "'");
        value[i] = toRecord(si, in[i], shift);
    }
    bool swapped = false;
    const Plan& plan = planFor(in[0], in[1], swapped);
    // first and second follow the order of the twin's arguments, while args and in follow the
    // command line.
    const double first = swapped ? value[1] : value[0];
    const double second = swapped ? value[0] : value[1];
    // Starts as NaN so that a column the twin leaves unwritten is not read as a number.
    std::vector<double> row(plan.columns, std::nan(""));
    int status = 0;
    plan.twin(1, &first, &second, row.data(), plan.columns, &status);
    // Asks with Invalid::nan whatever the option says: usable must tell whether the state is good
    // even under --invalid keep, since the exit code and the message depend on it.
    const bool usable = trusted(plan, 1, &first, &second, row.data(), &status, Invalid::nan)[0] != 0;
    const bool show = usable || options.invalid == Invalid::keep;
    // The offset is in SI and so is added before the unit conversion. A hidden state gives NaN,
    // which turns into null in JSON.
    const auto cell = [&](int o) {
        return show ? outputUnit(o, options).fromSI(shifted(plan.value(row.data(), o), shiftOfOutput(o), shift))
                    : std::nan("");
    };

    const std::string given = args[0] + " " + args[1];
    // The reason goes to err in all formats, so it does not mix with the data on out.
    if (!answered(status)) {
        const std::string why = statusText(status);
        std::fprintf(err, "zizprops: %s: status %d: %s%s\n", given.c_str(), status, why.c_str(),
                     !show ? ""
                     : usable ? "; the state given reproduces the inputs"
                              : "; extrapolated values kept (--invalid keep)");
    }
    const double x = show ? plan.value(row.data(), oX) : std::nan("");
    const std::string phase = phaseText(x, show ? plan.value(row.data(), oDTsh) : std::nan(""), options);
    const char* mode = options.bicubic ? "bicubic" : "bilinear";
    const bool dome = show && x > 0.0 && x < 1.0;

    std::string s;
    if (options.format == Format::text) {
        // Without values to show, the text form prints nothing on out; CSV and JSON still print a
        // record with empty or null values, so that a reader gets the status.
        if (show) {
            s += "R1234ze(E) at " + given + " (" + mode + " interpolation, " + referenceName(options.reference) +
                 " reference)\nphase:  " + phase + "\nstatus: " + std::to_string(status) + ", " + statusText(status) + "\n\n";
            bool marked = false;
            for (int o : shown) {
                const Unit& u = outputUnit(o, options);
                const bool mark = dome && acrossDome(o);
                marked = marked || mark;
                char line[256];
                std::snprintf(line, sizeof line, "  %-8s %16s%s %-13s %s\n", kOutputs[o].name,
                              human(cell(o), textDigits(options)).c_str(), mark ? "*" : " ", u.label, kOutputs[o].what);
                s += line;
            }
            if (marked) s += "\n* interpolated across the two-phase dome, not a property of the mixture\n";
        }
    } else if (options.format == Format::csv) {
        std::string h, v;
        for (int o : shown) {
            h += csvField(header(o, options)) + ",";
            v += (show ? number(cell(o), dataDigits(options)) : "") + ",";
        }
        s = h + "status,message,phase\n" + v + std::to_string(status) + "," + csvField(statusText(status)) + "," +
            csvField(phase) + "\n";
    } else {
        s = "{\"input\": {\"" + std::string(in[0].q->name) + "\": " + jsonString(args[0].substr(args[0].find('=') + 1)) +
            ", \"" + in[1].q->name + "\": " + jsonString(args[1].substr(args[1].find('=') + 1)) + "},\n";
        s += " \"record\": " + jsonString(plan.name) + ", \"interpolation\": " + jsonString(mode) +
             ", \"reference\": " + jsonString(referenceName(options.reference)) + ",\n";
        s += " \"status\": " + std::to_string(status) + ", \"message\": " + jsonString(statusText(status)) +
             ", \"phase\": " + jsonString(phase) + ",\n \"properties\": {";
        bool firstOne = true;
        for (int o : shown) {
            s += std::string(firstOne ? "\n" : ",\n") + "  \"" + kOutputs[o].name + "\": {\"value\": " +
                 jsonNumber(cell(o), dataDigits(options)) + ", \"unit\": " + jsonString(outputUnit(o, options).label) +
                 (dome && acrossDome(o) ? ", \"across_dome\": true" : "") + "}";
            firstOne = false;
        }
        s += "\n }\n}\n";
    }
    put(out, s);
    finish(out);
    // Values kept only by --invalid keep are printed but still give kExitState.
    return usable ? kExitOk : kExitState;
}

// ---- saturation table -------------------------------------------------------------------

int runSat(const std::string& arg, const Options& options, std::FILE* out, std::FILE* err) {
    // One printable column. hlv has no offset because the reference cancels in a difference.
    struct Col {
        const char* name;
        Kind kind;
        const char* what;
        Shifted shift;
    };
    // The columns: the saturation record's fields by their catalogue names, and hlv = hsv - hsl.
    static const Col cols[] = {
        {"T", Kind::temperature, "saturation temperature", Shifted::no},
        {"p", Kind::pressure, "saturation pressure", Shifted::no},
        {"rhosl", Kind::density, "liquid density", Shifted::no},
        {"rhosv", Kind::density, "vapour density", Shifted::no},
        {"hsl", Kind::enthalpy, "liquid enthalpy", Shifted::h},
        {"hsv", Kind::enthalpy, "vapour enthalpy", Shifted::h},
        {"hlv", Kind::enthalpy, "latent heat hsv - hsl", Shifted::no},
        {"ssl", Kind::entropy, "liquid entropy", Shifted::s},
        {"ssv", Kind::entropy, "vapour entropy", Shifted::s},
        {"sigma", Kind::tension, "surface tension", Shifted::no},
    };
    std::vector<const Col*> shown;
    for (const std::string& name : options.props) {
        const char* canonical = canonicalName(name);
        const Col* found = nullptr;
        for (const Col& c : cols)
            if (name == c.name || (canonical != nullptr && std::strcmp(canonical, c.name) == 0)) found = &c;
        if (found == nullptr)
            throw UsageError("unknown property '" + name + "' of a saturation table; properties are " +
                             joined(cols, [](const Col& c) { return c.name; }));
        shown.push_back(found);
    }
    if (shown.empty())
        for (const Col& c : cols) shown.push_back(&c);

    const std::size_t eq = arg.find('=');
    // canonicalName lets an alias of T or p start the argument. A missing '=' leaves name null and
    // throws below, so eq is a valid position after that test.
    const char* name = eq == std::string::npos ? nullptr : canonicalName(std::string_view(arg).substr(0, eq));
    if (name == nullptr || (std::strcmp(name, "T") != 0 && std::strcmp(name, "p") != 0))
        throw UsageError("'" + arg + "': a saturation table runs over T=A:B:STEP or p=A:B:STEP (or one value)");
    const bool overT = std::strcmp(name, "T") == 0;
    const Kind kind = overT ? Kind::temperature : Kind::pressure;
    const Unit& fallback = inputUnitFor(name, kind, options);
    const std::string where = "'" + arg + "'";

    std::vector<std::string_view> parts;
    std::string_view rest = std::string_view(arg).substr(eq + 1);
    // T=-20C:60C:5 gives the three parts -20C, 60C and 5; without a colon the whole text is one
    // part.
    for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos; rest.remove_prefix(colon + 1))
        parts.push_back(rest.substr(0, colon));
    parts.push_back(rest);
    if (parts.size() != 1 && parts.size() != 3) throw UsageError(where + ": expected one value or START:STOP:STEP");

    std::vector<double> values;
    const double startSI = parseValue(parts[0], kind, fallback, where + " start");
    values.push_back(startSI);
    if (parts.size() == 3) {
        // The step is a difference: in the unit of the start when it has none of its own.
        std::string_view s0 = parts[0];
        while (!s0.empty() && (s0.front() == ' ' || s0.front() == '\t')) s0.remove_prefix(1);
        while (!s0.empty() && (s0.back() == ' ' || s0.back() == '\t' || s0.back() == '\r')) s0.remove_suffix(1);
        // The number of the start is read again, only to find where its unit begins; parseValue
        // has already accepted the text, so it is not empty.
        double n0 = 0.0;
        auto r0 = std::from_chars(s0.data() + (s0.front() == '+'), s0.data() + s0.size(), n0);
        std::string_view unit0 = s0.substr(static_cast<std::size_t>(r0.ptr - s0.data()));
        const Unit* startUnit = unit0.empty() ? &fallback : findUnit(kind, unit0);
        if (startUnit == nullptr) startUnit = &fallback;
        // A stop without unit follows the start, not the default: in T=250K:300:10 the 300 is in
        // K.
        const double stopSI = parseValue(parts[1], kind, *startUnit, where + " stop");
        std::string_view sd = parts[2];
        double step = 0.0;
        auto rs = std::from_chars(sd.data() + (!sd.empty() && sd.front() == '+'), sd.data() + sd.size(), step);
        if (sd.empty() || rs.ec != std::errc() || !std::isfinite(step))
            throw UsageError(where + ": step '" + std::string(sd) + "' is not a number");
        std::string_view unitS = sd.substr(static_cast<std::size_t>(rs.ptr - sd.data()));
        const Unit* stepUnit = startUnit;
        if (unitS.find_first_not_of(" \t\r") != std::string_view::npos) {
            stepUnit = findUnit(kind, unitS);
            if (stepUnit == nullptr)
                throw UsageError(where + ": unknown unit '" + std::string(unitS) + "' of the step; accepted: " + unitList(kind));
        }
        // Taking off toSI(0) removes the offset of scales such as Celsius: a step of 5 is 278.15 -
        // 273.15 = 5 K, not 278.15 K.
        const double stepSI = stepUnit->toSI(step) - stepUnit->toSI(0.0);
        // Written with ! so that NaN is refused as well.
        if (!(stepSI > 0.0)) throw UsageError(where + ": the step must be positive");
        if (stopSI < startSI) throw UsageError(where + ": the stop lies below the start");
        // The small allowance before floor keeps the last row when rounding leaves the quotient
        // just under a whole number. For -20C:60C:5 it is 80 / 5 = 16, and one more for the start
        // gives 17 rows.
        const double count = std::floor((stopSI - startSI) / stepSI * (1.0 + 1e-12) + 1e-9) + 1.0;
        // This comes before the cast to int below, which is undefined for a double out of range.
        if (!(count <= 100000.0)) throw UsageError(where + ": more than 100000 rows");
        values.clear();
        // Values counted in the start's unit, so that T=-20C:60C:5 gives whole degrees Celsius.
        const double a = startUnit->fromSI(startSI);
        // The step in the start's unit: from 100 kPa with a step of 1 bar, d = 1 * 1e5 / 1e3 =
        // 100.
        const double d = step * (stepUnit->toSI(1.0) - stepUnit->toSI(0.0)) / (startUnit->toSI(1.0) - startUnit->toSI(0.0));
        // a + i * d is computed afresh for each row, so rounding errors do not add up along the
        // table.
        for (int i = 0; i < static_cast<int>(count); ++i) values.push_back(startUnit->toSI(a + i * d));
    }

    const std::size_t n = values.size();
    const std::vector<double> zero(n, 0.0);
    std::vector<double> T(n), p(n), rec(n * ZIZ_ARRAY_COLUMNS_computeSatValues_px);
    std::vector<int> status(n, 0);
    const char* twin = overT ? "computeSatValues_Tx" : "computeSatValues_px";
    const std::size_t k = ZIZ_ARRAY_COLUMNS_computeSatValues_px;
    // One coordinate is given and the other is solved at x = 0, the saturated liquid side.
    if (overT) {
        T = values;
        zizArray_p_Tx(n, T.data(), zero.data(), p.data());
        zizArray_computeSatValues_Tx(n, T.data(), zero.data(), rec.data(), k, status.data());
    } else {
        p = values;
        zizArray_Ts_px(n, p.data(), zero.data(), T.data());
        zizArray_computeSatValues_px(n, p.data(), zero.data(), rec.data(), k, status.data());
    }
    // The saturation records answer outside the tables with the state at their edge: such rows
    // are failures here, from 20 kPa to 3.31 MPa and the saturation temperatures between.
    const double edge[2] = {pbegin(), pend()}, onLine[2] = {0.0, 0.0};
    double edgeT[2];
    // The temperature limits are the saturation temperatures at the two pressure limits, solved in
    // the current interpolation mode so that they agree with the table.
    zizArray_Ts_px(2, edge, onLine, edgeT);
    // Only the status is overwritten; the record keeps the edge state, which shows only with
    // --invalid keep.
    for (std::size_t i = 0; i < n; ++i) {
        if (overT && T[i] > edgeT[1]) status[i] = code::outRange::outUpper::Tsout;
        if (overT && T[i] < edgeT[0]) status[i] = code::outRange::outLower::Tout;
        if (!overT && p[i] > edge[1]) status[i] = code::outRange::outUpper::pout;
        if (!overT && p[i] < edge[0]) status[i] = code::outRange::outLower::pout;
    }

    const Shift shift = shiftOf(options);
    const int hl = column(twin, "hsl"), hv = column(twin, "hsv");
    const auto keep = [&](std::size_t i) { return answered(status[i]) || options.invalid == Invalid::keep; };
    const auto cell = [&](std::size_t i, const Col& c) {
        const double* row = rec.data() + i * k;
        const std::string cn = c.name;
        const double si = cn == "T" ? T[i] : cn == "p" ? p[i] : cn == "hlv" ? row[hv] - row[hl] : row[column(twin, c.name)];
        return keep(i) ? unitFor(c.name, c.kind, options).fromSI(shifted(si, c.shift, shift)) : std::nan("");
    };
    const auto unitLabel = [&](const Col& c) { return unitFor(c.name, c.kind, options).label; };

    bool allValid = true;
    for (std::size_t i = 0; i < n; ++i) allValid = allValid && answered(status[i]);
    std::string s;
    if (options.format == Format::text) {
        s += std::string("R1234ze(E) saturation table (") + (options.bicubic ? "bicubic" : "bilinear") +
             " interpolation, " + referenceName(options.reference) + " reference)\n";
        std::string names, units;
        for (const Col* c : shown) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%14s", c->name);
            names += buf;
            std::snprintf(buf, sizeof buf, "%14s", unitLabel(*c));
            units += buf;
        }
        s += names + "\n" + units + "\n";
        for (std::size_t i = 0; i < n; ++i) {
            std::string line;
            for (const Col* c : shown) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%14s", keep(i) ? human(cell(i, *c), textDigits(options)).c_str() : "");
                line += buf;
            }
            // Any status but 0 is shown, also one that is no error, so a row can have both values
            // and a message.
            if (status[i] != 0) line += "  status " + std::to_string(status[i]) + ": " + statusText(status[i]);
            s += line + "\n";
        }
        s += "hlv = hsv - hsl; rho: density; h: enthalpy; s: entropy; sigma: surface tension\n";
    } else if (options.format == Format::csv) {
        for (const Col* c : shown) s += csvField(std::string(c->name) + "[" + unitLabel(*c) + "]") + ",";
        s += "status,message\n";
        for (std::size_t i = 0; i < n; ++i) {
            for (const Col* c : shown) s += (keep(i) ? number(cell(i, *c), dataDigits(options)) : "") + ",";
            s += std::to_string(status[i]) + "," + statusText(status[i]) + "\n";
        }
    } else {
        s = "{\"reference\": " + jsonString(referenceName(options.reference)) + ",\n \"columns\": [";
        for (const Col* c : shown) s += std::string(c == shown[0] ? "" : ", ") + jsonString(c->name);
        s += "],\n \"units\": [";
        for (const Col* c : shown) s += std::string(c == shown[0] ? "" : ", ") + jsonString(unitLabel(*c));
        s += "],\n \"rows\": [";
        for (std::size_t i = 0; i < n; ++i) {
            s += std::string(i == 0 ? "\n  {" : ",\n  {");
            for (const Col* c : shown)
                s += std::string(c == shown[0] ? "" : ", ") + jsonString(c->name) + ": " + jsonNumber(cell(i, *c), dataDigits(options));
            s += ", \"status\": " + std::to_string(status[i]) + ", \"message\": " + jsonString(statusText(status[i])) + "}";
        }
        s += "\n ]\n}\n";
    }
    put(out, s);
    finish(out);
    // The table is written in full first; one row outside is enough for kExitState, even when its
    // values were kept.
    if (!allValid) {
        std::fprintf(err, "zizprops: some rows are outside the tables (saturation from %s kPa to %s MPa, %s to %s K); "
                          "they carry their status%s\n",
                     number(edge[0] / 1e3, 6).c_str(), number(edge[1] / 1e6, 6).c_str(), number(edgeT[0], 6).c_str(),
                     number(edgeT[1], 6).c_str(), options.invalid == Invalid::keep ? " and extrapolated values" : " and no values");
        return kExitState;
    }
    return kExitOk;
}

// ---- batch ------------------------------------------------------------------------------

namespace {

// Also takes quotes off the ends, so a quoted field like "12.5" reads as a number, and the '\r' of
// Windows line ends.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The batch's fixed parts: the two input columns, their units, the record and the output.
struct Layout {
    // Built once by layoutOf and then only read, so the threads share it without locks.
    char sep;              // ',' or ';' (then a decimal comma is read too)
    // In these arrays index 0 belongs to the twin's first input, whatever the order in the header.
    std::size_t field[2];  // CSV field of the twin's first and second input
    Kind kind[2];
    const Unit* unit[2];  // unit of a value without suffix
    Input input[2];
    std::string name[2];  // header names, for messages
    const Plan* plan;
    std::vector<int> shown;
    std::vector<const Unit*> fromSI;  // per shown quantity, null for SI
    std::vector<Shifted> shift;   // per shown quantity
    Shift by;
    int digits;
    Invalid invalid;
    std::size_t fields;  // header fields
};

// One block of whole lines, parsed, solved and formatted by one thread.
struct Block {
    // begin and end point into the buffer of runBatch and hold only until it is refilled.
    const char* begin = nullptr;
    const char* end = nullptr;
    std::size_t firstLine = 0;
    std::size_t rows = 0;
    std::vector<double> a, b, rec;
    std::vector<int> status;
    std::vector<std::size_t> bad;           // rows that could not be read
    std::vector<std::string> badMessage;    // and why, with line and column
    std::string out;
};

// Works in three passes: read each line into a and b, solve all rows with one call of the twin,
// then format them. It writes only to B and reads L, so blocks can run at the same time. A line
// that cannot be read stays as a row, which keeps the output in step with the input.
void process(const Layout& L, Block& B) {
    B.a.clear();
    B.b.clear();
    B.bad.clear();
    B.badMessage.clear();
    B.out.clear();
    std::size_t line = B.firstLine;
    // Each line is counted, blank ones included, so the number in a message is the line in the
    // input. Blank lines give no output row.
    for (const char* p = B.begin; p < B.end; ++line) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(B.end - p)));
        const char* e = nl == nullptr ? B.end : nl;
        std::string_view text(p, static_cast<std::size_t>(e - p));
        p = e + 1;
        if (trim(text).empty()) continue;
        double v[2] = {std::nan(""), std::nan("")};
        std::string why;
        std::size_t field = 0;
        std::string_view got[2];
        bool have[2] = {false, false};
        // start may equal the size, so "1,2," has three fields, the last one empty. Counting goes
        // on to the end of the line because the message below gives the total.
        for (std::size_t start = 0; start <= text.size(); ++field) {
            std::size_t comma = text.find(L.sep, start);
            if (comma == std::string_view::npos) comma = text.size();
            for (int j = 0; j < 2; ++j) {
                if (field == L.field[j]) {
                    got[j] = text.substr(start, comma - start);
                    have[j] = true;
                }
            }
            start = comma + 1;
        }
        const std::size_t row = B.a.size();
        for (int j = 0; j < 2 && why.empty(); ++j) {
            if (!have[j]) {
                why = "line " + std::to_string(line) + ": " + std::to_string(field) + " fields, no column " +
                      std::to_string(L.field[j] + 1) + " (" + L.name[j] + ")";
                break;
            }
            // A plain number in the column's unit reads directly; the rest (suffixes, errors) by parseValue.
            std::string_view field = trim(got[j]);
            std::string decimal;
            // With ';' between fields, a comma can only be a decimal one: "12,5" is read as 12.5.
            // decimal owns the changed text, and field then points into it.
            if (L.sep == ';' && field.find(',') != std::string_view::npos) {
                decimal = field;
                std::replace(decimal.begin(), decimal.end(), ',', '.');
                field = decimal;
            }
            const char* const fe = field.data() + field.size();
            const auto r = std::from_chars(field.data(), fe, v[j]);
            // The quick way, used only when the number takes up the whole field; "10bar", "+5", an
            // empty field or nan go to parseValue, which converts or throws.
            if (r.ec == std::errc() && r.ptr == fe && !field.empty() && std::isfinite(v[j])) {
                v[j] = L.unit[j]->toSI(v[j]);
            } else {
                try {
                    v[j] = parseValue(field, L.kind[j], *L.unit[j],
                                      "line " + std::to_string(line) + ", column " + std::to_string(L.field[j] + 1) +
                                          " (" + L.name[j] + ")");
                } catch (const UsageError& e) {
                    why = e.what();
                }
            }
            v[j] = toRecord(v[j], L.input[j], L.by);
        }
        if (!why.empty()) {
            B.bad.push_back(row);
            B.badMessage.push_back(why);
            v[0] = v[1] = std::nan("");
        }
        // Both values are pushed for a bad row too, so a, b, rec and status keep the same row
        // index.
        B.a.push_back(v[0]);
        B.b.push_back(v[1]);
    }
    B.rows = B.a.size();
    const std::size_t k = L.plan->columns;
    B.rec.resize(B.rows * k);
    B.status.assign(B.rows, 0);
    L.plan->twin(B.rows, B.a.data(), B.b.data(), B.rec.data(), k, B.status.data());
    const std::vector<char> show = trusted(*L.plan, B.rows, B.a.data(), B.b.data(), B.rec.data(), B.status.data(), L.invalid);

    // Each number takes up to 25 characters and a comma, so 16 quantities need 16 * 26 + 160 = 576
    // characters.
    const std::size_t width = L.shown.size() * 26 + 160;  // numbers of at most 25 characters, the longest status text
    std::size_t next = 0;  // index into bad
    for (std::size_t i = 0; i < B.rows; ++i) {
        // bad was filled in row order, so one index that moves along with i is enough.
        if (next < B.bad.size() && B.bad[next] == i) {
            // One comma per quantity leaves all cells empty, and the next one leaves the status
            // empty; the message is quoted where it has commas.
            B.out.append(L.shown.size(), ',');
            B.out += ',';
            B.out += csvField("input error: " + B.badMessage[next]);
            B.out += '\n';
            ++next;
            continue;
        }
        const std::size_t at = B.out.size();
        // The row is written straight into out: grow by the largest width, fill, then cut back to
        // what was used. w and end are taken after the resize, which can move the text.
        B.out.resize(at + width);
        char* w = B.out.data() + at;
        char* const end = B.out.data() + B.out.size();
        const double* row = B.rec.data() + i * k;
        for (std::size_t j = 0; j < L.shown.size(); ++j) {
            // A hidden state writes only its comma, so the columns stay in place.
            if (show[i]) {
                double v = shifted(L.plan->value(row, L.shown[j]), L.shift[j], L.by);
                if (L.fromSI[j] != nullptr) v = L.fromSI[j]->fromSI(v);
                w = number(w, end, v, L.digits);
            }
            *w++ = ',';
        }
        w = std::to_chars(w, end, B.status[i]).ptr;
        *w++ = ',';
        const char* msg = statusText(B.status[i]);
        const std::size_t len = std::strlen(msg);
        std::memcpy(w, msg, len);
        w += len;
        *w++ = '\n';
        B.out.resize(static_cast<std::size_t>(w - B.out.data()));
    }
}

Layout layoutOf(std::string_view head, const Options& options) {
    Layout L{};
    // ';' is taken only when the header has no comma at all; a header with neither gets ','.
    L.sep = head.find(',') == std::string_view::npos && head.find(';') != std::string_view::npos ? ';' : ',';
    std::vector<std::size_t> at;
    std::vector<Input> inputs;
    std::vector<const Unit*> units;
    std::vector<std::string> unknown;
    std::size_t field = 0;
    for (std::size_t start = 0; start <= head.size(); ++field) {
        std::size_t comma = head.find(L.sep, start);
        if (comma == std::string_view::npos) comma = head.size();
        std::string_view name = trim(head.substr(start, comma - start));
        start = comma + 1;
        // "T", "T[C]", "T (C)", "T [C]"
        std::string_view unit;
        // The unit lies between the first opening bracket and the last closing one of the same
        // sort, so both "s [J/(kg K)]" and "s (J/(kg K))" give "J/(kg K)".
        const std::size_t open = name.find_first_of("[(");
        if (open != std::string_view::npos) {
            const char close = name[open] == '[' ? ']' : ')';
            const std::size_t shut = name.rfind(close);
            if (shut == std::string_view::npos || shut < open)
                throw UsageError("header, column " + std::to_string(field + 1) + ": '" + std::string(name) +
                                 "' opens a unit it does not close");
            unit = name.substr(open + 1, shut - open - 1);
            name = trim(name.substr(0, open));
        }
        const Quantity* q = findInput(name);
        // A column that is no input is skipped, so extra columns are allowed; its position still
        // counts, as the loop advances field.
        if (q == nullptr) {
            unknown.emplace_back(name);
            continue;
        }
        const Input in = inputNamed(std::string(name), "header");
        const Unit* u = &inputUnitFor(q->name, q->kind, options);
        // A unit in the header goes before --unit and --units; T[] with nothing inside keeps their
        // choice.
        if (!unit.empty()) {
            u = findUnit(q->kind, unit);
            if (u == nullptr)
                throw UsageError("header, column " + std::to_string(field + 1) + " (" + std::string(name) +
                                 "): unknown unit '" + std::string(unit) + "'; accepted: " + unitList(q->kind));
        }
        at.push_back(field);
        inputs.push_back(in);
        units.push_back(u);
    }
    L.fields = field;
    // Exactly two are needed: one would leave the state open, and with three it is unclear which
    // two to use.
    if (inputs.size() != 2) {
        std::string named;
        for (const Input& in : inputs) named += std::string(named.empty() ? "" : ", ") + in.q->name;
        throw UsageError("header '" + std::string(trim(head)) + "': " +
                         (inputs.size() < 2 ? "missing input columns, it names " : "more than two input columns: ") +
                         (named.empty() ? std::string("none") : named) + "; the header names two of " + inputNames() +
                         ", optionally with a unit, e.g. p[bar],T[C]");
    }
    bool swapped = false;
    L.plan = &planFor(inputs[0], inputs[1], swapped);
    for (int j = 0; j < 2; ++j) {
        // Puts the header's columns in the twin's order: with h before p and a (p, h) record,
        // swapped is true, and index 0 takes from = 1, the p column.
        const std::size_t from = swapped ? 1 - j : j;
        L.field[j] = at[from];
        L.kind[j] = inputs[from].q->kind;
        L.unit[j] = units[from];
        L.input[j] = inputs[from];
        L.name[j] = inputs[from].q->name;
    }
    L.shown = selected(options);
    for (int o : L.shown) {
        const Unit& u = outputUnit(o, options);
        // Comparing addresses works because the units come from one static table. Null saves a
        // conversion call per number when the output is in SI.
        L.fromSI.push_back(&u == &displayUnit(kOutputs[o].kind, System::si) ? nullptr : &u);
        L.shift.push_back(shiftOfOutput(o));
    }
    L.by = shiftOf(options);
    L.digits = dataDigits(options);
    L.invalid = options.invalid;
    return L;
}

// Draws a progress line on stderr and remembers whether one is there, so that clear does nothing
// otherwise. runBatch calls it between the parallel parts, so it needs no lock.
class Progress {
public:
    Progress(bool on, long long size) : on_(on), size_(size), t0_(std::chrono::steady_clock::now()) {}
    void update(long long bytes, std::size_t rows) {
        if (!on_) return;
        const double t = seconds();
        // Nothing is drawn in the first half second; after that there are at most ten updates a
        // second.
        if (t < 0.5 || t - last_ < 0.1) return;
        last_ = t;
        shown_ = true;
        if (size_ > 0) {
            const double f = std::min(1.0, static_cast<double>(bytes) / static_cast<double>(size_));
            // The bar has 30 places: at f = 0.5 it has 15 '#' and 15 blanks.
            const int bar = static_cast<int>(f * 30);
            std::fprintf(stderr, "\r[%.*s%*s] %3.0f%%  %zu rows  %.2g rows/s ", bar, "##############################",
                         30 - bar, "", 100 * f, rows, rows / t);
        } else {
            std::fprintf(stderr, "\r%zu rows  %.2g rows/s ", rows, rows / t);
        }
        std::fflush(stderr);
    }
    // Erases the bar (before a message, and at the end); the next update draws it again.
    void clear() {
        // The first \r goes back to the line start, 72 blanks cover the text, and the second \r
        // leaves the cursor there for a message.
        if (shown_) std::fprintf(stderr, "\r%*s\r", 72, "");
        shown_ = false;
    }

private:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
    }
    bool on_;
    long long size_;
    std::chrono::steady_clock::time_point t0_;
    double last_ = 0.0;
    bool shown_ = false;
};

}  // namespace

int runBatch(std::FILE* in, long long size, const Options& options, std::FILE* out, std::FILE* err) {
    constexpr std::size_t kBlockBytes = 1 << 18;  // input per block: about 10^4 rows
    // hardware_concurrency may return 0, hence at least 1; no more than 8 are used unless the
    // options ask for it.
    unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<Block> blocks(jobs);
    std::vector<char> buf;
    // One block of room beyond the jobs leaves space for an unfinished line carried over from the
    // last round. With 4 jobs it is 5 * 262144 = 1310720 bytes.
    buf.reserve(jobs * kBlockBytes + kBlockBytes);
    std::size_t have = 0;  // bytes of buf in use
    bool eof = false;
    long long consumed = 0;
    const auto fill = [&] {
        buf.resize(jobs * kBlockBytes + kBlockBytes);
        // fread can return less than asked for, so reading goes on until the buffer is full or a
        // read gives nothing.
        while (!eof && have < buf.size()) {
            const std::size_t got = std::fread(buf.data() + have, 1, buf.size() - have, in);
            have += got;
            if (got == 0) eof = true;
        }
        if (std::ferror(in)) throw std::runtime_error("cannot read the input");
    };

    fill();
    const char* nl = static_cast<const char*>(std::memchr(buf.data(), '\n', have));
    if (nl == nullptr && !eof) throw UsageError("the header line is longer than " + std::to_string(buf.size()) + " bytes");
    if (have == 0) throw UsageError("the input is empty; its first line names the input columns, e.g. p,h");
    const std::size_t headLen = nl == nullptr ? have : static_cast<std::size_t>(nl - buf.data());
    // Throws on a bad header before anything has been written to out.
    const Layout L = layoutOf(std::string_view(buf.data(), headLen), options);
    std::size_t line = 2;
    // Without a newline the header is all there is, and offset has to stop at have; otherwise it
    // skips the newline.
    std::size_t offset = std::min(have, headLen + 1);

    std::string head;
    for (int o : L.shown) head += csvField(header(o, options)) + ",";
    head += "status,message\n";
    put(out, head);

    // The bar is drawn only when err is a terminal, so a log file does not get it.
    Progress progress(options.progress && isatty(fileno(err)) != 0, size);
    std::size_t rows = 0, badRows = 0;
    std::string firstBad;
    for (;;) {
        // Split what is buffered into up to jobs blocks of whole lines.
        std::size_t used = 0;
        const char* p = buf.data() + offset;
        const char* const last = buf.data() + have;
        for (Block& B : blocks) {
            B.begin = B.end = p;
            if (p >= last) continue;
            const char* cut = std::min(last, p + kBlockBytes);
            // Only at the true end of the input may a block end without a newline. Elsewhere the
            // cut moves back to just behind the last newline, so no line is split between blocks.
            if (cut < last || !eof) {
                const char* back = cut;
                while (back > p && back[-1] != '\n') --back;
                if (back == p) {  // a line longer than a block: take it whole if it is complete
                    const char* fwd = static_cast<const char*>(std::memchr(cut, '\n', static_cast<std::size_t>(last - cut)));
                    if (fwd == nullptr) break;
                    back = fwd + 1;
                }
                cut = back;
            }
            B.begin = p;
            B.end = cut;
            B.firstLine = line;
            // Has to be counted here, before the next block is set up, as each needs its first
            // line number and they run in parallel.
            line += static_cast<std::size_t>(std::count(p, cut, '\n'));
            p = cut;
            ++used;
        }
        if (used == 0) {
            if (eof) break;
            // A full buffer without one complete line has no room to read more, so the run ends.
            // In the first round offset is past the header, and moving the text down makes room,
            // so that case goes on.
            if (p == buf.data() + offset && offset == 0)
                throw UsageError("line " + std::to_string(line) + " is longer than " + std::to_string(buf.size()) + " bytes");
        }
        // The threads only fill their own blocks; writing is left to the loop below, which keeps
        // the rows in input order.
        zizO1234zi::forEachPart(used, [&](std::size_t i) { process(L, blocks[i]); });
        for (std::size_t i = 0; i < used; ++i) {
            Block& B = blocks[i];
            put(out, B.out.data(), B.out.size());
            rows += B.rows;
            if (!B.badMessage.empty() && badRows < 20) progress.clear();
            for (const std::string& m : B.badMessage) {
                // Only the first 20 messages are printed, but all bad rows are counted for the
                // summary.
                if (badRows < 20) std::fprintf(err, "zizprops: %s\n", m.c_str());
                if (badRows == 0) firstBad = m;
                ++badRows;
            }
        }
        consumed += p - (buf.data() + offset);
        progress.update(consumed, rows);
        // Keep the unfinished line, read more.
        const std::size_t keep = static_cast<std::size_t>(last - p);
        // The ranges can overlap, hence memmove. The pointers in the blocks must not be used after
        // this.
        std::memmove(buf.data(), p, keep);
        have = keep;
        offset = 0;
        // Once the input has ended, the loop stops when all text has been handed out; a remainder
        // gets another round, in which fill reads nothing more.
        if (eof && keep == 0) break;
        fill();
    }
    progress.clear();
    finish(out);
    // Only rows that could not be read change the exit code; a state with an error status has it
    // in its row and still gives kExitOk.
    if (badRows > 0) {
        std::fprintf(err, "zizprops: %zu of %zu rows could not be read (first: %s); they are kept, without values\n",
                     badRows, rows, firstBad.c_str());
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace ziz::cli
