// zizprops: states, saturation tables and CSV batches from the command line. The parsing of
// the command line lives in main.cpp; everything here works on plain texts and streams, so the
// tests, the benchmark and the fuzz target drive it directly.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ziz::cli {

struct Unit;

enum class System { si, ip, eng };
enum class Format { text, csv, json };
enum class Invalid { nan, keep };  // numbers of a row with an error status: none, or kept
enum class Reference { ashrae, iir, nbp };

// A unit chosen for one quantity (--unit p=bar): the catalogue's name and the unit.
using UnitChoice = std::pair<std::string, const Unit*>;

struct Options {
    System units = System::si;
    std::vector<UnitChoice> unit;  // per quantity, before units
    Format format = Format::text;
    bool bicubic = false;
    std::vector<std::string> props;  // output quantities; empty: the default ones
    int digits = 0;                  // significant digits; 0: as the tables carry; kDigitsMax: every bit
    Invalid invalid = Invalid::nan;
    Reference reference = Reference::ashrae;
    unsigned jobs = 0;     // batch threads; 0: one per core
    bool progress = true;  // progress bar on standard error when it is a terminal
};

// Significant digits of the tables' single-precision values, and the mark for every bit of a
// double (the shortest text that reads back to it).
constexpr int kDigitsTables = 8;
constexpr int kDigitsMax = -1;

// Exit codes of the tool.
constexpr int kExitOk = 0;     // done (a batch: every row was read; rows keep their own status)
constexpr int kExitState = 1;  // the state is outside the tables or has no solution
constexpr int kExitUsage = 2;  // bad arguments or input: unknown name, malformed number or unit, ...
constexpr int kExitIo = 3;     // a file could not be read or written

// A mistake in the user's input, with the message to show; ends the run with kExitUsage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The output could not be written (errno tells why); ends the run with kExitIo.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "p=bar,T=C,h=kJ/kg": the units chosen per quantity. Throws UsageError.
std::vector<UnitChoice> parseUnitChoices(const std::string& text);
// "8", "17" or "max": significant digits (1 to 17) or kDigitsMax. Throws UsageError.
int parseDigits(const std::string& text);
// "a,b,,c" -> {"a", "b", "c"}.
std::vector<std::string> splitList(const std::string& text);

// Creates the property and unit singletons and sets the interpolation; call before the runs.
void start(const Options& options);

// zizprops NAME=VALUE NAME=VALUE: every property of one state.
int runState(const std::vector<std::string>& inputs, const Options& options, std::FILE* out, std::FILE* err);

// zizprops sat T=A:B:STEP | p=A:B:STEP (or one value): a saturation table.
int runSat(const std::string& range, const Options& options, std::FILE* out, std::FILE* err);

// zizprops batch FILE: every row of a CSV through the record of its input pair. size is the
// input's length in bytes for the progress bar, or -1 when unknown.
int runBatch(std::FILE* in, long long size, const Options& options, std::FILE* out, std::FILE* err);

// Texts for --help: the input pairs (wrapped to width, each line after the first indented by
// indent), the input quantities with the units they accept, the output quantities.
std::string pairsText(std::size_t width = 78, std::size_t indent = 0);
std::string quantitiesText();
std::string outputsText();

}  // namespace ziz::cli
