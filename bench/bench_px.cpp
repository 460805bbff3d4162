// Single values and records in (p, x), called the way hosts call them.
#include <benchmark/benchmark.h>

#include "BenchStates.h"
#include "zizO1234zi/Globals.h"

extern "C" double T_px(double* p, double* x);

namespace {

using namespace RefrigerantProperties;

constexpr std::size_t kStates = 1 << 16;

void flatT(benchmark::State& st, const std::vector<zizbench::State>& states, bool bilinear) {
    InitialDll();
    const zizbench::Interpolation mode(bilinear);
    std::size_t i = 0;
    for (auto _ : st) {
        zizbench::State s = states[i++ & (kStates - 1)];
        benchmark::DoNotOptimize(T_px(&s.p, &s.x));
    }
    ReleaseDll();
}

template <bool Bilinear>
void BM_flat_T_px_random(benchmark::State& st) { flatT(st, zizbench::randomStates(kStates), Bilinear); }
template <bool Bilinear>
void BM_flat_T_px_same_cell(benchmark::State& st) { flatT(st, zizbench::sameCellRuns(kStates), Bilinear); }

// Single-phase (p, h) states over the whole table: x outside the dome, h = h_px(p, x).
std::vector<zizbench::State> enthalpyStates(RefrigerantInterface& r) {
    const auto liquid = zizbench::randomStates(kStates / 2, -3.2, -0.01, 11);
    const auto vapour = zizbench::randomStates(kStates / 2, 1.01, 2.2, 12);
    std::vector<zizbench::State> s(kStates);
    for (std::size_t i = 0; i < kStates; ++i) {
        const zizbench::State& px = i % 2 == 0 ? liquid[i / 2] : vapour[i / 2];
        s[i] = {px.p, r.h_px(px.p, px.x)};
    }
    return s;
}

enum class Inputs { random, sameCell, enthalpy };

template <class Record, void (RefrigerantInterface::*Op)(double, double, Record*, int&), bool Bilinear,
          Inputs In = Inputs::random>
void record(benchmark::State& st) {
    RefrigerantInterface* r = createRefrigerant();
    const zizbench::Interpolation mode(Bilinear);
    const auto states = In == Inputs::sameCell   ? zizbench::sameCellRuns(kStates)
                        : In == Inputs::enthalpy ? enthalpyStates(*r)
                                                 : zizbench::randomStates(kStates);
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

// Each record in both modes: name_bilinear and name_bicubic.
#define ZIZ_RECORD_BOTH_MODES(name, In, ...)                                       \
    BENCHMARK(record<__VA_ARGS__, true, Inputs::In>)->Name(#name "_bilinear");     \
    BENCHMARK(record<__VA_ARGS__, false, Inputs::In>)->Name(#name "_bicubic")

BENCHMARK(BM_flat_T_px_random<true>)->Name("BM_flat_T_px_random_bilinear");
BENCHMARK(BM_flat_T_px_random<false>)->Name("BM_flat_T_px_random_bicubic");
BENCHMARK(BM_flat_T_px_same_cell<true>)->Name("BM_flat_T_px_same_cell_bilinear");
BENCHMARK(BM_flat_T_px_same_cell<false>)->Name("BM_flat_T_px_same_cell_bicubic");
ZIZ_RECORD_BOTH_MODES(computeGenValues_px, random, GenRefProperties, &RefrigerantInterface::computeGenValues_px);
ZIZ_RECORD_BOTH_MODES(computeGenValues_ph, enthalpy, GenRefPropertiesAll, &RefrigerantInterface::computeGenValues_ph);
ZIZ_RECORD_BOTH_MODES(computeSatValues_px, random, SatRefProperties, &RefrigerantInterface::computeSatValues_px);
ZIZ_RECORD_BOTH_MODES(computeGenValuesPipePH_px, random, GenRefPropertiesPipeph,
                      &RefrigerantInterface::computeGenValuesPipePH_px);
ZIZ_RECORD_BOTH_MODES(computeGenValuesPipev2_px, random, GenRefPropertiesPipev2,
                      &RefrigerantInterface::computeGenValuesPipev2_px);
ZIZ_RECORD_BOTH_MODES(computeGenValues_px_same_cell, sameCell, GenRefProperties,
                      &RefrigerantInterface::computeGenValues_px);
ZIZ_RECORD_BOTH_MODES(computeSatValues_px_same_cell, sameCell, SatRefProperties,
                      &RefrigerantInterface::computeSatValues_px);
ZIZ_RECORD_BOTH_MODES(computeGenValuesPipePH_px_same_cell, sameCell, GenRefPropertiesPipeph,
                      &RefrigerantInterface::computeGenValuesPipePH_px);
