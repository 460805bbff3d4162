// The array interface against loops of single calls on the same states, and its scaling over
// threads working on disjoint slices of one array. Times are per state (items per second).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchStates.h"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizO1234zi.h"

namespace {

// Random states: 2^20 of them, so that their cells are spread over the whole 17 MB table and
// the caches hold few of them (bicubic runs take the first 2^18, as scattered); same-cell runs:
// 2^16 (64 consecutive states a cell).
constexpr std::size_t kStates = 1 << 20;
constexpr std::size_t kBicubicStates = 1 << 18;
constexpr std::size_t kSameCell = 1 << 16;

// The states a run in the given mode takes.
std::size_t statesOf(std::size_t n, bool bilinear) { return bilinear || n < kBicubicStates ? n : kBicubicStates; }

// Time per state, beside the rate: n states per iteration.
void perState(benchmark::State& st, std::size_t n) {
    st.SetItemsProcessed(st.iterations() * n);
    st.counters["per_state"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Inputs {
    std::vector<double> first, second;
};

Inputs px(const std::vector<zizbench::State>& states) {
    Inputs in;
    for (const auto& s : states) {
        in.first.push_back(s.p);
        in.second.push_back(s.x);
    }
    return in;
}

// Single-phase (p, h) states over the whole table: x outside the dome, h = h_px(p, x).
Inputs ph(std::size_t n) {
    InitialDll();
    Inputs in;
    const auto liquid = zizbench::randomStates(n / 2, -3.2, -0.01, 11);
    const auto vapour = zizbench::randomStates(n - n / 2, 1.01, 2.2, 12);
    for (std::size_t i = 0; i < n; ++i) {
        zizbench::State s = i % 2 == 0 ? liquid[i / 2] : vapour[i / 2];
        in.first.push_back(s.p);
        in.second.push_back(h_px(&s.p, &s.x));
    }
    return in;
}

const Inputs& randomPx() {
    static const Inputs in = px(zizbench::randomStates(kStates));
    return in;
}
const Inputs& sameCellPx() {
    static const Inputs in = px(zizbench::sameCellRuns(kSameCell));
    return in;
}
const Inputs& randomPh() {
    static const Inputs in = ph(kStates);
    return in;
}

using ValueTwin = int (*)(size_t, const double*, const double*, double*);
using RecordTwin = int (*)(size_t, const double*, const double*, double*, size_t, int*);
using Value = double (*)(double*, double*);

void arrayValue(benchmark::State& st, ValueTwin twin, const Inputs& in, bool bilinear) {
    InitialDll();
    const zizbench::Interpolation mode(bilinear);
    std::vector<double> out(statesOf(in.first.size(), bilinear));
    for (auto _ : st) {
        twin(out.size(), in.first.data(), in.second.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perState(st, out.size());
}

void loopValue(benchmark::State& st, Value f, const Inputs& in, bool bilinear) {
    InitialDll();
    const zizbench::Interpolation mode(bilinear);
    std::vector<double> out(statesOf(in.first.size(), bilinear));
    std::vector<double> a = in.first, b = in.second;
    for (auto _ : st) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(&a[i], &b[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perState(st, out.size());
}

void arrayRecord(benchmark::State& st, RecordTwin twin, std::size_t k, const Inputs& in, bool bilinear) {
    InitialDll();
    const zizbench::Interpolation mode(bilinear);
    const std::size_t n = statesOf(in.first.size(), bilinear);
    std::vector<double> out(n * k);
    std::vector<int> status(n);
    for (auto _ : st) {
        twin(n, in.first.data(), in.second.data(), out.data(), k, status.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perState(st, n);
}

// The flat record export in a loop, writing the same n x 14 block.
template <class Export>
void loopGenRecord(benchmark::State& st, Export f, const Inputs& in, int in2, bool bilinear) {
    InitialDll();
    const zizbench::Interpolation mode(bilinear);
    const std::size_t n = statesOf(in.first.size(), bilinear);
    std::vector<double> out(n * 14);
    std::vector<int> status(n);
    for (auto _ : st) {
        for (std::size_t i = 0; i < n; ++i) {
            double* r = &out[i * 14];
            r[0] = in.first[i];
            r[in2 - 1] = in.second[i];
            f(r, r + 1, r + 2, r + 3, r + 4, r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
              &status[i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perState(st, n);
}

// Threads on disjoint slices of one large array of random states.
constexpr std::size_t kLarge = 1 << 21;
const Inputs& largePx() {
    static const Inputs in = px(zizbench::randomStates(kLarge, -5.2, 2.2, 99));
    return in;
}
const Inputs& largePh() {
    static const Inputs in = ph(kLarge);
    return in;
}

void threadSlices(benchmark::State& st, RecordTwin twin, const Inputs& (*inputs)()) {
    static std::vector<double> out(kLarge * 14);
    static std::vector<int> status(kLarge);
    const Inputs& in = inputs();
    const std::size_t per = kLarge / st.threads(), lo = per * st.thread_index();
    for (auto _ : st) {
        twin(per, &in.first[lo], &in.second[lo], &out[lo * 14], 14, &status[lo]);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * per);  // summed over the threads: the array's throughput
}

void setUp(const benchmark::State&) {
    InitialDll();
    largePx();
    largePh();
}

}  // namespace

// Every array and loop in both modes: name_bilinear and name_bicubic.
#define ZIZ_BOTH_MODES(kind, name, ...)                               \
    BENCHMARK_CAPTURE(kind, name##_bilinear, __VA_ARGS__, true)       \
        ->Unit(benchmark::kMillisecond);                              \
    BENCHMARK_CAPTURE(kind, name##_bicubic, __VA_ARGS__, false)->Unit(benchmark::kMillisecond)

ZIZ_BOTH_MODES(arrayValue, T_px_random, zizArray_T_px, randomPx());
ZIZ_BOTH_MODES(loopValue, T_px_random, T_px, randomPx());
ZIZ_BOTH_MODES(arrayValue, T_px_same_cell, zizArray_T_px, sameCellPx());
ZIZ_BOTH_MODES(loopValue, T_px_same_cell, T_px, sameCellPx());
ZIZ_BOTH_MODES(arrayValue, T_ph_random, zizArray_T_ph, randomPh());
ZIZ_BOTH_MODES(loopValue, T_ph_random, T_ph, randomPh());
ZIZ_BOTH_MODES(arrayRecord, computeGenValues_px_random, zizArray_computeGenValues_px, 14, randomPx());
ZIZ_BOTH_MODES(loopGenRecord, computeGenValues_px_random, computeGenValues_px, randomPx(), 2);
ZIZ_BOTH_MODES(arrayRecord, computeGenValues_px_same_cell, zizArray_computeGenValues_px, 14, sameCellPx());
ZIZ_BOTH_MODES(arrayRecord, computeGenValues_ph_random, zizArray_computeGenValues_ph, 14, randomPh());
ZIZ_BOTH_MODES(loopGenRecord, computeGenValues_ph_random, computeGenValues_ph, randomPh(), 5);
ZIZ_BOTH_MODES(arrayRecord, computeSatValues_px_random, zizArray_computeSatValues_px, 17, randomPx());
BENCHMARK_CAPTURE(threadSlices, computeGenValues_px, zizArray_computeGenValues_px, largePx)
    ->Setup(setUp)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_CAPTURE(threadSlices, computeGenValues_ph, zizArray_computeGenValues_ph, largePh)
    ->Setup(setUp)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
