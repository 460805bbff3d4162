// libFuzzer target over the parsing of zizprops, in-process: the NAME=VALUE arguments of a
// state, the range of a saturation table, the --unit, --props and --digits texts, numbers with
// units, and CSV batches (header, separators, fields), against the instrumented library.
//
// Input: a mode byte (state, table, batch, number), an options byte (unit system, format,
// --invalid, reference), then text lines. Lines starting with 0x01, 0x02 or 0x03 give --unit,
// --props and --digits; the others are the state's arguments, the table's range, the CSV, or
// the number. Bad input must end in the tool's UsageError and exit code 2; any other exception,
// exit code or a crash is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "GuardPages.h"
#include "Quantities.h"
#include "Tool.h"

namespace {

using namespace ziz::cli;

std::FILE* sink = nullptr;

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "zizfuzz: FAULT in the tool's parsing: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zizfuzz::guardTables();
    start(Options{});
    sink = std::fopen("/dev/null", "w");
    return sink != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int mode = data[0] % 4;
    const unsigned flags = data[1];
    Options options;
    options.units = static_cast<System>(flags % 3);
    options.format = static_cast<Format>((flags / 3) % 3);
    options.invalid = (flags & 0x10) != 0 ? Invalid::keep : Invalid::nan;
    options.reference = static_cast<Reference>((flags >> 5) % 3);
    options.jobs = 1;
    options.progress = false;

    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::vector<std::string> lines;
    std::string body;  // the lines without an option mark, for the batch
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (!line.empty() && line[0] >= 1 && line[0] <= 3) {
            lines.push_back(line);
        } else {
            body += line + "\n";
            if (mode != 2) lines.push_back(line);
        }
    }

    int rc = 0;
    std::vector<std::string> args;
    try {
        for (const std::string& line : lines) {
            if (line.empty() || line[0] > 3) {
                args.push_back(line);
                continue;
            }
            const std::string value = line.substr(1);
            if (line[0] == 1) options.unit = parseUnitChoices(value);
            if (line[0] == 2) options.props = splitList(value);
            if (line[0] == 3) options.digits = parseDigits(value);
        }
        if (mode == 0) {
            rc = runState(args, options, sink, sink);
        } else if (mode == 1) {
            rc = runSat(args.empty() ? std::string() : args[0], options, sink, sink);
        } else if (mode == 2) {
            std::FILE* in = fmemopen(body.data(), body.size(), "r");
            if (in == nullptr) return 0;
            try {
                rc = runBatch(in, static_cast<long long>(body.size()), options, sink, sink);
            } catch (...) {
                std::fclose(in);
                throw;
            }
            std::fclose(in);
        } else {
            const Kind kind = static_cast<Kind>(flags % (static_cast<unsigned>(Kind::molar) + 1));
            // The fallback as the tool passes it: a unit numbers can be read in.
            const double v = parseValue(args.empty() ? std::string() : args[0], kind, displayUnit(kind, System::si), "fuzz");
            if (v != v) fault("parseValue", "NaN from '" + args[0] + "'");
        }
    } catch (const UsageError&) {
        rc = kExitUsage;
    } catch (const std::exception& e) {
        fault("exception other than a usage error", e.what());
    }
    if (rc != kExitOk && rc != kExitState && rc != kExitUsage) fault("exit code", std::to_string(rc));
    return 0;
}
