// zizprops: R1234ze(E) properties from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <CLI/CLI.hpp>

#include "Tool.h"

namespace {

using namespace ziz::cli;

std::string footer() {
    return R"~(
Examples:
  zizprops T=-10C x=1                 saturated vapour at -10 C: pressure, enthalpy, ...
  zizprops p=1e6 h=3e5                a (p, h) state, SI units (Pa, J/kg)
  zizprops p=10bar T=60C              superheated vapour given (p, T)
  zizprops --units ip p=145psi T=77F  US customary input and output
  zizprops --format json p=5bar x=0.5 --props T,h,rho
  zizprops sat T=-20C:60C:5           saturation table from -20 C to 60 C in steps of 5 K
  zizprops sat p=1bar:20bar:1bar --format csv
  zizprops batch states.csv > out.csv
                                      a CSV whose header names two inputs, e.g. "p[bar],h[kJ/kg]"
  cat states.csv | zizprops batch -   the same from standard input

States: two inputs NAME=VALUE in any order. Inputs and the units they accept (a
number without unit is in the unit of --units: SI Pa, K, J/kg, ...; IP psi, F,
Btu/lbm, ...):
)~" + quantitiesText() +
           R"~(Temperature differences (dTsh) read C as K and F as R. Conversions of F, psi, Btu,
lbm and ft go through the library's unit service; bar, MPa, kJ are plain factors.

Pairs the library answers: )~" +
           pairsText() + R"~(

The output lists every property with its unit, the phase in words (x < 0
subcooled liquid, 0 < x < 1 two-phase, x > 1 superheated vapour, with the
superheat T - Ts) and the status. Status 501 (inside the two-phase dome) is a
valid state. A state outside the tables or without a solution is reported with
its status text and exit code 1.

Batch: the CSV's header names the two input columns (other columns are ignored);
a header name may carry a unit, "T[C]" or "T (C)", and a value its own suffix.
The output CSV has every property (or --props), the status and a message per
row, in input order. A row that cannot be read keeps its place with empty values
and the reason; its line and column are printed on standard error. The input is
streamed in blocks; on a terminal a progress bar goes to standard error.

Exit codes:
  0  done (batch: every row was read; rows carry their own status)
  1  the state (or a row of a saturation table) is outside the tables or has no solution
  2  bad arguments or input: unknown option, quantity, property or pair, malformed number
     or unit, missing header columns, batch rows that could not be read
  3  a file could not be read or written
)~";
}

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        if (comma > start) out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"zizprops: properties of R1234ze(E) from the zizO1234zi tables.\n\n"
                 "Usage:\n  zizprops [options] NAME=VALUE NAME=VALUE\n  zizprops [options] sat T=START:STOP:STEP | p=START:STOP:STEP\n"
                 "  zizprops [options] batch FILE|-\n",
                 "zizprops"};
    app.footer(footer());
    app.fallthrough();
    app.get_formatter()->column_width(26);

    Options options;
    std::string units = "si", format = "text", props;
    app.add_option("--units", units, "unit system of the output and of numbers without unit: si or ip")
        ->check(CLI::IsMember({"si", "ip"}));
    app.add_option("--format", format, "text (default), csv or json")->check(CLI::IsMember({"text", "csv", "json"}));
    app.add_option("--props", props, "comma-separated properties to print (default: all)");
    app.add_flag("--bicubic", options.bicubic, "bicubic interpolation instead of bilinear");
    app.add_option("-j,--jobs", options.jobs, "batch threads (default: one per core, at most 8)");
    app.add_flag("--no-progress", "no progress bar in batch mode");

    std::vector<std::string> state;
    app.add_option("state", state, "two inputs NAME=VALUE, e.g. p=10bar T=60C");

    CLI::App* sat = app.add_subcommand("sat", "saturation table over T or p");
    std::string range;
    sat->add_option("range", range, "T=START:STOP:STEP or p=START:STOP:STEP (or one value)")->required();

    CLI::App* batch = app.add_subcommand("batch", "a CSV of states through the library, CSV out");
    std::string file;
    batch->add_option("file", file, "input CSV, or - for standard input")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "zizprops: %s\nRun zizprops --help for the usage.\n", e.what());
        return kExitUsage;
    }

    try {
        options.units = units == "ip" ? System::ip : System::si;
        options.format = format == "csv" ? Format::csv : format == "json" ? Format::json : Format::text;
        options.props = splitList(props);
        options.progress = app.count("--no-progress") == 0;
        start(options);
        if (*sat) return runSat(range, options, stdout, stderr);
        if (*batch) {
            if (options.format != Format::text && options.format != Format::csv)
                throw UsageError("batch writes CSV; --format " + format + " is for single states and tables");
            std::FILE* in = stdin;
            long long size = -1;
            if (file != "-") {
                in = std::fopen(file.c_str(), "rb");
                if (in == nullptr) {
                    std::fprintf(stderr, "zizprops: cannot open %s: %s\n", file.c_str(), std::strerror(errno));
                    return kExitIo;
                }
                struct stat st {};
                if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)) size = st.st_size;
            }
            const int rc = runBatch(in, size, options, stdout, stderr);
            if (in != stdin) std::fclose(in);
            return rc;
        }
        if (state.empty()) {
            std::fputs(app.help().c_str(), stdout);
            return kExitUsage;
        }
        const int rc = runState(state, options, stdout, stderr);
        if (std::fflush(stdout) != 0) return kExitIo;
        return rc;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zizprops: %s\n", e.what());
        return kExitUsage;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zizprops: %s\n", e.what());
        return kExitIo;
    }
}
