// The array twins: every element has the bits of the flat export with the same inputs and
// interpolation mode (also outside the table, for NaN and infinities), rows are written as the
// flat exports write through their pointers, and bad calls write nothing.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "zizO1234zi/Array.hpp"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziztest {
namespace {

constexpr double kUntouched = -12345.678;
constexpr int kStatusUntouched = -4242;

using ValueTwin = int (*)(size_t, const double*, const double*, double*);
using RecordTwin = int (*)(size_t, const double*, const double*, double*, size_t, int*);

// A flat record export called with its pointer list on row (position j at row[j - 1]).
template <class P>
P pick(double* row, int* status, std::size_t i) {
    if constexpr (std::is_same_v<P, double*>)
        return row + i;
    else
        return status;
}
template <class... P, std::size_t... I>
void callRow(void (*f)(P...), double* row, int* status, std::index_sequence<I...>) {
    f(pick<P>(row, status, I)...);
}
// Number of pointer parameters of a flat record export.
template <class R, class... P>
constexpr std::size_t arity(R (*)(P...)) {
    return sizeof...(P);
}
template <auto f>
void flatRecord(double* row, int* status) {
    callRow(f, row, status, std::make_index_sequence<arity(f)>{});
}

struct ValueCase {
    const char* name;
    ValueTwin twin;
    double (*flat)(double*, double*);
};
struct RecordCase {
    const char* name;
    RecordTwin twin;
    void (*flat)(double*, int*);
    std::size_t columns;
    int in1, in2;  // positions (from 1) the two inputs are read from
    bool hasStatus;
};

#define ZIZ_VALUE(name, pair) {#name, &zizArray_##name, &::name},
const ValueCase kValues[] = {
    ZIZ_CATALOG_VALUES(ZIZ_VALUE){"dTglide_p", &zizArray_dTglide_p, &::dTglide_p},
};
#undef ZIZ_VALUE

#define ZIZ_TWIN(name, pointers, in1, in2) {#name, &zizArray_##name, &flatRecord<&::name>, pointers, in1, in2, true},
#define ZIZ_PX_RECORD(name, family, columns) ZIZ_TWIN(name, columns, 1, 2)
#define ZIZ_GEN_PAIR(name, pair, form, first, second, columns) ZIZ_TWIN(name, columns, first, second)
#define ZIZ_SAT_PAIR(name, pair, columns) ZIZ_TWIN(name, columns, 1, 2)
#define ZIZ_NO_STATUS(name, family, columns) \
    {#name, &zizArray_##name, &flatRecord<&::name>, columns, 1, 2, false},
const RecordCase kRecords[] = {ZIZ_CATALOG_PX_RECORDS(ZIZ_PX_RECORD) ZIZ_CATALOG_GEN_PAIRS(ZIZ_GEN_PAIR)
                                   ZIZ_CATALOG_SAT_PAIRS(ZIZ_SAT_PAIR) ZIZ_CATALOG_PX_RECORDS_NO_STATUS(ZIZ_NO_STATUS)};
#undef ZIZ_NO_STATUS
#undef ZIZ_SAT_PAIR
#undef ZIZ_GEN_PAIR
#undef ZIZ_PX_RECORD
#undef ZIZ_TWIN

// Values a state may be given besides typical ones: the table's limits and their neighbours,
// far outside it, NaN and infinities.
const double kSpecial[] = {kNaN, kInf, -kInf, 0.0, -0.0, 1e300, -1e300, DBL_MIN / 4, 1e-300, R1234ze::PLGEN,
                           std::nextafter(R1234ze::PLGEN, 0.0), R1234ze::PUGEN, std::nextafter(R1234ze::PUGEN, 1e9),
                           R1234ze::PSEUDO, R1234ze::XLGEN, R1234ze::XUGEN, -10.0, 10.0, 1.0, 0.5};

// Inputs for an export: from random (p, x) states of the table, the quantities the export's
// two first columns name (p, x, T, Ts, h, v, s, dTsh), every eighth state taken outside the
// table (p and x stretched), every sixteenth with a special value in one input.
struct Inputs {
    std::vector<double> first, second;
};
double quantity(const std::string& name, double p, double x) {
    if (name == "p") return p;
    if (name == "x") return x;
    if (name == "T") return T_px(&p, &x);
    if (name == "Ts") return Ts_px(&p, &x);
    if (name == "h") return h_px(&p, &x);
    if (name == "v") return 1.0 / rho_px(&p, &x);
    if (name == "rho") return rho_px(&p, &x);
    if (name == "s") return s_px(&p, &x);
    if (name == "dTsh") return dTsh_px(&p, &x);
    ADD_FAILURE() << "no input quantity " << name;
    return kNaN;
}
Inputs inputsFor(const char* firstName, const char* secondName, std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<std::size_t> special(0, std::size(kSpecial) - 1);
    Inputs in;
    const bool outside = seed % 2 == 0;
    const auto states = randomStates(static_cast<int>(n), -5.2, 2.2, seed);
    for (std::size_t i = 0; i < n; ++i) {
        double p = states[i].p, x = states[i].x;
        if (i % 8 == 3) {
            p = outside ? p * 2.0 : p / 2.0;
            x = x * 1.8;
        }
        double a = quantity(firstName, p, x), b = quantity(secondName, p, x);
        if (i % 16 == 5) a = kSpecial[special(gen)];
        if (i % 16 == 13) b = kSpecial[special(gen)];
        in.first.push_back(a);
        in.second.push_back(b);
    }
    return in;
}

class Array : public WithSingleton {
};

// ---- bit identity --------------------------------------------------------------------

// Random states per family and mode; the solver families get fewer states per export so that
// each family has about 10^5 in all.
struct Mode {
    const char* name;
    bool bilinear;
};
void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }
const Mode kModes[] = {{"bilinear", true}, {"bicubic", false}};

std::size_t statesPerRecord(const std::string& name) {
    const bool px = name.size() > 3 && name.compare(name.size() - 3, 3, "_px") == 0;
    const bool ph = name.size() > 3 && name.compare(name.size() - 3, 3, "_ph") == 0;
    return px || ph ? 10000 : 1500;
}

class ArrayModes : public Array, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        Array::SetUp();
        Use_bilinear = GetParam().bilinear;
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, ArrayModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ArrayModes, ValueTwinsHaveTheBitsOfTheSingleCalls) {
    const Mode& mode = GetParam();
    for (const ValueCase& c : kValues) {
        const std::string name = c.name;
        const std::string pair = name.substr(name.find('_') + 1);
        const char* names[2] = {"p", "x"};
        if (pair == "ph") names[1] = "h";
        if (pair == "pT") names[1] = "T";
        if (pair == "ps") names[1] = "s";
        if (pair == "Tx") names[0] = "T";
        if (pair == "Tsx") names[0] = "Ts";
        const std::size_t n = pair == "Tx" || pair == "Tsx" || pair == "pT" || pair == "ps" ? 1000 : 2500;
        Inputs in = inputsFor(names[0], names[1], n, 17 + (&c - kValues));
        std::vector<double> out(n, kUntouched);
        ASSERT_EQ(c.twin(n, in.first.data(), in.second.data(), out.data()), ZIZ_ARRAY_OK) << c.name;
        int mismatches = 0;
        for (std::size_t i = 0; i < n && mismatches < 3; ++i) {
            const double want = c.flat(&in.first[i], &in.second[i]);
            if (!sameBits(out[i], want)) {
                ++mismatches;
                ADD_FAILURE() << mode.name << " " << c.name << "(" << in.first[i] << ", " << in.second[i]
                              << "): " << out[i] << " != " << want;
            }
        }
    }
}

TEST_P(ArrayModes, RecordTwinsWriteTheRowsOfTheFlatExports) {
    const Mode& mode = GetParam();
    for (const RecordCase& c : kRecords) {
        const char* names[32] = {};
        ASSERT_EQ(zizArray_columns(c.name, names, 32), c.columns) << c.name;
        const std::size_t n = statesPerRecord(c.name), stride = c.columns;
        Inputs in = inputsFor(names[c.in1 - 1], names[c.in2 - 1], n, 101 + (&c - kRecords));
        // The flat export's inputs sit at the positions the twin copies them to: find them
        // by writing each input once into an otherwise untouched row.
        std::vector<double> out(n * stride, kUntouched);
        std::vector<int> status(n, kStatusUntouched);
        ASSERT_EQ(c.twin(n, in.first.data(), in.second.data(), out.data(), stride, status.data()), ZIZ_ARRAY_OK);
        int mismatches = 0;
        for (std::size_t i = 0; i < n && mismatches < 3; ++i) {
            // The flat export on a row holding the same inputs at their positions.
            std::vector<double> flat(stride, kUntouched);
            flat[c.in1 - 1] = in.first[i];
            flat[c.in2 - 1] = in.second[i];
            int st = kStatusUntouched;
            c.flat(flat.data(), &st);
            const double* row = &out[i * stride];
            const bool same = std::memcmp(flat.data(), row, stride * sizeof(double)) == 0 &&
                              (c.hasStatus ? st == status[i] : status[i] == kStatusUntouched);
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << mode.name << " " << c.name << "(" << in.first[i] << ", " << in.second[i] << ")";
            }
        }
    }
}

// Consecutive states in one cell, on both sides of the cuts at the saturation lines and at the
// top of the table (where bicubic x_ph misses h and the record refines it): a twin that keeps a
// cell's patches for the next state gives the bits of the single calls.
TEST_P(ArrayModes, RunsInOneCellHaveTheBitsOfTheSingleCalls) {
    const Mode& mode = GetParam();
    struct Run {
        double p, x[6];
    };
    const Run runs[] = {
        {150000.0, {-0.015, -0.00005, -0.012, -0.00002, -0.019, -0.0001}},
        {150000.0, {0.00005, 0.015, 0.00002, 0.012, 0.0001, 0.019}},
        {900000.0, {0.985, 0.99995, 0.981, 0.99998, 0.9999, 0.99}},
        {900000.0, {1.00005, 1.015, 1.00002, 1.012, 1.0001, 1.019}},
        {3300000.0, {-2.0, -1.99, -1.985, -1.995, -1.981, -1.999}},
        {3307277.0, {-2.9448, -2.94, -2.95, -2.93, -2.96, -2.945}},  // (p, h): x_ph refined
        {42000.0, {0.5, 0.51, 0.505, 0.515, 0.501, 0.519}},
    };
    Inputs px, ph;
    for (const Run& r : runs)
        for (double x : r.x) {
            // A run in one pressure cell: the pressures a hundredth of a row apart.
            const double p = r.p * (1.0 + 1e-5 * static_cast<double>(px.first.size() % 6));
            double pp = p, xx = x;
            px.first.push_back(p);
            px.second.push_back(x);
            ph.first.push_back(p);
            ph.second.push_back(h_px(&pp, &xx));
        }
    const std::size_t n = px.first.size();
    for (const ValueCase& c : kValues) {
        const std::string name = c.name;
        if (name != "T_px" && name != "Pr_px" && name != "T_ph" && name != "nu_ph") continue;
        const Inputs& in = name.substr(name.size() - 2) == "ph" ? ph : px;
        std::vector<double> out(n, kUntouched);
        ASSERT_EQ(c.twin(n, in.first.data(), in.second.data(), out.data()), ZIZ_ARRAY_OK);
        for (std::size_t i = 0; i < n; ++i) {
            double a = in.first[i], b = in.second[i];
            EXPECT_TRUE(sameBits(out[i], c.flat(&a, &b))) << mode.name << " " << name << "(" << a << ", " << b << ")";
        }
    }
    for (const RecordCase& c : kRecords) {
        const std::string name = c.name;
        if (name != "computeGenValues_px" && name != "computeSatValues_px" && name != "computeGenValues_ph" &&
            name != "computeGenThermalValues_px")
            continue;
        const Inputs& in = name == "computeGenValues_ph" ? ph : px;
        std::vector<double> out(n * c.columns, kUntouched);
        std::vector<int> status(n, kStatusUntouched);
        ASSERT_EQ(c.twin(n, in.first.data(), in.second.data(), out.data(), c.columns, status.data()), ZIZ_ARRAY_OK);
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<double> flat(c.columns, kUntouched);
            flat[c.in1 - 1] = in.first[i];
            flat[c.in2 - 1] = in.second[i];
            int st = kStatusUntouched;
            c.flat(flat.data(), &st);
            EXPECT_TRUE(std::memcmp(flat.data(), &out[i * c.columns], c.columns * sizeof(double)) == 0 &&
                        st == status[i])
                << mode.name << " " << name << "(" << in.first[i] << ", " << in.second[i] << ")";
        }
    }
}

// The statuses alone are the records' statuses.
TEST_P(ArrayModes, StatusesAreTheRecordsStatuses) {
    struct Case {
        const char* pair;
        int (*status)(size_t, const double*, const double*, int*);
        RecordTwin record;
        const char* second;
    };
    const Case cases[] = {{"px", &zizArray_status_px, &zizArray_computeGenValues_px, "x"},
                          {"ph", &zizArray_status_ph, &zizArray_computeGenValues_ph, "h"}};
    for (const Case& c : cases) {
        const std::size_t n = 20000;
        Inputs in = inputsFor("p", c.second, n, 7);
        std::vector<int> alone(n, kStatusUntouched), withRecord(n, kStatusUntouched);
        std::vector<double> rows(n * 14);
        ASSERT_EQ(c.status(n, in.first.data(), in.second.data(), alone.data()), ZIZ_ARRAY_OK);
        ASSERT_EQ(c.record(n, in.first.data(), in.second.data(), rows.data(), 14, withRecord.data()), ZIZ_ARRAY_OK);
        int mismatches = 0;
        for (std::size_t i = 0; i < n && mismatches < 3; ++i)
            if (alone[i] != withRecord[i]) {
                ++mismatches;
                ADD_FAILURE() << c.pair << "(" << in.first[i] << ", " << in.second[i] << "): " << alone[i]
                              << " != " << withRecord[i];
            }
    }
}

// A value with its status in one call is the value twin and the status twin of its pair.
TEST_P(ArrayModes, ValuesWithTheirStatus) {
    int served = 0;
    for (const ValueCase& c : kValues) {
        const std::string name = c.name;
        const bool ph = name.size() > 3 && name.compare(name.size() - 3, 3, "_ph") == 0;
        const std::size_t n = 3000;
        Inputs in = inputsFor("p", ph ? "h" : "x", n, 31);
        std::vector<double> out(n, kUntouched), want(n);
        std::vector<int> status(n, kStatusUntouched), wantStatus(n);
        const int rc = zizArray_valueAndStatus(c.name, n, in.first.data(), in.second.data(), out.data(), status.data());
        if (rc == ZIZ_ARRAY_UNKNOWN_NAME) {
            EXPECT_EQ(out[0], kUntouched) << c.name;
            continue;
        }
        ASSERT_EQ(rc, ZIZ_ARRAY_OK) << c.name;
        ++served;
        c.twin(n, in.first.data(), in.second.data(), want.data());
        (ph ? zizArray_status_ph : zizArray_status_px)(n, in.first.data(), in.second.data(), wantStatus.data());
        EXPECT_EQ(std::memcmp(out.data(), want.data(), n * sizeof(double)), 0) << c.name;
        EXPECT_EQ(status, wantStatus) << c.name;
    }
    EXPECT_EQ(served, 27);  // the 14 field values in (p, x) and 13 in (p, h)
    double p = 1e6, x = 0.5, out = kUntouched;
    EXPECT_EQ(zizArray_valueAndStatus("T_px", 1, &p, &x, &out, nullptr), ZIZ_ARRAY_NULL_POINTER);
    EXPECT_EQ(zizArray_valueAndStatus(nullptr, 1, &p, &x, &out, nullptr), ZIZ_ARRAY_UNKNOWN_NAME);
    EXPECT_EQ(out, kUntouched);
}

// Bicubic value twins evaluate sets of states side by side where they can: every state of a
// sequence that mixes plain states with ones the lanes leave alone (a NaN, a state by the
// saturated liquid, the table's first row, runs inside one cell) keeps the single call's bits,
// at every array length and offset.
TEST_F(Array, BicubicValueLanesKeepEveryStateOfMixedSequences) {
    Use_bilinear = false;
    const std::vector<std::pair<double, double>> states = {
        {5e5, 1.3},     {8e5, 1.6},   {1.2e6, -0.8},     {2e5, 1.9},      {6e5, 0.0005}, {5e5, 1.3},
        {5e5, 1.3001},  {5e5, 1.3002}, {5e5, 1.3003},    {2.05e4, 1.4},   {kNaN, 1.2},   {9e5, kNaN},
        {1.5e6, 1.45},  {3e5, -2.0},  {7e5, 1.7},        {2.5e6, 1.2},    {4e5, 1.35},   {1e6, 1.05},
    };
    for (std::size_t offset = 0; offset < 4; ++offset)
        for (std::size_t n = 1; n + offset <= states.size(); ++n) {
            std::vector<double> p, x, h;
            for (std::size_t i = offset; i < offset + n; ++i) {
                p.push_back(states[i].first);
                x.push_back(states[i].second);
                h.push_back(h_px(&p.back(), &x.back()));
            }
            std::vector<double> T(n, kUntouched), Tph(n, kUntouched);
            ASSERT_EQ(zizArray_T_px(n, p.data(), x.data(), T.data()), ZIZ_ARRAY_OK);
            ASSERT_EQ(zizArray_T_ph(n, p.data(), h.data(), Tph.data()), ZIZ_ARRAY_OK);
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_TRUE(sameBits(T[i], T_px(&p[i], &x[i]))) << offset << " " << n << " " << i;
                EXPECT_TRUE(sameBits(Tph[i], T_ph(&p[i], &h[i]))) << offset << " " << n << " " << i;
            }
        }
}

// ---- shapes and errors ---------------------------------------------------------------

TEST_F(Array, OneStateAndNoState) {
    double p = 1e6, x = 1.2, out = kUntouched;
    EXPECT_EQ(zizArray_T_px(1, &p, &x, &out), ZIZ_ARRAY_OK);
    EXPECT_TRUE(sameBits(out, T_px(&p, &x)));
    out = kUntouched;
    EXPECT_EQ(zizArray_T_px(0, &p, &x, &out), ZIZ_ARRAY_OK);
    EXPECT_EQ(zizArray_T_px(0, nullptr, nullptr, nullptr), ZIZ_ARRAY_OK);
    int status = kStatusUntouched;
    EXPECT_EQ(zizArray_computeGenValues_px(0, nullptr, nullptr, nullptr, 14, &status), ZIZ_ARRAY_OK);
    EXPECT_EQ(out, kUntouched);
    EXPECT_EQ(status, kStatusUntouched);
}

// A call that cannot be served returns its code and writes nothing at all.
TEST_F(Array, BadCallsWriteNothing) {
    double p[2] = {1e6, 2e5}, x[2] = {1.2, -0.5};
    std::vector<double> out(2 * 20, kUntouched);
    std::vector<int> status(2, kStatusUntouched);
    const auto untouched = [&] {
        for (double v : out)
            if (v != kUntouched) return false;
        return status[0] == kStatusUntouched && status[1] == kStatusUntouched;
    };
    struct Case {
        const char* what;
        int expected;
        int (*call)(double*, double*, double*, int*);
    };
    const Case cases[] = {
        {"null first", ZIZ_ARRAY_NULL_POINTER,
         [](double*, double* x, double* o, int*) { return zizArray_T_px(2, nullptr, x, o); }},
        {"null second", ZIZ_ARRAY_NULL_POINTER,
         [](double* p, double*, double* o, int*) { return zizArray_T_px(2, p, nullptr, o); }},
        {"null out", ZIZ_ARRAY_NULL_POINTER,
         [](double* p, double* x, double*, int*) { return zizArray_T_px(2, p, x, nullptr); }},
        {"null record out", ZIZ_ARRAY_NULL_POINTER,
         [](double* p, double* x, double*, int* s) { return zizArray_computeGenValues_ph(2, p, x, nullptr, 14, s); }},
        {"null record first", ZIZ_ARRAY_NULL_POINTER,
         [](double*, double* x, double* o, int* s) { return zizArray_computeSatValues_Tx(2, nullptr, x, o, 17, s); }},
        {"stride below the columns", ZIZ_ARRAY_BAD_STRIDE,
         [](double* p, double* x, double* o, int* s) { return zizArray_computeGenValues_px(2, p, x, o, 13, s); }},
        {"stride below the columns, no state", ZIZ_ARRAY_BAD_STRIDE,
         [](double* p, double* x, double* o, int* s) { return zizArray_computeSatValues_px(0, p, x, o, 16, s); }},
        {"null first of dTglide_p", ZIZ_ARRAY_NULL_POINTER,
         [](double*, double* x, double* o, int*) { return zizArray_dTglide_p(2, nullptr, x, o); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(p, x, out.data(), status.data()), c.expected) << c.what;
        EXPECT_TRUE(untouched()) << c.what;
    }
    ReleaseDll();
    EXPECT_EQ(zizArray_T_px(2, p, x, out.data()), ZIZ_ARRAY_NO_SINGLETON);
    EXPECT_EQ(zizArray_computeGenValues_px(2, p, x, out.data(), 14, status.data()), ZIZ_ARRAY_NO_SINGLETON);
    EXPECT_EQ(zizArray_computeGenValues_px(0, p, x, out.data(), 14, status.data()), ZIZ_ARRAY_NO_SINGLETON);
    EXPECT_TRUE(untouched());
    InitialDll();
}

// A stride above the column count leaves the gap between rows as the caller filled it; the
// status may be left out; dTglide_p reads no second input; computeGenValues2_px has no status.
TEST_F(Array, GapsOptionalStatusAndUnreadInputs) {
    const std::size_t n = 3, stride = 20;
    double p[n] = {1e6, 2e5, 3e6}, x[n] = {1.2, 0.4, -0.5};
    std::vector<double> out(n * stride, kUntouched), alone(n * stride, kUntouched);
    std::vector<int> status(n, kStatusUntouched);
    ASSERT_EQ(zizArray_computeGenValues_px(n, p, x, out.data(), stride, status.data()), ZIZ_ARRAY_OK);
    ASSERT_EQ(zizArray_computeGenValues_px(n, p, x, alone.data(), stride, nullptr), ZIZ_ARRAY_OK);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 14; j < stride; ++j) EXPECT_EQ(out[i * stride + j], kUntouched) << i << " " << j;
        EXPECT_EQ(std::memcmp(&out[i * stride], &alone[i * stride], 14 * sizeof(double)), 0) << i;
    }
    EXPECT_EQ(status[1], 501);

    double glide[n], single[n];
    ASSERT_EQ(zizArray_dTglide_p(n, p, nullptr, glide), ZIZ_ARRAY_OK);
    for (std::size_t i = 0; i < n; ++i) {
        single[i] = dTglide_p(&p[i], nullptr);
        EXPECT_TRUE(sameBits(glide[i], single[i]));
    }

    std::fill(status.begin(), status.end(), kStatusUntouched);
    ASSERT_EQ(zizArray_computeGenValues2_px(n, p, x, out.data(), 8, status.data()), ZIZ_ARRAY_OK);
    for (int s : status) EXPECT_EQ(s, kStatusUntouched);
}

// The column names describe the rows: inputs by their pair, the record's fields after them.
TEST_F(Array, ColumnNames) {
    struct Case {
        const char* name;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"computeGenValues_ph",
         {"p", "x", "T", "Ts", "h", "rho", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide"}},
        {"computeGenValues_vdTsh2",
         {"p", "x", "T", "h", "v", "s", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide", "dTsh"}},
        {"computeSatValues_TsdTsh",
         {"Ts", "dTsh", "rhosl", "rhosv", "hsl", "hsv", "ssl", "ssv", "Cpsl", "Cpsv", "musl", "musv", "lambdasl",
          "lambdasv", "sigma", "csl", "csv"}},
        {"computeSatValues_Ts",
         {"T", "s", "rhosl", "rhosv", "hsl", "hsv", "ssl", "ssv", "Cpsl", "Cpsv", "musl", "musv", "lambdasl",
          "lambdasv", "sigma", "csl", "csv"}},
        {"computeGenValues2_px", {"p", "x", "T", "Ts", "h", "v", "dTsh", "s"}},
        {"computeGenTransportValues_px", {"p", "x", "Cp", "mu", "lambda", "CpCv", "n_is", "c", "dTglide"}},
    };
    for (const Case& c : cases) {
        const char* names[32] = {};
        ASSERT_EQ(zizArray_columns(c.name, names, 32), c.columns.size()) << c.name;
        for (std::size_t j = 0; j < c.columns.size(); ++j) EXPECT_EQ(names[j], c.columns[j]) << c.name << " " << j;
    }
    const char* few[2] = {};
    EXPECT_EQ(zizArray_columns("computeGenValues_px", few, 2), 14u);
    EXPECT_STREQ(few[1], "x");
    EXPECT_EQ(zizArray_columns("T_px", few, 2), 0u);
    EXPECT_EQ(zizArray_columns(nullptr, nullptr, 0), 0u);
}

// The C++ face passes containers to the twins and refuses mismatched sizes.
TEST_F(Array, CppFace) {
    const std::vector<double> p = {1e6, 2e5}, h = {4.3e5, 1.6e5};
    std::vector<double> T(2), rec(2 * ZIZ_ARRAY_COLUMNS_computeGenValues_ph);
    std::vector<int> status(2);
    zizO1234zi::values(zizArray_T_ph, p, h, T);
    zizO1234zi::records(zizArray_computeGenValues_ph, ZIZ_ARRAY_COLUMNS_computeGenValues_ph, p, h, rec, status);
    for (std::size_t i = 0; i < 2; ++i) {
        double a = p[i], b = h[i];
        EXPECT_TRUE(sameBits(T[i], T_ph(&a, &b)));
        EXPECT_EQ(rec[i * ZIZ_ARRAY_COLUMNS_computeGenValues_ph], p[i]);
    }
    std::vector<double> shorter(1);
    EXPECT_THROW(zizO1234zi::values(zizArray_T_ph, p, h, shorter), std::invalid_argument);
    ReleaseDll();
    EXPECT_THROW(zizO1234zi::values(zizArray_T_ph, p, h, T), std::logic_error);
    InitialDll();
}

// An object that replaces the saturated liquid enthalpy: its (p, h) operations, and their twins
// on it, follow the replacement instead of the library's own saturated enthalpies.
class ShiftedLiquidEnthalpy : public Ref {
public:
    double hsl_px(double p, double x) const override { return Ref::hsl_px(p, x) - 5000.0; }
};

TEST_P(ArrayModes, EnthalpyInputsFollowAReplacedSaturatedEnthalpy) {
    ShiftedLiquidEnthalpy shifted;
    Ref own;
    RefrigerantProperties::RefrigerantInterface* const saved = pgRefrigerant;
    pgRefrigerant = &shifted;
    const double p[] = {50000.0, 400000.0, 2000000.0}, h[] = {150000.0, 300000.0, 420000.0};
    double T[3], row[3 * 14];
    int status[3];
    EXPECT_EQ(zizArray_T_ph(3, p, h, T), ZIZ_ARRAY_OK);
    EXPECT_EQ(zizArray_computeGenValues_ph(3, p, h, row, 14, status), ZIZ_ARRAY_OK);
    pgRefrigerant = saved;
    for (int i = 0; i < 3; ++i) {
        const double x = (h[i] - shifted.hsl_px(p[i], 0.0)) / (shifted.hsv_px(p[i], 1.0) - shifted.hsl_px(p[i], 0.0));
        EXPECT_EQ(shifted.x_ph(p[i], h[i]), x);
        EXPECT_NE(shifted.x_ph(p[i], h[i]), own.x_ph(p[i], h[i]));
        RefrigerantProperties::GenRefPropertiesAll rec;
        int st = 0;
        shifted.computeGenValues_ph(p[i], h[i], &rec, st);
        EXPECT_EQ(rec.x, x);
        EXPECT_EQ(row[14 * i + 1], x);
        EXPECT_EQ(status[i], st);
        EXPECT_TRUE(sameBits(T[i], shifted.T_px(p[i], x)));
    }
}

}  // namespace
}  // namespace ziztest
