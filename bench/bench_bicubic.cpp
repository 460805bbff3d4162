// Cost of bicubic against bilinear evaluation, as a host sees it: the flat T_px on the
// singleton and the general record through an object of its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchStates.h"
#include "zizO1234zi/GenRecords.h"
#include "zizO1234zi/Globals.h"

extern "C" double T_px(double* p, double* x);

namespace {

struct State {
    double p, x;
};

// States spread over the table, ln p and x uniform; fixed seed so every run sees the same set.
const std::vector<State>& states() {
    static const std::vector<State> s = [] {
        std::mt19937 gen(2024);
        std::uniform_real_distribution<double> lp(std::log(20000.0), std::log(3310000.0));
        std::uniform_real_distribution<double> ux(-5.2, 2.2);
        std::vector<State> out(4096);
        for (auto& st : out) st = {std::exp(lp(gen)), ux(gen)};
        return out;
    }();
    return s;
}

using zizbench::Interpolation;

void flatTemperature(benchmark::State& bm, bool bilinear) {
    const bool own = pgRefrigerant == nullptr;  // leave a singleton set up by others alone
    if (own) InitialDll();
    const Interpolation mode(bilinear);
    const auto& s = states();
    std::size_t i = 0;
    for (auto _ : bm) {
        State st = s[i++ & (s.size() - 1)];
        benchmark::DoNotOptimize(T_px(&st.p, &st.x));
    }
    if (own) ReleaseDll();
}

void generalRecord(benchmark::State& bm, bool bilinear) {
    RefrigerantProperties::RefrigerantInterface* r = createRefrigerant();
    const Interpolation mode(bilinear);
    const auto& s = states();
    std::size_t i = 0;
    RefrigerantProperties::GenRefProperties rec;
    int status;
    for (auto _ : bm) {
        const State& st = s[i++ & (s.size() - 1)];
        r->computeGenValues_px(st.p, st.x, &rec, status);
        benchmark::DoNotOptimize(rec);
        benchmark::DoNotOptimize(status);
    }
    deleteRefrigerant(r);
}

BENCHMARK_CAPTURE(flatTemperature, bilinear, true);
BENCHMARK_CAPTURE(flatTemperature, bicubic, false);
BENCHMARK_CAPTURE(generalRecord, bilinear, true);
BENCHMARK_CAPTURE(generalRecord, bicubic, false);

}  // namespace
