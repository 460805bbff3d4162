// The (p, h), (p, T) and (T, x) solvers on random states, through the object interface of a
// host-owned object. Inputs are computed from the states once, outside the timed loop.
#include <benchmark/benchmark.h>

#include "BenchStates.h"
#include "zizO1234zi/Globals.h"

namespace {

using namespace RefrigerantProperties;

constexpr std::size_t kInputs = 1 << 12;

// One state with the property inputs of the solvers.
struct Inputs {
    double p, x, h, T;
};

std::vector<Inputs> makeInputs(RefrigerantInterface& r) {
    std::vector<Inputs> in;
    for (const auto& s : zizbench::randomStates(kInputs)) in.push_back({s.p, s.x, r.h_px(s.p, s.x), r.T_px(s.p, s.x)});
    return in;
}

// Runs op(object, inputs) over the input set, one state per iteration.
// Inputs are made in the mode of the benchmark.
template <class Op>
void run(benchmark::State& st, Op op) {
    RefrigerantInterface* r = createRefrigerant();
    const zizbench::Interpolation mode(st.range(0) != 0);
    const std::vector<Inputs> in = makeInputs(*r);
    std::size_t i = 0;
    for (auto _ : st) {
        op(*r, in[i++ & (kInputs - 1)]);
    }
    destroyRefrigerant(r);
}

void BM_x_ph(benchmark::State& st) {
    run(st, [](RefrigerantInterface& r, const Inputs& s) { benchmark::DoNotOptimize(r.x_ph(s.p, s.h)); });
}

void BM_T_ph(benchmark::State& st) {
    run(st, [](RefrigerantInterface& r, const Inputs& s) { benchmark::DoNotOptimize(r.T_ph(s.p, s.h)); });
}

// A general record from the state's pressure and its second input.
template <double Inputs::*Second, void (RefrigerantInterface::*Op)(double, double, GenRefPropertiesAll*, int&)>
void genRecord(benchmark::State& st) {
    run(st, [](RefrigerantInterface& r, const Inputs& s) {
        GenRefPropertiesAll rec;
        int status;
        (r.*Op)(s.p, s.*Second, &rec, status);
        benchmark::DoNotOptimize(rec);
        benchmark::DoNotOptimize(status);
    });
}

void BM_p_Tx(benchmark::State& st) {
    run(st, [](RefrigerantInterface& r, const Inputs& s) { benchmark::DoNotOptimize(r.p_Tx(s.T, s.x)); });
}

}  // namespace

// Argument 1: bilinear; 0: bicubic.
BENCHMARK(BM_x_ph)->Arg(1)->Arg(0);
BENCHMARK(BM_T_ph)->Arg(1)->Arg(0);
BENCHMARK(genRecord<&Inputs::h, &RefrigerantInterface::computeGenValues_ph>)->Name("BM_computeGenValues_ph")->Arg(1)->Arg(0);
BENCHMARK(genRecord<&Inputs::T, &RefrigerantInterface::computeGenValues_pT>)->Name("BM_computeGenValues_pT")->Arg(1)->Arg(0);
BENCHMARK(BM_p_Tx)->Arg(1)->Arg(0);
