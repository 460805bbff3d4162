// zizprops against the library's own flat calls: every input pair, the units, the saturation
// table, batches with good and bad rows, and the error paths with their exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zizO1234zi/unitInterface.h"
#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Wraps s in single quotes, in which the shell expands nothing; a quote inside closes the text,
// adds an escaped quote and reopens it, so it's becomes 'it'\''s'. Arguments such as s=0.95kJ/(kg
// K) would break the command line without this.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char ch : s) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return q + "'";
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the tool with args and input on standard input; stdout, when given, replaces the pipe
// ("/dev/full").
Outcome tool(const std::vector<std::string>& args, const std::string& input = "", const std::string& stdout_ = "") {
    // Files of this process only: ctest runs the cases of this suite in parallel processes.
    const std::string dir = ::testing::TempDir() + "zizprops_" + std::to_string(getpid());
    const std::string errPath = dir + "_err.txt", inPath = dir + "_in.csv";
    std::string cmd = quote(ZIZPROPS);
    for (const std::string& a : args) cmd += " " + quote(a);
    // Without input there is no redirection and the tool inherits the test's own standard input,
    // so a batch - case needs a non-empty text. The temporary stream closes at the end of its
    // statement, which puts the whole text in the file before the command starts.
    if (!input.empty()) {
        std::ofstream(inPath) << input;
        cmd += " < " + quote(inPath);
    }
    // Standard error goes to a file and not to a second pipe: with one pipe to drain, the tool and
    // the test cannot block each other.
    cmd += " 2> " + quote(errPath);
    if (!stdout_.empty()) cmd += " > " + quote(stdout_);
    Outcome r{};
    std::FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    // Reads to the end of the pipe before pclose; closing earlier would cut off a tool that is
    // still writing.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int st = pclose(p);
    // A tool ended by a signal has no exit code; -1 stands for it and matches no expected code.
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = slurp(errPath);
    std::remove(errPath.c_str());
    std::remove(inPath.c_str());
    return r;
}

// Each double quote toggles the quoted state and is dropped, and a separator between quotes
// belongs to the field: a,"b,c", gives a, then b,c and an empty last field. The push_back after
// the loop makes that last field, so even an empty line has one.
std::vector<std::string> split(const std::string& line, char sep = ',') {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        else if (ch == sep && !quoted) {
            out.push_back(field);
            field.clear();
        } else field += ch;
    }
    out.push_back(field);
    return out;
}

// A CSV as rows of name -> text; names without their unit brackets.
std::vector<std::map<std::string, std::string>> table(const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names = split(line);
    for (std::string& n : names) n = n.substr(0, n.find('['));
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line);
        std::map<std::string, std::string> row;
        // A row shorter than the header gets no entry for the missing columns: num then gives NaN,
        // while at() throws.
        for (std::size_t i = 0; i < names.size() && i < f.size(); ++i) row[names[i]] = f[i];
        rows.push_back(row);
    }
    return rows;
}

// NaN is equal to nothing, itself included, so an EXPECT_EQ on a missing column or an empty cell
// fails and cannot pass as zero.
double num(const std::map<std::string, std::string>& row, const std::string& name) {
    const auto it = row.find(name);
    if (it == row.end() || it->second.empty()) return std::nan("");
    return std::strtod(it->second.c_str(), nullptr);
}

// 17 significant digits identify a double, so the tool can read back exactly the value the flat
// call used and results can be compared for equality.
std::string text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Calls a flat record export on list (its pointer positions) and status.
template <class... A, std::size_t... I>
void callFlat(void (*fn)(A...), double* list, int* status, std::index_sequence<I...>) {
    fn(&list[I]..., status);
}
// A counts status as well, hence the - 1: a record with 15 parameters takes 14 list entries, and
// list must have at least that many.
template <class... A>
void callFlat(void (*fn)(A...), double* list, int* status) {
    callFlat(fn, list, status, std::make_index_sequence<sizeof...(A) - 1>{});
}

using Flat = void (*)(double* list, int* status);
struct PairCase {
    const char* pair;
    const char* name;
    int first, second;  // positions of the inputs
    Flat call;
    std::string in[2];  // names of the inputs (from the quantities at their positions)
};

std::vector<PairCase> pairCases() {
    std::vector<PairCase> out;
// The catalogue list applies this macro to its records. #pair and #name keep the spellings, ::name
// is the exported function, and the lambda, which captures nothing, converts to Flat, so records
// with different parameter counts share one type. form and columns are not used.
#define ZIZ_GEN_PAIR(name, pair, form, first, second, columns)                                    \
    out.push_back({#pair, #name, first, second,                                                   \
                   [](double* list, int* status) { callFlat(&::name, list, status); }, {"", ""}});
    ZIZ_CATALOG_GEN_PAIRS(ZIZ_GEN_PAIR)
#undef ZIZ_GEN_PAIR
    // The tool answers each pair with the first record of the list that hands out Ts.
    std::vector<PairCase> first;
    // Records whose names end in 2 are left out and do not claim their pair, so a later record of
    // the same pair can still be the one kept. Among the others the first in list order wins.
    for (const PairCase& c : out) {
        bool dup = false;
        for (const PairCase& f : first) dup = dup || std::string(f.pair) == c.pair;
        const std::string n = c.name;
        if (!dup && n.back() != '2') first.push_back(c);
    }
    return first;
}

class Tool : public ::testing::Test {
protected:
    // The library's singletons are needed in this process too, because the expected values come
    // from direct calls; the tool is a process of its own and sets up its own through start().
    static void SetUpTestSuite() {
        InitialDll();
        InitialDll2();
    }
    static void TearDownTestSuite() {
        ReleaseDll2();
        ReleaseDll();
    }
};

// A state in each region; every pair gets its inputs from it.
struct Reference {
    const char* what;
    double p, x;
};
// x is not limited to 0 to 1: 1.3 lies beyond saturated vapour, -0.3 short of saturated liquid,
// and 0.4 inside the dome. p is in Pa.
constexpr Reference kReferences[] = {
    {"superheated vapour", 1.0e6, 1.3},
    {"two-phase", 5.0e5, 0.4},
    {"subcooled liquid", 8.0e5, -0.3},
};

TEST_F(Tool, EveryPairMatchesTheFlatRecord) {
    // The first seven positions of a general record in order, so names[j] is the column to compare
    // with list[j].
    const char* names[] = {"p", "x", "T", "Ts", "h", "rho", "s"};
    for (const Reference& ref : kReferences) {
        // The reference state's quantities from the (p, x) record.
        double p = ref.p, x = ref.x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
        int st = 0;
        computeGenValues_px(&p, &x, &T, &Ts, &h, &rho, &s, &Cp, &mu, &lambda, &CpCv, &n_is, &c, &dTglide, &st);
        // Also holds two inputs that the record does not return: v as 1/rho and dTsh as T - Ts.
        // Whichever pair is tested takes its unrounded inputs from this map.
        const std::map<std::string, double> q = {{"p", p}, {"x", x}, {"T", T}, {"Ts", Ts}, {"h", h},
                                                 {"v", 1.0 / rho}, {"s", s}, {"dTsh", T - Ts}};
        for (const PairCase& pc : pairCases()) {
            SCOPED_TRACE(std::string(ref.what) + ", pair " + pc.pair);
            // The pair's quantities: the longest known prefix first.
            std::string a, b;
            // Splits a pair's name into its two quantities. Ts is tried before T, so Tsx reads as
            // Ts and x; the rest must itself be a known quantity, so a name Ts, whose rest would
            // be empty, falls through to T and s.
            for (const char* known : {"dTsh", "Ts", "p", "T", "x", "h", "v", "s"}) {
                const std::string k = known;
                if (a.empty() && std::string(pc.pair).rfind(k, 0) == 0 && q.count(std::string(pc.pair).substr(k.size())))
                    a = k, b = std::string(pc.pair).substr(k.size());
            }
            ASSERT_FALSE(a.empty());
            double list[16] = {};
            // first and second count from 1, list from 0.
            list[pc.first - 1] = q.at(a);
            list[pc.second - 1] = q.at(b);
            // -1 rather than 0, so that a record that leaves status alone is not taken for a valid
            // one.
            int status = -1;
            pc.call(list, &status);
            // The inputs in the other order: the tool accepts any.
            const Outcome r = tool({"--format", "csv", "--digits", "max", b + "=" + text(q.at(b)), a + "=" + text(q.at(a))});
            const auto rows = table(r.out);
            ASSERT_EQ(rows.size(), 1u);
            const auto& row = rows[0];
            EXPECT_EQ(num(row, "status"), status);
            // An error without a usable state: its row, its status and no numbers.
            if (status != 0 && status != 501 && r.code != 0) {
                // An error status alone does not lead here. With status 402 and exit code 0 the
                // tool has kept the state because it reproduces the inputs, and its numbers are
                // compared below like the others.
                EXPECT_EQ(r.code, 1) << r.err;
                EXPECT_NE(r.err.find("status " + std::to_string(status)), std::string::npos) << r.err;
                EXPECT_EQ(row.at("T"), "");
                continue;
            }
            ASSERT_EQ(r.code, 0) << r.err;
            // For a pair with v the record's sixth value is v itself and not rho, so it is
            // compared with the v column directly.
            const bool gv = std::string(pc.pair).find('v') != std::string::npos;
            for (int j = 0; j < 7; ++j) {
                if (j == 5 && gv) {
                    EXPECT_EQ(num(row, "v"), list[5]) << "v";
                } else {
                    EXPECT_EQ(num(row, names[j]), list[j]) << names[j];
                }
            }
            // dTsh is not in the record; it has to equal this subtraction to the last bit, as
            // EXPECT_EQ on doubles allows no tolerance.
            EXPECT_EQ(num(row, "dTsh"), list[2] - list[3]);
            EXPECT_EQ(num(row, "Cp"), list[7]);
            EXPECT_EQ(num(row, "mu"), list[8]);
            EXPECT_EQ(num(row, "lambda"), list[9]);
            EXPECT_EQ(num(row, "c"), list[12]);
        }
    }
}

TEST_F(Tool, UnitSuffixesAndIpOutputUseTheUnitService) {
    // The expected numbers come from the library's own converters, so equality to the last bit can
    // be demanded, and a conversion done differently in the tool would show up.
    vek::unitInterface& u = *unitRefrigerant;
    struct Case {
        std::vector<std::string> args;
        double p, T;  // SI inputs
    };
    const Case cases[] = {
        {{"T=25C", "p=10bar"}, 1e6, u.C_to_K(25.0)},
        {{"p=145psi", "T=77F"}, u.psi_to_Pa(145.0), u.F_to_K(77.0)},
        {{"p=800kPa", "T=540R"}, u.FkPa_to_Pa(800.0), u.FR_to_K(540.0)},
        {{"p=1.2MPa", "T=350K"}, 1.2e6, 350.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        double list[14] = {};
        list[0] = c.p;
        list[2] = c.T;
        int status = 0;
        callFlat(&computeGenValues_pT, list, &status);
        std::vector<std::string> args = {"--format", "csv", "--digits", "max"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome si = tool(args);
        ASSERT_EQ(si.code, 0) << si.err;
        const auto s = table(si.out).at(0);
        EXPECT_EQ(num(s, "p"), list[0]);
        EXPECT_EQ(num(s, "T"), list[2]);
        EXPECT_EQ(num(s, "h"), list[4]);

        // The same inputs with another output system: a suffix keeps its meaning whatever --units
        // says, so T=25C comes back as 77 F.
        args.insert(args.begin(), {"--units", "ip"});
        const Outcome ip = tool(args);
        ASSERT_EQ(ip.code, 0) << ip.err;
        const auto i = table(ip.out).at(0);
        EXPECT_EQ(num(i, "p"), u.Pa_to_psi(list[0]));
        EXPECT_EQ(num(i, "T"), u.K_to_F(list[2]));
        EXPECT_EQ(num(i, "Ts"), u.K_to_F(list[3]));
        // A difference scales without the offset: 10 K are 18 R, so dTsh takes FK_to_R where T
        // takes K_to_F.
        EXPECT_EQ(num(i, "dTsh"), u.FK_to_R(list[2] - list[3]));
        EXPECT_EQ(num(i, "h"), u.JPerkg_to_BtuPerlbm(list[4]));
        EXPECT_EQ(num(i, "rho"), u.kgPerm3_to_lbmPerft3(list[5]));
        // v is inverted in SI and then converted; inverting the converted rho could differ in the
        // last bit.
        EXPECT_EQ(num(i, "v"), u.m3Perkg_to_ft3Perlbm(1.0 / list[5]));
        EXPECT_EQ(num(i, "s"), u.JPerkgK_to_BtuPerlbmK(list[6]));
        EXPECT_EQ(num(i, "Cp"), u.JPerkgK_to_BtuPerlbmK(list[7]));
        EXPECT_EQ(num(i, "mu"), u.FkgPerms_to_lbmPerfthr(list[8]));
        EXPECT_EQ(num(i, "lambda"), u.FWPermK_to_BtuPerhrftR(list[9]));
        EXPECT_EQ(num(i, "c"), u.mPers_to_ftPers(list[12]));
        EXPECT_EQ(num(i, "CpCv"), list[10]);
    }
    // Numbers without a suffix are in the unit system of --units.
    const Outcome bare = tool({"--units", "ip", "--format", "csv", "--props", "p,T", "p=145", "T=77"});
    // --units has to reach the inputs as well: taken as SI, 145 would be 145 Pa, far below the
    // tables, and the two outputs would differ.
    ASSERT_EQ(bare.code, 0) << bare.err;
    const Outcome suffixed = tool({"--units", "ip", "--format", "csv", "--props", "p,T", "p=145psi", "T=77F"});
    EXPECT_EQ(bare.out, suffixed.out);
    // Other input quantities: h in kJ/kg and Btu/lbm, s in kJ/(kg K), v in L/kg, rho, dTsh in F.
    const std::pair<std::vector<std::string>, std::vector<std::string>> same[] = {
        {{"p=1e6", "h=300kJ/kg"}, {"p=1e6", "h=300000"}},
        {{"p=1e6", "h=" + text(u.JPerkg_to_BtuPerlbm(3e5)) + "Btu/lbm"}, {"p=1e6", "h=" + text(u.BtuPerlbm_to_JPerkg(u.JPerkg_to_BtuPerlbm(3e5)))}},
        {{"p=1e6", "s=0.95kJ/(kg K)"}, {"p=1e6", "s=950"}},
        {{"p=1e6", "v=20L/kg"}, {"p=1e6", "v=0.02"}},
        {{"p=1e6", "rho=50"}, {"p=1e6", "v=" + text(1.0 / 50.0)}},
        {{"p=1e6", "dTsh=18F"}, {"p=1e6", "dTsh=" + text(u.FR_to_K(18.0))}},
        {{"p=1e6", "dTsh=10C"}, {"p=1e6", "dTsh=10"}},
    };
    // Whole outputs are compared as text at the default digits, which hides rounding in the last
    // bits of a conversion. For dTsh, 18F is a difference of 10 K, and 10C is also 10 K, not
    // 283.15 K.
    for (const auto& [a, b] : same) {
        SCOPED_TRACE(a[1] + " vs " + b[1]);
        const Outcome ra = tool({"--format", "csv", a[0], a[1]});
        const Outcome rb = tool({"--format", "csv", b[0], b[1]});
        ASSERT_EQ(ra.code, 0) << ra.err;
        EXPECT_EQ(ra.out, rb.out);
    }
}

TEST_F(Tool, SaturationTableRowsAreTheSaturationRecords) {
    const Outcome r = tool({"sat", "T=-20C:60C:20", "--format", "csv", "--digits", "max"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rows = table(r.out);
    // Both ends belong to the range: -20, 0, 20, 40 and 60 C.
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each temperature is formed in C as start plus i steps and then converted, since the
        // comparison below is exact. zero is the quality of saturated liquid.
        double T = unitRefrigerant->C_to_K(-20.0 + 20.0 * static_cast<double>(i)), zero = 0.0;
        // T and zero take the record's first two positions, so l[0] and l[1] stay unused and the
        // indices below equal the positions, with l[2] for rhosl.
        double l[17];
        int status = -1;
        computeSatValues_Tx(&T, &zero, &l[2], &l[3], &l[4], &l[5], &l[6], &l[7], &l[8], &l[9], &l[10], &l[11], &l[12],
                            &l[13], &l[14], &l[15], &l[16], &status);
        SCOPED_TRACE(T);
        EXPECT_EQ(num(rows[i], "T"), T);
        EXPECT_EQ(num(rows[i], "p"), p_Tx(&T, &zero));
        EXPECT_EQ(num(rows[i], "rhosl"), l[2]);
        EXPECT_EQ(num(rows[i], "rhosv"), l[3]);
        EXPECT_EQ(num(rows[i], "hsl"), l[4]);
        EXPECT_EQ(num(rows[i], "hsv"), l[5]);
        EXPECT_EQ(num(rows[i], "hlv"), l[5] - l[4]);
        EXPECT_EQ(num(rows[i], "ssl"), l[6]);
        EXPECT_EQ(num(rows[i], "ssv"), l[7]);
        EXPECT_EQ(num(rows[i], "sigma"), l[14]);
        EXPECT_EQ(num(rows[i], "status"), status);
    }
    // Over pressure: T is the saturation temperature of each p.
    const Outcome rp = tool({"sat", "p=1bar:3bar:1bar", "--format", "csv", "--digits", "max"});
    ASSERT_EQ(rp.code, 0) << rp.err;
    const auto prow = table(rp.out);
    ASSERT_EQ(prow.size(), 3u);
    for (std::size_t i = 0; i < prow.size(); ++i) {
        double p = 1e5 * static_cast<double>(i + 1), zero = 0.0;
        EXPECT_EQ(num(prow[i], "p"), p);
        EXPECT_EQ(num(prow[i], "T"), Ts_px(&p, &zero));
        EXPECT_EQ(num(prow[i], "hsl"), hsl_px(&p, &zero));
    }
    // The text table: a header, a unit line and one aligned line per row.
    const Outcome t = tool({"sat", "T=0C:10C:5"});
    ASSERT_EQ(t.code, 0) << t.err;
    std::istringstream lines(t.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[1].size(), all[3].size());
    EXPECT_EQ(all[3].size(), all[5].size());
}

TEST_F(Tool, BatchKeepsRowsInPlaceWithTheirStatus) {
    // id is an extra column to be ignored, h comes before p, and the unit in its header applies to
    // values without a suffix: 300 is 3e5 J/kg, while 200kJ/kg states its own.
    const std::string csv =
        "id,h[kJ/kg],p\n"
        "1,300,1e6\n"        // superheated
        "2,abc,1e6\n"        // malformed number
        "3,250,5e6\n"        // pressure outside the tables
        "\n"                 // a blank line is no row
        "4,200kJ/kg,5bar\n"  // suffixes in the values
        "5,300\n"            // a missing field
        "6,300,1e6x\n";      // a malformed unit
    const Outcome r = tool({"--digits", "max", "batch", "-"}, csv);
    // One unreadable row is enough for exit code 2, yet the output still holds a line for it. A
    // row that is merely outside the tables, like the third, does not raise the code.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 3, column 2 (h): 'abc' is not a number"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 7"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 8, column 3 (p)"), std::string::npos) << r.err;
    const auto rows = table(r.out);
    ASSERT_EQ(rows.size(), 6u);
    // p and h in SI for each output row; a p of 0 marks a row that could not be read.
    const double inputs[][2] = {{1e6, 3e5}, {0, 0}, {5e6, 2.5e5}, {5e5, 2e5}, {0, 0}, {0, 0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        if (inputs[i][0] == 0) {
            EXPECT_TRUE(std::isnan(num(rows[i], "T")));
            // An unreadable row has a message but an empty status, which sets it apart from a
            // state the library refused, such as the one at 5 MPa.
            EXPECT_EQ(rows[i].at("status"), "");
            EXPECT_NE(rows[i].at("message").find("input error"), std::string::npos);
            continue;
        }
        double list[14] = {};
        list[0] = inputs[i][0];
        list[4] = inputs[i][1];
        int status = -1;
        callFlat(&computeGenValues_ph, list, &status);
        EXPECT_EQ(num(rows[i], "status"), status);
        if (ziz_status_is_error(status)) {  // no numbers for a state outside the tables
            EXPECT_EQ(rows[i].at("T"), "");
            continue;
        }
        EXPECT_EQ(num(rows[i], "T"), list[2]);
        EXPECT_EQ(num(rows[i], "x"), list[1]);
        EXPECT_EQ(num(rows[i], "rho"), list[5]);
    }
    EXPECT_EQ(num(rows[2], "status"), 302);

    // Blocks: many rows in several threads come out in input order.
    std::string big = "T,p\n";
    // p rises by 10 Pa per row, from 200000 to 499990, and so differs in each row, while T repeats
    // after 100 rows; a sampled row out of place shows in p.
    for (int i = 0; i < 30000; ++i) big += std::to_string(260 + i % 100) + "," + std::to_string(2e5 + 10.0 * i) + "\n";
    const Outcome b = tool({"--jobs", "4", "--props", "p,T", "batch", "-"}, big);
    ASSERT_EQ(b.code, 0) << b.err;
    const auto brows = table(b.out);
    ASSERT_EQ(brows.size(), 30000u);
    for (int i = 0; i < 30000; i += 997) {
        EXPECT_NEAR(num(brows[i], "T"), 260 + i % 100, 1e-3);
        EXPECT_EQ(num(brows[i], "p"), 2e5 + 10.0 * i);
    }
}

TEST_F(Tool, BicubicSwitchesTheInterpolation) {
    double p = 123456.7, x = 1.377;
    const double linear = h_px(&p, &x);
    // Use_bilinear is a global of this process and does not reach the tool, which gets its choice
    // from --bicubic. It is set back after each use so that later calls here interpolate as
    // before.
    Use_bilinear = false;
    const double cubic = h_px(&p, &x);
    Use_bilinear = true;
    // If both methods agreed at this point, the comparison below would prove nothing about the
    // switch.
    ASSERT_NE(linear, cubic);
    const Outcome r = tool({"--bicubic", "--format", "csv", "--digits", "max", "--props", "h", "p=" + text(p), "x=" + text(x)});
    ASSERT_EQ(r.code, 0) << r.err;
    double l[14] = {p, x};
    int st = 0;
    Use_bilinear = false;
    callFlat(&computeGenValues_px, l, &st);
    Use_bilinear = true;
    EXPECT_EQ(num(table(r.out).at(0), "h"), l[4]);
}

TEST_F(Tool, ErrorsNameTheirCauseAndExitNonZero) {
    struct Case {
        std::vector<std::string> args;
        std::string input;  // standard input for batch -
        int code;
        std::string message;
    };
    // Exit code 2 is for a request that cannot be understood, 1 for a proper one without an
    // answer, 3 for a file. sat T=110C therefore gives 1: it is well formed, but 383.15 K lies
    // above the range. message may be any part of standard error, not the whole.
    const Case cases[] = {
        {{"p=1e6", "q=3"}, "", 2, "unknown quantity 'q'; inputs are p, T, Ts"},
        {{"p=1e6", "Ts=300"}, "", 2, "no record answers the pair (p, Ts); pairs are (p, x)"},
        {{"p=1e6", "h=abc"}, "", 2, "'h=abc': 'abc' is not a number"},
        {{"p=1e6", "h=3e5kJ"}, "", 2, "unknown unit 'kJ'; accepted: J/kg, kJ/kg, Btu/lbm"},
        {{"p=1e6", "x=0.5kg"}, "", 2, "has a unit, but the quantity has none"},
        {{"p=1e6", "x=nan"}, "", 2, "not a finite number"},
        {{"p=1e6", "p=2e6"}, "", 2, "two values of p"},
        {{"p=1e6"}, "", 2, "a state needs two inputs"},
        {{"p1e6", "h=3"}, "", 2, "expected NAME=VALUE"},
        {{"--props", "T,foo", "p=1e6", "h=3e5"}, "", 2, "unknown property 'foo'; properties are p, T"},
        {{"--units", "metric", "p=1e6", "h=3e5"}, "", 2, "--units"},
        {{"--bogus"}, "", 2, "--bogus"},
        {{"--jobs", "100000", "batch", "-"}, "p,T\n1e6,300\n", 2, "--jobs"},
        {{"p=50bar", "h=3e5"}, "", 1, "status 302: pressure outside the tables"},
        {{"sat", "T=1:2"}, "", 2, "START:STOP:STEP"},
        {{"sat", "h=1"}, "", 2, "T=A:B:STEP or p=A:B:STEP"},
        {{"sat", "T=0C:10C:-1"}, "", 2, "step must be positive"},
        {{"sat", "T=110C"}, "", 1, "outside the tables"},
        {{"batch", "/nonexistent/states.csv"}, "", 3, "cannot open /nonexistent/states.csv"},
        {{"batch", "-"}, "a,b\n1,2\n", 2, "missing input columns"},
        {{"batch", "-"}, "p,T,h\n1,2,3\n", 2, "more than two input columns: p, T, h"},
        {{"batch", "-"}, "p[furlong],T\n1,2\n", 2, "unknown unit 'furlong'"},
        {{"batch", "-"}, "p,Ts\n1e6,300\n", 2, "no record answers the pair (p, Ts)"},
        {{"--format", "json", "batch", "-"}, "p,T\n1e6,300\n", 2, "batch writes CSV"},
    };
    for (const Case& c : cases) {
        std::string all;
        for (const std::string& a : c.args) all += a + " ";
        SCOPED_TRACE(all);
        const Outcome r = tool(c.args, c.input);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(Tool, StateTextNamesPhaseStatusAndUnits) {
    struct Case {
        std::vector<std::string> args;
        std::string phase;
    };
    // The phase follows from x or from the temperature against saturation: at 10 bar 60 C is above
    // it, at 8 bar 20 C is below it.
    const Case cases[] = {
        {{"p=10bar", "T=60C"}, "phase:  superheated vapour, "},
        {{"p=5bar", "x=0.5"}, "phase:  two-phase, quality 0.500000"},
        {{"p=8bar", "T=20C"}, "phase:  subcooled liquid, "},
        {{"T=-10C", "x=1"}, "phase:  saturated vapour"},
    };
    for (const Case& c : cases) {
        const Outcome r = tool(c.args);
        // Exit code 0 holds for the two-phase case too, as status 501 is a valid state.
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.phase), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("status: "), std::string::npos);
        EXPECT_NE(r.out.find("  rho "), std::string::npos);
        EXPECT_NE(r.out.find("kg/m3"), std::string::npos);
    }
    const Outcome two = tool({"p=5bar", "x=0.5"});
    EXPECT_NE(two.out.find("status: 501, inside the two-phase dome"), std::string::npos) << two.out;
    const Outcome json = tool({"--format", "json", "--props", "T", "p=5bar", "x=0.5"});
    EXPECT_NE(json.out.find("\"T\": {\"value\": "), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"status\": 501"), std::string::npos) << json.out;
    const Outcome help = tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);
    EXPECT_NE(help.out.find("zizprops sat T=-20C:60C:5"), std::string::npos);
}

}  // namespace

namespace {

// Each argument is followed by a space, the last too, so callers can append text directly.
std::string joinArgs(const std::vector<std::string>& args) {
    std::string all;
    for (const std::string& a : args) all += a + " ";
    return all;
}

// One invocation: its exit code, a piece of its standard error and one row (or piece) of its
// standard output.
struct Invocation {
    std::vector<std::string> args;
    std::string input;     // standard input
    std::string redirect;  // standard output goes there instead of the pipe
    int code;
    std::string err;  // "" : anything
    std::string out;  // "" : anything
};

// find of an empty text returns 0, so an empty err or out accepts anything. The checks are EXPECT,
// so a failing case does not stop the ones after it.
void expectInvocations(const std::vector<Invocation>& cases) {
    for (const Invocation& c : cases) {
        SCOPED_TRACE(joinArgs(c.args) + (c.redirect.empty() ? "" : "> " + c.redirect));
        const Outcome r = tool(c.args, c.input, c.redirect);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    }
}

}  // namespace

// Saturation rows outside the table's range, failed rows, error statuses and several-solutions
// states: every row keeps its status and text, numbers only where the state is real.
TEST_F(Tool, RowsCarryNumbersOnlyForRealStates) {
    const std::string p302 = "302,pressure outside the tables (20 kPa to 3.31 MPa) or not a finite number";
    // The range from 20 to 40 bar has rows at 20, 25, 30, 35 and 40 bar, and the last two lie
    // above 3.31 MPa: after 3000000 comes a row with an empty p and 302. The leading commas of the
    // first case are the ten empty columns of a full table. A failed row makes a table or a state
    // exit with 1, while a batch exits with 0 because its rows carry their status. --invalid keep
    // brings the numbers back without changing these codes.
    expectInvocations({
        // Above 3.31 MPa and below 20 kPa: failures without numbers, in every format.
        {{"sat", "p=20bar:40bar:5bar", "--format", "csv"}, "", "", 1, "outside the tables", "\n,,,,,,,,,," + p302 + "\n"},
        {{"sat", "p=20bar:40bar:5bar", "--format", "csv", "--props", "p"}, "", "", 1, "", "\n3000000,0,valid state\n,302"},
        {{"sat", "p=100bar", "--format", "json"}, "", "", 1, "no values", "{\"T\": null, \"p\": null, \"rhosl\": null"},
        {{"sat", "p=10kPa", "--format", "csv", "--props", "T"}, "", "", 1, "", "\n,-302,pressure below the tables\n"},
        // Temperatures outside 222.4 to 377.72 K, also where the library answers with numbers.
        {{"sat", "T=100C:120C:10C", "--format", "csv", "--props", "T,p"}, "", "", 1, "",
         "373.15,3025995,0,valid state\n,,304,saturation temperature outside the range of the tables\n,,304"},
        {{"sat", "T=-60C", "--format", "csv", "--props", "T,p"}, "", "", 1, "", "\n,,-301,temperature below"},
        {{"sat", "T=120C"}, "", "", 1, "", "status 304: saturation temperature outside"},
        {{"sat", "T=120C", "--invalid", "keep", "--format", "csv", "--props", "T"}, "", "", 1,
         "and extrapolated values", "\n393.15,304,"},
        // A state outside the tables: csv and json carry its row, its status and its text.
        {{"--format", "json", "p=50bar", "T=300"}, "", "", 1, "status 302",
         "\"status\": 302, \"message\": \"pressure outside the tables"},
        {{"--format", "json", "--props", "T", "p=50bar", "T=300"}, "", "", 1, "", "\"T\": {\"value\": null, \"unit\": \"K\"}"},
        {{"--format", "csv", "--props", "T,h", "p=50bar", "h=3e5"}, "", "", 1, "status 302", "\n,," + p302 + ",unknown\n"},
        {{"--invalid", "keep", "--format", "csv", "--props", "T", "p=50bar", "h=3e5"}, "", "", 1,
         "extrapolated values kept (--invalid keep)", "\n363.22552,302,"},
        {{"p=50bar", "h=3e5"}, "", "", 1, "status 302", ""},
        // Batch rows with an error status: no numbers unless --invalid keep.
        {{"--props", "T", "batch", "-"}, "p,h\n5e6,250e3\n1e6,3e5\n", "", 0, "", "T[K],status,message\n,302,"},
        {{"--props", "T", "--invalid", "keep", "batch", "-"}, "p,h\n-5e5,250e3\n", "", 0, "", "\n292.49803,302,"},
        // Several solutions: kept where the record's state gives back the inputs...
        {{"--format", "csv", "--props", "T,x", "v=0.01", "x=0.1"}, "", "", 0, "the state given reproduces the inputs",
         "\n270.80165,0.1,402,several states have these inputs; the two-phase one is given"},
        {{"--props", "x", "batch", "-"}, "v,x\n0.01,0.1\n", "", 0, "", "\n0.1,402,"},
        // ... and not where it is another state (the vapour at the pseudo-critical pressure for these).
        {{"--format", "csv", "--props", "T,v", "v=0.02", "dTsh=0"}, "", "", 1, "status 402", "\n,,402,"},
        {{"--props", "T,v", "batch", "-"}, "v,dTsh\n0.02,0\n", "", 0, "", "\n,,402,"},
        {{"--invalid", "keep", "--format", "csv", "--props", "T", "v=0.02", "dTsh=0"}, "", "", 1, "", "\n378.0684,402,"},
        // Inside the dome the interpolated properties are marked in the text output.
        {{"p=5bar", "x=0.5"}, "", "", 0, "", "* interpolated across the two-phase dome, not a property of the mixture"},
        {{"--props", "Cp,h", "p=5bar", "x=0.5"}, "", "", 0, "", "1181.07* J/(kg K)"},
        {{"--props", "Cp", "p=5bar", "x=1"}, "", "", 0, "", "  Cp"},
        {{"--format", "json", "--props", "c", "p=5bar", "x=0.5"}, "", "", 0, "", "\"across_dome\": true"},
    });
    // No mark outside the dome.
    EXPECT_EQ(tool({"p=10bar", "T=60C"}).out.find('*'), std::string::npos);
}

// Output that cannot be written: exit 3 and a message naming the output, every subcommand and format.
TEST_F(Tool, WriteErrorsExitThreeWithAMessage) {
    // /dev/full refuses writes with ENOSPC, whose text ends the message.
    const std::string message = "cannot write the output (standard output): No space left on device";
    // The state at 50 bar would give exit code 1 by itself; 3 is expected, so the write error
    // takes precedence.
    std::vector<Invocation> cases;
    for (const char* format : {"text", "csv", "json"}) {
        // From -50 to 100 C in steps of 0.01 there are 15001 rows, more than a stream buffer
        // normally holds, so a write can fail in mid-table.
        cases.push_back({{"--format", format, "sat", "T=-50C:100C:0.01"}, "", "/dev/full", 3, message, ""});
        // One state may fit in the buffer, so here the failure can appear as late as the final
        // flush.
        cases.push_back({{"--format", format, "p=10bar", "T=60C"}, "", "/dev/full", 3, message, ""});
    }
    // A state without a solution still writes its row in csv and json.
    for (const char* format : {"csv", "json"})
        cases.push_back({{"--format", format, "p=50bar", "T=60C"}, "", "/dev/full", 3, message, ""});
    cases.push_back({{"batch", "-"}, "p,T\n1e6,300\n", "/dev/full", 3, message, ""});
    // --version ends in main with its own flush check, which sets the code without a message.
    cases.push_back({{"--version"}, "", "/dev/full", 3, "", ""});
    expectInvocations(cases);
}

// --props in every subcommand, the unit choices, the digits, the reference states and the
// options' errors.
TEST_F(Tool, OptionsShapeEveryOutput) {
    // Several cases carry arithmetic. 4.225bar becomes 422499.99999999994 Pa: the default digits
    // print 422500, max and 17 show the stored value, and 3 digits turn 293.15 into 293. T=C in
    // --unit also sets Ts, and h=kJ/kg also hlv. With --units eng a bare p=10 means 10 bar. The
    // reference states are checked at the saturated liquid that defines them: 200000 and 1000 at 0
    // C for IIR, 0 and 0 at 1 atm for NBP.
    expectInvocations({
        {{"sat", "T=0C", "--props", "T,hlv", "--format", "csv"}, "", "", 0, "", "T[K],hlv[J/kg],status,message\n273.15,184179.93,0,"},
        {{"sat", "T=0C", "--props", "P", "--format", "csv"}, "", "", 0, "", "p[Pa],status"},
        {{"sat", "T=0C", "--props", "T,foo"}, "", "", 2,
         "unknown property 'foo' of a saturation table; properties are T, p, rhosl, rhosv, hsl, hsv, hlv, ssl, ssv, sigma", ""},
        {{"--props", "foo", "batch", "-"}, "p,T\n1e6,300\n", "", 2, "unknown property 'foo'; properties are p, T, x", ""},
        {{"--props", "C,A,V,L,Prandtl,M,Tcrit,pcrit", "--format", "csv", "p=10bar", "T=60C"}, "", "", 0,
         "", "Cp[J/(kg K)],c[m/s],mu[Pa s],lambda[W/(m K)],Pr[-],M[kg/mol],Tcrit[K],pcrit[Pa],status"},
        {{"--props", "M,Tcrit,pcrit", "--format", "csv", "p=10bar", "T=60C"}, "", "", 0, "", "\n0.1140416,382.513,3634900,0,"},
        // Engineering units, and units per quantity (for the others of their kind too).
        {{"--units", "eng", "--format", "csv", "--props", "p,T,h,s,rho,mu,lambda,dTsh", "p=10bar", "T=60C"}, "", "", 0, "",
         "p[bar],T[C],h[kJ/kg],s[kJ/(kg K)],rho[kg/m3],mu[uPa s],lambda[mW/(m K)],dTsh[K],"},
        {{"--units", "eng", "--format", "csv", "--props", "p,T", "p=10", "T=60"}, "", "", 0, "", "\n10,60.000008,0,"},
        {{"--unit", "p=bar,T=C,h=kJ/kg", "--format", "csv", "--props", "p,T,h,Ts", "p=2bar", "T=0C"}, "", "", 0, "",
         "p[bar],T[C],h[kJ/kg],Ts[C],status,message,phase\n2,0,235.9252,-2.1397431,0,"},
        {{"--unit", "h=kJ/kg", "--format", "csv", "--props", "T", "p=2bar", "h=235.9252"}, "", "", 0, "", "\n273.15"},
        {{"sat", "T=0C", "--unit", "h=kJ/kg,sigma=mN/m", "--props", "hlv,sigma", "--format", "csv"}, "", "", 0, "",
         "hlv[kJ/kg],sigma[mN/m]"},
        {{"--unit", "p=furlong", "p=1e6", "T=300"}, "", "", 2, "--unit 'p=furlong': unknown unit 'furlong' of p; units are Pa, kPa", ""},
        {{"--unit", "q=bar", "p=1e6", "T=300"}, "", "", 2, "--unit 'q=bar': unknown quantity 'q'", ""},
        {{"--unit", "p", "p=1e6", "T=300"}, "", "", 2, "expected NAME=UNIT", ""},
        // Digits: as many as the tables carry, or any number, or every bit.
        {{"--format", "csv", "--props", "p,T", "p=4.225bar", "T=20C"}, "", "", 0, "", "\n422500,293.15"},
        {{"--format", "csv", "--props", "T", "--digits", "3", "p=1bar", "T=20C"}, "", "", 0, "", "\n293,0,"},
        {{"--format", "csv", "--props", "p", "--digits", "max", "p=4.225bar", "T=20C"}, "", "", 0, "", "\n422499.99999999994,"},
        {{"--format", "json", "--props", "p", "--digits", "17", "p=4.225bar", "T=20C"}, "", "", 0, "", "422499.99999999994"},
        {{"--digits", "0", "p=1e6", "T=300"}, "", "", 2, "--digits '0': expected 1 to 17, or max", ""},
        {{"--digits", "x", "p=1e6", "T=300"}, "", "", 2, "expected 1 to 17", ""},
        // Reference states: IIR and NBP at their defining states.
        {{"--reference", "IIR", "--format", "csv", "--props", "h,s", "T=0C", "x=0"}, "", "", 0, "", "\n200000,1000,0,"},
        {{"--reference", "iir", "--format", "csv", "--props", "h,s", "T=0C", "x=0"}, "", "", 0, "", "\n200000,1000,0,"},
        {{"--reference", "NBP", "--format", "csv", "--props", "h,s", "p=1atm", "x=0"}, "", "", 0, "", "\n0,0,0,"},
        {{"--reference", "IIR", "sat", "T=0C", "--format", "csv", "--props", "hsl,ssl"}, "", "", 0, "", "\n200000,1000,0,"},
        {{"--reference", "IIR", "--props", "h", "batch", "-"}, "T,x\n273.15,0\n", "", 0, "", "\n200000,0,"},
        {{"--reference", "XYZ", "p=1e6", "T=300"}, "", "", 2, "--reference", ""},
        {{"--invalid", "drop", "p=1e6", "T=300"}, "", "", 2, "--invalid", ""},
        {{"--units", "metric", "p=1e6", "T=300"}, "", "", 2, "--units", ""},
        {{"--version"}, "", "", 0, "", "zizprops "},
    });
}

// Different spellings of the same state give the same output.
TEST_F(Tool, SpellingsOfOneStateAgree) {
    vek::unitInterface& u = *unitRefrigerant;
    using Args = std::vector<std::string>;
    // 85.304 psi gauge plus 14.696 gives 100 psi absolute, and a density of 40 is a v of 0.025.
    const std::pair<Args, Args> same[] = {
        {{"p=1atm", "x=0.5"}, {"p=101325", "x=0.5"}},
        {{"p=1013.25mbar", "x=0.5"}, {"p=101325", "x=0.5"}},
        {{"p=0psig", "x=0.5"}, {"p=14.696psi", "x=0.5"}},
        {{"p=85.304psig", "x=0.5"}, {"p=100psia", "x=0.5"}},
        {{"p=5bar", "T=20degC"}, {"p=5bar", "T=20C"}},
        {{"p=5bar", "T=68degF"}, {"p=5bar", "T=68F"}},
        {{"p=5bar", "T=68°F"}, {"p=5bar", "T=68F"}},
        // CoolProp's names.
        {{"P=10bar", "Q=0.5"}, {"p=10bar", "x=0.5"}},
        {{"P=10bar", "Hmass=280kJ/kg"}, {"p=10bar", "h=280kJ/kg"}},
        {{"P=10bar", "Smass=1000"}, {"p=10bar", "s=1000"}},
        {{"P=10bar", "Dmass=40"}, {"p=10bar", "rho=40"}},
        {{"T=300", "D=40"}, {"T=300", "v=0.025"}},
    };
    for (const auto& [a, b] : same) {
        SCOPED_TRACE(joinArgs(a) + "vs " + joinArgs(b));
        // With max digits the texts show every bit, so both spellings must lead to the same
        // doubles and not merely to near ones.
        const Outcome ra = tool({"--format", "csv", "--digits", "max", "--props", "p,T,h,s,rho,x", a[0], a[1]});
        const Outcome rb = tool({"--format", "csv", "--digits", "max", "--props", "p,T,h,s,rho,x", b[0], b[1]});
        ASSERT_EQ(ra.code, 0) << ra.err;
        EXPECT_EQ(ra.out, rb.out);
    }
    // psig is gauge from 14.696 psi, through the unit service.
    const Outcome g = tool({"--format", "csv", "--digits", "max", "--props", "p", "p=20psig", "x=0.5"});
    // The gauge offset is added in psi, before the conversion to Pa: 34.696 psi here.
    EXPECT_EQ(num(table(g.out).at(0), "p"), u.psi_to_Pa(20.0 + 14.696));
    // Batch headers with ';' (and decimal commas) read as with ','.
    const Outcome comma = tool({"--digits", "max", "batch", "-"}, "p[bar],T[C]\n10,60.5\n2,-10\n");
    // With ; between the fields a comma can be a decimal mark, so 60,5 is 60.5.
    const Outcome semi = tool({"--digits", "max", "batch", "-"}, "p[bar];T[C]\n10;60,5\n2;-10\n");
    ASSERT_EQ(comma.code, 0) << comma.err;
    EXPECT_EQ(semi.code, 0) << semi.err;
    EXPECT_EQ(semi.out, comma.out);
    // The reference state shifts h and s of the inputs as of the outputs: the same state.
    const Outcome ashrae = tool({"--format", "csv", "--digits", "max", "--props", "h,s,T", "p=5bar", "T=30C"});
    const Outcome iir = tool({"--reference", "IIR", "--format", "csv", "--digits", "max", "--props", "h,s,T", "p=5bar", "T=30C"});
    const auto ra = table(ashrae.out).at(0), ri = table(iir.out).at(0);
    // At this state the h of IIR is about 148.66 kJ/kg higher, checked to 10 J/kg.
    EXPECT_NEAR(num(ri, "h") - num(ra, "h"), 148.66e3, 10.0);
    // Each h goes back in under the reference that printed it. Were inputs not shifted, the IIR
    // value would be read about 148.66 kJ/kg too high and give another state.
    const Outcome back = tool({"--reference", "IIR", "--format", "csv", "--digits", "max", "--props", "T", "p=5bar",
                               "h=" + ri.at("h")});
    const Outcome backA = tool({"--format", "csv", "--digits", "max", "--props", "T", "p=5bar", "h=" + ra.at("h")});
    // Adding and removing the shift can round, hence a tolerance instead of equality.
    EXPECT_NEAR(num(table(back.out).at(0), "T"), num(table(backA.out).at(0), "T"), 1e-9);
}

// The help has one usage block and lines that fit a terminal; the man page has its sections.
TEST_F(Tool, HelpAndManPage) {
    const Outcome help = tool({"--help"});
    EXPECT_EQ(help.code, 0);
    std::size_t usages = 0;
    // ++at steps past the start of a match, or find would return the same one forever.
    for (std::size_t at = 0; (at = help.out.find("Usage:", at)) != std::string::npos; ++at) ++usages;
    EXPECT_EQ(usages, 1u);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(help.out.find("Pairs: (p, x), (p, T)"), std::string::npos);
    // A page that cannot be opened gives an empty text and fails the section searches below,
    // though the check for "Positionals:" alone would pass.
    const std::string man = slurp(ZIZPROPS_MAN);
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS", ".SH EXIT STATUS",
                                ".SH EXAMPLES", ".SH REFERENCE STATE", ".SH RANGES", "(p, h)"})
        EXPECT_NE(man.find(section), std::string::npos) << section;
    EXPECT_EQ(man.find("Positionals:"), std::string::npos);  // not the help text
}
