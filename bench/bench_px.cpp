// Single values and records in (p, x), called the way hosts call them.
#include <benchmark/benchmark.h>

#include "BenchStates.h"
#include "zizO1234zi/Globals.h"

extern "C" double T_px(double* p, double* x);

namespace {

using namespace RefrigerantProperties;

constexpr std::size_t kStates = 1 << 16;

void flatT(benchmark::State& st, const std::vector<zizbench::State>& states) {
    InitialDll();
    std::size_t i = 0;
    for (auto _ : st) {
        zizbench::State s = states[i++ & (kStates - 1)];
        benchmark::DoNotOptimize(T_px(&s.p, &s.x));
    }
    ReleaseDll();
}

void BM_flat_T_px_random(benchmark::State& st) { flatT(st, zizbench::randomStates(kStates)); }
void BM_flat_T_px_same_cell(benchmark::State& st) { flatT(st, zizbench::sameCellRuns(kStates)); }

template <class Record, void (RefrigerantInterface::*Op)(double, double, Record*, int&), bool SameCell = false>
void record(benchmark::State& st) {
    RefrigerantInterface* r = createRefrigerant();
    const auto states = SameCell ? zizbench::sameCellRuns(kStates) : zizbench::randomStates(kStates);
    Record rec;
    int status;
    std::size_t i = 0;
    for (auto _ : st) {
        const zizbench::State& s = states[i++ & (kStates - 1)];
        (r->*Op)(s.p, s.x, &rec, status);
        benchmark::DoNotOptimize(rec);
        benchmark::DoNotOptimize(status);
    }
    destroyRefrigerant(r);
}

}  // namespace

BENCHMARK(BM_flat_T_px_random);
BENCHMARK(BM_flat_T_px_same_cell);
BENCHMARK(record<GenRefProperties, &RefrigerantInterface::computeGenValues_px>)->Name("computeGenValues_px");
BENCHMARK(record<SatRefProperties, &RefrigerantInterface::computeSatValues_px>)->Name("computeSatValues_px");
BENCHMARK(record<GenRefPropertiesPipeph, &RefrigerantInterface::computeGenValuesPipePH_px>)->Name("computeGenValuesPipePH_px");
BENCHMARK(record<GenRefPropertiesPipev2, &RefrigerantInterface::computeGenValuesPipev2_px>)->Name("computeGenValuesPipev2_px");
BENCHMARK(record<GenRefProperties, &RefrigerantInterface::computeGenValues_px, true>)->Name("computeGenValues_px_same_cell");
BENCHMARK(record<SatRefProperties, &RefrigerantInterface::computeSatValues_px, true>)->Name("computeSatValues_px_same_cell");
BENCHMARK(record<GenRefPropertiesPipeph, &RefrigerantInterface::computeGenValuesPipePH_px, true>)->Name("computeGenValuesPipePH_px_same_cell");
