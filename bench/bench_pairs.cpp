// Every solver record on random states inside the valid band, in both modes: the median over
// repetitions of the mean time per call over one fixed set of states (the worst cases are in
// bench_worst_case.cpp).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchStates.h"
#include "zizO1234zi/ErrorFlagNum.h"
#include "zizO1234zi/Globals.h"

namespace {

using namespace RefrigerantProperties;

using Record = void (RefrigerantInterface::*)(double, double, GenRefPropertiesAll*, int&);

// The input properties of a state.
enum Input { P, X, T, Ts, dTsh, H, S, V };

// Computes one property of the state (p, x) through r. Calling it twice for the same (p, x) gives
// two inputs that belong to one state, which the solver under test then has to find again. The
// values come from r as it interpolates at that moment, so the mode must be set before the call.
double input(RefrigerantInterface& r, Input k, double p, double x) {
    switch (k) {
        case P: return p;
        case X: return x;
        case T: return r.T_px(p, x);
        case Ts: return r.Ts_px(p, x);
        case dTsh: return r.dTsh_px(p, x);
        case H: return r.h_px(p, x);
        case S: return r.s_px(p, x);
        // Volume is the reciprocal of density: a density of 50 gives 0.02.
        case V: return 1.0 / r.rho_px(p, x);
    }
    return 0.0;
}

// One solver record with the two properties it takes. first and second must stand in the argument
// order of op, because run() passes them by position and both are plain doubles, so the compiler
// cannot notice a swap.
struct Family {
    const char* pair;
    Record op;
    Input first, second;
};

const Family kFamilies[] = {
    {"TTs", &RefrigerantInterface::computeGenValues_TTs, T, Ts},
    {"TdTsh", &RefrigerantInterface::computeGenValues_TdTsh, T, dTsh},
    {"Th", &RefrigerantInterface::computeGenValues_Th, T, H},
    {"Ts", &RefrigerantInterface::computeGenValues_Ts, T, S},
    {"TsdTsh", &RefrigerantInterface::computeGenValues_TsdTsh, Ts, dTsh},
    {"Tsh", &RefrigerantInterface::computeGenValues_Tsh, Ts, H},
    {"Tss", &RefrigerantInterface::computeGenValues_Tss, Ts, S},
    {"Tsv", &RefrigerantInterface::computeGenValues_Tsv, Ts, V},
    {"Tsx", &RefrigerantInterface::computeGenValues_Tsx, Ts, X},
    {"Tv", &RefrigerantInterface::computeGenValues_Tv, T, V},
    {"Tx", &RefrigerantInterface::computeGenValues_Tx, T, X},
    {"dTshx", &RefrigerantInterface::computeGenValues_dTshx, dTsh, X},
    {"hdTsh", &RefrigerantInterface::computeGenValues_hdTsh, H, dTsh},
    {"hs", &RefrigerantInterface::computeGenValues_hs, H, S},
    {"hv", &RefrigerantInterface::computeGenValues_hv, H, V},
    {"hx", &RefrigerantInterface::computeGenValues_hx, H, X},
    {"pT", &RefrigerantInterface::computeGenValues_pT, P, T},
    {"pdTsh", &RefrigerantInterface::computeGenValues_pdTsh, P, dTsh},
    {"ph", &RefrigerantInterface::computeGenValues_ph, P, H},
    {"ps", &RefrigerantInterface::computeGenValues_ps, P, S},
    {"pv", &RefrigerantInterface::computeGenValues_pv, P, V},
    {"sdTsh", &RefrigerantInterface::computeGenValues_sdTsh, S, dTsh},
    {"sx", &RefrigerantInterface::computeGenValues_sx, S, X},
    {"vdTsh", &RefrigerantInterface::computeGenValues_vdTsh, V, dTsh},
    {"vs", &RefrigerantInterface::computeGenValues_vs, V, S},
    {"vx", &RefrigerantInterface::computeGenValues_vx, V, X},
};

// 512 states from 30 kPa to 3 MPa, x from -0.3 to 1.4, whose own record reports no range error;
// inputs made in the mode of the benchmark.
struct Inputs {
    double a, b;
};
std::vector<Inputs> inputs(RefrigerantInterface& r, const Family& f) {
    std::vector<Inputs> in;
    // The draw covers 20 kPa to 3.31 MPa, wider than wanted, so the pressure test below drops
    // about a tenth: ln(100) / ln(165.5) is 0.90, which leaves some 3690 of 4096 candidates for
    // the status test. The fixed seed offers every pair the same candidates.
    for (const auto& s : zizbench::randomStates(4096, -0.3, 1.4, 5)) {
        if (s.p < 30000.0 || s.p > 3.0e6) continue;
        GenRefProperties g;
        int status = 0;
        r.computeGenValues_px(s.p, s.x, &g, status);
        if (ErrorFlagNum::isOutOfRange(status)) continue;
        in.push_back({input(r, f.first, s.p, s.x), input(r, f.second, s.p, s.x)});
        if (in.size() == 512) break;
    }
    return in;
}

void run(benchmark::State& st, const Family& f, bool bilinear) {
    RefrigerantInterface* r = createRefrigerant();
    // Has to come before inputs(), which evaluates properties and the range status in the current
    // mode.
    const zizbench::Interpolation mode(bilinear);
    const std::vector<Inputs> in = inputs(*r, f);
    GenRefPropertiesAll rec;
    int status = 0;
    std::size_t i = 0;
    for (auto _ : st) {
        // The modulo accepts a set shorter than 512 but needs at least one state; with 512 states,
        // iteration 512 starts again at state 0.
        const Inputs& c = in[i++ % in.size()];
        (r->*f.op)(c.a, c.b, &rec, status);
        benchmark::DoNotOptimize(rec);
        benchmark::DoNotOptimize(status);
    }
    destroyRefrigerant(r);
}

// Initialising this constant registers the benchmarks before main runs. It must stay below
// kFamilies. The lambda may hold f by reference because the table has static storage, while
// bilinear is a loop variable and is copied.
const bool kRegistered = [] {
    for (const Family& f : kFamilies)
        for (bool bilinear : {true, false})
            benchmark::RegisterBenchmark((std::string("pair/") + f.pair + (bilinear ? "/bilinear" : "/bicubic")).c_str(),
                                         [&f, bilinear](benchmark::State& st) { run(st, f, bilinear); })
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
