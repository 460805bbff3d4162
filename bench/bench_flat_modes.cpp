// Flat exports in a loop and their array twins on 2^18 random states, in both modes; times are
// per state. (p, h) states are single-phase over the whole table, h = h_px(p, x) in the mode.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchStates.h"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizO1234zi.h"

namespace {

constexpr std::size_t kStates = 1 << 18;

struct Inputs {
    std::vector<double> first, second;
};

Inputs makeInputs(bool enthalpy) {
    Inputs in;
    const auto all = zizbench::randomStates(kStates, -5.2, 2.2, 31);
    const auto liquid = zizbench::randomStates(kStates / 2, -3.2, -0.01, 11);
    const auto vapour = zizbench::randomStates(kStates - kStates / 2, 1.01, 2.2, 12);
    for (std::size_t i = 0; i < kStates; ++i) {
        zizbench::State s = !enthalpy ? all[i] : i % 2 == 0 ? liquid[i / 2] : vapour[i / 2];
        in.first.push_back(s.p);
        in.second.push_back(enthalpy ? h_px(&s.p, &s.x) : s.x);
    }
    return in;
}

void perState(benchmark::State& st) {
    st.counters["per_state"] = benchmark::Counter(static_cast<double>(kStates),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using Value = double (*)(double*, double*);
using ValueTwin = int (*)(size_t, const double*, const double*, double*);
using RecordTwin = int (*)(size_t, const double*, const double*, double*, size_t, int*);
using FlatRecord = void (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*, double*, int*);

// Runs pass(inputs) once an iteration in the mode of argument 0 (1: bilinear, 0: bicubic) over
// inputs of the kind: (p, h) when enthalpy, else (p, x).
template <class Pass>
void timed(benchmark::State& st, bool enthalpy, Pass pass) {
    InitialDll();
    const zizbench::Interpolation mode(st.range(0) != 0);
    Inputs in = makeInputs(enthalpy);
    for (auto _ : st) {
        pass(in);
        benchmark::ClobberMemory();
    }
    perState(st);
}

void value(benchmark::State& st, Value f, bool enthalpy) {
    std::vector<double> out(kStates);
    timed(st, enthalpy, [&](Inputs& in) {
        for (std::size_t i = 0; i < kStates; ++i) out[i] = f(&in.first[i], &in.second[i]);
    });
}

void valueTwin(benchmark::State& st, ValueTwin f, bool enthalpy) {
    std::vector<double> out(kStates);
    timed(st, enthalpy, [&](Inputs& in) { f(kStates, in.first.data(), in.second.data(), out.data()); });
}

// The flat record writes the second input at position in2 (1-based) of the 14 doubles.
void record(benchmark::State& st, FlatRecord f, bool enthalpy, int in2) {
    std::vector<double> out(kStates * 14);
    std::vector<int> status(kStates);
    timed(st, enthalpy, [&](Inputs& in) {
        for (std::size_t i = 0; i < kStates; ++i) {
            double* r = &out[i * 14];
            r[0] = in.first[i];
            r[in2 - 1] = in.second[i];
            f(r, r + 1, r + 2, r + 3, r + 4, r + 5, r + 6, r + 7, r + 8, r + 9, r + 10, r + 11, r + 12, r + 13,
              &status[i]);
        }
    });
}

void recordTwin(benchmark::State& st, RecordTwin f, bool enthalpy) {
    std::vector<double> out(kStates * 14);
    std::vector<int> status(kStates);
    timed(st, enthalpy,
          [&](Inputs& in) { f(kStates, in.first.data(), in.second.data(), out.data(), 14, status.data()); });
}

}  // namespace

// Argument 1: bilinear; 0: bicubic.
#define ZIZ_MODES ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(value, T_px, T_px, false) ZIZ_MODES;
BENCHMARK_CAPTURE(value, T_ph, T_ph, true) ZIZ_MODES;
BENCHMARK_CAPTURE(record, computeGenValues_px, computeGenValues_px, false, 2) ZIZ_MODES;
BENCHMARK_CAPTURE(record, computeGenValues_ph, computeGenValues_ph, true, 5) ZIZ_MODES;
BENCHMARK_CAPTURE(valueTwin, T_px, zizArray_T_px, false) ZIZ_MODES;
BENCHMARK_CAPTURE(valueTwin, T_ph, zizArray_T_ph, true) ZIZ_MODES;
BENCHMARK_CAPTURE(recordTwin, computeGenValues_px, zizArray_computeGenValues_px, false) ZIZ_MODES;
BENCHMARK_CAPTURE(recordTwin, computeGenValues_ph, zizArray_computeGenValues_ph, true) ZIZ_MODES;
