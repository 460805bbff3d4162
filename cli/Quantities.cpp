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

vek::unitInterface& U() { return *unitRefrigerant; }
double same(double a) { return a; }

// Each list: the SI unit first; ipAt and engAt name the US customary and the engineering one.
// psi is absolute; psig is gauge, from a standard atmosphere of 14.696 psi.
constexpr double kAtmospherePsi = 14.696;
const Unit kPressure[] = {
    {"Pa", "Pa", same, same},
    {"kPa", "kPa", [](double a) { return U().FkPa_to_Pa(a); }, [](double a) { return U().FPa_to_kPa(a); }},
    {"MPa", "MPa", [](double a) { return a * 1e6; }, [](double a) { return a / 1e6; }},
    {"bar", "bar", [](double a) { return a * 1e5; }, [](double a) { return a / 1e5; }},
    {"psi", "psi|psia", [](double a) { return U().psi_to_Pa(a); }, [](double a) { return U().Pa_to_psi(a); }},
    {"mbar", "mbar", [](double a) { return a * 1e2; }, [](double a) { return a / 1e2; }},
    {"atm", "atm", [](double a) { return a * 101325.0; }, [](double a) { return a / 101325.0; }},
    {"psig", "psig", [](double a) { return U().psi_to_Pa(a + kAtmospherePsi); },
     [](double a) { return U().Pa_to_psi(a) - kAtmospherePsi; }},
};
const Unit kTemperature[] = {
    {"K", "K", same, same},
    {"C", "C", [](double a) { return U().C_to_K(a); }, [](double a) { return U().K_to_C(a); }},
    {"F", "F", [](double a) { return U().F_to_K(a); }, [](double a) { return U().K_to_F(a); }},
    {"R", "R", [](double a) { return U().FR_to_K(a); }, [](double a) { return U().FK_to_R(a); }},
};
// A difference of degrees Celsius is one of kelvin, one of degrees Fahrenheit one of Rankine.
const Unit kDifference[] = {
    {"K", "K|C", same, same},
    {"F", "F|R", [](double a) { return U().FR_to_K(a); }, [](double a) { return U().FK_to_R(a); }},
};
const Unit kNone[] = {{"-", "-", same, same}};
const Unit kEnthalpy[] = {
    {"J/kg", "J/kg", same, same},
    {"kJ/kg", "kJ/kg", [](double a) { return a * 1e3; }, [](double a) { return a / 1e3; }},
    {"Btu/lbm", "Btu/lbm|Btu/lb",
     [](double a) { return U().BtuPerlbm_to_JPerkg(a); }, [](double a) { return U().JPerkg_to_BtuPerlbm(a); }},
};
const Unit kEntropy[] = {
    {"J/(kg K)", "J/kgK", same, same},
    {"kJ/(kg K)", "kJ/kgK", [](double a) { return a * 1e3; }, [](double a) { return a / 1e3; }},
    {"Btu/(lbm R)", "Btu/lbmR|Btu/lbmF|Btu/lbR|Btu/lbF",
     [](double a) { return U().BtuPerlbmK_to_JPerkgK(a); }, [](double a) { return U().JPerkgK_to_BtuPerlbmK(a); }},
};
const Unit kVolume[] = {
    {"m3/kg", "m3/kg|m^3/kg", same, same},
    {"L/kg", "L/kg|l/kg|dm3/kg", [](double a) { return a / 1e3; }, [](double a) { return a * 1e3; }},
    {"ft3/lbm", "ft3/lbm|ft^3/lbm|ft3/lb",
     [](double a) { return U().ft3Perlbm_to_m3Perkg(a); }, [](double a) { return U().m3Perkg_to_ft3Perlbm(a); }},
};
const Unit kDensity[] = {
    {"kg/m3", "kg/m3|kg/m^3", same, same},
    {"lbm/ft3", "lbm/ft3|lbm/ft^3|lb/ft3",
     [](double a) { return U().lbmPerft3_to_kgPerm3(a); }, [](double a) { return U().kgPerm3_to_lbmPerft3(a); }},
};
const Unit kViscosity[] = {
    {"Pa s", "Pas", same, same},
    {"uPa s", "uPas|µPas", [](double a) { return U().FuPas_to_Pas(a); }, [](double a) { return a * 1e6; }},
    {"lbm/(ft h)", "lbm/fth|lbm/fthr", nullptr, [](double a) { return U().FkgPerms_to_lbmPerfthr(a); }},
};
const Unit kConductivity[] = {
    {"W/(m K)", "W/mK", same, same},
    {"mW/(m K)", "mW/mK", [](double a) { return a / 1e3; }, [](double a) { return a * 1e3; }},
    {"Btu/(h ft R)", "Btu/hftR|Btu/hrftR|Btu/hftF", nullptr, [](double a) { return U().FWPermK_to_BtuPerhrftR(a); }},
};
const Unit kSpeed[] = {
    {"m/s", "m/s", same, same},
    {"ft/s", "ft/s", nullptr, [](double a) { return U().mPers_to_ftPers(a); }},
};
const Unit kTension[] = {
    {"N/m", "N/m", same, same},
    {"mN/m", "mN/m", [](double a) { return a / 1e3; }, [](double a) { return a * 1e3; }},
    {"lbf/ft", "lbf/ft", nullptr, [](double a) { return U().NPerm_to_lbfPerft(a); }},
};
const Unit kMolar[] = {
    {"kg/mol", "kg/mol", same, same},
    {"g/mol", "g/mol|kg/kmol", [](double a) { return a / 1e3; }, [](double a) { return a * 1e3; }},
    {"lbm/lbmol", "lbm/lbmol|lb/lbmol", [](double a) { return a / 1e3; }, [](double a) { return a * 1e3; }},
};

struct Units {
    const Unit* list;
    std::size_t n;
    std::size_t ipAt, engAt;
};
template <std::size_t N>
constexpr Units units(const Unit (&list)[N], std::size_t ipAt, std::size_t engAt) {
    return {list, N, ipAt, engAt};
}

Units unitsOf(Kind kind) {
    switch (kind) {
        case Kind::pressure: return units(kPressure, 4, 3);
        case Kind::temperature: return units(kTemperature, 2, 1);
        case Kind::difference: return units(kDifference, 1, 0);
        case Kind::none: return units(kNone, 0, 0);
        case Kind::enthalpy: return units(kEnthalpy, 2, 1);
        case Kind::entropy: return units(kEntropy, 2, 1);
        case Kind::volume: return units(kVolume, 2, 0);
        case Kind::density: return units(kDensity, 1, 0);
        case Kind::viscosity: return units(kViscosity, 2, 1);
        case Kind::conductivity: return units(kConductivity, 2, 1);
        case Kind::speed: return units(kSpeed, 1, 0);
        case Kind::tension: return units(kTension, 2, 1);
        case Kind::molar: return units(kMolar, 2, 1);
    }
    return units(kNone, 0, 0);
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
    if (s.rfind("deg", 0) == 0 && s.size() > 3) s.erase(0, 3);
    return s;
}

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

const Unit& displayUnit(Kind kind, System system) {
    const Units u = unitsOf(kind);
    return u.list[system == System::ip ? u.ipAt : system == System::eng ? u.engAt : 0];
}

std::string unitList(Kind kind, bool printable) {
    const Units u = unitsOf(kind);
    std::string s;
    for (std::size_t i = 0; i < u.n; ++i) {
        if (u.list[i].toSI == nullptr && !printable) continue;
        if (!s.empty()) s += ", ";
        s += u.list[i].label;
    }
    return s;
}

const Unit* findUnit(Kind kind, std::string_view text, bool printable) {
    const std::string key = normalise(text);
    const Units u = unitsOf(kind);
    for (std::size_t i = 0; i < u.n; ++i) {
        if ((printable || u.list[i].toSI != nullptr) && spelledAs(u.list[i].spellings, key)) return &u.list[i];
    }
    return nullptr;
}

double parseValue(std::string_view text, Kind kind, const Unit& fallback, const std::string& where) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) throw UsageError(where + ": no value");
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) throw UsageError(where + ": '" + std::string(text) + "' is out of range");
    if (ec != std::errc() || end == digits.data())
        throw UsageError(where + ": '" + std::string(text) + "' is not a number");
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

const Quantity kOutputs[kOuts] = {
    quantity("p"),    quantity("T"),    quantity("x"),  quantity("h"),       quantity("s"), quantity("rho"),
    quantity("v"),    quantity("Ts"),   quantity("dTsh"), quantity("Cp"),    quantity("CpCv"), quantity("n_is"),
    quantity("c"),    quantity("mu"),   quantity("lambda"), quantity("dTglide"),
    quantity("u"),    quantity("Cv"),   quantity("Pr"), quantity("M"),       quantity("Tcrit"), quantity("pcrit"),
};

Kind kindNamed(const char* name) {
    const ziz_quantity_info* q = ziz_catalog_quantity(name);
    return q == nullptr ? Kind::none : kindOf(q->dimension);
}

const char* canonicalName(std::string_view name) {
    const ziz_quantity_info* q = ziz_catalog_quantity(std::string(name).c_str());
    return q == nullptr ? nullptr : q->name;
}

const Quantity* const kInputs = kInputList.data();
const std::size_t kInputCount = kInputList.size();

// The input called name or one of its aliases ("P", "Q", "D", ...).
const Quantity* findInput(std::string_view name) {
    const ziz_quantity_info* q = ziz_catalog_quantity(std::string(name).c_str());
    if (q == nullptr || q->role == ZIZ_ROLE_OUTPUT) return nullptr;
    for (const Quantity& in : kInputList)
        if (std::strcmp(in.name, q->name) == 0) return &in;
    return nullptr;
}

}  // namespace ziz::cli
