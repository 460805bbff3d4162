#include "Tool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "Quantities.h"
#include "Records.h"
#include "zizO1234zi/ErrorFlagNum.h"
#include "zizO1234zi/zizArray.h"
#include "zizO1234zi/zizCatalog.h"
#include "zizO1234zi/zizO1234zi.h"

namespace ziz::cli {
namespace {

namespace code = RefrigerantProperties::ErrorFlagNum;

// What a status code means (the catalogue's words, which have no commas: they go into CSV
// fields as they are).
const char* statusText(int status) { return ziz_status_text(status); }

bool answered(int status) { return !ziz_status_is_error(status); }

// Six significant digits without exponent where that stays short.
std::string human(double v) {
    char buf[64];
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    const double a = std::fabs(v);
    if (a == 0.0) return "0";
    if (a >= 1e-3 && a < 1e9) {
        const int e = static_cast<int>(std::floor(std::log10(a)));
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 5 - e), v);
    } else {
        std::snprintf(buf, sizeof buf, "%.5e", v);
    }
    return buf;
}

// Shortest text that reads back to the same double.
char* exact(char* p, char* end, double v) { return std::to_chars(p, end, v).ptr; }
std::string exact(double v) {
    char buf[32];
    return std::string(buf, exact(buf, buf + sizeof buf, v));
}

std::string jsonNumber(double v) { return std::isfinite(v) ? exact(v) : "null"; }

std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) {
        if (ch == '"') q += '"';
        q += ch;
    }
    return q + "\"";
}

std::string jsonString(const std::string& s) {
    std::string q = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') q += '\\';
        q += ch;
    }
    return q + "\"";
}

// The printed quantities, in order, from --props.
std::vector<int> selected(const Options& options) {
    std::vector<int> out;
    if (options.props.empty()) {
        for (int o = 0; o < kOuts; ++o) out.push_back(o);
        return out;
    }
    for (const std::string& name : options.props) {
        int found = -1;
        for (int o = 0; o < kOuts; ++o) {
            if (name == kOutputs[o].name) found = o;
        }
        if (found < 0) {
            std::string all;
            for (const Quantity& q : kOutputs) all += std::string(all.empty() ? "" : ", ") + q.name;
            throw UsageError("unknown property '" + name + "'; properties are " + all);
        }
        out.push_back(found);
    }
    return out;
}

std::string inputNames() {
    std::string s;
    for (std::size_t i = 0; i < kInputCount; ++i) s += std::string(i == 0 ? "" : ", ") + kInputs[i].name;
    return s;
}

// One input of the command line or a CSV header: which record input it feeds and how.
struct Input {
    const Quantity* q;
    std::string recordName;  // "v" for rho
    bool reciprocal;         // rho: the record reads v = 1 / rho
};

Input inputNamed(const std::string& name, const std::string& where) {
    const Quantity* q = findInput(name);
    if (q == nullptr) throw UsageError(where + ": unknown quantity '" + name + "'; inputs are " + inputNames());
    const bool rho = std::string(q->name) == "rho";
    return {q, rho ? "v" : q->name, rho};
}

const Plan& planFor(const Input& a, const Input& b, bool& swapped) {
    if (a.recordName == b.recordName)
        throw UsageError(std::string("two values of ") + a.q->name + (a.q != b.q ? std::string(" and ") + b.q->name : "") +
                         "; give two different quantities");
    const Plan* plan = findPlan(a.recordName, b.recordName, swapped);
    if (plan == nullptr)
        throw UsageError(std::string("no record answers the pair (") + a.q->name + ", " + b.q->name +
                         "); pairs are " + pairList() + " (rho may stand for v)");
    return *plan;
}

std::string phaseText(double x, double dTsh, System system) {
    const Unit& u = displayUnit(Kind::difference, system);
    if (std::isnan(x)) return "unknown";
    if (x < 0.0) return "subcooled liquid, " + human(-u.fromSI(dTsh)) + " " + u.label + " of subcooling";
    if (x == 0.0) return "saturated liquid";
    if (x < 1.0) return "two-phase, quality " + human(x);
    if (x == 1.0) return "saturated vapour";
    return "superheated vapour, " + human(u.fromSI(dTsh)) + " " + u.label + " of superheat";
}

std::string header(int o, System system) {
    return std::string(kOutputs[o].name) + "[" + displayUnit(kOutputs[o].kind, system).label + "]";
}

}  // namespace

void start(const Options& options) {
    InitialDll();
    InitialDll2();
    Use_bilinear = !options.bicubic;
}

std::string pairsText() { return pairList(); }

std::string quantitiesText() {
    std::string s;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Quantity& q = kInputs[i];
        char line[256];
        std::snprintf(line, sizeof line, "  %-5s %-44s %s\n", q.name, q.what,
                      q.kind == Kind::none ? "(no unit)" : unitList(q.kind).c_str());
        s += line;
    }
    return s;
}

// ---- one state --------------------------------------------------------------------------

int runState(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
    const std::vector<int> shown = selected(options);
    if (args.size() != 2)
        throw UsageError("a state needs two inputs NAME=VALUE, got " + std::to_string(args.size()) +
                         "; for example: zizprops p=1e6 h=3e5");
    Input in[2];
    double value[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& arg = args[i];
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError("'" + arg + "': expected NAME=VALUE, for example p=10bar or T=25C");
        in[i] = inputNamed(arg.substr(0, eq), "'" + arg + "'");
        value[i] = parseValue(std::string_view(arg).substr(eq + 1), in[i].q->kind,
                              displayUnit(in[i].q->kind, options.units), "'" + arg + "'");
        if (in[i].reciprocal) value[i] = 1.0 / value[i];
    }
    bool swapped = false;
    const Plan& plan = planFor(in[0], in[1], swapped);
    const double first = swapped ? value[1] : value[0];
    const double second = swapped ? value[0] : value[1];
    std::vector<double> row(plan.columns, std::nan(""));
    int status = 0;
    plan.twin(1, &first, &second, row.data(), plan.columns, &status);

    const std::string given = args[0] + " " + args[1];
    if (!answered(status)) {
        std::fprintf(err, "zizprops: %s: status %d: %s", given.c_str(), status, statusText(status));
        if (status == code::outRange::outUpper::pout)
            std::fprintf(err, " (%s to %s Pa)", human(pbegin()).c_str(), human(pend()).c_str());
        std::fprintf(err, "\n");
        return kExitState;
    }
    const double x = plan.value(row.data(), oX);
    const std::string phase = phaseText(x, plan.value(row.data(), oDTsh), options.units);
    const char* mode = options.bicubic ? "bicubic" : "bilinear";

    if (options.format == Format::text) {
        std::fprintf(out, "R1234ze(E) at %s (%s interpolation)\n", given.c_str(), mode);
        std::fprintf(out, "phase:  %s\n", phase.c_str());
        std::fprintf(out, "status: %d, %s\n\n", status, statusText(status));
        for (int o : shown) {
            const Unit& u = displayUnit(kOutputs[o].kind, options.units);
            std::fprintf(out, "  %-8s %14s  %-13s %s\n", kOutputs[o].name, human(u.fromSI(plan.value(row.data(), o))).c_str(),
                         u.label, kOutputs[o].what);
        }
    } else if (options.format == Format::csv) {
        std::string h, v;
        for (int o : shown) {
            const Unit& u = displayUnit(kOutputs[o].kind, options.units);
            h += csvField(header(o, options.units)) + ",";
            v += exact(u.fromSI(plan.value(row.data(), o))) + ",";
        }
        std::fprintf(out, "%sstatus,message,phase\n%s%d,%s,%s\n", h.c_str(), v.c_str(), status,
                     csvField(statusText(status)).c_str(), csvField(phase).c_str());
    } else {
        std::string s = "{\"input\": {\"" + std::string(in[0].q->name) + "\": " + jsonString(args[0].substr(args[0].find('=') + 1)) +
                        ", \"" + in[1].q->name + "\": " + jsonString(args[1].substr(args[1].find('=') + 1)) + "},\n";
        s += " \"record\": " + jsonString(plan.name) + ", \"interpolation\": " + jsonString(mode) + ",\n";
        s += " \"status\": " + std::to_string(status) + ", \"message\": " + jsonString(statusText(status)) +
             ", \"phase\": " + jsonString(phase) + ",\n \"properties\": {";
        bool firstOne = true;
        for (int o : shown) {
            const Unit& u = displayUnit(kOutputs[o].kind, options.units);
            s += std::string(firstOne ? "\n" : ",\n") + "  \"" + kOutputs[o].name + "\": {\"value\": " +
                 jsonNumber(u.fromSI(plan.value(row.data(), o))) + ", \"unit\": " + jsonString(u.label) + "}";
            firstOne = false;
        }
        s += "\n }\n}\n";
        std::fputs(s.c_str(), out);
    }
    return kExitOk;
}

// ---- saturation table -------------------------------------------------------------------

int runSat(const std::string& arg, const Options& options, std::FILE* out, std::FILE* err) {
    const std::size_t eq = arg.find('=');
    const std::string name = eq == std::string::npos ? "" : arg.substr(0, eq);
    if (name != "T" && name != "p")
        throw UsageError("'" + arg + "': a saturation table runs over T=A:B:STEP or p=A:B:STEP (or one value)");
    const Kind kind = name == "T" ? Kind::temperature : Kind::pressure;
    const Unit& fallback = displayUnit(kind, options.units);
    const std::string where = "'" + arg + "'";

    std::vector<std::string_view> parts;
    std::string_view rest = std::string_view(arg).substr(eq + 1);
    for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos; rest.remove_prefix(colon + 1))
        parts.push_back(rest.substr(0, colon));
    parts.push_back(rest);
    if (parts.size() != 1 && parts.size() != 3) throw UsageError(where + ": expected one value or START:STOP:STEP");

    std::vector<double> values;
    const double startSI = parseValue(parts[0], kind, fallback, where + " start");
    values.push_back(startSI);
    if (parts.size() == 3) {
        // The step is a difference: in the unit of the start when it has none of its own.
        std::string_view s0 = parts[0];
        double n0 = 0.0;
        auto r0 = std::from_chars(s0.data() + (s0.front() == '+'), s0.data() + s0.size(), n0);
        std::string_view unit0 = s0.substr(static_cast<std::size_t>(r0.ptr - s0.data()));
        const Unit* startUnit = unit0.find_first_not_of(' ') == std::string_view::npos ? &fallback : findUnit(kind, unit0);
        const double stopSI = parseValue(parts[1], kind, *startUnit, where + " stop");
        std::string_view sd = parts[2];
        double step = 0.0;
        auto rs = std::from_chars(sd.data() + (!sd.empty() && sd.front() == '+'), sd.data() + sd.size(), step);
        if (rs.ec != std::errc() || !std::isfinite(step)) throw UsageError(where + ": step '" + std::string(sd) + "' is not a number");
        std::string_view unitS = sd.substr(static_cast<std::size_t>(rs.ptr - sd.data()));
        const Unit* stepUnit = startUnit;
        if (unitS.find_first_not_of(' ') != std::string_view::npos) {
            stepUnit = findUnit(kind, unitS);
            if (stepUnit == nullptr)
                throw UsageError(where + ": unknown unit '" + std::string(unitS) + "' of the step; accepted: " + unitList(kind));
        }
        const double stepSI = stepUnit->toSI(step) - stepUnit->toSI(0.0);
        if (!(stepSI > 0.0)) throw UsageError(where + ": the step must be positive");
        if (stopSI < startSI) throw UsageError(where + ": the stop lies below the start");
        const double count = std::floor((stopSI - startSI) / stepSI * (1.0 + 1e-12) + 1e-9) + 1.0;
        if (count > 100000.0) throw UsageError(where + ": more than 100000 rows");
        values.clear();
        // Values counted in the start's unit, so that T=-20C:60C:5 gives whole degrees Celsius.
        const double a = startUnit->fromSI(startSI);
        const double d = step * (stepUnit->toSI(1.0) - stepUnit->toSI(0.0)) / (startUnit->toSI(1.0) - startUnit->toSI(0.0));
        for (int i = 0; i < static_cast<int>(count); ++i) values.push_back(startUnit->toSI(a + i * d));
    }

    const std::size_t n = values.size();
    const std::vector<double> zero(n, 0.0);
    std::vector<double> T(n), p(n), rec(n * ZIZ_ARRAY_COLUMNS_computeSatValues_px);
    std::vector<int> status(n, 0);
    const char* twin = name == "T" ? "computeSatValues_Tx" : "computeSatValues_px";
    const std::size_t k = ZIZ_ARRAY_COLUMNS_computeSatValues_px;
    if (name == "T") {
        T = values;
        zizArray_p_Tx(n, T.data(), zero.data(), p.data());
        zizArray_computeSatValues_Tx(n, T.data(), zero.data(), rec.data(), k, status.data());
    } else {
        p = values;
        zizArray_Ts_px(n, p.data(), zero.data(), T.data());
        zizArray_computeSatValues_px(n, p.data(), zero.data(), rec.data(), k, status.data());
    }

    struct Col {
        const char* name;
        Kind kind;
        const char* what;
        int at;  // column of the record, -1: T, -2: p, -3: hsv - hsl
    };
    const Col cols[] = {
        {"T", Kind::temperature, "saturation temperature", -1},
        {"p", Kind::pressure, "saturation pressure", -2},
        {"rhosl", Kind::density, "liquid density", column(twin, "rhosl")},
        {"rhosv", Kind::density, "vapour density", column(twin, "rhosv")},
        {"hsl", Kind::enthalpy, "liquid enthalpy", column(twin, "hsl")},
        {"hsv", Kind::enthalpy, "vapour enthalpy", column(twin, "hsv")},
        {"hlv", Kind::enthalpy, "latent heat hsv - hsl", -3},
        {"ssl", Kind::entropy, "liquid entropy", column(twin, "ssl")},
        {"ssv", Kind::entropy, "vapour entropy", column(twin, "ssv")},
        {"sigma", Kind::tension, "surface tension", column(twin, "sigma")},
    };
    const int hl = column(twin, "hsl"), hv = column(twin, "hsv");
    const auto cell = [&](std::size_t i, const Col& c) {
        const double* row = rec.data() + i * k;
        const double si = c.at == -1 ? T[i] : c.at == -2 ? p[i] : c.at == -3 ? row[hv] - row[hl] : row[c.at];
        return displayUnit(c.kind, options.units).fromSI(si);
    };

    bool allValid = true;
    for (std::size_t i = 0; i < n; ++i) allValid = allValid && status[i] == 0;
    if (options.format == Format::text) {
        std::fprintf(out, "R1234ze(E) saturation table (%s interpolation)\n", options.bicubic ? "bicubic" : "bilinear");
        std::string names, units;
        for (const Col& c : cols) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%13s", c.name);
            names += buf;
            std::snprintf(buf, sizeof buf, "%13s", displayUnit(c.kind, options.units).label);
            units += buf;
        }
        std::fprintf(out, "%s\n%s\n", names.c_str(), units.c_str());
        for (std::size_t i = 0; i < n; ++i) {
            std::string line;
            for (const Col& c : cols) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%13s", human(cell(i, c)).c_str());
                line += buf;
            }
            if (status[i] != 0) line += "  status " + std::to_string(status[i]) + ": " + statusText(status[i]);
            std::fprintf(out, "%s\n", line.c_str());
        }
        std::fprintf(out, "hlv = hsv - hsl; rho: density; h: enthalpy; s: entropy; sigma: surface tension\n");
    } else if (options.format == Format::csv) {
        std::string line;
        for (const Col& c : cols) line += csvField(std::string(c.name) + "[" + displayUnit(c.kind, options.units).label + "]") + ",";
        std::fprintf(out, "%sstatus,message\n", line.c_str());
        for (std::size_t i = 0; i < n; ++i) {
            line.clear();
            for (const Col& c : cols) line += exact(cell(i, c)) + ",";
            std::fprintf(out, "%s%d,%s\n", line.c_str(), status[i], statusText(status[i]));
        }
    } else {
        std::string s = "{\"columns\": [";
        for (const Col& c : cols) s += std::string(&c == cols ? "" : ", ") + jsonString(c.name);
        s += "],\n \"units\": [";
        for (const Col& c : cols) s += std::string(&c == cols ? "" : ", ") + jsonString(displayUnit(c.kind, options.units).label);
        s += "],\n \"rows\": [";
        for (std::size_t i = 0; i < n; ++i) {
            s += std::string(i == 0 ? "\n  {" : ",\n  {");
            for (const Col& c : cols) s += std::string(&c == cols ? "" : ", ") + jsonString(c.name) + ": " + jsonNumber(cell(i, c));
            s += ", \"status\": " + std::to_string(status[i]) + ", \"message\": " + jsonString(statusText(status[i])) + "}";
        }
        s += "\n ]\n}\n";
        std::fputs(s.c_str(), out);
    }
    if (!allValid) {
        std::fprintf(err, "zizprops: some rows of the table are outside the tables (see their status)\n");
        return kExitState;
    }
    return kExitOk;
}

// ---- batch ------------------------------------------------------------------------------

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The batch's fixed parts: the two input columns, their units, the record and the output.
struct Layout {
    std::size_t field[2];  // CSV field of the twin's first and second input
    Kind kind[2];
    const Unit* unit[2];  // unit of a value without suffix
    bool reciprocal[2];
    std::string name[2];  // header names, for messages
    const Plan* plan;
    std::vector<int> shown;
    std::vector<Convert> fromSI;  // per shown quantity, null for SI
    std::size_t fields;           // header fields
};

// One block of whole lines, parsed, solved and formatted by one thread.
struct Block {
    const char* begin = nullptr;
    const char* end = nullptr;
    std::size_t firstLine = 0;
    std::size_t rows = 0;
    std::vector<double> a, b, rec;
    std::vector<int> status;
    std::vector<std::size_t> bad;           // rows that could not be read
    std::vector<std::string> badMessage;    // and why, with line and column
    std::string out;
};

void process(const Layout& L, Block& B) {
    B.a.clear();
    B.b.clear();
    B.bad.clear();
    B.badMessage.clear();
    B.out.clear();
    std::size_t line = B.firstLine;
    for (const char* p = B.begin; p < B.end; ++line) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(B.end - p)));
        const char* e = nl == nullptr ? B.end : nl;
        std::string_view text(p, static_cast<std::size_t>(e - p));
        p = e + 1;
        if (trim(text).empty()) continue;
        double v[2] = {std::nan(""), std::nan("")};
        std::string why;
        std::size_t field = 0;
        std::string_view got[2];
        bool have[2] = {false, false};
        for (std::size_t start = 0; start <= text.size(); ++field) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string_view::npos) comma = text.size();
            for (int j = 0; j < 2; ++j) {
                if (field == L.field[j]) {
                    got[j] = text.substr(start, comma - start);
                    have[j] = true;
                }
            }
            start = comma + 1;
        }
        const std::size_t row = B.a.size();
        for (int j = 0; j < 2 && why.empty(); ++j) {
            if (!have[j]) {
                why = "line " + std::to_string(line) + ": " + std::to_string(field) + " fields, no column " +
                      std::to_string(L.field[j] + 1) + " (" + L.name[j] + ")";
                break;
            }
            // A plain number in the column's unit reads directly; the rest (suffixes, errors) by parseValue.
            const std::string_view field = trim(got[j]);
            const char* const fe = field.data() + field.size();
            const auto r = std::from_chars(field.data(), fe, v[j]);
            if (r.ec == std::errc() && r.ptr == fe && !field.empty() && std::isfinite(v[j])) {
                v[j] = L.unit[j]->toSI(v[j]);
            } else {
                try {
                    v[j] = parseValue(field, L.kind[j], *L.unit[j],
                                      "line " + std::to_string(line) + ", column " + std::to_string(L.field[j] + 1) +
                                          " (" + L.name[j] + ")");
                } catch (const UsageError& e) {
                    why = e.what();
                }
            }
            if (L.reciprocal[j]) v[j] = 1.0 / v[j];
        }
        if (!why.empty()) {
            B.bad.push_back(row);
            B.badMessage.push_back(why);
            v[0] = v[1] = std::nan("");
        }
        B.a.push_back(v[0]);
        B.b.push_back(v[1]);
    }
    B.rows = B.a.size();
    const std::size_t k = L.plan->columns;
    B.rec.resize(B.rows * k);
    B.status.assign(B.rows, 0);
    L.plan->twin(B.rows, B.a.data(), B.b.data(), B.rec.data(), k, B.status.data());

    const std::size_t width = L.shown.size() * 25 + 96;
    std::size_t next = 0;  // index into bad
    for (std::size_t i = 0; i < B.rows; ++i) {
        if (next < B.bad.size() && B.bad[next] == i) {
            B.out.append(L.shown.size(), ',');
            B.out += ',';
            B.out += csvField("input error: " + B.badMessage[next]);
            B.out += '\n';
            ++next;
            continue;
        }
        const std::size_t at = B.out.size();
        B.out.resize(at + width);
        char* w = B.out.data() + at;
        char* const end = B.out.data() + B.out.size();
        const double* row = B.rec.data() + i * k;
        for (std::size_t j = 0; j < L.shown.size(); ++j) {
            double v = L.plan->value(row, L.shown[j]);
            if (L.fromSI[j] != nullptr) v = L.fromSI[j](v);
            w = exact(w, end, v);
            *w++ = ',';
        }
        w = std::to_chars(w, end, B.status[i]).ptr;
        *w++ = ',';
        const char* msg = statusText(B.status[i]);
        const std::size_t len = std::strlen(msg);
        std::memcpy(w, msg, len);
        w += len;
        *w++ = '\n';
        B.out.resize(static_cast<std::size_t>(w - B.out.data()));
    }
}

Layout layoutOf(std::string_view head, const Options& options) {
    Layout L{};
    std::vector<std::size_t> at;
    std::vector<Input> inputs;
    std::vector<const Unit*> units;
    std::vector<std::string> unknown;
    std::size_t field = 0;
    for (std::size_t start = 0; start <= head.size(); ++field) {
        std::size_t comma = head.find(',', start);
        if (comma == std::string_view::npos) comma = head.size();
        std::string_view name = trim(head.substr(start, comma - start));
        start = comma + 1;
        // "T", "T[C]", "T (C)", "T [C]"
        std::string_view unit;
        const std::size_t open = name.find_first_of("[(");
        if (open != std::string_view::npos) {
            const char close = name[open] == '[' ? ']' : ')';
            const std::size_t shut = name.rfind(close);
            if (shut == std::string_view::npos || shut < open)
                throw UsageError("header, column " + std::to_string(field + 1) + ": '" + std::string(name) +
                                 "' opens a unit it does not close");
            unit = name.substr(open + 1, shut - open - 1);
            name = trim(name.substr(0, open));
        }
        const Quantity* q = findInput(name);
        if (q == nullptr) {
            unknown.emplace_back(name);
            continue;
        }
        const Input in = inputNamed(std::string(name), "header");
        const Unit* u = &displayUnit(q->kind, options.units);
        if (!unit.empty()) {
            u = findUnit(q->kind, unit);
            if (u == nullptr)
                throw UsageError("header, column " + std::to_string(field + 1) + " (" + std::string(name) +
                                 "): unknown unit '" + std::string(unit) + "'; accepted: " + unitList(q->kind));
        }
        at.push_back(field);
        inputs.push_back(in);
        units.push_back(u);
    }
    L.fields = field;
    if (inputs.size() != 2) {
        std::string named;
        for (const Input& in : inputs) named += std::string(named.empty() ? "" : ", ") + in.q->name;
        throw UsageError("header '" + std::string(trim(head)) + "': " +
                         (inputs.size() < 2 ? "missing input columns, it names " : "more than two input columns: ") +
                         (named.empty() ? std::string("none") : named) + "; the header names two of " + inputNames() +
                         ", optionally with a unit, e.g. p[bar],T[C]");
    }
    bool swapped = false;
    L.plan = &planFor(inputs[0], inputs[1], swapped);
    for (int j = 0; j < 2; ++j) {
        const std::size_t from = swapped ? 1 - j : j;
        L.field[j] = at[from];
        L.kind[j] = inputs[from].q->kind;
        L.unit[j] = units[from];
        L.reciprocal[j] = inputs[from].reciprocal;
        L.name[j] = inputs[from].q->name;
    }
    L.shown = selected(options);
    for (int o : L.shown) {
        const Unit& u = displayUnit(kOutputs[o].kind, options.units);
        L.fromSI.push_back(&u == &displayUnit(kOutputs[o].kind, System::si) ? nullptr : u.fromSI);
    }
    return L;
}

class Progress {
public:
    Progress(bool on, long long size) : on_(on), size_(size), t0_(std::chrono::steady_clock::now()) {}
    void update(long long bytes, std::size_t rows) {
        if (!on_) return;
        const double t = seconds();
        if (t < 0.5 || t - last_ < 0.1) return;
        last_ = t;
        shown_ = true;
        if (size_ > 0) {
            const double f = std::min(1.0, static_cast<double>(bytes) / static_cast<double>(size_));
            const int bar = static_cast<int>(f * 30);
            std::fprintf(stderr, "\r[%.*s%*s] %3.0f%%  %zu rows  %.2g rows/s ", bar, "##############################",
                         30 - bar, "", 100 * f, rows, rows / t);
        } else {
            std::fprintf(stderr, "\r%zu rows  %.2g rows/s ", rows, rows / t);
        }
        std::fflush(stderr);
    }
    void done() {
        if (shown_) std::fprintf(stderr, "\r%*s\r", 72, "");
    }

private:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
    }
    bool on_;
    long long size_;
    std::chrono::steady_clock::time_point t0_;
    double last_ = 0.0;
    bool shown_ = false;
};

}  // namespace

int runBatch(std::FILE* in, long long size, const Options& options, std::FILE* out, std::FILE* err) {
    constexpr std::size_t kBlockBytes = 1 << 18;  // input per block: about 10^4 rows
    unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<Block> blocks(jobs);
    std::vector<char> buf;
    buf.reserve(jobs * kBlockBytes + kBlockBytes);
    std::size_t have = 0;  // bytes of buf in use
    bool eof = false;
    long long consumed = 0;
    const auto fill = [&] {
        buf.resize(jobs * kBlockBytes + kBlockBytes);
        while (!eof && have < buf.size()) {
            const std::size_t got = std::fread(buf.data() + have, 1, buf.size() - have, in);
            have += got;
            if (got == 0) eof = true;
        }
        if (std::ferror(in)) throw std::runtime_error("cannot read the input");
    };

    fill();
    const char* nl = static_cast<const char*>(std::memchr(buf.data(), '\n', have));
    if (nl == nullptr && !eof) throw UsageError("the header line is longer than " + std::to_string(buf.size()) + " bytes");
    if (have == 0) throw UsageError("the input is empty; its first line names the input columns, e.g. p,h");
    const std::size_t headLen = nl == nullptr ? have : static_cast<std::size_t>(nl - buf.data());
    const Layout L = layoutOf(std::string_view(buf.data(), headLen), options);
    std::size_t line = 2;
    std::size_t offset = std::min(have, headLen + 1);

    std::string head;
    for (int o : L.shown) head += csvField(header(o, options.units)) + ",";
    head += "status,message\n";
    if (std::fwrite(head.data(), 1, head.size(), out) != head.size()) return kExitIo;

    Progress progress(options.progress && isatty(fileno(err)) != 0, size);
    std::size_t rows = 0, badRows = 0;
    std::string firstBad;
    for (;;) {
        // Split what is buffered into up to jobs blocks of whole lines.
        std::size_t used = 0;
        const char* p = buf.data() + offset;
        const char* const last = buf.data() + have;
        for (Block& B : blocks) {
            B.begin = B.end = p;
            if (p >= last) continue;
            const char* cut = std::min(last, p + kBlockBytes);
            if (cut < last || !eof) {
                const char* back = cut;
                while (back > p && back[-1] != '\n') --back;
                if (back == p) {  // a line longer than a block: take it whole if it is complete
                    const char* fwd = static_cast<const char*>(std::memchr(cut, '\n', static_cast<std::size_t>(last - cut)));
                    if (fwd == nullptr) break;
                    back = fwd + 1;
                }
                cut = back;
            }
            B.begin = p;
            B.end = cut;
            B.firstLine = line;
            line += static_cast<std::size_t>(std::count(p, cut, '\n'));
            p = cut;
            ++used;
        }
        if (used == 0) {
            if (eof) break;
            if (p == buf.data() + offset && offset == 0)
                throw UsageError("line " + std::to_string(line) + " is longer than " + std::to_string(buf.size()) + " bytes");
        }
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < used; ++i) threads.emplace_back(process, std::cref(L), std::ref(blocks[i]));
        if (used > 0) process(L, blocks[0]);
        for (std::thread& t : threads) t.join();
        for (std::size_t i = 0; i < used; ++i) {
            Block& B = blocks[i];
            if (std::fwrite(B.out.data(), 1, B.out.size(), out) != B.out.size()) return kExitIo;
            rows += B.rows;
            for (const std::string& m : B.badMessage) {
                if (badRows < 20) std::fprintf(err, "zizprops: %s\n", m.c_str());
                if (badRows == 0) firstBad = m;
                ++badRows;
            }
        }
        consumed += p - (buf.data() + offset);
        progress.update(consumed, rows);
        // Keep the unfinished line, read more.
        const std::size_t keep = static_cast<std::size_t>(last - p);
        std::memmove(buf.data(), p, keep);
        have = keep;
        offset = 0;
        if (eof && keep == 0) break;
        fill();
    }
    progress.done();
    if (std::fflush(out) != 0 || std::ferror(out)) return kExitIo;
    if (badRows > 0) {
        std::fprintf(err, "zizprops: %zu of %zu rows could not be read (first: %s); they are kept, without values\n",
                     badRows, rows, firstBad.c_str());
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace ziz::cli
