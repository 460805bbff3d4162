// Guard pages around the embedded tables of the fuzz build (GuardedTables.cmake lays them out).
#pragma once

namespace zizfuzz {

// Makes the page before and the page after every table inaccessible and poisons, for the
// address sanitizer, the padding between a table's end and its next page. Aborts unless the
// tables have the guarded layout.
void guardTables();

}  // namespace zizfuzz
