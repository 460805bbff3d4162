// The embedded tables come from assembly, so the address sanitizer knows nothing of their
// bounds. In the fuzz build each table starts on a page of its own after a spare page and is
// followed by padding up to the next page and another spare page; here the spare pages become
// inaccessible and the padding poisoned, so a read just outside a table faults.
#include "GuardPages.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fluids/R1234ze/R1234ze.h"

namespace zizfuzz {

namespace {

struct Table {
    const char* name;
    const void* data;
    std::size_t size;
};

void protect(std::uintptr_t page, std::size_t pageSize, const char* name) {
    if (mprotect(reinterpret_cast<void*>(page), pageSize, PROT_NONE) != 0) {
        std::perror(name);
        std::abort();
    }
}

}  // namespace

void guardTables() {
    using RefrigerantProperties::R1234ze;
    const Table tables[] = {{"GEN", R1234ze::GEN, sizeof R1234ze::GEN},
                            {"SAT", R1234ze::SAT, sizeof R1234ze::SAT},
                            {"CON", R1234ze::CON, sizeof R1234ze::CON},
                            {"ERR", R1234ze::ERR, sizeof R1234ze::ERR}};
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const Table& t : tables) {
        const auto begin = reinterpret_cast<std::uintptr_t>(t.data);
        const std::uintptr_t end = begin + t.size;
        const std::uintptr_t next = (end + page - 1) / page * page;
        if (begin % page != 0) {
            std::fprintf(stderr, "guardTables: table %s is not page-aligned (not the guarded layout)\n", t.name);
            std::abort();
        }
        protect(begin - page, page, t.name);
        protect(next, page, t.name);
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<const void*>(end), next - end);
    }
}

}  // namespace zizfuzz
