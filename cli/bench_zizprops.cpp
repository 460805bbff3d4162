// Batch throughput of zizprops: 10^6 CSV rows parsed, solved and formatted per iteration,
// from memory to /dev/null; the argument is the number of threads. Numbers are printed with the
// default digits, or every bit (_max).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "Tool.h"

namespace {

// 10^6 rows of the pair (first, second) over the two-phase and vapour region.
const std::string& rows(const char* pair) {
    static std::string ph, pT;
    std::string& csv = std::string(pair) == "ph" ? ph : pT;
    if (!csv.empty()) return csv;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> p(1e5, 3e6), h(2e5, 4.5e5), T(250.0, 400.0);
    csv = std::string(pair) == "ph" ? "p,h\n" : "p,T\n";
    char line[64];
    for (int i = 0; i < 1000000; ++i) {
        const double b = std::string(pair) == "ph" ? h(rng) : T(rng);
        std::snprintf(line, sizeof line, "%.6g,%.6g\n", p(rng), b);
        csv += line;
    }
    return csv;
}

void batch(benchmark::State& state, const char* pair, int digits = 0) {
    static bool started = false;
    ziz::cli::Options options;
    options.digits = digits;
    options.jobs = static_cast<unsigned>(state.range(0));
    options.progress = false;
    if (!started) {
        ziz::cli::start(options);
        started = true;
    }
    const std::string& csv = rows(pair);
    std::FILE* out = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        std::FILE* in = fmemopen(const_cast<char*>(csv.data()), csv.size(), "r");
        const int rc = ziz::cli::runBatch(in, static_cast<long long>(csv.size()), options, out, stderr);
        std::fclose(in);
        if (rc != 0) state.SkipWithError("batch failed");
    }
    std::fclose(out);
    state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_batch_ph(benchmark::State& state) { batch(state, "ph"); }
void BM_batch_pT(benchmark::State& state) { batch(state, "pT"); }
void BM_batch_ph_max(benchmark::State& state) { batch(state, "ph", ziz::cli::kDigitsMax); }
BENCHMARK(BM_batch_ph)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_batch_pT)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_batch_ph_max)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
