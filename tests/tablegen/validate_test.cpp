// The rule checks refuse broken tables and name the offending entry.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tables.hpp"

using namespace tablegen;

namespace {

// Checks that validate() accepts freshly built tables and complains about tables with one spoiled
// entry. A single set is built on first use and shared as const, so a test that spoils entries
// works on its own copy and cannot affect the others. Each row of the breakage list pairs an edit
// with the text its messages must contain, and the parameterized test runs once per row. The last
// test checks the cap on the number of messages.
const Tables& cleanTables() {
    static const Tables t = buildTables(3, 1);
    return t;
}

TEST(Validate, AcceptsFreshlyBuiltRows) {
    const auto problems = validate(cleanTables());
    // An empty list means acceptance; otherwise each message becomes its own failure, so one run
    // shows them all.
    for (const auto& m : problems) ADD_FAILURE() << m;
}

struct Breakage {
    const char* name;
    std::function<void(Tables&)> apply;
    // Matched as a substring: "GEN row 1 column 30" names no field, so messages about different
    // fields of that column pass.
    std::string entry;  // the entry every message must name
    std::string reason;
};

// Some edits borrow a stored value from another row or column, so the number is plausible but
// misplaced. Others are tiny: nextafter moves hl by one float step, so the comparison with GEN has
// to be exact.
const Breakage kBreakages[] = {
    {"NaN temperature", [](Tables& t) { t.g(1, 100, gen::T) = std::numeric_limits<float>::quiet_NaN(); },
     "GEN row 1 column 100 field 2 (T)", "not finite"},
    {"infinite viscosity", [](Tables& t) { t.g(0, 240, gen::Mu) = std::numeric_limits<float>::infinity(); },
     "GEN row 0 column 240 field 9 (mu)", "not finite"},
    {"negative volume", [](Tables& t) { t.g(2, 50, gen::V) = -t.g(2, 50, gen::V); },
     "GEN row 2 column 50 field 4 (v)", "not positive"},
    {"zero CpCv", [](Tables& t) { t.g(2, 276, gen::CpCv) = 0.0f; }, "GEN row 2 column 276 field 11 (CpCv)",
     "not positive"},
    {"negative speed of sound", [](Tables& t) { t.g(0, 0, gen::C) = -1.0f; }, "GEN row 0 column 0 field 13 (c)",
     "not positive"},
    {"wrong pressure coordinate", [](Tables& t) { t.g(1, 7, gen::P) = rowPressureStored(2); },
     "GEN row 1 column 7 field 0 (p)", "not the row pressure"},
    {"wrong quality coordinate", [](Tables& t) { t.g(1, 30, gen::X) = genColumnXStored(31); }, "GEN row 1 column 30",
     "not the column quality"},
    {"enthalpy off the line", [](Tables& t) { t.g(2, 120, gen::H) *= 1.0f + 1e-5f; },
     "GEN row 2 column 120 field 5 (h)", "not linear"},
    {"SAT liquid differs from GEN", [](Tables& t) { t.s(1, 9, sat::Hl) = std::nextafter(t.s(1, 9, sat::Hl), 0.0f); },
     "SAT row 1 column 9 field 4 (hl)", "differs from GEN at x = 0"},
    {"SAT vapour differs from GEN", [](Tables& t) { t.s(0, 50, sat::Cv) *= 1.001f; }, "SAT row 0 column 50 field 15 (cv)",
     "differs from GEN at x = 1"},
    {"SAT wrong quality", [](Tables& t) { t.s(2, 3, sat::X) = 0.07f; }, "SAT row 2 column 3 field 1 (x)",
     "not the column quality"},
    {"CON composition", [](Tables& t) { t.c(1, 4, 3) = 0.5f; }, "CON row 1 column 4 field 3", "expected 1"},
    {"increasing xmin", [](Tables& t) { t.e(2, 1) = genColumnXStored(160); }, "ERR row 2 field 1 (xmin)",
     "increases from row 1"},
    {"xmin off the grid", [](Tables& t) { t.e(1, 1) = -0.315f; }, "ERR row 1 field 1 (xmin)", "not a grid quality"},
    {"ERR pressure", [](Tables& t) { t.e(0, 0) = 20001.0f; }, "ERR row 0 field 0 (p)", "expected 20000"},
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class ValidateBreakage : public ::testing::TestWithParam<Breakage> {};

TEST_P(ValidateBreakage, NamesTheBrokenEntry) {
    const Breakage& b = GetParam();
    Tables t = cleanTables();
    b.apply(t);
    const auto problems = validate(t);
    // Must stop the test here, because front() below needs at least one message.
    ASSERT_FALSE(problems.empty()) << b.name;
    bool reasonSeen = false;
    for (const auto& m : problems) {
        EXPECT_NE(m.find(b.entry), std::string::npos) << "unrelated message: " << m;
        // One edit may break several rules, so a single message with the expected reason is
        // enough, while the entry is required in all of them.
        reasonSeen = reasonSeen || m.find(b.reason) != std::string::npos;
    }
    EXPECT_TRUE(reasonSeen) << "no message says \"" << b.reason << "\"; first: " << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Rules, ValidateBreakage, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& info) {
                             // Test names may hold only letters, digits and underscores: "zero
                             // CpCv" becomes "zero_CpCv". Names must stay distinct after this
                             // replacement.
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

TEST(Validate, LimitsTheNumberOfMessages) {
    Tables t = cleanTables();
    // Spoils thousands of values, so the limit of 25 decides the count.
    for (float& v : t.gen) v = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(validate(t, 25).size(), 25u);
}

}  // namespace
