// zizprops: states, saturation tables and CSV batches from the command line. The parsing of
// the command line lives in main.cpp; everything here works on plain texts and streams, so the
// tests and the benchmark drive it directly.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace ziz::cli {

enum class System { si, ip };
enum class Format { text, csv, json };

struct Options {
    System units = System::si;
    Format format = Format::text;
    bool bicubic = false;
    std::vector<std::string> props;  // output quantities; empty: all of them
    unsigned jobs = 0;               // batch threads; 0: one per core
    bool progress = true;            // progress bar on standard error when it is a terminal
};

// Exit codes of the tool.
constexpr int kExitOk = 0;     // done (a batch: every row was read; rows keep their own status)
constexpr int kExitState = 1;  // the state is outside the tables or has no solution
constexpr int kExitUsage = 2;  // bad arguments or input: unknown name, malformed number or unit, ...
constexpr int kExitIo = 3;     // a file could not be read or written

// A mistake in the user's input, with the message to show; ends the run with kExitUsage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Creates the property and unit singletons and sets the interpolation; call once.
void start(const Options& options);

// zizprops NAME=VALUE NAME=VALUE: every property of one state.
int runState(const std::vector<std::string>& inputs, const Options& options, std::FILE* out, std::FILE* err);

// zizprops sat T=A:B:STEP | p=A:B:STEP (or one value): a saturation table.
int runSat(const std::string& range, const Options& options, std::FILE* out, std::FILE* err);

// zizprops batch FILE: every row of a CSV through the record of its input pair. size is the
// input's length in bytes for the progress bar, or -1 when unknown.
int runBatch(std::FILE* in, long long size, const Options& options, std::FILE* out, std::FILE* err);

// Texts for --help: the input pairs, the quantities and the units each accepts.
std::string pairsText();
std::string quantitiesText();

}  // namespace ziz::cli
