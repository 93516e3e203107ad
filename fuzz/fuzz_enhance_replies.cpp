// The server's answers to the enhance window's requests over arbitrary bytes: 946 (strengthening), 1368
// (option change), 362 (dismantling), 363 and 844 (sockets opened), 364 (gem synthesis), 567 (a gem
// fitted), 575 (a gem taken out) and 1367 (the changed options), addressed to the player's own
// character with a sword, potions and a gem. The first byte picks the handler; the rest is the body, read through an
// armed archive as the dispatch reads it. After each the container's id map must still name exactly its filled slots.
#include <cstddef>
#include <cstdint>

#include "FuzzItemHandlers.h"
#include "FuzzItemTable.h"
#include "FuzzSupport.h"

namespace {

constexpr fuzzsupport::ItemHandler kHandlers[] = {
    &CNetMsgItem::OnEnhanceResult,  &CNetMsgItem::OnItemOptionChangeApply, &CNetMsgItem::OnDecomposingItem,
    &CNetMsgItem::OnSocketPiercing, &CNetMsgItem::OnGemSynthesis,          &CNetMsgItem::OnIntoSocket,
    &CNetMsgItem::OnExtractSocket,  &CNetMsgItem::OnItemPiercingSocket,    &CNetMsgItem::OnItemOptionChange,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::LoadItemTableOnce("fuzz_enhance_replies");
    return fuzzsupport::RunItemHandler(kHandlers, data, size, 4);
}
