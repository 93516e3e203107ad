// The guild's activity answers over arbitrary bodies, read with an armed archive as the connection reads
// them, the player in a guild. The first byte picks the reader: 0 the dungeon result (2121), 1 the
// dungeon state (2120), 2 the chat log (2109). A result or log read in full holds no more entries than
// its bytes could carry; a refused one keeps nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"

namespace {

size_t g_nBodySize = 0;

void Once() {
    static bool once = false;
    if (once) return;
    once = true;
    SetResourcePath(fuzzsupport::MakeScratchFolder("fuzz_guild_activity").c_str());
    AddNetMsgHandler(CNetGameBase::GetInstance());
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    guild->Guild(7, "Owls", 1, 0, 1, "");
    CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
}

void ReadResults(CAr& ar) {
    std::vector<GuildDungeonResult> entries;
    const bool read = ReadGuildDungeonResults(ar, entries);
    fuzzsupport::Check(read || entries.empty(), "a refused result kept entries");
    // The smallest entry takes 7 bytes, a reward 8, and the count byte comes first.
    size_t least = 1;
    for (const GuildDungeonResult& entry : entries) least += 7 + entry.strName.size() + 8 * entry.vecItems.size();
    fuzzsupport::Check(least <= g_nBodySize, "more entries than the bytes carry");
    fuzzsupport::Check(entries.size() <= 255, "more entries than the count byte names");
}

void ReadChatLog(CAr& ar) {
    int page = -7, pages = -7;
    std::vector<CGuildChatLog> lines;
    const bool read = ReadGuildChatLog(ar, page, pages, lines);
    fuzzsupport::Check(read || (lines.empty() && page == -7 && pages == -7), "a refused log kept lines");
    size_t least = 10; // the page, the page count and the count
    for (const CGuildChatLog& line : lines) least += 6 + line.strSpeaker.size() + line.strText.size();
    fuzzsupport::Check(least <= g_nBodySize || lines.empty(), "more lines than the bytes carry");
}

void ReadState(CAr& ar) {
    CNetGameBase::GetHandler(2120).Call(ar, nullptr);
}

using Reader = void (*)(CAr&);
const Reader kReaders[] = {ReadResults, ReadState, ReadChatLog};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Once();
    g_nBodySize = size > 0 ? size - 1 : 0;
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    return 0;
}
