// tablegen: generates the compiled-in R1234ze(E) property tables.
//
//   tablegen --out DIR      write DIR/GEN.bin, SAT.bin, CON.bin, ERR.bin
//   tablegen --report       print the bilinear-interpolation accuracy report
//   --threads N             worker threads (default 2)
//
// The tables are checked before anything is written; a broken rule is
// reported per entry and the run fails without touching DIR.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "io.hpp"
#include "report.hpp"
#include "tables.hpp"

namespace {

// Returns the exit status for a bad command line, 2, which keeps it apart from the 1 used for
// failed runs.
int usage(const char* argv0) {
    std::fprintf(stderr, "usage: %s [--out DIR] [--report] [--threads N]\n", argv0);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    bool report = false;
    int threads = 2;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        // The bound on k makes a trailing --out without a value fall through to the usage error
        // instead of reading past the arguments.
        if (a == "--out" && k + 1 < argc) {
            out = argv[++k];
        } else if (a == "--report") {
            report = true;
        } else if (a == "--threads" && k + 1 < argc) {
            threads = std::atoi(argv[++k]);
            // atoi gives 0 for text that does not start with a number, so "--threads abc" is
            // turned down here along with zero and negative counts.
            if (threads < 1) return usage(argv[0]);
        } else if (a == "--help" || a == "-h") {
            usage(argv[0]);
            return 0;
        } else {
            return usage(argv[0]);
        }
    }
    // At least one of --out and --report must be given, otherwise the costly table build would
    // have no result to deliver.
    if (out.empty() && !report) return usage(argv[0]);

    try {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        const tablegen::Tables tables = tablegen::buildTables(tablegen::kRows, threads);
        const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        std::printf("tablegen: generated %d rows in %.2f s (%d threads)\n", tables.rows, elapsed, threads);
        // Flushed so the timing line appears before any messages on stderr and before the report
        // starts, even when stdout is buffered.
        std::fflush(stdout);

        const auto problems = tablegen::validate(tables);
        if (!problems.empty()) {
            for (const auto& m : problems) std::fprintf(stderr, "tablegen: %s\n", m.c_str());
            // validate stops collecting messages at its limit, so a count of 200 or more is
            // printed as a lower bound.
            std::fprintf(stderr, "tablegen: tables break %s%zu rule(s); nothing written\n",
                         problems.size() >= 200 ? "at least " : "", problems.size());
            return 1;
        }
        if (!out.empty()) {
            // With an error_code the call reports failure through ec instead of throwing, and a
            // directory that already exists is not an error.
            std::error_code ec;
            std::filesystem::create_directories(out, ec);
            if (ec) {
                std::fprintf(stderr, "tablegen: %s: %s\n", out.c_str(), ec.message().c_str());
                return 1;
            }
            const std::string error = tablegen::writeTables(tables, out);
            if (!error.empty()) {
                std::fprintf(stderr, "tablegen: %s\n", error.c_str());
                return 1;
            }
            std::printf("tablegen: wrote GEN.bin, SAT.bin, CON.bin, ERR.bin to %s\n", out.c_str());
        }
        // The report runs after the files are written, so an exception thrown here gives exit
        // status 1 although the new tables are already in place.
        if (report) {
            const auto t1 = Clock::now();
            const auto r = tablegen::accuracyReport(tables, threads);
            std::printf("\n%s\n", tablegen::formatReport(r).c_str());
            std::printf("tablegen: report took %.2f s\n", std::chrono::duration<double>(Clock::now() - t1).count());
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "tablegen: %s\n", ex.what());
        return 1;
    }
    return 0;
}
