// Grid definitions, the table builder and the rule checks of the compiled-in
// property tables GEN, SAT, CON and ERR.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "eos.hpp"

namespace tablegen {

// Grid sizes and per-entry field counts.
constexpr int kRows = 872;
constexpr int kGenCols = 277;
constexpr int kSatCols = 51;
constexpr int kGenFields = 18;
constexpr int kSatFields = 17;
constexpr int kConFields = 4;
constexpr int kErrFields = 3;

// Column of x = 0 and x = 1 in GEN.
constexpr int kColLiquid = 165;
constexpr int kColVapour = 215;

constexpr double kPressureFirst = 20000.0;
constexpr double kPressureRatio = 1.00588287511295;
constexpr double kTlow = 168.62;
constexpr double kThigh = 420.0;
constexpr double kPseudo = 3332322.10694537;
constexpr double kHlPseudo = 219326.768066688;
constexpr double kHvPseudo = 272577.534421278;

namespace gen {
enum Field {
    P, X, T, Ts, V, H, S, DTglide, Cp, Mu, Lambda, CpCv, Nis, C, Hp, Hx, Vp, Vx
};
}
namespace sat {
enum Field { P, X, Vl, Vv, Hl, Hv, Sl, Sv, Cpl, Cpv, Mul, Muv, Lambdal, Lambdav, Cl, Cv, Sigma };
}

const char* genFieldName(int field);
const char* satFieldName(int field);

// Row pressure as stored (zone formula rounded to 8 significant digits, then
// to float) and the value every property of the row is evaluated at.
float rowPressureStored(int row);
inline double rowPressure(int row) { return static_cast<double>(rowPressureStored(row)); }
// ERR field 0: the zone formula rounded to 7 significant digits.
float rowPressureErr(int row);

// Column quality: the nearest float of the column's decimal, and that float
// widened, at which the entries of the column are evaluated (as for p, the
// data then agree with the coordinates the interpolation reads).
float genColumnXStored(int col);
double genColumnX(int col);
float satColumnXStored(int col);
double satColumnX(int col);

// The four tables for grid rows 0 .. rows-1, row-major as laid out in the
// binary files: entry (i, j) starts at float index (i * cols + j) * fields.
struct Tables {
    int rows = 0;
    std::vector<float> gen, sat, con, err;

    explicit Tables(int nrows = kRows);
    float& g(int i, int j, int f) { return gen[(static_cast<std::size_t>(i) * kGenCols + j) * kGenFields + f]; }
    float g(int i, int j, int f) const { return gen[(static_cast<std::size_t>(i) * kGenCols + j) * kGenFields + f]; }
    float& s(int i, int j, int f) { return sat[(static_cast<std::size_t>(i) * kSatCols + j) * kSatFields + f]; }
    float s(int i, int j, int f) const { return sat[(static_cast<std::size_t>(i) * kSatCols + j) * kSatFields + f]; }
    float& c(int i, int j, int f) { return con[(static_cast<std::size_t>(i) * kSatCols + j) * kConFields + f]; }
    float c(int i, int j, int f) const { return con[(static_cast<std::size_t>(i) * kSatCols + j) * kConFields + f]; }
    float& e(int i, int f) { return err[static_cast<std::size_t>(i) * kErrFields + f]; }
    float e(int i, int f) const { return err[static_cast<std::size_t>(i) * kErrFields + f]; }
};

// Properties of one point of a row, in double precision.
using GenEntry = std::array<double, kGenFields>;

// Equation-of-state values at pressure p for the qualities xs (ascending),
// with no range restriction: subcooled points are followed continuously
// from the saturated liquid, superheated ones from the saturated vapour, and
// 0 <= x <= 1 uses the linear two-phase rule.
std::vector<GenEntry> evaluatePoints(double p, const Saturation& sat, const std::vector<double>& xs);

// One GEN row with its band: entries outside [TLOW, THIGH] continue the last
// evaluated column of their side (T, s, Cp, mu, lambda, c linearly in x,
// v geometrically, CpCv and n_is constant; h, hx, hp, Ts by the row rules).
struct Row {
    std::array<GenEntry, kGenCols> gen;
    std::array<double, kSatFields> sat;
    int colMin = 0, colMax = kGenCols - 1;  // columns of xmin and xmax
};
Row evaluateRow(double p, const Saturation& sat);

// Build the first `rows` grid rows using up to `threads` threads.
Tables buildTables(int rows = kRows, int threads = 2);

// Store one evaluated row into the tables.
void storeRow(Tables& t, int i, const Row& row);

// Every rule the tables must satisfy; one message per broken entry (at most
// `limit` messages), empty when the tables are fit to be written.
std::vector<std::string> validate(const Tables& t, std::size_t limit = 200);

}  // namespace tablegen
