// libFuzzer target over every flat export (see Harness.h for the input format). A fault is
// printed with the export, the mode and the inputs, and ends the run, except
// - in exports listed in the file named by ZIZ_FUZZ_KNOWN_FAULTS (one name a line, a final '*'
//   matching any rest, '#' comments), whose "status 0 with a non-finite field" is printed once
//   per export and mode and tolerated;
// - with ZIZ_FUZZ_KEEP_GOING=1, where every distinct fault is printed once and the run goes on.
// ZIZ_FUZZ_ONLY=name,name,... restricts the run to those exports.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "GuardPages.h"
#include "Harness.h"

namespace {

using namespace zizfuzz;

struct Run {
    std::vector<Export> exports;
    RefrigerantInterface* object = nullptr;  // evaluates the real states the inputs are drawn from
    Inputs* inputs = nullptr;
    std::set<std::string> known;  // exports whose status faults are tolerated
    bool keepGoing = false;
    std::set<std::tuple<std::string, std::string, std::size_t, bool>> seen;
};
Run run;

std::set<std::string> namesIn(const std::string& list, char separator) {
    std::set<std::string> out;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, separator);) {
        name = name.substr(0, name.find('#'));
        name.erase(0, name.find_first_not_of(" \t\r"));
        name.erase(name.find_last_not_of(" \t\r") + 1);
        if (!name.empty()) out.insert(name);
    }
    return out;
}

bool known(const std::string& name) {
    for (const std::string& k : run.known) {
        const bool prefix = k.back() == '*';
        if (prefix ? name.compare(0, k.size() - 1, k, 0, k.size() - 1) == 0 : name == k) return true;
    }
    return false;
}

void report(const char* label, const Export& e, const Fault& f, bool bicubic, const std::string& inputs) {
    std::fprintf(stderr, "zizfuzz: %s: %s in %s (%s), parameter %zu: %s; inputs %s\n", label, f.kind, e.info.name,
                 bicubic ? "bicubic" : "bilinear", f.param, f.detail.c_str(), inputs.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    guardTables();
    InitialDll();
    InitialDll2();
    run.object = createRefrigerant();
    run.inputs = new Inputs(*run.object);
    const char* only = std::getenv("ZIZ_FUZZ_ONLY");
    const std::set<std::string> selected = only != nullptr ? namesIn(only, ',') : std::set<std::string>{};
    for (Export& e : everyExport()) {
        if (selected.empty() || selected.count(e.info.name) != 0) run.exports.push_back(std::move(e));
    }
    if (run.exports.empty()) {
        std::fprintf(stderr, "zizfuzz: ZIZ_FUZZ_ONLY names no export\n");
        std::abort();
    }
    if (const char* file = std::getenv("ZIZ_FUZZ_KNOWN_FAULTS")) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        run.known = namesIn(text.str(), '\n');
    }
    const char* keep = std::getenv("ZIZ_FUZZ_KEEP_GOING");
    run.keepGoing = keep != nullptr && std::string(keep) == "1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Source src(data, size);
    const Export& e = run.exports[src.byte() % run.exports.size()];
    const bool bicubic = (src.byte() & 1) != 0;
    const StateValues real = run.inputs->state(src);

    Frame frame;
    prepare(e, frame, src, *run.inputs, real);
    std::string inputs;
    for (std::size_t i = 0; i < e.params.size(); ++i) {
        if (!e.params[i].input) continue;
        char text[48];
        std::snprintf(text, sizeof text, "%s%zu=%.17g", inputs.empty() ? "" : ", ", i + 1, *frame.number(i));
        inputs += text;
    }

    Use_bilinear = !bicubic;
    e.call(frame);
    Use_bilinear = true;

    const Fault f = check(e, frame);
    if (f.kind == nullptr) return 0;
    const bool statusFault = std::strcmp(f.kind, "status 0 with a non-finite field") == 0;
    if (run.keepGoing || (statusFault && known(e.info.name))) {
        // Once per export and mode (per parameter too when going on).
        if (run.seen.emplace(e.info.name, f.kind, run.keepGoing ? f.param : 0, bicubic).second) {
            report(run.keepGoing ? "fault" : "known fault", e, f, bicubic, inputs);
        }
        return 0;
    }
    report("FAULT", e, f, bicubic, inputs);
    std::abort();
}
