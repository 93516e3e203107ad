// The restore list answer (2313) over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads it: the first byte picks the full or the bot item form, the rest is the
// body. Whatever the count says, no entry is read past the bytes, and keys and items stay in step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzItemTable.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "itemwindows/ItemPopups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::LoadItemTableOnce("fuzz_restore_list");
    // Each kept log line would hold memory past the input: the reader runs unlogged.
    CLogText::m_bLogEnable = false;
    if (size < 1) return 0;
    const bool bot = (data[0] & 1) != 0;
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    CWndItemRestoreWindow::RestoreList list;
    try {
        CWndItemRestoreWindow::ReadList(ar, bot, list);
    } catch (CArException*) {}
    // An entry is a key and a record of at least an id: no more entries than the bytes could hold.
    if (list.items.size() != list.keys.size() || list.items.size() * 12 > size) std::abort();
    return 0;
}
