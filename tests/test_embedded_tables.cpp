// The tables as the library embeds and exports them: layout, grid coordinates and the rules
// every evaluator relies on.
#include "TestSupport.h"

namespace ziztest {
namespace {

// Checks the four exported arrays directly, with no evaluator in between: sizes first, then grid
// coordinates, value ranges, relations between fields, valid bands and single entries. The
// accessors turn row, column and field into a flat index, and rowPressureOf and columnOf recompute
// the coordinates that the stored ones must equal. The later tests lean on that grid: GEN column
// 165 is x = 0 and column 215 is x = 1, so the saturated states can be read straight from the row.
constexpr int kNP = R1234ze::NPGEN, kNX = R1234ze::NXGEN, kNS = R1234ze::NXSAT;

// The fields of one grid point lie next to each other, then the columns of a row, then the rows.
// Indices are not checked, so callers must stay within the table sizes.
float genF(int i, int j, int k) { return R1234ze::GEN[(i * kNX + j) * R1234ze::NFGEN + k]; }
float satF(int i, int j, int k) { return R1234ze::SAT[(i * kNS + j) * R1234ze::NFSAT + k]; }
float conF(int i, int j, int k) { return R1234ze::CON[(i * kNS + j) * R1234ze::NFCON + k]; }
// Three floats per row: pressure, lowest valid x, highest valid x.
float errF(int i, int k) { return R1234ze::ERR[i * 3 + k]; }

// The decimal grid: row pressures rounded to 8 significant digits, columns in hundredths.
float rowPressureOf(int i) {
    const double p = R1234ze::PLGEN * std::pow(R1234ze::PINCGEN, i);
    // For p = 20000, log10 is 4.3 and its floor 4, so the scale is 10^3: three decimals, eight
    // significant digits.
    const double scale = std::pow(10.0, 7 - static_cast<int>(std::floor(std::log10(p))));
    // Rounding happens in double and the narrowing to float comes last; the tests compare the
    // result exactly.
    return static_cast<float>(std::round(p * scale) / scale);
}
// Columns 0 and 1 are -5.26 and -4.26; column 2 is (4 - 330) / 100 = -3.26, and from there the
// step is 0.02 up to 2.22 at column 276. One division per column avoids the drift of a running
// sum.
float columnOf(int j) { return static_cast<float>(j < 2 ? -5.26 + j : (2 * j - 330) / 100.0); }

TEST(EmbeddedTables, SizesOfTheExportedArrays) {
    // 872 rows x 277 columns x 18 fields x 4 bytes; a change of grid or field count has to change
    // these numbers too.
    EXPECT_EQ(sizeof(R1234ze::GEN), 17391168u);
    EXPECT_EQ(sizeof(R1234ze::SAT), 3024096u);
    EXPECT_EQ(sizeof(R1234ze::CON), 711552u);
    EXPECT_EQ(sizeof(R1234ze::ERR), 10464u);
}

TEST(EmbeddedTables, CoordinatesAreTheExactGrid) {
    for (int i = 0; i < kNP; ++i) {
        for (int j = 0; j < kNX; ++j) {
            ASSERT_EQ(genF(i, j, 0), rowPressureOf(i)) << "GEN row " << i << " column " << j;
            ASSERT_EQ(genF(i, j, 1), columnOf(j)) << "GEN row " << i << " column " << j;
        }
        for (int j = 0; j < kNS; ++j) {
            ASSERT_EQ(satF(i, j, 0), rowPressureOf(i)) << "SAT row " << i;
            // 51 columns in steps of 0.02, from x = 0 at j = 0 to x = 1 at j = 50.
            ASSERT_EQ(satF(i, j, 1), static_cast<float>(j / 50.0)) << "SAT column " << j;
            ASSERT_EQ(conF(i, j, 0), satF(i, j, 0));
            ASSERT_EQ(conF(i, j, 1), satF(i, j, 1));
        }
    }
    // Literal values back up the formulas above, which would otherwise be the only reference.
    EXPECT_EQ(genF(1, 0, 0), 20117.658203125f);
    EXPECT_EQ(genF(277, 0, 0), 101546.2265625f);
    EXPECT_EQ(genF(871, 276, 0), 3310000.0f);
    // The float nearest to -5.26 lies slightly below it, so a double x of -5.26 still falls inside
    // the table.
    EXPECT_EQ(static_cast<double>(genF(0, 0, 1)), -5.260000228881836);
    EXPECT_EQ(genF(0, 165, 1), 0.0f);
    EXPECT_EQ(genF(0, 215, 1), 1.0f);
    EXPECT_EQ(genF(0, 276, 1), 2.22f);
}

TEST(EmbeddedTables, EveryEntryIsUsable) {
    // The library divides by v, Cp, lambda and several others: strictly positive everywhere.
    const int positive[] = {4, 8, 9, 10, 11, 12, 13};
    for (int i = 0; i < kNP; ++i)
        for (int j = 0; j < kNX; ++j) {
            for (int k = 0; k < R1234ze::NFGEN; ++k) ASSERT_TRUE(std::isfinite(genF(i, j, k))) << i << " " << j << " " << k;
            for (int k : positive) ASSERT_GT(genF(i, j, k), 0.0f) << "row " << i << " column " << j << " field " << k;
            ASSERT_EQ(genF(i, j, 7), 0.0f);  // no glide for a pure fluid
        }
    for (int i = 0; i < kNP; ++i)
        for (int j = 0; j < kNS; ++j) {
            for (int k = 2; k < R1234ze::NFSAT; ++k) ASSERT_TRUE(std::isfinite(satF(i, j, k)));
            ASSERT_EQ(conF(i, j, 2), 1.0f);
            ASSERT_EQ(conF(i, j, 3), 1.0f);
        }
}

TEST(EmbeddedTables, RowRules) {
    for (int i = 0; i < kNP; ++i) {
        const double hl = genF(i, 165, 5), hv = genF(i, 215, 5);
        // hv - hl is formed from two rounded floats, hence a relative tolerance instead of
        // equality.
        EXPECT_NEAR(genF(i, 0, 15), hv - hl, 1e-6 * (hv - hl)) << "row " << i;
        EXPECT_GE(genF(i, 0, 15), 54721.0f) << "row " << i;
        for (int j = 0; j < kNX; ++j) {
            // In row 277 at x = 0.5 this gives 26709.21 + 0.5 * 195592.3 = 124505.4. The factor 6
            // in the tolerance bounds |x|, which reaches 5.26.
            const double x = columnOf(j);
            // h is linear in x along the row, to float rounding.
            ASSERT_NEAR(genF(i, j, 5), hl + x * (hv - hl), 2e-7 * (std::fabs(hl) + 6 * std::fabs(hv - hl)))
                << "row " << i << " column " << j;
            ASSERT_EQ(genF(i, j, 3), genF(i, 0, 3));
            ASSERT_EQ(genF(i, j, 15), genF(i, 0, 15));
            if (j >= 165 && j <= 215) {
                ASSERT_EQ(genF(i, j, 2), genF(i, j, 3)) << "T = Ts inside the dome";
            }
        }
        // SAT holds the saturated states of GEN in every column.
        const std::pair<int, int> liquid[] = {{2, 4}, {4, 5}, {6, 6}, {8, 8}, {10, 9}, {12, 10}, {14, 13}};
        for (int j = 0; j < kNS; ++j)
            for (const auto& f : liquid) {
                // SAT interleaves the phases: liquid at f.first, vapour in the field right after
                // it.
                ASSERT_EQ(satF(i, j, f.first), genF(i, 165, f.second)) << "row " << i << " SAT field " << f.first;
                ASSERT_EQ(satF(i, j, f.first + 1), genF(i, 215, f.second)) << "row " << i << " SAT field " << f.first + 1;
            }
    }
}

TEST(EmbeddedTables, ValidBandPerRow) {
    for (int i = 0; i < kNP; ++i) {
        EXPECT_LE(errF(i, 1), 0.0f);
        EXPECT_GE(errF(i, 2), 1.0f);
        bool minOnGrid = false, maxOnGrid = false;
        // Both band limits must be grid columns, so a limit never falls inside a cell.
        for (int j = 0; j < kNX; ++j) {
            minOnGrid = minOnGrid || errF(i, 1) == columnOf(j);
            maxOnGrid = maxOnGrid || errF(i, 2) == columnOf(j);
        }
        EXPECT_TRUE(minOnGrid && maxOnGrid) << "row " << i;
        if (i > 0) {
            EXPECT_LE(errF(i, 1), errF(i - 1, 1)) << "xmin increases at row " << i;
        }
    }
    const struct {
        int row;
        float p, xmin, xmax;
    } telling[] = {{0, 20000.0f, -0.32f, 1.86f}, {277, 101546.2f, -0.56f, 1.8f}, {871, 3310000.0f, -5.26f, 2.22f}};
    for (const auto& t : telling) {
        // ERR carries its own rounded pressure: 101546.2 in row 277, where GEN has 101546.2265625.
        EXPECT_EQ(errF(t.row, 0), t.p);
        EXPECT_EQ(errF(t.row, 1), t.xmin);
        EXPECT_EQ(errF(t.row, 2), t.xmax);
    }
}

TEST(EmbeddedTables, TellingEntries) {
    EXPECT_LT(genF(0, 0, 2), 0.0f);  // an extrapolated entry, not a state
    EXPECT_NEAR(genF(0, 0, 2), -697.6273, 5e-4);
    const struct {
        int column;
        double T, v, h, s, Cp, c, hx;
    } row277[] = {{165, 254.2276, 0.0007731269, 26709.21, 109.4519, 1282.139, 727.9248, 195592.3},
                  {190, 254.2276, 0.08783165, 124505.4, 494.1314, 1055.724, 432.9516, 195592.3},
                  {215, 254.2276, 0.1748902, 222301.5, 878.8109, 829.3087, 137.9783, 195592.3}};
    for (const auto& r : row277) {
        const std::pair<int, double> fields[] = {{2, r.T}, {3, r.T}, {4, r.v}, {5, r.h}, {6, r.s}, {8, r.Cp}, {13, r.c}, {15, r.hx}};
        for (const auto& f : fields)
            EXPECT_NEAR(genF(277, r.column, f.first), f.second, 5.1e-7 * std::fabs(f.second)) << r.column << " " << f.first;
    }
    const struct {
        int row, field;
        double value;
    } sat[] = {{0, 2, 0.0007261167}, {0, 3, 0.8004978}, {0, 4, -13397.15}, {0, 5, 199605.9}, {0, 16, 0.01946361},
               {871, 4, 218348.3},   {871, 5, 273069.6}, {871, 16, 0.0002598219}};
    for (const auto& c : sat)
        EXPECT_NEAR(satF(c.row, 7, c.field), c.value, 5.1e-7 * std::fabs(c.value)) << c.row << " " << c.field;
}

}  // namespace
}  // namespace ziztest
