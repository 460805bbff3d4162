/*
 * Turns the in-memory tables into four binary files. Each array goes through writeFloats to a
 * hidden name in the target directory, and a second pass renames them. A shared error string
 * steers the flow: once it is set, the remaining work is skipped and the temporary names are
 * removed.
 */
#include "io.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tablegen {
namespace {

bool writeFloats(const std::string& path, const std::vector<float>& data, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // Serialise explicitly as little endian, independent of the host.
    std::vector<unsigned char> buf(data.size() * 4);
    for (std::size_t k = 0; k < data.size(); ++k) {
        std::uint32_t u;
        std::memcpy(&u, &data[k], 4);
        // Byte b takes bits 8b to 8b+7, lowest first: 1.0f has the pattern 0x3F800000 and becomes
        // 00 00 80 3F.
        for (int b = 0; b < 4; ++b) buf[4 * k + b] = static_cast<unsigned char>(u >> (8 * b));
    }
    const bool ok = std::fwrite(buf.data(), 1, buf.size(), f) == buf.size() && std::fflush(f) == 0;
    // fclose comes first in the test so the file is closed even after a failed write; closing can
    // itself report a late write error.
    if (std::fclose(f) != 0 || !ok) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace

std::string writeTables(const Tables& t, const std::string& dir) {
    if (t.rows != kRows) return "tables hold " + std::to_string(t.rows) + " rows, not " + std::to_string(kRows);
    const std::pair<const char*, const std::vector<float>*> files[] = {
        {"GEN.bin", &t.gen}, {"SAT.bin", &t.sat}, {"CON.bin", &t.con}, {"ERR.bin", &t.err}};
    std::vector<std::string> temps;
    std::string error;
    for (const auto& [name, data] : files) {
        const std::string tmp = dir + "/." + name + ".tmp";
        // Recorded before the write, so a file that fails halfway is also on the removal list.
        temps.push_back(tmp);
        if (!writeFloats(tmp, *data, error)) break;
    }
    if (error.empty()) {
        for (std::size_t k = 0; k < temps.size() && error.empty(); ++k) {
            const std::string final = dir + "/" + files[k].first;
            if (std::rename(temps[k].c_str(), final.c_str()) != 0) error = final + ": " + std::strerror(errno);
        }
    }
    if (!error.empty())
        for (const auto& tmp : temps) std::remove(tmp.c_str());
    return error;
}

}  // namespace tablegen
