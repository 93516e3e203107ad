/*
 * Builds a character's chat block path, so id 42 names chatblock_42.txt.
 */
#include "edition/ChatBlock.h"

#include "core/StringUtil.h"
#include "core/ResourcePath.h"

std::string CChatBlock::FilePathOf(uint64_t characterId) {
    return MakePath(StringFormat("chatblock_%llu.txt", static_cast<unsigned long long>(characterId)), true);
}
