/*
 * Formats the id in decimal, cast because uint64_t may not be unsigned long long.
 */
#include "edition/ChatBlockFile.h"

#include "core/ResourcePath.h"
#include "core/StringUtil.h"

std::string ChatBlockFilePath(uint64_t characterId) {
    return MakePath(StringFormat("chatblock_%llu.txt", static_cast<unsigned long long>(characterId)));
}
