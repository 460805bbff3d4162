// The quantities the tool reads and prints, their units and the conversions, which go through
// the library's unit service (unitRefrigerant) wherever it has one; decimal multiples of an SI
// unit (kPa where the service has none, bar, MPa, kJ, mN, uPa) are plain factors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Tool.h"

namespace ziz::cli {


// A unit of the catalogue; the conversions go through the library's unit service where it has them.
struct Unit {
    const char* label;      // as printed
    const char* spellings;  // accepted spellings after normalisation, '|' between them
    std::size_t index;      // in the catalogue's units
    bool readable;          // false: the unit is printed only
    double toSI(double a) const;
    double fromSI(double a) const;
};

enum class Kind {
    pressure,
    temperature,
    difference,  // temperature difference
    none,
    enthalpy,
    entropy,  // also heat capacities
    volume,
    density,
    viscosity,
    conductivity,
    speed,
    tension,
    molar,  // molar mass
};

struct Quantity {
    const char* name;
    Kind kind;
    const char* what;
};

// The unit a quantity of kind is printed in, and read in when a number has no suffix.
const Unit& displayUnit(Kind kind, System system);
// "Pa, kPa, MPa, bar, psi": the units a quantity of kind accepts (printable: also those it
// is only printed in).
std::string unitList(Kind kind, bool printable = false);
// The unit of kind spelled text ("kPa", "J/(kg K)", "degC", ...), or null; printable also finds
// the units that are only printed.
const Unit* findUnit(Kind kind, std::string_view text, bool printable = false);

// The SI value of text, a number optionally followed by a unit of kind; a number without unit
// is in fallback. Throws UsageError naming where (the argument, or line and column).
double parseValue(std::string_view text, Kind kind, const Unit& fallback, const std::string& where);

// The quantities of a state as printed (the general record, superheat and both density forms),
// the default ones first; then those printed only when asked for (derived from the record, and
// fluid constants).
enum Out : int {
    oP, oT, oX, oH, oS, oRho, oV, oTs, oDTsh, oCp, oCpCv, oNis, oC, oMu, oLambda, oDTglide,
    oU, oCv, oPr, oM, oTcrit, oPcrit, kOuts
};
constexpr int kDefaultOuts = oDTglide + 1;
extern const Quantity kOutputs[kOuts];

// The kind of the catalogue quantity called name (or an alias), none when unknown.
Kind kindNamed(const char* name);
// The catalogue's name of name or of the quantity it is an alias of ("P" -> "p"), or null.
const char* canonicalName(std::string_view name);

// The input quantities: the record inputs and rho, read as v = 1 / rho (from the catalogue).
extern const Quantity* const kInputs;
extern const std::size_t kInputCount;
const Quantity* findInput(std::string_view name);

}  // namespace ziz::cli
