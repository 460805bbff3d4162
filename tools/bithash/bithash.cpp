// Prints a hash of the bits every flat export and every array twin gives over a fixed set of
// drawn states (special values, table limits and their neighbours, real states, raw bits), in
// both interpolation modes: one line per export and mode, then the total. Two builds that
// print the same lines give the same bits. Usage: bithash [draws per export] [export]; with an
// export's name it lists that export's draws instead, one line each (mode, inputs, hash of the
// flat call's results), so that two builds' lists show which draws changed.
#include <dlfcn.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../../fuzz/Harness.h"
#include "zizO1234zi/zizArray.h"

namespace {

using namespace zizfuzz;

// Each byte is xored in and the state is then multiplied, the FNV-1a step, with unsigned
// wraparound. The result depends on the order of the bytes, so reordering the add calls changes
// every printed hash.
struct Hash {
    std::uint64_t h = 1469598103934665603ULL;
    void add(const void* data, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ULL;
    }
    // The object representation is hashed, not the value: 0.0 and -0.0 count as different, and so
    // do two NaNs with different payloads.
    void add(double d) { add(&d, sizeof d); }
    void add(int i) { add(&i, sizeof i); }
};

using ValueTwin = int (*)(size_t, const double*, const double*, double*);
using RecordTwin = int (*)(size_t, const double*, const double*, double*, size_t, int*);

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number makes atoi return 0. No draw is then made and the twins are
    // skipped, but the status lines are still printed.
    const int draws = argc > 1 ? std::atoi(argv[1]) : 3000;
    // A name that matches no export prints only the total, left at its starting value.
    const char* listed = argc > 2 ? argv[2] : nullptr;
    InitialDll();
    InitialDll2();
    RefrigerantInterface* own = createRefrigerant();
    const Inputs inputs(*own);
    const std::vector<Export> all = everyExport();
    Hash total;
    for (int mode = 0; mode < 2; ++mode) {
        // This global switch is set before any export of the mode runs, so the flat calls and the
        // array twins use the same interpolation.
        Use_bilinear = mode == 0;
        for (const Export& e : all) {
            if (listed && e.info.name != std::string(listed)) continue;
            // The seed depends on the name alone, so an export gets the same draws in both modes,
            // and when listed alone. The value of std::hash differs between standard libraries, so
            // lists are comparable only between builds that share one.
            std::mt19937_64 rng(0x5eed + std::hash<std::string>{}(e.info.name) % 1000003);
            Hash flat, twin;
            std::vector<double> a, b;
            // These find the first two numeric inputs, which become the columns handed to the
            // twin; -1 means there is none.
            int firstIndex = -1, secondIndex = -1;
            for (std::size_t i = 0; i < e.params.size(); ++i) {
                if (e.params[i].input && e.params[i].kind == Kind::number) {
                    if (firstIndex < 0) firstIndex = static_cast<int>(i);
                    else if (secondIndex < 0) secondIndex = static_cast<int>(i);
                }
            }
            for (int k = 0; k < draws; ++k) {
                std::uint8_t bytes[64];
                for (auto& c : bytes) c = static_cast<std::uint8_t>(rng());
                // A third of the draws: both inputs from a real state.
                if (k % 3 == 0) {
                    // Every second byte from index 6 on gets its low two bits set to binary 10 and
                    // keeps the rest, for example 0xB5 becomes 0xB6.
                    for (int j = 6; j < 64; j += 2) bytes[j] = static_cast<std::uint8_t>((bytes[j] & ~3) | 2);
                }
                Source src(bytes, sizeof bytes);
                src.byte();
                src.byte();
                const StateValues real = inputs.state(src);
                Frame frame;
                prepare(e, frame, src, inputs, real);
                // The inputs are copied before the call, so nothing the call writes into the frame
                // can reach the twin's columns. Without a numeric input a stays empty and the twin
                // is skipped.
                if (firstIndex >= 0) a.push_back(*frame.number(firstIndex));
                // An absent second input is stored as 0.0, so that b keeps one entry per draw.
                b.push_back(secondIndex >= 0 ? *frame.number(secondIndex) : 0.0);
                const double result = e.call(frame);
                const auto addCall = [&](Hash& h) {
                    h.add(result);
                    for (std::size_t i = 0; i < e.params.size(); ++i) {
                        const Param& prm = e.params[i];
                        if (prm.kind == Kind::text) {
                            // Text is hashed up to its terminator, since the bytes behind it are
                            // not part of the result. Other parameters are hashed over their whole
                            // room, inputs included, so a call that alters an input shows up.
                            h.add(frame.get<char*>(i), std::strlen(frame.get<char*>(i)));
                        } else {
                            h.add(frame.get<char*>(i), prm.room);
                        }
                    }
                };
                addCall(flat);
                if (listed) {
                    Hash one;
                    addCall(one);
                    const double first = a.empty() ? 0.0 : a.back(), second = b.back();
                    std::uint64_t fb, sb;  // the inputs' bits too: a NaN prints without its sign bit and payload
                    std::memcpy(&fb, &first, sizeof fb);
                    std::memcpy(&sb, &second, sizeof sb);
                    std::printf("%s %d %.17g %.17g (%016" PRIx64 " %016" PRIx64 ") %016" PRIx64 "\n",
                                mode == 0 ? "bilinear" : "bicubic", k, first, second, fb, sb, one.h);
                }
            }
            const std::string twinName = std::string("zizArray_") + e.info.name;
            // The lookup is by name at run time. Null means the export has no twin, and its array
            // hash then stays at the starting value.
            void* sym = dlsym(RTLD_DEFAULT, twinName.c_str());
            const std::size_t n = a.size();
            if (sym != nullptr && n > 0) {
                // The column count decides which signature the symbol is cast to. It has to be
                // right, because calling through the wrong function type is undefined.
                const std::size_t k = zizArray_columns(e.info.name, nullptr, 0);
                if (k > 0) {
                    // Rows are one column wider than the record. The fill values -7.0 and -4242
                    // remain wherever the twin writes nothing, so a skipped element or a write
                    // into the spare column changes the hash.
                    std::vector<double> out(n * (k + 1), -7.0);
                    std::vector<int> status(n, -4242);
                    reinterpret_cast<RecordTwin>(sym)(n, a.data(), b.data(), out.data(), k + 1, status.data());
                    twin.add(out.data(), out.size() * sizeof(double));
                    twin.add(status.data(), status.size() * sizeof(int));
                } else {
                    std::vector<double> out(n, -7.0);
                    reinterpret_cast<ValueTwin>(sym)(n, a.data(), b.data(), out.data());
                    twin.add(out.data(), out.size() * sizeof(double));
                    std::vector<int> status(n, -4242);
                    if (zizArray_valueAndStatus(e.info.name, n, a.data(), b.data(), out.data(), status.data()) ==
                        ZIZ_ARRAY_OK) {
                        twin.add(out.data(), out.size() * sizeof(double));
                        twin.add(status.data(), status.size() * sizeof(int));
                    }
                }
            }
            if (!listed)
                std::printf("%s %-28s flat %016" PRIx64 " array %016" PRIx64 "\n",
                            mode == 0 ? "bilinear" : "bicubic ", e.info.name, flat.h, twin.h);
            total.add(&flat.h, sizeof flat.h);
            total.add(&twin.h, sizeof twin.h);
        }
        // The status twins over the draws of computeGenValues_px's plane.
        for (int which = 0; which < (listed ? 0 : 2); ++which) {
            std::mt19937_64 rng(77 + which);
            std::vector<double> p(4000), q(4000);
            std::vector<int> status(4000);
            for (std::size_t i = 0; i < p.size(); ++i) {
                // Pressures are spread evenly in ln p from 1e4 to just under 5e6: a draw of 50000
                // gives 1e4 * sqrt(500), about 2.24e5.
                p[i] = std::exp(std::log(1e4) + (rng() % 100000) * 1e-5 * std::log(500.0));
                // The second coordinate runs from -6 to just under 3 for status_px, and from -3e5
                // to just under 6e5 for status_ph.
                q[i] = which == 0 ? -6.0 + (rng() % 100000) * 9e-5 : -3e5 + (rng() % 100000) * 9.0;
            }
            (which == 0 ? zizArray_status_px : zizArray_status_ph)(p.size(), p.data(), q.data(), status.data());
            Hash s;
            s.add(status.data(), status.size() * sizeof(int));
            std::printf("%s %-28s status %016" PRIx64 "\n", mode == 0 ? "bilinear" : "bicubic ",
                        which == 0 ? "status_px" : "status_ph", s.h);
            total.add(&s.h, sizeof s.h);
        }
    }
    std::printf("total %016" PRIx64 "\n", total.h);
    destroyRefrigerant(own);
    ReleaseDll();
    ReleaseDll2();
    return 0;
}
