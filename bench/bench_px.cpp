// Single values and records in (p, x), called the way hosts call them.
#include <benchmark/benchmark.h>

#include "BenchStates.h"
#include "zizO1234zi/Globals.h"

extern "C" double T_px(double* p, double* x);

namespace {

using namespace RefrigerantProperties;

// Must be a power of two: the loops wrap their index with & (kStates - 1), so 65535 is followed by
// 0.
constexpr std::size_t kStates = 1 << 16;

// Times the flat call on the library's singleton, which therefore has to be set up before the loop
// and released after it. states must hold at least kStates entries, as the index mask relies on
// that and not on the vector's size.
void flatT(benchmark::State& st, const std::vector<zizbench::State>& states, bool bilinear) {
    InitialDll();
    const zizbench::Interpolation mode(bilinear);
    std::size_t i = 0;
    for (auto _ : st) {
        // T_px takes pointers to non-const doubles, so it gets a copy and the shared set stays
        // const.
        zizbench::State s = states[i++ & (kStates - 1)];
        benchmark::DoNotOptimize(T_px(&s.p, &s.x));
    }
    ReleaseDll();
}

template <bool Bilinear>
void BM_flat_T_px_random(benchmark::State& st) { flatT(st, zizbench::randomStates(kStates), Bilinear); }
template <bool Bilinear>
void BM_flat_T_px_same_cell(benchmark::State& st) { flatT(st, zizbench::sameCellRuns(kStates), Bilinear); }

// Op is a template argument, so each instantiation calls one fixed member function.
template <class Record, void (RefrigerantInterface::*Op)(double, double, Record*, int&), bool SameCell = false,
          bool Bilinear = true>
void record(benchmark::State& st) {
    RefrigerantInterface* r = createRefrigerant();
    const zizbench::Interpolation mode(Bilinear);
    // The states are plain (p, x) pairs made without the refrigerant, so both modes time identical
    // inputs.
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

// Each in both modes: bilinear (the default), then bicubic.
BENCHMARK(BM_flat_T_px_random<true>)->Name("BM_flat_T_px_random");
BENCHMARK(BM_flat_T_px_random<false>)->Name("BM_flat_T_px_random/bicubic");
BENCHMARK(BM_flat_T_px_same_cell<true>)->Name("BM_flat_T_px_same_cell");
BENCHMARK(BM_flat_T_px_same_cell<false>)->Name("BM_flat_T_px_same_cell/bicubic");
// name must be a string literal, since "/bicubic" is joined to it by literal concatenation. The
// expansion ends in its own semicolon, which is why the uses below have none.
#define ZIZ_RECORD_BENCH(Record, op, sameCell, name)                                                       \
    BENCHMARK(record<Record, &RefrigerantInterface::op, sameCell, true>)->Name(name);                     \
    BENCHMARK(record<Record, &RefrigerantInterface::op, sameCell, false>)->Name(name "/bicubic");
ZIZ_RECORD_BENCH(GenRefProperties, computeGenValues_px, false, "computeGenValues_px")
ZIZ_RECORD_BENCH(SatRefProperties, computeSatValues_px, false, "computeSatValues_px")
ZIZ_RECORD_BENCH(GenRefPropertiesPipeph, computeGenValuesPipePH_px, false, "computeGenValuesPipePH_px")
ZIZ_RECORD_BENCH(GenRefPropertiesPipev2, computeGenValuesPipev2_px, false, "computeGenValuesPipev2_px")
ZIZ_RECORD_BENCH(GenRefProperties, computeGenValues_px, true, "computeGenValues_px_same_cell")
ZIZ_RECORD_BENCH(SatRefProperties, computeSatValues_px, true, "computeSatValues_px_same_cell")
ZIZ_RECORD_BENCH(GenRefPropertiesPipeph, computeGenValuesPipePH_px, true, "computeGenValuesPipePH_px_same_cell")
