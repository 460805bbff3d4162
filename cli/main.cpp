// zizprops: R1234ze(E) properties from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <CLI/CLI.hpp>

#include "Tool.h"

#ifndef ZIZ_VERSION
#define ZIZ_VERSION "unknown"
#endif

namespace {

using namespace ziz::cli;

const char* const kUsage =
    "Usage:\n"
    "  zizprops [options] NAME=VALUE NAME=VALUE\n"
    "  zizprops [options] sat T=START:STOP:STEP | p=START:STOP:STEP\n"
    "  zizprops [options] batch FILE|-\n";

// The one usage block above instead of CLI11's own.
class Formatter : public CLI::Formatter {
public:
    // Ignores the app and name it is given, so sat --help shows the same block as the main help.
    std::string make_usage(const CLI::App*, std::string) const override { return kUsage; }
};

// The three generated texts are put together while main builds the app, before start() has run, so
// they must not need the singletons that start() creates. The 7 passed to pairsText is the length
// of "Pairs: ", which sets wrapped lines under the first pair.
std::string footer() {
    // The ~ delimiter is needed: the text itself holds )" in "T (C)", which would end a plain raw
    // string.
    return R"~(
Examples:
  zizprops T=-10C x=1                 saturated vapour at -10 C
  zizprops p=1e6 h=3e5                a (p, h) state, SI units (Pa, J/kg)
  zizprops P=10bar Q=0.5              CoolProp's names: P, T, H, S, D, Q, ...
  zizprops --units eng p=10bar T=60C  bar, C, kJ/kg, kJ/(kg K), ...
  zizprops --unit p=bar,h=kJ/kg p=2bar T=0C
  zizprops --units ip p=145psi T=77F  US customary input and output
  zizprops --reference IIR T=0C x=0   h = 200 kJ/kg, s = 1 kJ/(kg K) here
  zizprops --format json p=5bar x=0.5 --props T,h,rho
  zizprops sat T=-20C:60C:5           saturation table, -20 C to 60 C every 5 K
  zizprops sat p=1bar:20bar:1bar --format csv --props T,p,hlv
  zizprops batch states.csv > out.csv a CSV with a header like p[bar],h[kJ/kg]
  cat states.csv | zizprops batch -   the same from standard input

States: two inputs NAME=VALUE in any order. Inputs and the units they accept (a
number without unit is in the unit of --unit or --units):
)~" + quantitiesText() +
           R"~(psi and psia are absolute, psig gauge (from 14.696 psi); degC, degF are C, F.
Temperature differences (dTsh) read C as K and F as R.

Pairs: )~" + pairsText(78, 7) + R"~(

Outputs (--props; the last ones only on request; aliases in parentheses):
)~" + outputsText() + R"~(
The text output gives the phase in words and the status; inside the two-phase
dome (status 501, a valid state) the values marked * are interpolated across
the dome, not properties of the mixture. A state outside the tables, or without
a solution, is reported with its status text and exit code 1; csv and json
still print its row, with empty (null) values unless --invalid keep. Several
states with the inputs (401 to 405): the values are printed when the state
given reproduces the inputs.

Batch: the header names the two input columns, separated by , or ; (other
columns are ignored); a name may carry a unit, "T[C]" or "T (C)", a value its
own suffix. Every row keeps its place with its status and message; a row that
cannot be read has empty values and the reason (also on standard error).

Exit codes:
  0  done (batch: every row was read; rows carry their own status)
  1  the state, or a row of a table, is outside the tables or has no solution
  2  bad arguments or input
  3  a file could not be read, or the output could not be written
)~";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"zizprops: properties of R1234ze(E) from the zizO1234zi tables.\n", "zizprops"};
    app.formatter(std::make_shared<Formatter>());
    app.footer(footer());
    // CLI11 subcommands copy the formatter, footer and fallthrough of their parent when they are
    // added, so these calls stay ahead of add_subcommand. Fallthrough lets an option follow the
    // subcommand, as in sat T=0C --format csv.
    app.fallthrough();
    app.get_formatter()->column_width(26);

    Options options;
    // CLI11 fills plain texts, which become enums after parsing. These defaults decide, since the
    // conversions below overwrite those of Options; an empty props, unit or digits means the
    // option was not given.
    std::string units = "si", format = "text", props, unit, digits, invalid = "nan", reference = "ASHRAE";
    app.add_flag("--version", "print the version and exit");
    app.add_option("--units", units, "output units, also of numbers without unit")
        ->check(CLI::IsMember({"si", "eng", "ip"}));
    app.add_option("--unit", unit, "units per quantity: p=bar,T=C,h=kJ/kg");
    app.add_option("--format", format, "text (default), csv or json")->check(CLI::IsMember({"text", "csv", "json"}));
    app.add_option("--props", props, "properties to print, e.g. T,h,rho");
    app.add_option("--digits", digits, "significant digits: 1-17 (default 8) or max");
    app.add_option("--invalid", invalid, "rows with an error status: no values, or keep")
        ->check(CLI::IsMember({"nan", "keep"}));
    app.add_option("--reference", reference, "zero of h and s (default ASHRAE)")
        ->check(CLI::IsMember({"ASHRAE", "IIR", "NBP"}, CLI::ignore_case));
    app.add_flag("--bicubic", options.bicubic, "bicubic interpolation instead of bilinear");
    app.add_option("-j,--jobs", options.jobs, "batch threads (default: cores, at most 8)")->check(CLI::Range(0u, 256u));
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
        // CallForHelp derives from ParseError, so it has to be caught first; exit prints the help
        // and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // --version wins over a mistake elsewhere on the line, such as sat without its required
        // range.
        if (app.count("--version") != 0) {
            std::printf("zizprops %s\n", ZIZ_VERSION);
            return kExitOk;
        }
        std::fprintf(stderr, "zizprops: %s\nRun zizprops --help for the usage.\n", e.what());
        return kExitUsage;
    }
    if (app.count("--version") != 0) {
        std::printf("zizprops %s (zizO1234zi, R1234ze(E) tables: 20 kPa to 3.31 MPa)\n", ZIZ_VERSION);
        // printf may only fill the buffer; the flush is what shows that standard output cannot
        // take the text, for instance /dev/full.
        return std::fflush(stdout) == 0 ? kExitOk : kExitIo;
    }

    // UsageError and OutputError derive from std::exception through runtime_error, so their
    // handlers precede the general one, which gives other failures kExitIo.
    try {
        // The checks on the options have already refused other names, so the last branch of each
        // chain stands for the one name left.
        options.units = units == "ip" ? System::ip : units == "eng" ? System::eng : System::si;
        options.format = format == "csv" ? Format::csv : format == "json" ? Format::json : Format::text;
        options.props = splitList(props);
        options.unit = parseUnitChoices(unit);
        // digits stays 0 when the option is missing; parseDigits accepts 1 to 17 or max, so a user
        // cannot type that 0.
        if (!digits.empty()) options.digits = parseDigits(digits);
        options.invalid = invalid == "keep" ? Invalid::keep : Invalid::nan;
        // check() validates without changing the text, so iir arrives as typed and would end up as
        // ashrae if it were not raised to capitals. The cast keeps negative char values out of
        // toupper, where they are undefined.
        for (char& ch : reference) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        options.reference = reference == "IIR" ? Reference::iir : reference == "NBP" ? Reference::nbp : Reference::ashrae;
        options.progress = app.count("--no-progress") == 0;
        start(options);
        if (*sat) return runSat(range, options, stdout, stderr);
        if (*batch) {
            // Refused before the file is opened, so this message comes first even when the file is
            // missing too.
            if (options.format == Format::json)
                throw UsageError("batch writes CSV; --format json is for single states and tables");
            std::FILE* in = stdin;
            // -1 stays for standard input, even when redirected from a file, and for pipes or
            // devices, whose st_size does not tell how much will be read.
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
            int rc;
            // The file is closed on both ways out, while stdin is left open because it was not
            // opened here. Rethrowing leaves the exit code to the handlers below.
            try {
                rc = runBatch(in, size, options, stdout, stderr);
            } catch (...) {
                if (in != stdin) std::fclose(in);
                throw;
            }
            if (in != stdin) std::fclose(in);
            return rc;
        }
        // No inputs and no subcommand counts as a usage mistake: the help goes to standard error,
        // so a consumer of standard output receives nothing.
        if (state.empty()) {
            std::fputs(app.help().c_str(), stderr);
            return kExitUsage;
        }
        return runState(state, options, stdout, stderr);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zizprops: %s\n", e.what());
        return kExitUsage;
    } catch (const OutputError& e) {
        std::fprintf(stderr, "zizprops: cannot write the output (standard output): %s\n", e.what());
        return kExitIo;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zizprops: %s\n", e.what());
        return kExitIo;
    }
}
