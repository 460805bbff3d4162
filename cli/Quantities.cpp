/*
 * Turns the library catalogue's unit and quantity tables into the lists the tool parses and prints
 * with. Units are grouped by kind on first use into one constant table, so pointers to them stay
 * valid for the whole run and can be compared by address. Text goes through normalise and findUnit
 * to a unit, and parseValue returns the SI value; printing goes the other way through displayUnit
 * and fromSI. The quantity lists are built during static initialisation, in the order of their
 * definitions.
 */
#include "Quantities.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include <cstring>
#include <utility>
#include <vector>

#include "zizO1234zi/unitInterface.h"
#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziz::cli {
namespace {

// The units of each kind, from the catalogue: the SI one first, then the others in its order.
struct Units {
    std::vector<Unit> list;
    std::size_t ipAt = 0, engAt = 0;
};

Kind kindOf(const char* dimension);

// Files each catalogue unit under its kind. The positions are taken before push_back, so a flagged
// unit arriving as the third of its kind gets index 2; a kind without an ip or eng unit keeps 0,
// the SI one.
std::vector<Units> catalogUnits() {
    // Relies on molar being the last Kind: a kind added after it would index past the end.
    std::vector<Units> out(static_cast<std::size_t>(Kind::molar) + 1);
    for (std::size_t i = 0; i < ZIZ_CATALOG_UNIT_COUNT; ++i) {
        const ziz_unit_info& c = ziz_catalog_units[i];
        Units& u = out[static_cast<std::size_t>(kindOf(c.dimension))];
        if (c.ip) u.ipAt = u.list.size();
        if (c.eng) u.engAt = u.list.size();
        u.list.push_back({c.label, c.spellings, i, c.readable != 0});
    }
    return out;
}

const Units& unitsOf(Kind kind) {
    // Built once, on the first call, and then only read, so batch threads can share it.
    static const std::vector<Units> all = catalogUnits();
    return all[static_cast<std::size_t>(kind)];
}

// The spelling of a unit with spaces, parentheses, '*', '.', degree signs and a "deg" prefix
// dropped and every '/' after the first removed: "J/(kg K)", "J/kg/K" and "J/kg*K" are "J/kgK".
std::string normalise(std::string_view text) {
    std::string s;
    bool slash = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ' ' || ch == '(' || ch == ')' || ch == '*' || ch == '.' || ch == '\t') continue;
        if (static_cast<unsigned char>(ch) == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xB0) {  // the degree sign in UTF-8
            ++i;
            continue;
        }
        if (ch == '/') {
            if (slash) continue;
            slash = true;
        }
        s += ch;
    }
    // A bare "deg" is kept, since dropping it would leave an empty key; "degC" becomes "C".
    if (s.rfind("deg", 0) == 0 && s.size() > 3) s.erase(0, 3);
    return s;
}

// Compares whole entries between the bars, case included, so "Pa" does not match inside "kPa|MPa".
bool spelledAs(const char* spellings, const std::string& text) {
    std::string_view all(spellings);
    while (!all.empty()) {
        const std::size_t bar = all.find('|');
        if (all.substr(0, bar) == text) return true;
        if (bar == std::string_view::npos) break;
        all.remove_prefix(bar + 1);
    }
    return false;
}

}  // namespace

// index is the position in the whole catalogue, not in the list of the kind, so it can go straight
// to the library.
double Unit::toSI(double a) const { return ziz_unit_to_si(index, a); }
double Unit::fromSI(double a) const { return ziz_unit_from_si(index, a); }

const Unit& displayUnit(Kind kind, System system) {
    const Units& u = unitsOf(kind);
    return u.list[system == System::ip ? u.ipAt : system == System::eng ? u.engAt : 0];
}

std::string unitList(Kind kind, bool printable) {
    std::string s;
    for (const Unit& unit : unitsOf(kind).list) {
        if (!unit.readable && !printable) continue;
        if (!s.empty()) s += ", ";
        s += unit.label;
    }
    return s;
}

const Unit* findUnit(Kind kind, std::string_view text, bool printable) {
    const std::string key = normalise(text);
    for (const Unit& unit : unitsOf(kind).list)
        if ((printable || unit.readable) && spelledAs(unit.spellings, key)) return &unit;
    return nullptr;
}

// For "25 C" from_chars stops after 25, the suffix " C" normalises to "C", and the result is that
// unit's toSI(25). The text is trimmed first because from_chars accepts no leading blanks.
double parseValue(std::string_view text, Kind kind, const Unit& fallback, const std::string& where) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) throw UsageError(where + ": no value");
    std::string_view digits = text;
    // from_chars takes a minus sign but no plus.
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) throw UsageError(where + ": '" + std::string(text) + "' is out of range");
    if (ec != std::errc() || end == digits.data())
        throw UsageError(where + ": '" + std::string(text) + "' is not a number");
    // from_chars also reads "inf" and "nan" as numbers.
    if (!std::isfinite(value)) throw UsageError(where + ": '" + std::string(text) + "' is not a finite number");
    const std::string_view suffix = digits.substr(static_cast<std::size_t>(end - digits.data()));
    if (suffix.find_first_not_of(" \t") == std::string_view::npos) return fallback.toSI(value);
    const Unit* unit = findUnit(kind, suffix);
    if (unit == nullptr) {
        if (kind == Kind::none)
            throw UsageError(where + ": '" + std::string(text) + "' has a unit, but the quantity has none");
        throw UsageError(where + ": unknown unit '" + std::string(suffix) + "'; accepted: " + unitList(kind));
    }
    return unit->toSI(value);
}

namespace {

// The kind of units of a catalogue dimension.
Kind kindOf(const char* dimension) {
    static const std::pair<const char*, Kind> kinds[] = {
        {"pressure", Kind::pressure},   {"temperature", Kind::temperature},   {"difference", Kind::difference},
        {"none", Kind::none},           {"enthalpy", Kind::enthalpy},         {"entropy", Kind::entropy},
        {"volume", Kind::volume},       {"density", Kind::density},           {"viscosity", Kind::viscosity},
        {"conductivity", Kind::conductivity}, {"speed", Kind::speed},         {"tension", Kind::tension},
        {"molar_mass", Kind::molar},
    };
    for (const auto& [name, kind] : kinds)
        if (std::strcmp(name, dimension) == 0) return kind;
    // A dimension that is not in the table counts as having no unit.
    return Kind::none;
}

Quantity quantity(const ziz_quantity_info& q) { return {q.name, kindOf(q.dimension), q.text}; }
Quantity quantity(const char* name) { return quantity(*ziz_catalog_quantity(name)); }

// The inputs: every quantity a record reads, and rho for v.
std::vector<Quantity> inputs() {
    std::vector<Quantity> out;
    for (const ziz_quantity_info& q : ziz_catalog_quantities)
        if (q.role != ZIZ_ROLE_OUTPUT) out.push_back(quantity(q));
    return out;
}
const std::vector<Quantity> kInputList = inputs();

}  // namespace

// In the order of the Out enumerators, which serve as indices here: kOutputs[oH] has to be h.
const Quantity kOutputs[kOuts] = {
    quantity("p"),    quantity("T"),    quantity("x"),  quantity("h"),       quantity("s"), quantity("rho"),
    quantity("v"),    quantity("Ts"),   quantity("dTsh"), quantity("Cp"),    quantity("CpCv"), quantity("n_is"),
    quantity("c"),    quantity("mu"),   quantity("lambda"), quantity("dTglide"),
    quantity("u"),    quantity("Cv"),   quantity("Pr"), quantity("M"),       quantity("Tcrit"), quantity("pcrit"),
};

// none stands both for a quantity without unit and for an unknown name; canonicalName tells the
// two apart.
Kind kindNamed(const char* name) {
    const ziz_quantity_info* q = ziz_catalog_quantity(name);
    return q == nullptr ? Kind::none : kindOf(q->dimension);
}

const char* canonicalName(std::string_view name) {
    // The copy gives the catalogue a C string, as a string_view need not end in a null character.
    const ziz_quantity_info* q = ziz_catalog_quantity(std::string(name).c_str());
    return q == nullptr ? nullptr : q->name;
}

// Points into kInputList, so it has to be defined after it in the same file: initialisation
// follows the order of definition.
const Quantity* const kInputs = kInputList.data();
const std::size_t kInputCount = kInputList.size();

// The input called name or one of its aliases ("P", "Q", "D", ...).
const Quantity* findInput(std::string_view name) {
    const ziz_quantity_info* q = ziz_catalog_quantity(std::string(name).c_str());
    if (q == nullptr || q->role == ZIZ_ROLE_OUTPUT) return nullptr;
    // Compares with the catalogue's own name, so an alias yields the same Quantity object as the
    // name itself, and callers may compare the pointers.
    for (const Quantity& in : kInputList)
        if (std::strcmp(in.name, q->name) == 0) return &in;
    return nullptr;
}

}  // namespace ziz::cli
