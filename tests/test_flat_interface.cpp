// The flat interface: nothing is read or written while a singleton is absent, every export
// forwards bit for bit to the object interface, and records reach their documented positions.
// Results are compared by bit pattern, so the checks hold for any value an operation returns.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FlatExports.h"
#include "TestSupport.h"
#include "flat/Forwarding.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziztest {
namespace {

using namespace RefrigerantProperties;
using RI = RefrigerantInterface;

// Runs flat exports and the matching object methods on the same states and compares the results.
// Catalog macros expand into case tables, and the tests walk these tables over four sample states.
// Args plays the caller's argument list: a copy taken before a call shows both what was written
// and what should have stayed. The singletons pgRefrigerant and unitRefrigerant are global state,
// so fixtures create and release them around a test, or put an Oversized object in place of the
// first to probe buffer limits.
constexpr double kSentinel = -12345.678;
constexpr int kStatusSentinel = -4242;
constexpr char kTextSentinel = '#';

// Everything an export may be handed, pre-filled with sentinels: the double at position k is
// d[k - 1], one status, the text buffers in parameter order. With nulls every pointer is null.
struct Args {
    // Two default-built Args are identical, which lets a fresh one serve as the reference for
    // "nothing was written".
    explicit Args(bool nulls = false) : nulls(nulls) {
        std::fill(std::begin(d), std::end(d), kSentinel);
        std::memset(text, kTextSentinel, sizeof text);
    }
    // The index is zero-based and counts within its own kind: a double position or a text buffer.
    // The single status ignores it.
    template <class P>
    P get(std::size_t index) {
        if (nulls) return nullptr;
        if constexpr (std::is_same_v<P, double*>) {
            return &d[index];
        } else if constexpr (std::is_same_v<P, int*>) {
            return &status;
        } else {
            return text[index];
        }
    }
    // memcmp treats equal NaN patterns as equal and tells -0.0 from 0.0, which == would not do.
    // The nulls flag is left out of the comparison.
    bool sameAs(const Args& o) const {
        return std::memcmp(d, o.d, sizeof d) == 0 && status == o.status && std::memcmp(text, o.text, sizeof text) == 0;
    }

    bool nulls;
    double d[20];
    int status = kStatusSentinel;
    // One buffer more than getVersion fills, so a write to an eighth text would show.
    char text[8][200];
};

// Exports have different signatures; instantiating this per export gives them one common pointer
// type, Call, that a table can hold.
template <auto f>
double call(Args& args) {
    return callWith(f, args);
}
using Call = double (*)(Args&);

// Fresh singletons for every test; nothing leaks into the next one.
class Flat : public Switch {
protected:
    // The base fixture is set up first and torn down last, so the singletons live entirely within
    // its scope.
    void SetUp() override {
        Switch::SetUp();
        InitialDll();
        InitialDll2();
    }
    void TearDown() override {
        ReleaseDll();
        ReleaseDll2();
        Switch::TearDown();
    }
    // Looks the pointer up on each use, so it is valid only between SetUp and TearDown.
    RI& r() { return *pgRefrigerant; }
};

// ---- with the singleton absent --------------------------------------------------------

struct Export {
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    Call call;
    bool unit;  // a conversion, served by unitRefrigerant
};

std::vector<Export> everyExport() {
    std::vector<Export> out;
    forEachFlatExport([&](auto f, const ExportInfo& info) {
        // The function travels as the type of f, because a lambda argument could not serve as the
        // template argument of call.
        out.push_back({info.name, &call<decltype(f)::value>, info.served == Served::unit});
    });
    return out;
}

// Only the export's own singleton is absent: the other one is there and must not serve it.
class FlatAbsent : public ::testing::TestWithParam<Export> {
protected:
    void SetUp() override {
        // Both are released first, so the outcome does not depend on what an earlier test left
        // behind.
        ReleaseDll();
        ReleaseDll2();
        // InitialDll creates the refrigerant object and InitialDll2 the conversion object, so each
        // branch starts the one the export does not use.
        if (GetParam().unit) {
            InitialDll();
        } else {
            InitialDll2();
        }
    }
    void TearDown() override {
        ReleaseDll();
        ReleaseDll2();
    }
};

TEST_P(FlatAbsent, ReturnsZeroAndTouchesNothing) {
    Args args;
    EXPECT_EQ(GetParam().call(args), 0.0);
    // A zero result alone is not enough: the doubles, the status and the texts must still hold
    // their sentinels.
    EXPECT_TRUE(args.sameAs(Args()));
    Args nulls(true);
    EXPECT_EQ(GetParam().call(nulls), 0.0);  // no pointer is dereferenced
}

INSTANTIATE_TEST_SUITE_P(EveryExport, FlatAbsent, ::testing::ValuesIn(everyExport()),
                         [](const ::testing::TestParamInfo<Export>& info) { return std::string(info.param.name); });

// ---- states and the inputs of a pair code ----------------------------------------------

struct Sample {
    double p, x;
};
// Two-phase, subcooled, superheated, and below the table.
const Sample kSamples[] = {{101546.2265625, 0.5}, {500000.0, -0.6}, {1200000.0, 1.4}, {15000.0, 0.2}};

struct Quantities {
    double p, x, T, Ts, h, v, s, dTsh;
};

// Solves the state once from (p, x) and derives the inputs of the other pairs from it, so a pair
// such as (p, h) describes the same state. The status is dropped, since the sample at 15000 Pa
// lies below the table and is wanted as well.
Quantities quantitiesAt(RI& r, Sample at) {
    GenRefProperties rec{};
    int status = 0;
    r.computeGenValues_px(at.p, at.x, &rec, status);
    return {at.p, at.x, rec.T, rec.Ts, rec.h, rec.v, rec.s, rec.T - rec.Ts};
}

struct Token {
    const char* code;
    double Quantities::*field;
};
const Token kTokens[] = {{"p", &Quantities::p},   {"x", &Quantities::x},      {"T", &Quantities::T},
                         {"Ts", &Quantities::Ts}, {"h", &Quantities::h},      {"v", &Quantities::v},
                         {"s", &Quantities::s},   {"dTsh", &Quantities::dTsh}};

// Returns null for a string that is no code; split uses this to reject a wrong cut.
const Token* token(const std::string& code) {
    for (const Token& t : kTokens) {
        if (code == t.code) return &t;
    }
    return nullptr;
}

// The two quantities a pair code names, in order: "TsdTsh" -> Ts, dTsh.
std::pair<const Token*, const Token*> split(const std::string& pair) {
    // Tries each cut until both halves are codes. "TsdTsh" fails at "T" + "sdTsh" and succeeds at
    // "Ts" + "dTsh".
    for (std::size_t k = 1; k < pair.size(); ++k) {
        const Token* a = token(pair.substr(0, k));
        const Token* b = token(pair.substr(k));
        if (a != nullptr && b != nullptr) return {a, b};
    }
    // ADD_FAILURE does not leave the function, so a valid pair is still returned for callers that
    // dereference it.
    ADD_FAILURE() << "no pair code: " << pair;
    return {&kTokens[0], &kTokens[1]};
}

std::pair<double, double> inputsOf(const std::string& pair, const Quantities& q) {
    const auto [a, b] = split(pair);
    return {q.*(a->field), q.*(b->field)};
}

// ---- single values, queries, texts and conversions --------------------------------------

struct Value {
    const char* name;
    double (*flat)(double*, double*);
    double (RI::*op)(double, double) const;
};
// The leading :: picks the flat function, RI:: the method of the same name.
#define ZIZ_VALUE(name, pair) {#name, &::name, &RI::name},
const Value kValues[] = {ZIZ_CATALOG_VALUES(ZIZ_VALUE)};
#undef ZIZ_VALUE

TEST_F(Flat, SingleValuesForwardBitForBit) {
    for (const Sample& at : kSamples) {
        const Quantities q = quantitiesAt(r(), at);
        for (const Value& v : kValues) {
            const std::string name = v.name;
            // The pair code is whatever follows the last underscore, so a name ending in "_px"
            // takes p and x.
            auto [a, b] = inputsOf(name.substr(name.rfind('_') + 1), q);
            // The flat call gets the addresses of a and b. The copies feed the object call and
            // reveal an input that was overwritten.
            const double a0 = a, b0 = b;
            EXPECT_TRUE(sameBits(v.flat(&a, &b), (r().*v.op)(a0, b0))) << v.name << " at " << a0 << ", " << b0;
            EXPECT_TRUE(sameBits(a, a0) && sameBits(b, b0)) << v.name << " wrote an input";
        }
        double p = at.p, other = 1.0;
        EXPECT_TRUE(sameBits(dTglide_p(&p, &other), r().dTglide_p(p)));
        EXPECT_TRUE(sameBits(dTglide_p(&p, nullptr), r().dTglide_p(p)));  // second pointer never read
    }
}

TEST_F(Flat, QueriesAndTextsForwardBitForBit) {
    char text[200];
// The cast to double lets one comparison serve queries with different result types; the result
// parameter of the macro is not needed.
#define ZIZ_FLAT_QUERY(result, name) \
    EXPECT_TRUE(sameBits(static_cast<double>(::name()), static_cast<double>(r().name()))) << #name;
// The buffer is refilled before each call, so text left by the previous export cannot satisfy the
// check.
#define ZIZ_FLAT_TEXT(name)                        \
    std::memset(text, kTextSentinel, sizeof text); \
    ::name(text);                                  \
    EXPECT_STREQ(text, r().name()) << #name;
    ZIZ_CATALOG_QUERIES(ZIZ_FLAT_QUERY)
    ZIZ_CATALOG_TEXTS(ZIZ_FLAT_TEXT)
#undef ZIZ_FLAT_TEXT
#undef ZIZ_FLAT_QUERY
}

TEST_F(Flat, VersionTexts) {
    Args args;
    call<&::getVersion>(args);
    versionControl rec{};
    r().getVersion(&rec);
    // The order here is the order of the text parameters, so a swapped pair of buffers fails at
    // its index.
    const char* const fields[] = {rec.Refprop_Version,      rec.FluidFile_Version,      rec.Reserved_1,  rec.Reserved_2,
                                  rec.CompilerTool_Version, rec.Compiler_Configuration, rec.Unit_Version};
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_STREQ(args.text[i], fields[i]) << "buffer " << i;
    EXPECT_STREQ(args.text[0], "Refprop.9.1");
    EXPECT_STREQ(args.text[6], "SI");
    EXPECT_EQ(args.text[7][0], kTextSentinel);  // fields 8 to 10 are not handed out
}

TEST_F(Flat, CompositionTextStaysInItsField) {
    char names[300];
    std::memset(names, kTextSentinel, sizeof names);
    getRefComposition(names);
    EXPECT_STREQ(names, "R1234ze");
    EXPECT_STREQ(names, r().getName());
    // The buffer has room for three fields of 100 characters. The fluid has one component, so the
    // second and third must stay untouched.
    EXPECT_TRUE(std::all_of(names + 100, names + 300, [](char c) { return c == kTextSentinel; }));
}

TEST_F(Flat, ConversionsForwardBitForBit) {
    vek::unitInterface& u = *unitRefrigerant;
    for (double a : {-40.0, 0.0, 100.0, 14.7, 1000.0}) {
        double b = 114.0416;
        // Conversions get the address of a, and the same a serves the whole list. Should one of
        // them modify it, the next comparison against a0 would fail.
        const double a0 = a;
#define ZIZ_FLAT_UNIT1(name) EXPECT_TRUE(sameBits(::name(&a), u.name(a0))) << #name << "(" << a0 << ")";
#define ZIZ_FLAT_UNIT2(name) EXPECT_TRUE(sameBits(::name(&a, &b), u.name(a0, 114.0416))) << #name << "(" << a0 << ")";
        ZIZ_CATALOG_CONVERSIONS(ZIZ_FLAT_UNIT1)
        ZIZ_CATALOG_CONVERSIONS2(ZIZ_FLAT_UNIT2)
#undef ZIZ_FLAT_UNIT2
#undef ZIZ_FLAT_UNIT1
    }
}

// ---- records in (p, x) ----------------------------------------------------------------

// Checks positions first.. of args against expected, and that nothing else changed.
void expectPositions(const Args& args, const Args& before, int first, const std::vector<double>& expected,
                     const char* name) {
    for (int k = 1; k <= 20; ++k) {
        const int i = k - first;
        // k counts from 1, as positions do. With first = 3 and twelve values, positions 3 to 14
        // are compared with the record and the others, inputs included, with the copy taken before
        // the call.
        const double want = i >= 0 && i < static_cast<int>(expected.size()) ? expected[i] : before.d[k - 1];
        EXPECT_TRUE(sameBits(args.d[k - 1], want))
            << name << " position " << k << ": " << args.d[k - 1] << " instead of " << want;
    }
}

Args atState(double first, double second) {
    Args args;
    args.d[0] = first;
    args.d[1] = second;
    return args;
}

using GenOp = void (RI::*)(double, double, GenRefProperties*, int&);
using SatOp = void (RI::*)(double, double, SatRefProperties*, int&);

// A density position: 1 / v, or for a derivative record d(1/v) = -dv / v^2 with the volume v
// of the value record.
double density(double field, const double* volume) {
    // A null volume selects the value form: v = 0.5 gives 2. With a volume, dv = -3 and v = 0.5
    // give 3 / 0.25 = 12. Results are compared by bits, so even the order of these operations
    // matters.
    return volume == nullptr ? 1.0 / field : -field / (*volume * *volume);
}

// Ties an export to its object method. A value record leaves the last member null, and that null
// also chooses the form density uses.
struct GenCase {
    const char* name;
    Call flat;
    GenOp op;
    GenOp values;  // for derivative records: the value record of the same state
};
const GenCase kGenCases[] = {
    {"computeGenValues_px", &call<&::computeGenValues_px>, &RI::computeGenValues_px, nullptr},
    {"computeGenDxValues_px", &call<&::computeGenDxValues_px>, &RI::computeGenDxValues_px, &RI::computeGenValues_px},
    {"computeGenDpValues_px", &call<&::computeGenDpValues_px>, &RI::computeGenDpValues_px, &RI::computeGenValues_px},
};

TEST_F(Flat, GeneralRecordsHandOutDensityAfterEnthalpy) {
    for (const GenCase& c : kGenCases) {
        for (const Sample& at : kSamples) {
            // Records start zeroed and are new for each sample, so no field carries over from the
            // previous state.
            GenRefProperties rec{}, val{};
            int status = 0, ignored = 0;
            (r().*c.op)(at.p, at.x, &rec, status);
            // Derivative records need the volume itself, not only its derivative, to turn dv into
            // a density derivative. The status of this extra call plays no part.
            if (c.values != nullptr) (r().*c.values)(at.p, at.x, &val, ignored);
            Args args = atState(at.p, at.x);
            const Args before = args;
            c.flat(args);
            expectPositions(args, before, 3,
                            {rec.T, rec.Ts, rec.h, density(rec.v, c.values ? &val.v : nullptr), rec.s, rec.Cp, rec.mu,
                             rec.lambda, rec.CpCv, rec.n_is, rec.c, rec.dTglide},
                            c.name);
            EXPECT_EQ(args.status, status) << c.name;
        }
    }
}

struct SatCase {
    const char* name;
    Call flat;
    SatOp op;
    SatOp values;
    const char* pair;  // input pair code
};
// Pairs from the catalog yield values and not derivatives, hence the null. The columns argument is
// not used here.
#define ZIZ_SAT_PAIR(name, pair, columns) {#name, &call<&::name>, &RI::name, nullptr, #pair},
const SatCase kSatCases[] = {
    {"computeSatValues_px", &call<&::computeSatValues_px>, &RI::computeSatValues_px, nullptr, "px"},
    {"computeSatDxValues_px", &call<&::computeSatDxValues_px>, &RI::computeSatDxValues_px, &RI::computeSatValues_px,
     "px"},
    {"computeSatDpValues_px", &call<&::computeSatDpValues_px>, &RI::computeSatDpValues_px, &RI::computeSatValues_px,
     "px"},
    ZIZ_CATALOG_SAT_PAIRS(ZIZ_SAT_PAIR)
};
#undef ZIZ_SAT_PAIR

// Every saturation export: inputs at 1 and 2 left as they are, 3 to 17 from the record.
TEST_F(Flat, SaturationRecordsKeepOnePositionPerQuantity) {
    for (const SatCase& c : kSatCases) {
        for (const Sample& at : kSamples) {
            // For the pair "px" this returns p and x themselves, so the direct exports and the
            // inverse ones share a single loop.
            const auto [a, b] = inputsOf(c.pair, quantitiesAt(r(), at));
            SatRefProperties rec{}, val{};
            int status = 0, ignored = 0;
            (r().*c.op)(a, b, &rec, status);
            if (c.values != nullptr) (r().*c.values)(a, b, &val, ignored);
            Args args = atState(a, b);
            const Args before = args;
            c.flat(args);
            // Counting starts at 1 because the two inputs are part of the expected list. With
            // fifteen record fields after them it ends at 17, which leaves 18 to 20 to be checked
            // as unchanged.
            expectPositions(
                args, before, 1,
                {a, b, density(rec.vsl, c.values ? &val.vsl : nullptr), density(rec.vsv, c.values ? &val.vsv : nullptr),
                 rec.hsl, rec.hsv, rec.ssl, rec.ssv, rec.Cpsl, rec.Cpsv, rec.musl, rec.musv, rec.lambdasl, rec.lambdasv,
                 rec.sigma, rec.csl, rec.csv},
                c.name);
            EXPECT_EQ(args.status, status) << c.name;
        }
    }
}

// The object record and the flat list of the same (p, x).
template <class Record>
struct Evaluation {
    // Both sides of one comparison, plus the argument list as it was before the flat call.
    Record rec{};
    int status = 0;
    Args flat, before;
};

// Record is deduced from the method pointer, so a call site names only the method and the export.
template <class Record>
Evaluation<Record> evaluate(RI& r, void (RI::*op)(double, double, Record*, int&), Call flat, Sample at) {
    Evaluation<Record> e;
    (r.*op)(at.p, at.x, &e.rec, e.status);
    e.flat = e.before = atState(at.p, at.x);
    flat(e.flat);
    return e;
}

TEST_F(Flat, ShortRecords) {
    for (const Sample& at : kSamples) {
        const auto g = evaluate(r(), &RI::computeGenValues2_px, &call<&::computeGenValues2_px>, at);
        // the volume itself at 6, T - Ts at 7, and no status
        expectPositions(g.flat, g.before, 3, {g.rec.T, g.rec.Ts, g.rec.h, g.rec.v, g.rec.T - g.rec.Ts, g.rec.s},
                        "computeGenValues2_px");
        // The sentinel must survive here, whereas the other short records are compared with the
        // object's status further down.
        EXPECT_EQ(g.flat.status, kStatusSentinel);

        const auto t = evaluate(r(), &RI::computeGenThermalValues_px, &call<&::computeGenThermalValues_px>, at);
        // The thermal record already carries rho and dTsh, so both are compared as they stand,
        // with no reciprocal or difference formed here.
        expectPositions(t.flat, t.before, 3, {t.rec.T, t.rec.Ts, t.rec.h, t.rec.rho, t.rec.s, t.rec.dTsh},
                        "computeGenThermalValues_px");
        const auto u = evaluate(r(), &RI::computeGenTransportValues_px, &call<&::computeGenTransportValues_px>, at);
        expectPositions(u.flat, u.before, 3,
                        {u.rec.Cp, u.rec.mu, u.rec.lambda, u.rec.CpCv, u.rec.n_is, u.rec.c, u.rec.dTglide},
                        "computeGenTransportValues_px");
        const auto l = evaluate(r(), &RI::computeSatThermalValues_px, &call<&::computeSatThermalValues_px>, at);
        expectPositions(l.flat, l.before, 3, {l.rec.rhosl, l.rec.rhosv, l.rec.hsl, l.rec.hsv, l.rec.ssl, l.rec.ssv},
                        "computeSatThermalValues_px");
        EXPECT_EQ(t.flat.status, t.status);
        EXPECT_EQ(u.flat.status, u.status);
        EXPECT_EQ(l.flat.status, l.status);
    }
}

// The transport list keeps the whole saturation list: 9 to 17 and the status as
// computeSatValues_px writes them, 3 to 8 never touched (null is fine).
TEST_F(Flat, SaturationTransportSharesTheSaturationPositions) {
    for (const Sample& at : kSamples) {
        Args full = atState(at.p, at.x);
        call<&::computeSatValues_px>(full);
        Args args = atState(at.p, at.x);
        double* const d = args.d;
        double p = at.p, x = at.x;
        // d + 8 is position 9, so the nine output pointers cover positions 9 to 17, the same
        // places the full list uses.
        computeSatTransportValues_px(&p, &x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, d + 8, d + 9, d + 10,
                                     d + 11, d + 12, d + 13, d + 14, d + 15, d + 16, &args.status);
        EXPECT_EQ(0, std::memcmp(d + 8, full.d + 8, 9 * sizeof(double)));
        EXPECT_EQ(args.status, full.status);
        EXPECT_TRUE(std::all_of(d + 2, d + 8, [](double v) { return sameBits(v, kSentinel); }));
    }
}

TEST_F(Flat, ConcentrationCopiesTheComponentsOnly) {
    // Entries from n upwards must keep the sentinel, even though the arrays have room for three.
    const int n = r().getRefComNum();
    for (const Sample& at : kSamples) {
        Concentration rec{};
        r().computeConcentration_px(at.p, at.x, &rec);
        double p = at.p, x = at.x, cliq[3], cvap[3];
        std::fill(std::begin(cliq), std::end(cliq), kSentinel);
        std::fill(std::begin(cvap), std::end(cvap), kSentinel);
        computeConcentration_px(&p, &x, cliq, cvap);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(sameBits(cliq[i], i < n ? rec.cliq[i] : kSentinel)) << i;
            EXPECT_TRUE(sameBits(cvap[i], i < n ? rec.cvap[i] : kSentinel)) << i;
        }
    }
}

struct RateCase {
    double dv, v, rate;
};
TEST(DensityRate, FiniteWhereTheVolumeDerivativeIs) {
    // The plain case is -1 / 2^2 = -0.25. At zero volume the result is the largest finite double
    // with the sign of -dv, and 0 when dv is 0 too. A volume of 1e-200 behaves like zero because
    // its square underflows. An infinite volume gives -0.0, which only a bit comparison tells from
    // 0.0.
    const RateCase cases[] = {{1.0, 2.0, -0.25}, {-3.0, 0.5, 12.0},       {2.0, 0.0, -DBL_MAX}, {-2.0, 0.0, DBL_MAX},
                              {0.0, 0.0, 0.0},   {1.0, 1e-200, -DBL_MAX}, {1.0, INFINITY, -0.0}};
    for (const RateCase& c : cases) EXPECT_TRUE(sameBits(flat::densityRate(c.dv, c.v), c.rate)) << c.dv << " " << c.v;
    // NaN is checked apart, because its bit pattern is not fixed.
    EXPECT_TRUE(std::isnan(flat::densityRate(NAN, 1.0)));
}

// ---- other input pairs: one in/out list ------------------------------------------------

enum class Form { G, Gv, GD, GDv, G2, G2v, G2Ts };
// The order must match the values array in quantityOf, which is indexed by the enumerator. dTsh
// stays last because it has no entry there.
enum class Q { p, x, T, Ts, h, rho, v, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, dTsh };

// What each position of a form carries; dTsh is an input only.
std::vector<Q> positionsOf(Form form) {
    // Starts from form G with its 14 positions, which the lines below then adapt.
    std::vector<Q> q = {Q::p,  Q::x,  Q::T,      Q::Ts,   Q::h,    Q::rho, Q::s,
                        Q::Cp, Q::mu, Q::lambda, Q::CpCv, Q::n_is, Q::c,   Q::dTglide};
    const bool v = form == Form::Gv || form == Form::GDv || form == Form::G2v;
    // Index 5 counts in the full list, so this has to come before the erase below, which shifts v
    // to index 4 for G2v.
    if (v) q[5] = Q::v;
    if (form != Form::G && form != Form::Gv) q.push_back(Q::dTsh);
    // Dropping Ts moves the later quantities up by one, so dTsh, appended as the 15th, ends at
    // position 14.
    if (form == Form::G2 || form == Form::G2v || form == Form::G2Ts) q.erase(q.begin() + 3);
    // This form keeps the saturation temperature and gives up T: Ts takes position 3.
    if (form == Form::G2Ts) q[2] = Q::Ts;
    return q;
}

double quantityOf(Q q, const GenRefPropertiesAll& rec) {
    // Same order as Q. There is no entry for dTsh, so callers must handle that case before they
    // get here.
    const double values[] = {rec.p,  rec.x,  rec.T,      rec.Ts,   rec.h,    1.0 / rec.v, rec.v,      rec.s,
                             rec.Cp, rec.mu, rec.lambda, rec.CpCv, rec.n_is, rec.c,       rec.dTglide};
    return values[static_cast<int>(q)];
}

Q quantityNamed(const Token* t) {
    const std::string code = t->code;
    const std::pair<const char*, Q> names[] = {{"p", Q::p}, {"x", Q::x}, {"T", Q::T}, {"Ts", Q::Ts},
                                               {"h", Q::h}, {"v", Q::v}, {"s", Q::s}, {"dTsh", Q::dTsh}};
    // Covers the same eight codes as kTokens, so the fallback below is not reached for a token
    // from that table. Density has no code and is never an input.
    for (const auto& [name, q] : names) {
        if (code == name) return q;
    }
    return Q::p;
}

// One row per export. The positions are stated in the catalog and checked against those derived
// from the form, so the two descriptions guard each other.
struct PairCase {
    const char* name;
    Call flat;
    void (RI::*op)(double, double, GenRefPropertiesAll*, int&);
    Form form;
    int first, second;  // input positions, from the export table
    const char* pair;
};
// The method name is built from the pair alone, so exports that differ only in form are compared
// with the same object operation.
#define ZIZ_GEN_PAIR(name, pair, form, first, second, columns) \
    {#name, &call<&::name>, &RI::computeGenValues_##pair, Form::form, first, second, #pair},
const PairCase kPairCases[] = {ZIZ_CATALOG_GEN_PAIRS(ZIZ_GEN_PAIR)};
#undef ZIZ_GEN_PAIR

class FlatPair : public Flat, public ::testing::WithParamInterface<PairCase> {};

// Each input is read at its quantity's own position of the form, and on return the list holds
// the solved state exactly as the object operation gives it, the dTsh input untouched.
TEST_P(FlatPair, ListHoldsTheSolvedState) {
    const PairCase& c = GetParam();
    const std::vector<Q> positions = positionsOf(c.form);
    const auto [a, b] = split(c.pair);
    const auto at = [&](Q q) {
        // Turns the zero-based index into a position. A quantity that the form lacks gives size +
        // 1, one past its list.
        return static_cast<int>(std::find(positions.begin(), positions.end(), q) - positions.begin()) + 1;
    };
    EXPECT_EQ(c.first, at(quantityNamed(a)));
    EXPECT_EQ(c.second, at(quantityNamed(b)));

    for (const Sample& s : kSamples) {
        const auto [in1, in2] = inputsOf(c.pair, quantitiesAt(r(), s));
        GenRefPropertiesAll rec{};
        int status = 0;
        (r().*c.op)(in1, in2, &rec, status);

        // Only the two input positions are filled; the others keep their sentinel, so an export
        // that reads a wrong position solves a different state.
        Args args;
        args.d[c.first - 1] = in1;
        args.d[c.second - 1] = in2;
        const Args before = args;
        c.flat(args);
        std::vector<double> expected;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            // For dTsh the list must still hold what it held before: the input if the pair has
            // one, otherwise the sentinel.
            expected.push_back(positions[k] == Q::dTsh ? before.d[k] : quantityOf(positions[k], rec));
        }
        expectPositions(args, before, 1, expected, c.name);
        EXPECT_EQ(args.status, status) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPairExport, FlatPair, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// ---- buffers and counts beyond what the flat layer promises ---------------------------

const std::string kLongText(250, 'a');

// Answers more than the flat buffers and the local arrays hold.
class Oversized : public Ref {
public:
    // More components than the 20 entries the name and concentration arrays are filled with, so a
    // loop trusting this count alone would run past them.
    int getRefComNum() const override { return 25; }
    void getRefComposition(char const** names) override {
        // The null at index 1 stands for a component without a name, which must come out as an
        // empty text.
        for (int i = 0; i < 20; ++i) names[i] = i == 1 ? nullptr : kLongText.c_str();
    }
    char const* getName() const override { return kLongText.c_str(); }
    // Fills the whole record without a terminator, so a copy that looks for one would run on into
    // the next field.
    void getVersion(versionControl* rec) override { std::memset(rec, 'x', sizeof *rec); }
    void computeConcentration_px(double, double, Concentration* rec) override {
        // Each entry equals its index, so a shifted or repeated copy is visible.
        for (int i = 0; i < 20; ++i) rec->cliq[i] = rec->cvap[i] = i;
    }
};

class FlatOversized : public ::testing::Test {
protected:
    void SetUp() override {
        // The object is a member of the fixture. The old pointer is put back before it dies, so no
        // later test sees a dangling singleton.
        saved_ = pgRefrigerant;
        pgRefrigerant = &object_;
    }
    void TearDown() override { pgRefrigerant = saved_; }
    Oversized object_;
    RI* saved_ = nullptr;
};

TEST_F(FlatOversized, TextsAreCutToTheirRoom) {
    char text[300];
    std::memset(text, kTextSentinel, sizeof text);
    getName(text);
    // 199 characters and the terminator make up the 200 a caller provides.
    EXPECT_EQ(std::string(text), kLongText.substr(0, 199));
    EXPECT_TRUE(std::all_of(text + 200, text + 300, [](char ch) { return ch == kTextSentinel; }));

    Args args;
    call<&::getVersion>(args);  // unterminated fields
    for (int i = 0; i < 7; ++i) EXPECT_EQ(std::string(args.text[i]), std::string(199, 'x')) << i;
}

TEST_F(FlatOversized, ComponentsStopAtTheRecordsRoom) {
    // Room for all 25 announced components, although only 20 may be written. The last five show a
    // write beyond the limit without leaving the buffer.
    std::vector<char> names(100 * 25, kTextSentinel);
    getRefComposition(names.data());
    for (int i = 0; i < 25; ++i) {
        const char* field = names.data() + 100 * i;
        // Three cases: untouched from index 20 on, empty for the null name, otherwise cut to 99
        // characters plus the terminator.
        const std::string expected = i >= 20 ? std::string(100, kTextSentinel) : i == 1 ? "" : kLongText.substr(0, 99);
        EXPECT_EQ(std::string(field, i >= 20 ? 100 : std::strlen(field)), expected) << i;
    }

    double p = 1e5, x = 0.5, cliq[25], cvap[25];
    std::fill(std::begin(cliq), std::end(cliq), kSentinel);
    std::fill(std::begin(cvap), std::end(cvap), kSentinel);
    computeConcentration_px(&p, &x, cliq, cvap);
    for (int i = 0; i < 25; ++i) {
        // Entries 0 to 19 carry their index; 20 to 24 must keep the sentinel despite the count of
        // 25.
        EXPECT_EQ(cliq[i], i < 20 ? i : kSentinel) << i;
        EXPECT_EQ(cvap[i], i < 20 ? i : kSentinel) << i;
    }
}

}  // namespace
}  // namespace ziztest
