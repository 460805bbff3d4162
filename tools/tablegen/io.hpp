// Binary output of the tables: raw little-endian IEEE float32, row-major.
#pragma once

#include <string>

#include "tables.hpp"

namespace tablegen {

// Writes DIR/GEN.bin, SAT.bin, CON.bin and ERR.bin.  Each file is written
// under a temporary name first and renamed only after all four were written
// completely, so a failed run leaves no partial file behind.  Returns an
// empty string on success, otherwise the reason of the failure.
std::string writeTables(const Tables& t, const std::string& dir);

}  // namespace tablegen
