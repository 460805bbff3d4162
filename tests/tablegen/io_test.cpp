// Binary output: layout, byte order and atomic replacement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "io.hpp"
#include "report.hpp"
#include "tables.hpp"

using namespace tablegen;
namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float floatAt(const std::vector<unsigned char>& bytes, std::size_t index) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= std::uint32_t(bytes[4 * index + b]) << (8 * b);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/tablegen-test-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(WriteTables, WritesRowMajorLittleEndianFloats) {
    const Tables t = buildTables(kRows, 2);
    TempDir dir;
    ASSERT_EQ(writeTables(t, dir.path().string()), "");

    struct File {
        const char* name;
        std::size_t cols, fields;
        const std::vector<float>* data;
    };
    const File files[] = {{"GEN.bin", kGenCols, kGenFields, &t.gen},
                          {"SAT.bin", kSatCols, kSatFields, &t.sat},
                          {"CON.bin", kSatCols, kConFields, &t.con},
                          {"ERR.bin", 1, kErrFields, &t.err}};
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const auto bytes = readBytes(dir.path() / f.name);
        ASSERT_EQ(bytes.size(), std::size_t(kRows) * f.cols * f.fields * 4);
        for (std::size_t k = 0; k < f.data->size(); k += 997)
            ASSERT_EQ(floatAt(bytes, k), (*f.data)[k]) << "float " << k;
    }
    // Entry (i, j) starts at float (i * cols + j) * fields.
    const auto gen = readBytes(dir.path() / "GEN.bin");
    EXPECT_EQ(floatAt(gen, (277u * kGenCols + 165) * kGenFields + gen::P), 101546.2265625f);
    EXPECT_EQ(floatAt(gen, (871u * kGenCols + 276) * kGenFields + gen::X), 2.22f);
    const auto err = readBytes(dir.path() / "ERR.bin");
    EXPECT_EQ(floatAt(err, 871u * kErrFields + 1), -5.26f);
    // No temporary file is left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 4u);
}

TEST(WriteTables, FailsWithoutLeavingFiles) {
    TempDir dir;
    const fs::path missing = dir.path() / "missing";
    EXPECT_NE(writeTables(Tables(kRows), missing.string()), "");
    EXPECT_FALSE(fs::exists(missing));
    // Partial tables are never written.
    EXPECT_NE(writeTables(Tables(3), dir.path().string()), "");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(AccuracyReport, CoversTheBandWithSmallDeviations) {
    const Tables t = buildTables(6, 1);
    const AccuracyReport r = accuracyReport(t, 1);
    ASSERT_GT(r.cells, 0u);
    for (const FieldAccuracy& f : r.fields) {
        SCOPED_TRACE(genFieldName(f.field));
        EXPECT_TRUE(std::isfinite(f.max));
        EXPECT_LE(f.p99, f.max);
        EXPECT_GE(f.worstRow, 0);
        EXPECT_LT(f.worstRow, 5);
        // vx jumps at x = 0 and x = 1 (dv/dx of the single phase against the
        // two-phase v_v - v_l), so its cells beside the dome are not smooth;
        // the worst other cells lie at the band edge, next to continued
        // entries.
        if (f.field != gen::Vx) {
            EXPECT_LT(f.max, 0.05);
            EXPECT_LT(f.p99, 1e-3);
        }
    }
    EXPECT_NE(formatReport(r).find("| T |"), std::string::npos);
}

}  // namespace
