/*
 * Builds and checks the GEN, SAT, CON and ERR tables. buildTables solves saturation for the rows
 * in order, then evaluates rows in parallel: evaluateRow works in double precision and storeRow
 * narrows the result to float. Within a row, states are followed outwards from the saturation line
 * on either side, and columns beyond the temperature limits are extrapolated from the last
 * evaluated state. validate re-reads the stored floats and returns one message per broken rule.
 * evaluatePoints shares the entry formulas but takes arbitrary qualities and does no
 * extrapolation.
 */
#include "tables.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "zizO1234zi/Parallel.hpp"

#include "transport.hpp"

namespace tablegen {
namespace {

// Indexed by the gen:: constants through genFieldName, so the order here must follow them;
// kSatNames does the same for sat::.
constexpr const char* kGenNames[kGenFields] = {"p",  "x",      "T",    "Ts",  "v",    "h",
                                               "s",  "dTglide", "Cp",  "mu",  "lambda", "CpCv",
                                               "n_is", "c",    "hp",   "hx",  "vp",   "vx"};
constexpr const char* kSatNames[kSatFields] = {"p",   "x",   "vl",      "vv",      "hl", "hv",
                                               "sl",  "sv",  "Cpl",     "Cpv",     "mul", "muv",
                                               "lambdal", "lambdav", "cl", "cv",   "sigma"};

// Text beyond 511 characters is cut off by vsnprintf rather than overflowing the buffer.
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Rounds to the given number of significant decimal digits, then takes the nearest float.
// 123456.789 with 8 digits goes through "1.2345679e+05", with 7 digits through "1.234568e+05".
float roundedFloat(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    return std::strtof(buf, nullptr);
}

// Pressures form a geometric series: row 0 is kPressureFirst and each further row multiplies by
// kPressureRatio.
double rowFormula(int row) { return kPressureFirst * std::pow(kPressureRatio, row); }

// Row quantities shared by every entry of a row.
struct RowContext {
    double p, Ts, hl, hv, hx;
    double dhl, dhv, dvl, dvv;  // derivatives along saturation
    explicit RowContext(double pressure, const Saturation& sat)
        : p(pressure),
          Ts(sat.T),
          hl(sat.liq.h),
          hv(sat.vap.h),
          hx(sat.vap.h - sat.liq.h),
          dhl(sat.dhl_dp()),
          dhv(sat.dhv_dp()),
          dvl(sat.dvl_dp()),
          dvv(sat.dvv_dp()) {}
    // Quality is defined through enthalpy and stays meaningful outside 0 to 1: a negative x is
    // subcooled liquid, x above 1 is superheated vapour.
    double h(double x) const { return hl + x * hx; }
    // Derivative of h with respect to p at constant x, not at constant temperature.
    double hp(double x) const { return dhl + x * (dhv - dhl); }
};

// Single-phase entry from an equation-of-state state.
GenEntry singlePhase(const RowContext& r, double x, const State& st) {
    GenEntry e{};
    const double eta = viscosity(st.T, st.rho);
    e[gen::P] = r.p;
    e[gen::X] = x;
    e[gen::T] = st.T;
    e[gen::Ts] = r.Ts;
    e[gen::V] = st.v();
    // Taken from the linear formula instead of st.h, so that solver residue cannot break the
    // linearity in x that validate tests.
    e[gen::H] = r.h(x);
    e[gen::S] = st.s;
    e[gen::DTglide] = 0.0;
    e[gen::Cp] = st.cp;
    e[gen::Mu] = eta;
    e[gen::Lambda] = conductivity(st, eta);
    e[gen::CpCv] = st.cp / st.cv;
    e[gen::Nis] = st.isentropicExponent();
    e[gen::C] = st.w;
    e[gen::Hp] = r.hp(x);
    e[gen::Hx] = r.hx;
    // Chain rule for v(p, h(p, x)) at constant x: the direct pressure effect at fixed h plus the
    // effect of h moving with p. The x-slope below needs just the enthalpy term, as p is held
    // fixed.
    e[gen::Vp] = st.dvdp_h() + st.dvdh_p() * r.hp(x);
    e[gen::Vx] = st.dvdh_p() * r.hx;
    return e;
}

// Two-phase entry: linear in x between the saturated states (written so that
// x = 0 and x = 1 reproduce the end values exactly).
GenEntry twoPhase(const RowContext& r, double x, const GenEntry& L, const GenEntry& V) {
    // L and V must be the single-phase entries at x = 0 and x = 1. Besides v and s, the transport
    // properties, heat capacities and sound speed are also blended by quality.
    GenEntry e{};
    for (int f : {gen::V, gen::S, gen::Cp, gen::Mu, gen::Lambda, gen::CpCv, gen::Nis, gen::C})
        e[f] = (1.0 - x) * L[f] + x * V[f];
    e[gen::P] = r.p;
    e[gen::X] = x;
    // Assigned from the same value as Ts, because validate demands exact equality of the two
    // inside the dome.
    e[gen::T] = r.Ts;
    e[gen::Ts] = r.Ts;
    e[gen::H] = r.h(x);
    e[gen::DTglide] = 0.0;
    e[gen::Hp] = r.hp(x);
    e[gen::Hx] = r.hx;
    e[gen::Vp] = r.dvl + x * (r.dvv - r.dvl);
    // In the dome v is linear in x, so its slope is the difference of the end values and differs
    // from the single-phase slope stored in L and V.
    e[gen::Vx] = V[gen::V] - L[gen::V];
    return e;
}

// Flash along one branch, checking that the chain has not jumped across the
// dome.
State branchFlash(const RowContext& r, const Saturation& sat, double h, const State& from, Branch b) {
    // The solver follows whatever root lies near its start, so the result is compared with the
    // saturated state. The 1e-9 margins let a state on the saturation line itself pass; anything
    // further across throws SolverError.
    const State st = flashPH(r.p, h, from);
    const bool ok = b == Branch::Liquid ? (st.rho >= sat.liq.rho * (1 - 1e-9) && st.T <= sat.T * (1 + 1e-9))
                                        : (st.rho <= sat.vap.rho * (1 + 1e-9) && st.T >= sat.T * (1 - 1e-9));
    if (!ok)
        throw SolverError(format("flash left the %s branch at p=%.9g h=%.9g (T=%.9g rho=%.9g)",
                                 b == Branch::Liquid ? "liquid" : "vapour", r.p, h, st.T, st.rho));
    return st;
}

// Fields continued linearly beyond the band, with their x-slopes at the last
// evaluated column: a one-sided difference over half a column step towards
// the inside of the band, so the slope uses only states within the band.
constexpr int kLinearFields[] = {gen::T, gen::S, gen::Cp, gen::Mu, gen::Lambda, gen::C};
constexpr double kSlopeStep = 0.01;

// Returns slopes for kLinearFields only; the other elements stay zero and continued does not read
// them.
std::array<double, kGenFields> xSlopes(const RowContext& r, const Saturation& sat, double xe, const GenEntry& E,
                                       const State& se, bool atSaturation, Branch b) {
    // Direction towards the dome; from the saturated state itself (no column
    // of this side in range) the difference is taken outwards instead.
    double inward = b == Branch::Liquid ? 1.0 : -1.0;
    if (atSaturation) inward = -inward;
    // Half a column step keeps xi on the same side of the dome. On the liquid side xe = -0.02
    // gives xi = -0.01, and xe = 0 at saturation gives -0.01 as well, now pointing outwards.
    const double xi = xe + inward * kSlopeStep;
    const GenEntry I = singlePhase(r, xi, branchFlash(r, sat, r.h(xi), se, b));
    std::array<double, kGenFields> slope{};
    // Dividing by the signed distance gives the right sign for either direction of the step.
    for (int f : kLinearFields) slope[f] = (E[f] - I[f]) / (xe - xi);
    return slope;
}

// Extends entry E from xe to x outside the band. Starting from a copy means CpCv and n_is stay at
// their edge values; everything else is linear, exponential or recomputed from the row.
GenEntry continued(const RowContext& r, double x, double xe, const GenEntry& E,
                   const std::array<double, kGenFields>& slope) {
    GenEntry e = E;
    const double dx = x - xe;
    for (int f : kLinearFields) e[f] = E[f] + dx * slope[f];
    // The exponential keeps v positive at any distance and matches the slope at xe. With v = 1, vx
    // = 0.5 and dx = 1 the ratio is about 1.649, giving v = 1.649 and vx = 0.824. Scaling vx and
    // vp by the same ratio keeps them the derivatives of this curve at fixed relative slopes.
    const double ratio = std::exp(dx * E[gen::Vx] / E[gen::V]);
    e[gen::V] = E[gen::V] * ratio;
    e[gen::Vx] = E[gen::Vx] * ratio;
    e[gen::Vp] = E[gen::Vp] * ratio;
    e[gen::P] = r.p;
    e[gen::X] = x;
    e[gen::Ts] = r.Ts;
    e[gen::H] = r.h(x);
    e[gen::DTglide] = 0.0;
    e[gen::Hp] = r.hp(x);
    e[gen::Hx] = r.hx;
    return e;
}

}  // namespace

// An index outside the table yields "?" instead of an out-of-range read, so messages can be built
// for any field number.
const char* genFieldName(int field) { return field >= 0 && field < kGenFields ? kGenNames[field] : "?"; }
const char* satFieldName(int field) { return field >= 0 && field < kSatFields ? kSatNames[field] : "?"; }

// GEN, SAT and CON carry the pressure rounded to 8 digits while ERR carries 7, so the two floats
// of a row may differ and must be compared with their own function.
float rowPressureStored(int row) { return roundedFloat(rowFormula(row), 8); }
float rowPressureErr(int row) { return roundedFloat(rowFormula(row), 7); }

float genColumnXStored(int col) {
    // Hundredths of the column quality; parsed from the decimal text so the
    // float is the nearest one to the decimal itself.
    const int c = col <= 1 ? -526 + 100 * col : 2 * col - 330;
    char buf[32];
    // The sign is printed separately because integer division drops it for small values: c = -2
    // would otherwise give "0.02" instead of "-0.02".
    std::snprintf(buf, sizeof buf, "%s%d.%02d", c < 0 ? "-" : "", std::abs(c) / 100, std::abs(c) % 100);
    return std::strtof(buf, nullptr);
}
// Widens the stored float instead of recomputing the decimal, so states are evaluated at exactly
// the quality that the table holds.
double genColumnX(int col) { return genColumnXStored(col); }
float satColumnXStored(int col) {
    char buf[32];
    // Steps of 0.02 from zero: column 7 gives "0.14", column 50 gives "1.00".
    std::snprintf(buf, sizeof buf, "%d.%02d", col / 50, 2 * (col % 50));
    return std::strtof(buf, nullptr);
}
double satColumnX(int col) { return satColumnXStored(col); }

// The row count is widened first so that the size products are not computed in int. The vectors
// start out filled with zeros.
Tables::Tables(int nrows)
    : rows(nrows),
      gen(static_cast<std::size_t>(nrows) * kGenCols * kGenFields),
      sat(static_cast<std::size_t>(nrows) * kSatCols * kSatFields),
      con(static_cast<std::size_t>(nrows) * kSatCols * kConFields),
      err(static_cast<std::size_t>(nrows) * kErrFields) {}

// Expects xs in ascending order, since either side is walked away from the dome and each flash
// starts from its neighbour's state. The results keep the order of xs.
std::vector<GenEntry> evaluatePoints(double p, const Saturation& sat, const std::vector<double>& xs) {
    const RowContext r(p, sat);
    const GenEntry L = singlePhase(r, 0.0, sat.liq), V = singlePhase(r, 1.0, sat.vap);
    std::vector<GenEntry> out(xs.size());
    State st = sat.liq;
    // Testing before decrementing lets the unsigned index reach 0 and skips the loop when xs is
    // empty.
    for (std::size_t k = xs.size(); k-- > 0;)
        if (xs[k] < 0.0) {
            st = branchFlash(r, sat, r.h(xs[k]), st, Branch::Liquid);
            out[k] = singlePhase(r, xs[k], st);
        }
    // The vapour chain restarts from saturated vapour; carrying on from the liquid state would
    // start the flash on the wrong branch.
    st = sat.vap;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        if (xs[k] > 1.0) {
            st = branchFlash(r, sat, r.h(xs[k]), st, Branch::Vapour);
            out[k] = singlePhase(r, xs[k], st);
        } else if (xs[k] >= 0.0) {
            out[k] = twoPhase(r, xs[k], L, V);
        }
    }
    return out;
}

// Computes a whole row from its pressure and saturation state alone, without touching other rows,
// which is what allows rows to run in any order.
Row evaluateRow(double p, const Saturation& sat) {
    const RowContext r(p, sat);
    Row row;
    // The band is decided from enthalpy alone, before any flash.
    const double hLow = flashPT(p, kTlow, Branch::Liquid).h;
    const double hHigh = flashPT(p, kThigh, Branch::Vapour).h;
    // colMin is the first column past the limit, not the last one inside: if hLow falls between
    // columns 10 and 11, colMin is 10 and column 11 is the last one flashed. It stays 0 when no
    // column lies below hLow. colMax mirrors this on the vapour side.
    row.colMin = 0;
    for (int j = kColLiquid - 1; j >= 0; --j)
        if (r.h(genColumnX(j)) < hLow) {
            row.colMin = j;
            break;
        }
    row.colMax = kGenCols - 1;
    for (int j = kColVapour + 1; j < kGenCols; ++j)
        if (r.h(genColumnX(j)) > hHigh) {
            row.colMax = j;
            break;
        }

    const GenEntry L = singlePhase(r, 0.0, sat.liq), V = singlePhase(r, 1.0, sat.vap);
    for (int j = kColLiquid; j <= kColVapour; ++j) row.gen[j] = twoPhase(r, genColumnX(j), L, V);

    // Subcooled side.
    {
        State st = sat.liq;
        int last = kColLiquid;
        for (int j = kColLiquid - 1; j >= 0; --j) {
            const double x = genColumnX(j);
            // Same test as for colMin, so flashing ends just inside that column.
            if (r.h(x) < hLow) break;
            st = branchFlash(r, sat, r.h(x), st, Branch::Liquid);
            row.gen[j] = singlePhase(r, x, st);
            last = j;
        }
        if (last > 0) {
            const double xe = genColumnX(last);
            // With no subcooled column in range the edge is the saturated liquid. L is used rather
            // than the table entry at x = 0, because that entry holds the two-phase vx and vp,
            // which would send the continuation off with the wrong volume slope.
            const GenEntry E = last == kColLiquid ? L : row.gen[last];
            // st is still the state of column `last`, so it is a close starting point for the
            // extra flash.
            const auto slope = xSlopes(r, sat, xe, E, st, last == kColLiquid, Branch::Liquid);
            for (int j = last - 1; j >= 0; --j) row.gen[j] = continued(r, genColumnX(j), xe, E, slope);
        }
    }
    // Superheated side.
    {
        State st = sat.vap;
        int last = kColVapour;
        for (int j = kColVapour + 1; j < kGenCols; ++j) {
            const double x = genColumnX(j);
            if (r.h(x) > hHigh) break;
            st = branchFlash(r, sat, r.h(x), st, Branch::Vapour);
            row.gen[j] = singlePhase(r, x, st);
            last = j;
        }
        if (last < kGenCols - 1) {
            const double xe = genColumnX(last);
            // As on the liquid side, V supplies the single-phase slopes that the two-phase entry
            // at x = 1 lacks.
            const GenEntry E = last == kColVapour ? V : row.gen[last];
            const auto slope = xSlopes(r, sat, xe, E, st, last == kColVapour, Branch::Vapour);
            for (int j = last + 1; j < kGenCols; ++j) row.gen[j] = continued(r, genColumnX(j), xe, E, slope);
        }
    }

    // Saturated values, taken from the x = 0 and x = 1 entries.
    const GenEntry& gl = row.gen[kColLiquid];
    // Copying from the GEN entries, not from sat, makes both tables narrow the same doubles, so
    // validate can compare them without a tolerance.
    const GenEntry& gv = row.gen[kColVapour];
    auto& s = row.sat;
    s[sat::P] = p;
    s[sat::X] = 0.0;
    s[sat::Vl] = gl[gen::V];
    s[sat::Vv] = gv[gen::V];
    s[sat::Hl] = gl[gen::H];
    s[sat::Hv] = gv[gen::H];
    s[sat::Sl] = gl[gen::S];
    s[sat::Sv] = gv[gen::S];
    s[sat::Cpl] = gl[gen::Cp];
    s[sat::Cpv] = gv[gen::Cp];
    s[sat::Mul] = gl[gen::Mu];
    s[sat::Muv] = gv[gen::Mu];
    s[sat::Lambdal] = gl[gen::Lambda];
    s[sat::Lambdav] = gv[gen::Lambda];
    s[sat::Cl] = gl[gen::C];
    s[sat::Cv] = gv[gen::C];
    s[sat::Sigma] = surfaceTension(sat.T);
    return row;
}

// Writes only to row i of the four tables, so different rows may be stored concurrently.
void storeRow(Tables& t, int i, const Row& row) {
    const float p = rowPressureStored(i);
    for (int j = 0; j < kGenCols; ++j) {
        for (int f = 0; f < kGenFields; ++f) t.g(i, j, f) = static_cast<float>(row.gen[j][f]);
        // Replaces the narrowed doubles with the decimal-rounded floats that validate expects bit
        // for bit.
        t.g(i, j, gen::P) = p;
        t.g(i, j, gen::X) = genColumnXStored(j);
    }
    for (int j = 0; j < kSatCols; ++j) {
        // Saturation values do not depend on the column; they are repeated along the row and only
        // the quality in the second field changes.
        for (int f = 0; f < kSatFields; ++f) t.s(i, j, f) = static_cast<float>(row.sat[f]);
        t.s(i, j, sat::P) = p;
        t.s(i, j, sat::X) = satColumnXStored(j);
        t.c(i, j, 0) = p;
        t.c(i, j, 1) = satColumnXStored(j);
        t.c(i, j, 2) = 1.0f;
        t.c(i, j, 3) = 1.0f;
    }
    t.e(i, 0) = rowPressureErr(i);
    t.e(i, 1) = genColumnXStored(row.colMin);
    t.e(i, 2) = genColumnXStored(row.colMax);
}

Tables buildTables(int rows, int threads) {
    Tables t(rows);
    // Saturation first, along the rows in order (each solve starts from the
    // previous row), so the tables do not depend on how rows are shared out.
    std::vector<Saturation> sats(rows);
    for (int i = 0; i < rows; ++i) sats[i] = i == 0 ? saturationP(rowPressure(i)) : saturationP(rowPressure(i), &sats[i - 1]);

    // No more parts than rows, and at least one even for zero or negative requests.
    threads = std::max(1, std::min(threads, rows));
    zizO1234zi::forEachPart(threads, [&](std::size_t k) {
        // Rows are dealt out in turn: with 3 parts, part 1 takes rows 1, 4, 7 and so on. The
        // saturation states are only read here.
        for (int i = static_cast<int>(k); i < rows; i += threads) storeRow(t, i, evaluateRow(rowPressure(i), sats[i]));
    });
    return t;
}

// An empty result means that all rules hold. Once `limit` messages are stored, further ones are
// dropped while the checks run on.
std::vector<std::string> validate(const Tables& t, std::size_t limit) {
    std::vector<std::string> out;
    auto add = [&](std::string m) {
        if (out.size() < limit) out.push_back(std::move(m));
    };
    auto genAt = [&](int i, int j, int f, const char* why) {
        add(format("GEN row %d column %d field %d (%s) = %.9g: %s", i, j, f, genFieldName(f), t.g(i, j, f), why));
    };
    auto satAt = [&](int i, int j, int f, const char* why) {
        add(format("SAT row %d column %d field %d (%s) = %.9g: %s", i, j, f, satFieldName(f), t.s(i, j, f), why));
    };
    // Reports every non-finite field of one entry; true when all are finite.
    auto entryFinite = [](int fields, auto value, auto report) {
        bool finite = true;
        for (int f = 0; f < fields; ++f)
            if (!std::isfinite(value(f))) {
                report(f, "not finite");
                finite = false;
            }
        return finite;
    };
    // 2^-23, the spacing of floats just above 1, used to scale the rounding allowances below.
    constexpr float eps = 1.0f / (1 << 23);

    for (int i = 0; i < t.rows; ++i) {
        const float p = rowPressureStored(i);
        // GEN.
        for (int j = 0; j < kGenCols; ++j) {
            // An entry with a non-finite field skips its remaining checks, which would only repeat
            // the same problem in other words.
            if (!entryFinite(
                    kGenFields, [&](int f) { return t.g(i, j, f); },
                    [&](int f, const char* why) { genAt(i, j, f, why); }))
                continue;
            if (t.g(i, j, gen::P) != p) genAt(i, j, gen::P, "not the row pressure");
            if (t.g(i, j, gen::X) != genColumnXStored(j)) genAt(i, j, gen::X, "not the column quality");
            // Written as a negated comparison, so zero is reported as well as negative values.
            for (int f : {gen::V, gen::Cp, gen::Mu, gen::Lambda, gen::CpCv, gen::Nis, gen::C})
                if (!(t.g(i, j, f) > 0.0f)) genAt(i, j, f, "not positive");
            if (t.g(i, j, gen::DTglide) != 0.0f) genAt(i, j, gen::DTglide, "glide not zero");
            if (t.g(i, j, gen::Ts) != t.g(i, 0, gen::Ts)) genAt(i, j, gen::Ts, "differs along the row");
            if (t.g(i, j, gen::Hx) != t.g(i, 0, gen::Hx)) genAt(i, j, gen::Hx, "differs along the row");
            if (j >= kColLiquid && j <= kColVapour && t.g(i, j, gen::T) != t.g(i, j, gen::Ts))
                genAt(i, j, gen::T, "two-phase temperature differs from Ts");
            const double hl = t.g(i, kColLiquid, gen::H), hx = t.g(i, j, gen::Hx);
            const double x = t.g(i, j, gen::X), h = t.g(i, j, gen::H);
            // The allowance grows with the magnitudes involved, as each stored float carries its
            // own rounding. For h = 300000, h_l = 200000, x = 0.5 and hx = 200000 it is about
            // 0.167.
            const double tol = 2.0 * eps * (std::fabs(h) + std::fabs(hl) + 2.0 * std::fabs(x * hx));
            if (std::fabs(h - (hl + x * hx)) > tol) genAt(i, j, gen::H, "not linear in x (h_l + x hx)");
        }
        {
            // Checked once per row, since hx was already compared along the row above.
            const double hl = t.g(i, kColLiquid, gen::H), hv = t.g(i, kColVapour, gen::H);
            const double hx = t.g(i, kColLiquid, gen::Hx);
            if (std::fabs(hv - hl - hx) > 2.0 * eps * (std::fabs(hv) + std::fabs(hl) + std::fabs(hx)))
                genAt(i, kColLiquid, gen::Hx, "not h_v - h_l of the row");
        }
        // SAT.
        static constexpr int kLiquidPair[][2] = {{sat::Vl, gen::V},   {sat::Hl, gen::H},       {sat::Sl, gen::S},
                                                 {sat::Cpl, gen::Cp}, {sat::Mul, gen::Mu},     {sat::Lambdal, gen::Lambda},
                                                 {sat::Cl, gen::C}};
        // Pairs of a SAT field and the GEN field it must equal. Sigma has no counterpart in GEN
        // and is compared with column 0 instead.
        static constexpr int kVapourPair[][2] = {{sat::Vv, gen::V},   {sat::Hv, gen::H},       {sat::Sv, gen::S},
                                                 {sat::Cpv, gen::Cp}, {sat::Muv, gen::Mu},     {sat::Lambdav, gen::Lambda},
                                                 {sat::Cv, gen::C}};
        for (int j = 0; j < kSatCols; ++j) {
            if (!entryFinite(
                    kSatFields, [&](int f) { return t.s(i, j, f); },
                    [&](int f, const char* why) { satAt(i, j, f, why); }))
                continue;
            if (t.s(i, j, sat::P) != p) satAt(i, j, sat::P, "not the row pressure");
            if (t.s(i, j, sat::X) != satColumnXStored(j)) satAt(i, j, sat::X, "not the column quality");
            for (int f : {sat::Vl, sat::Vv, sat::Cpl, sat::Cpv, sat::Mul, sat::Muv, sat::Lambdal, sat::Lambdav,
                          sat::Cl, sat::Cv, sat::Sigma})
                if (!(t.s(i, j, f) > 0.0f)) satAt(i, j, f, "not positive");
            for (const auto& pr : kLiquidPair)
                if (t.s(i, j, pr[0]) != t.g(i, kColLiquid, pr[1])) satAt(i, j, pr[0], "differs from GEN at x = 0");
            for (const auto& pr : kVapourPair)
                if (t.s(i, j, pr[0]) != t.g(i, kColVapour, pr[1])) satAt(i, j, pr[0], "differs from GEN at x = 1");
            if (t.s(i, j, sat::Sigma) != t.s(i, 0, sat::Sigma)) satAt(i, j, sat::Sigma, "differs along the row");
        }
        // CON.
        for (int j = 0; j < kSatCols; ++j) {
            // CON holds no computed properties: pressure, quality and two ones.
            const float expect[kConFields] = {p, satColumnXStored(j), 1.0f, 1.0f};
            for (int f = 0; f < kConFields; ++f)
                if (!(t.c(i, j, f) == expect[f]))
                    add(format("CON row %d column %d field %d = %.9g: expected %.9g", i, j, f, t.c(i, j, f),
                               expect[f]));
        }
        // ERR.
        if (!(t.e(i, 0) == rowPressureErr(i)))
            add(format("ERR row %d field 0 (p) = %.9g: expected %.9g", i, t.e(i, 0), rowPressureErr(i)));
        // The band limits must equal a column quality exactly, because storeRow copies them from
        // the grid.
        for (int f = 1; f <= 2; ++f) {
            bool onGrid = false;
            for (int j = 0; j < kGenCols && !onGrid; ++j) onGrid = t.e(i, f) == genColumnXStored(j);
            if (!onGrid)
                add(format("ERR row %d field %d (%s) = %.9g: not a grid quality", i, f, f == 1 ? "xmin" : "xmax",
                           t.e(i, f)));
        }
        if (!(t.e(i, 1) <= t.e(i, 2)))
            add(format("ERR row %d field 1 (xmin) = %.9g: above xmax %.9g", i, t.e(i, 1), t.e(i, 2)));
        // From one row to the next xmin may stay or fall but not rise; row 0 has no predecessor to
        // compare with.
        if (i > 0 && t.e(i, 1) > t.e(i - 1, 1))
            add(format("ERR row %d field 1 (xmin) = %.9g: increases from row %d (%.9g)", i, t.e(i, 1), i - 1,
                       t.e(i - 1, 1)));
    }
    return out;
}

}  // namespace tablegen
