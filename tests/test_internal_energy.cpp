// The internal-energy pairs (p, u) and (u, v): states of the table found again from their own
// u = h - p v (and p or v), the statuses of inputs no state has, and the flat and array twins.
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizExtensions.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziztest {
namespace {

using namespace RefrigerantProperties;
namespace E = ErrorFlagNum;


// The value also fixes the argument order that solve() expects: pu takes pressure then energy, uv
// takes energy then volume. The energy is therefore the second input of one pair and the first of
// the other, and each caller below swaps it accordingly.
enum class Pair { pu, uv };

// One entry for both pairs, so the tests can loop over Pair. The call goes through a reference to
// Ref, which lets a derived object be passed in as well; record and status come back just as the
// solver left them.
void solve(Ref& r, Pair pair, double a, double b, GenRefPropertiesAll* rec, int& status) {
    if (pair == Pair::pu)
        computeGenValues_pu<R1234ze>(r, a, b, rec, status);
    else
        computeGenValues_uv<R1234ze>(r, a, b, rec, status);
}

// A state inside the dome reports twoPhaseNoDefinition even when the solve succeeded, so that code
// counts as success beside 0.
bool valid(int status) { return status == 0 || status == E::NoDefinition::twoPhaseNoDefinition; }
// Relies on the several-states codes forming one unbroken run from multipleSolution_Liquid to
// multipleSolution_MulPhase; a code placed between them would be accepted here too.
bool several(int status) {
    return status >= E::NonConvergence::multipleSolution_Liquid && status <= E::NonConvergence::multipleSolution_MulPhase;
}

// ---- round trips ----

struct Region {
    const char* name;
    // Bounds of the drawn pressure and quality. Both pressures must be positive because their
    // logarithms are taken; x below 0 is liquid and above 1 is vapour.
    double plo, phi, xlo, xhi;
};
// The rectangles may reach past the band of states the table accepts; a draw that the (p, x)
// lookup refuses is simply replaced by another.
const Region kRegions[] = {
    {"liquid", 2e4, 3.31e6, -5.3, 0.0},     {"twoPhase", 2e4, 3.31e6, 0.0, 1.0},
    {"vapour", 2e4, 3.31e6, 1.0, 2.3},      {"nearCritical", 3.0e6, 3.31e6, -1.0, 2.3},
    {"lowPressure", 2e4, 5e4, -1.0, 2.3},
};

// One parameter set of the round trip; bilinear is the value the test gives to the global
// interpolation switch.
struct RoundTripCase {
    Region region;
    Pair pair;
    bool bilinear;
};
// Counts accepted states per case, not draws.
constexpr int kStates = 400;

// The full product: 5 regions, 2 pairs and 2 modes give 20 cases.
std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> out;
    for (const Region& g : kRegions)
        for (Pair pair : {Pair::pu, Pair::uv})
            for (bool bil : {true, false}) out.push_back({g, pair, bil});
    return out;
}

class EnergyRoundTrip : public Switch, public ::testing::WithParamInterface<RoundTripCase> {};

// States inside the mode's band, their inputs from the general record as a host has it (u from
// h, p and the density): every valid answer and every several-states answer meets both inputs
// (u within 1e-4 of the latent heat, v within 1e-4 relative), its record is the (p, x) record's
// to the bit, and every state gets one of those statuses.
TEST_P(EnergyRoundTrip, FindsTheStatesAgain) {
    const RoundTripCase& c = GetParam();
    Use_bilinear = c.bilinear;
    Ref r;
    // The seed depends on the pair and the lower pressure only. With plo = 2e4 it is 2024 + 140000
    // = 142024 for pu and 142025 for uv. The mode is left out, so the bilinear and bicubic cases
    // start from the same sequence of draws.
    std::mt19937 gen(2024 + static_cast<unsigned>(c.pair == Pair::uv) + 7u * static_cast<unsigned>(c.region.plo));
    // Pressure is drawn evenly in its logarithm, so low pressures are not crowded out: between 2e4
    // and 3.31e6 half of the draws fall below about 2.57e5, the geometric mean.
    std::uniform_real_distribution<double> lp(std::log(c.region.plo), std::log(c.region.phi)), ux(c.region.xlo, c.region.xhi);
    // n advances only after a draw has passed the lookup, so a region must contain valid states or
    // the loop would not end.
    for (int n = 0; n < kStates;) {
        const double p = std::exp(lp(gen)), x = ux(gen);
        GenRefProperties g;
        int st = 0;
        r.computeGenValues_px(p, x, &g, st);
        if (!valid(st)) continue;
        ++n;
        // Dividing by 1/v instead of multiplying by v is deliberate: the two roundings can change
        // the last bits of u, and the solver has to cope with such an input. The latent heat at p
        // serves as the scale of the energy tolerance, because a tolerance relative to u would
        // shrink to nothing where u passes zero.
        const double v = g.v, u = g.h - p / (1.0 / g.v), latent = r.h_px(p, 1.0) - r.h_px(p, 0.0);
        GenRefPropertiesAll rec;
        int status = -1;
        solve(r, c.pair, c.pair == Pair::pu ? p : u, c.pair == Pair::pu ? u : v, &rec, status);
        const std::string where = std::string(c.pair == Pair::pu ? "pu" : "uv") + " (" + std::to_string(p) + ", " +
                                  std::to_string(x) + "): status " + std::to_string(status) + " at (" +
                                  std::to_string(rec.p) + ", " + std::to_string(rec.x) + ")";
        // The record of a failed solve holds no state to compare, so the remaining checks are
        // skipped. The state has already been counted and is not drawn again.
        if (!valid(status) && !several(status)) {
            ADD_FAILURE() << where;
            continue;
        }
        // The answer is judged by its own u and v, not by the drawn p and x, because another state
        // with the same two properties is a correct answer too.
        EXPECT_NEAR(internalEnergy(rec), u, 1e-4 * latent) << where;
        EXPECT_NEAR(rec.v, v, 1e-4 * v) << where;
        if (c.pair == Pair::pu) {
            // Pressure is an input of this pair, so it must come back exactly and not merely
            // close.
            EXPECT_EQ(rec.p, p) << where;
        }
        GenRefProperties at;
        int atStatus = 0;
        // Looks up the pair the solver returned, not the drawn one. Both records then describe the
        // same point, which is why the fields can be compared without a tolerance.
        r.computeGenValues_px(rec.p, rec.x, &at, atStatus);
        EXPECT_TRUE(sameBits(at.T, rec.T) && sameBits(at.v, rec.v) && sameBits(at.h, rec.h) &&
                    sameBits(at.c, rec.c) && sameBits(at.dTglide, rec.dTglide))
            << where;
    }
}

INSTANTIATE_TEST_SUITE_P(RegionsPairsModes, EnergyRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) {
                             // Test names must be unique within the suite; the three parts give
                             // for example liquid_pu_bilinear.
                             return std::string(info.param.region.name) + (info.param.pair == Pair::pu ? "_pu" : "_uv") +
                                    (info.param.bilinear ? "_bilinear" : "_bicubic");
                         });

// ---- statuses ----

enum class Expect { valid, pressure, quality, noState };

// The inputs a and b stand in the order solve() takes them for the given pair.
struct StatusCase {
    const char* name;
    Pair pair;
    double a, b;
    Expect expect;
    bool finite;  // every field of the record is a finite number
};

// For pu, a NaN energy reports the pressure code although the pressure itself is fine, while an
// infinite energy reports the quality code. For uv, inputs that are NaN, infinite or have no
// positive volume are noState, whereas finite ones that merely lie outside the table report the
// pressure code. A false in the last column only drops the finiteness check; it does not demand a
// non-finite field.
const StatusCase kStatusCases[] = {
    {"PuNaNPressure", Pair::pu, kNaN, 1e5, Expect::pressure, false},
    {"PuInfinitePressure", Pair::pu, kInf, 1e5, Expect::pressure, false},
    {"PuNaNEnergy", Pair::pu, 1e6, kNaN, Expect::pressure, false},
    {"PuInfiniteEnergy", Pair::pu, 1e6, kInf, Expect::quality, true},
    {"PuMinusInfiniteEnergy", Pair::pu, 1e6, -kInf, Expect::quality, true},
    {"PuPressureBelowTable", Pair::pu, 1e4, 1e5, Expect::pressure, true},
    {"PuPressureAboveTable", Pair::pu, 5e6, 2e5, Expect::pressure, true},
    {"PuNegativePressure", Pair::pu, -1e300, 1e5, Expect::pressure, false},
    {"PuEnergyBeyondVapourBand", Pair::pu, 1e6, 4e5, Expect::quality, true},
    {"PuEnergyBelowLiquidBand", Pair::pu, 1e6, -2.5e5, Expect::quality, true},
    {"PuHugeEnergy", Pair::pu, 1e6, 1e300, Expect::quality, false},
    {"PuLiquid", Pair::pu, 1e6, 5e4, Expect::valid, true},
    {"PuTwoPhase", Pair::pu, 1e6, 2e5, Expect::valid, true},
    {"PuVapour", Pair::pu, 1e6, 2.7e5, Expect::valid, true},
    {"UvNaNEnergy", Pair::uv, kNaN, 0.01, Expect::noState, false},
    {"UvNaNVolume", Pair::uv, 1e5, kNaN, Expect::noState, false},
    {"UvInfiniteVolume", Pair::uv, 1e5, kInf, Expect::noState, false},
    {"UvInfiniteEnergy", Pair::uv, -kInf, 0.01, Expect::noState, false},
    {"UvZeroVolume", Pair::uv, 1e5, 0.0, Expect::noState, false},
    {"UvNegativeVolume", Pair::uv, 1e5, -1.0, Expect::noState, false},
    {"UvEnergyAboveIsochore", Pair::uv, 1e9, 0.01, Expect::pressure, false},
    {"UvEnergyBelowIsochore", Pair::uv, -1e9, 0.01, Expect::pressure, false},
    {"UvHugeVolume", Pair::uv, 2e5, 1e3, Expect::pressure, false},
    {"UvTinyVolume", Pair::uv, 2e5, 1e-6, Expect::pressure, false},
    {"UvHugeBoth", Pair::uv, 1e300, 1e300, Expect::pressure, false},
    {"UvTinyBoth", Pair::uv, 1e-300, 1e-300, Expect::pressure, false},
    {"UvLiquidTwoPhase", Pair::uv, 5e4, 0.00085, Expect::valid, true},
    // Deep liquid in the top rows: the isochore meets u twice between two rows.
    {"UvLiquidBetweenTopRows", Pair::uv, 13751.550864044631, 7.5420958984532746e-4, Expect::valid, true},
    {"UvTwoPhase", Pair::uv, 2e5, 0.01, Expect::valid, true},
    {"UvVapour", Pair::uv, 2.8e5, 0.05, Expect::valid, true},
};

// The upper-side codes stand for both sides of a range: 1e4 Pa below the table and 5e6 Pa above it
// expect the same pout. A several-states code does not pass as valid here, unlike in the round
// trip.
bool inClass(int status, Expect e) {
    switch (e) {
        case Expect::valid:
            return valid(status);
        case Expect::pressure:
            return status == E::outRange::outUpper::pout;
        case Expect::quality:
            return status == E::outRange::outUpper::xout;
        case Expect::noState:
            return status == E::NonConvergence::noSolution;
    }
    // No enumerator gets here; the line gives the function a result on every path.
    return false;
}

class EnergyStatus : public Switch, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(EnergyStatus, ReportsItsClass) {
    const StatusCase& c = GetParam();
    Ref r;
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        GenRefPropertiesAll rec;
        // Starting from -1 makes a solver that never sets the status fail the valid rows.
        int status = -1;
        solve(r, c.pair, c.a, c.b, &rec, status);
        EXPECT_TRUE(inClass(status, c.expect)) << (bil ? "bilinear" : "bicubic") << " status " << status;
        if (c.finite) {
            // Reads the record as 14 consecutive doubles beginning at p, so a change to the
            // record's layout must be matched here.
            const double* f = &rec.p;
            for (int i = 0; i < 14; ++i) EXPECT_TRUE(std::isfinite(f[i])) << (bil ? "bilinear" : "bicubic") << " " << i;
        }
        if (c.expect == Expect::noState) {
            // Without a solution the record is still written, with the failure pressure in p.
            EXPECT_EQ(rec.p, solver::failurePressure);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EnergyStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An object of a derived class is searched through its virtual operations; with none replaced,
// it finds the states of the class's own search.
struct Derived : Ref {};
class EnergyObjects : public Switch {};
TEST_F(EnergyObjects, DerivedObjectsAreSearchedThroughTheirOperations) {
    Derived derived;
    Ref own;
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        for (const State& s : randomStates(40, -1.0, 2.2, 5)) {
            // Inputs come from the plain object, so both searches receive identical numbers.
            const double v = own.v_px(s.p, s.x), u = own.h_px(s.p, s.x) - s.p * v;
            for (Pair pair : {Pair::pu, Pair::uv}) {
                GenRefPropertiesAll a, b;
                int sa = -1, sb = -1;
                solve(derived, pair, pair == Pair::pu ? s.p : u, pair == Pair::pu ? u : v, &a, sa);
                solve(own, pair, pair == Pair::pu ? s.p : u, pair == Pair::pu ? u : v, &b, sb);
                // The status must match exactly, while the pressure may differ by 1e-6 relative,
                // since two searches can stop on slightly different roundings.
                EXPECT_EQ(sa, sb) << s.p << " " << s.x;
                if (valid(sa)) {
                    EXPECT_NEAR(a.p, b.p, 1e-6 * b.p) << s.p << " " << s.x;
                }
            }
        }
    }
}

// ---- flat and array twins ----

class EnergyTwins : public WithSingleton {};

// A marker compared with ==, so a slot passes only if nothing has overwritten it.
constexpr double kUntouched = -12345.678;

// Before InitialDll the flat and array twins return at once, touching nothing.
TEST(EnergyTwinsWithoutSingleton, TouchNothing) {
    // This test needs the singleton absent, hence a plain TEST without the EnergyTwins fixture.
    ASSERT_EQ(pgRefrigerant, nullptr);
    std::vector<double> row(15, kUntouched);
    int status = -7;
    double* c = row.data();
    // All 15 arguments point into one row, so a single scan afterwards reveals a write through any
    // of them.
    zizExt_computeGenValues_pu(c, c + 1, c + 2, c + 3, c + 4, c + 5, c + 6, c + 7, c + 8, c + 9, c + 10, c + 11,
                               c + 12, c + 13, c + 14, &status);
    // With null everywhere, the call succeeds only if the singleton is checked before any pointer
    // is used.
    zizExt_computeGenValues_uv(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (double d : row) EXPECT_EQ(d, kUntouched);
    EXPECT_EQ(status, -7);
    const double a = 1e6, b = 2e5;
    // The flat functions return nothing, but the array twin names the missing singleton in its
    // return code.
    EXPECT_EQ(zizArray_computeGenValues_pu(1, &a, &b, row.data(), 15, &status), ZIZ_ARRAY_NO_SINGLETON);
}

// The flat list holds the engine's record, rho = 1/v at 6 (v itself for uv), u at 15; every row
// of an array twin has the flat export's bits, and bad calls write nothing.
TEST_F(EnergyTwins, FlatListsAndArrayRows) {
    using Flat = void (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, int*);
    using Twin = int (*)(size_t, const double*, const double*, double*, size_t, int*);
    struct TwinCase {
        Pair pair;
        Flat flat;
        Twin twin;
        const char* name;
        // Positions of the two inputs in the flat list, counted from 1: p at 1 and u at 15 for pu,
        // u at 15 and v at 6 for uv. Indexing the row therefore subtracts 1.
        int in1, in2;
    };
    const TwinCase cases[] = {
        {Pair::pu, zizExt_computeGenValues_pu, zizArray_computeGenValues_pu, "computeGenValues_pu", 1, 15},
        {Pair::uv, zizExt_computeGenValues_uv, zizArray_computeGenValues_uv, "computeGenValues_uv", 15, 6},
    };
    const std::vector<State> states = randomStates(60, -1.0, 2.2, 77);
    Ref r;
    for (bool bil : {true, false}) {
        Use_bilinear = bil;
        for (const TwinCase& c : cases) {
            std::vector<double> first, second;
            for (const State& s : states) {
                // Computed anew for each mode, because the switch changes what the lookups return.
                const double v = r.v_px(s.p, s.x), u = r.h_px(s.p, s.x) - s.p * v;
                first.push_back(c.pair == Pair::pu ? s.p : u);
                second.push_back(c.pair == Pair::pu ? u : v);
            }
            // Stride 16: column 15 is a gap the twin never writes.
            const std::size_t n = states.size(), stride = 16;
            // Row i starts at i * 16: row 2 fills 32 to 46 and leaves 47 as its gap.
            std::vector<double> out(n * stride, kUntouched);
            std::vector<int> status(n, -1);
            ASSERT_EQ(c.twin(n, first.data(), second.data(), out.data(), stride, status.data()), ZIZ_ARRAY_OK);
            for (std::size_t i = 0; i < n; ++i) {
                std::vector<double> row(15, kUntouched);
                // Only the two input slots are set; an output the flat function failed to write
                // would keep the marker and miss the engine's value.
                row[c.in1 - 1] = first[i];
                row[c.in2 - 1] = second[i];
                int st = -1;
                double* l = row.data();
                c.flat(l, l + 1, l + 2, l + 3, l + 4, l + 5, l + 6, l + 7, l + 8, l + 9, l + 10, l + 11, l + 12, l + 13,
                       l + 14, &st);
                GenRefPropertiesAll rec;
                int est = -1;
                solve(r, c.pair, first[i], second[i], &rec, est);
                EXPECT_EQ(st, est);
                EXPECT_EQ(status[i], st);
                EXPECT_TRUE(sameBits(row[0], rec.p) && sameBits(row[1], rec.x) && sameBits(row[4], rec.h));
                EXPECT_TRUE(sameBits(row[5], c.pair == Pair::pu ? 1.0 / rec.v : rec.v)) << c.name;
                // For pu this slot held the input energy. It must now hold the energy of the
                // solved record, so the flat function has to write back over its inputs.
                EXPECT_TRUE(sameBits(row[14], internalEnergy(rec)));
                for (std::size_t j = 0; j < 15; ++j) EXPECT_TRUE(sameBits(out[i * stride + j], row[j])) << c.name << " " << j;
                EXPECT_EQ(out[i * stride + 15], kUntouched);
            }
            const double a = first[0], b = second[0];
            std::vector<double> row(15, kUntouched);
            // A row needs 15 columns, so a stride of 14 is refused.
            EXPECT_EQ(c.twin(1, &a, &b, row.data(), 14, nullptr), ZIZ_ARRAY_BAD_STRIDE);
            EXPECT_EQ(c.twin(1, nullptr, &b, row.data(), 15, nullptr), ZIZ_ARRAY_NULL_POINTER);
            EXPECT_EQ(c.twin(1, &a, &b, nullptr, 15, nullptr), ZIZ_ARRAY_NULL_POINTER);
            // With zero rows there is nothing to read or write, so null pointers are accepted
            // here.
            EXPECT_EQ(c.twin(0, nullptr, nullptr, nullptr, 15, nullptr), ZIZ_ARRAY_OK);
            // The four calls share this row, so one scan covers them all.
            for (double d : row) EXPECT_EQ(d, kUntouched);
        }
    }
}

TEST_F(EnergyTwins, ColumnNames) {
    const char* names[32] = {};
    // The return value is the number of columns, which must fit the 32 slots offered.
    ASSERT_EQ(zizArray_columns("computeGenValues_pu", names, 32), 15u);
    EXPECT_STREQ(names[0], "p");
    EXPECT_STREQ(names[5], "rho");
    EXPECT_STREQ(names[14], "u");
    ASSERT_EQ(zizArray_columns("computeGenValues_uv", names, 32), 15u);
    EXPECT_STREQ(names[5], "v");
    EXPECT_STREQ(names[14], "u");
    // A null buffer of size 0 still yields the count, so a caller can ask for the size first.
    EXPECT_EQ(zizArray_columns("computeGenValues_uv", nullptr, 0), 15u);
}

}  // namespace
}  // namespace ziztest
