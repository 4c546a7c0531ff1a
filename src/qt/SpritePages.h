// The sprite texts compiled into the program are read once, to decode the
// game's set: afterwards their pages of the program's image go back to the
// system (anything that reads them again has them read back from the
// program's file).
#pragma once

#include <cstdint>

#include "stage/frm_RGN_Picture.h"

#if defined(__linux__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace q {

// Gives back the pages that lie wholly inside `range` and inside a read-only
// part of the program, where they are copies of the program's file. True
// when pages were given back.
inline bool GiveBackReadOnlyPages(TextsRange range) {
#if defined(__linux__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    struct Pages {
        std::uintptr_t lo, hi;
        bool readOnly = false;
    } pages{(range.begin + page - 1) / page * page, range.end / page * page};
    if (pages.hi <= pages.lo) return false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& p = *static_cast<Pages*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& ph = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && start <= p.lo && p.hi <= start + ph.p_memsz) {
                    p.readOnly = !(ph.p_flags & PF_W);
                    return 1;
                }
            }
            return 0;
        },
        &pages);
    return pages.readOnly && madvise(reinterpret_cast<void*>(pages.lo), pages.hi - pages.lo, MADV_DONTNEED) == 0;
#else
    (void)range;
    return false;
#endif
}

// Decodes the game's set, when it is not yet, and gives back the texts' pages.
inline bool GiveBackSpriteTexts() {
    frm_RGN_Picture::Get();
    return GiveBackReadOnlyPages(SpriteTextsRange());
}

}  // namespace q
