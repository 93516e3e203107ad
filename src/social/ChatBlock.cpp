/*
 * Keeps the active character's blocked names in a map and mirrors them in a text file. Loading
 * replaces the whole map with the parsed file. A successful add or removal changes the map first,
 * then writes the file and calls the changed hook, so a listener already sees the new list. Chat
 * code asks by name alone; the id is stored but never compared in a lookup. The two hooks
 * installed at the end feed the list from the server's block answer and from the player's own
 * record.
 */
#include "social/ChatBlock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include "core/LogText.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "edition/ChatBlockFile.h"
#include "messages/NetGameHooks.h"
#include "platform/store/key_value_file.h"
#include "shell/ClientOption.h"
#include "shell/SystemNotice.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"

IMPLEMENT_REGISTERED_SLOT(CChatBlock::ChangedHook, s_pfnChanged, CChatBlock::SetChangedHook)

namespace {

void Toast(const std::string& text) {
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 0, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// The flag tells "no player" apart from a player whose id is 0.
uint64_t ActiveUserId(bool& found) {
    CUser2D* player = CUser2D::GetActiveUser();
    found = player != nullptr;
    return player ? player->GetUserId() : 0;
}

// A file whose names hold a tab or a line end starts with this line; its names are escaped (a
// backslash before "\\", "t", "n" or "r"). A file without it, as every file written before, holds
// its names as they are: no name of such a file holds a separator.
constexpr const char* kEscapedHeader = "#escaped";

// A backslash alone does not call for escaping, because a file without the header is read back
// literally.
bool NeedsEscape(const std::string& name) {
    return name.find_first_of("\t\r\n") != std::string::npos;
}

} // namespace

IMPLEMENT_SINGLETON_WITH_GLOBAL(CChatBlock)

std::string CChatBlock::GetFilePath(uint64_t userId) {
    return ChatBlockFilePath(userId);
}

std::string CChatBlock::Format(const std::map<std::string, uint64_t>& list) {
    bool escaped = false;
    // One such name switches the whole file to the escaped form, since the header applies to every
    // line after it.
    for (const auto& entry : list) escaped = escaped || NeedsEscape(entry.first);
    std::string text = escaped ? std::string(kEscapedHeader) + "\n" : std::string();
    for (const auto& [name, id] : list)
        text += (escaped ? plat::store::escapeField(name) : name) + "\t" + std::to_string(id) + "\n";
    return text;
}

std::map<std::string, uint64_t> CChatBlock::Parse(const std::string& text) {
    std::map<std::string, uint64_t> list;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool escaped = false;
    while (std::getline(lines, line)) {
        ++number;
        // The file is read in binary mode, so a carriage return left by an editor would otherwise
        // end up in the id and spoil the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Counts as the header only on the first line; further down it is an entry without a tab
        // and is left out.
        if (number == 1 && line == kEscapedHeader) {
            escaped = true;
            continue;
        }
        if (line.empty()) continue;
        // The first tab is the separator in both forms, since tabs inside names are escaped when
        // the header is present.
        const size_t tab = line.find('\t');
        std::string name = tab == std::string::npos ? std::string() : line.substr(0, tab);
        // The input is copied because the result is written into the same string. A bad escape
        // empties the name, and the test below then drops the line.
        if (escaped && !plat::store::unescapeField(std::string(name), name)) name.clear();
        const std::string digits = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        char* end = nullptr;
        errno = 0;
        const unsigned long long id = digits.empty() ? 0 : std::strtoull(digits.c_str(), &end, 10);
        // strtoull would accept "-1" and wrap it to a huge id, hence the test for the sign. errno
        // catches a number too large for 64 bits, and the end pointer catches trailing text such
        // as "12x".
        if (name.empty() || digits.empty() || digits[0] == '-' || errno != 0 || !end || *end != '\0') {
            CLogText::LogForceMobile("chat block list: line %d is not \"name<tab>id\"; left out", number);
            continue;
        }
        list.emplace(name, id);
    }
    return list;
}

bool CChatBlock::LoadConfig() {
    // Emptied before anything can fail, so that one character's list never stays in force for the
    // next.
    m_mapBlock.clear();
    bool player = false;
    const uint64_t userId = ActiveUserId(player);
    if (!player) return false;
    std::ifstream file(GetFilePath(userId), std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    m_mapBlock = Parse(text.str());
    return true;
}

bool CChatBlock::SaveConfig() const {
    bool player = false;
    const uint64_t userId = ActiveUserId(player);
    if (!player) return false;
    // Written beside the file and moved over it, so that a failed write keeps the last list.
    const std::string path = GetFilePath(userId);
    if (path.empty()) return false;
    const std::string temporary = path + ".new";
    {
        // The inner scope closes the stream before the rename, so the complete file is what gets
        // moved.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file << Format(m_mapBlock);
        if (!file.flush()) return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    CLogText::LogForceMobile("chat block list: %zu names written", m_mapBlock.size());
    return true;
}

void CChatBlock::AddBlockUser(uint64_t id, const char* name) {
    bool player = false;
    const uint64_t own = ActiveUserId(player);
    // The player is recognised by id, whatever name came with the answer.
    if (player && id == own) {
        Toast(LocalText("자기 자신을 차단할 수 없습니다."));
        return;
    }
    const std::string key = name ? name : "";
    if (key.empty()) {
        CLogText::LogForceMobile("chat block list: a block without a name is not listed");
        return;
    }
    // emplace leaves an existing entry untouched: a listed name keeps its first id, and neither
    // the file nor the hook is bothered.
    if (m_mapBlock.emplace(key, id).second) {
        Toast(LocalText("%s님이 차단 목록에 추가되었습니다.", key.c_str()));
        SaveConfig();
        if (s_pfnChanged) s_pfnChanged();
        return;
    }
    Toast(LocalText("%s님은 이미 차단 목록에 포함된 유저입니다.", key.c_str()));
}

void CChatBlock::RemoveBlockUser(uint64_t, const char* name) {
    const std::string key = name ? name : "";
    // The name alone decides; the id passed in is ignored.
    if (m_mapBlock.erase(key) > 0) {
        Toast(LocalText("%s님이 차단 목록에서 삭제되었습니다.", key.c_str()));
        SaveConfig();
        if (s_pfnChanged) s_pfnChanged();
        return;
    }
    Toast(LocalText("%s님은 차단 목록에 없는 유저입니다.", key.c_str()));
}

bool CChatBlock::IsBlockUser(uint64_t, const char* name) const {
    return IsBlockName(name);
}

bool CChatBlock::IsBlockName(const char* name) const {
    return name && m_mapBlock.count(name) > 0;
}

bool CChatBlock::IsBlock(const char* name) const {
    CClientOption* option = CClientOption::GetInstance();
    // 262144, which is 1 shifted left by 18, yields 1 here and blocks everyone. The values 0, 2
    // and 3 leave the decision to the list.
    if (option && ((option->GetUInt64() >> 18) & 3) == 1) return true;
    return IsBlockName(name);
}

// ---- Installed by the floor list.
void InstallChatBlock() {
    // The server's answer to a block request reaches the list, which is made by it if need be.
    CNetMsgUserAddInfo::SetBlockNameHook([](uint64_t id, const std::string& name) {
        if (CChatBlock* block = CChatBlock::GetInstance()) block->AddBlockUser(id, name.c_str());
    });
    // The player's own record loads that character's list.
    SetOwnRecordChatHook([] {
        // Runs the load once the player's record is there, as LoadConfig needs the active user's
        // id to find the file.
        if (CChatBlock* block = CChatBlock::GetInstance()) block->LoadConfig();
    });
}
