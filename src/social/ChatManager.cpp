/*
 * Turns chat texts into tagged, coloured lines, files them in bounded lists per type and passes
 * new lines to the registered views. AddChat first lets CheckExibitionItem look for a link, which
 * is filed as a line of its own in place of the text. Both ways meet in AddHistory, which files
 * through ChatFilterHub and then calls SendChatList. That order matters, because SendChatList
 * reads the front of the list just filled. The lists belong to the CChatGruop singleton, the other
 * shared state to CChatManager, and InstallChatManager registers the service object through which
 * callers reach the model.
 */
#include "social/ChatManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/AppTimer.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "edition/WeftLarchLocalUser.h"
#include "item/Item.h"
#include "net/ChatService.h"
#include "platform/store/user_default.h"
#include "resource/Scanner.h"
#include "shell/SystemNotice.h"
#include "social/ChatBlock.h"
#include "world/User2D.h"
#include "world/World.h"

namespace {

// The types with a list of their own, in the order of the group's lists.
constexpr int kListTypes[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 13};

// Each cast keeps the low eight bits of its shifted value: 0xFFA202 gives 0xFF, then 0xFFA2 cut to
// 0xA2, then 0x02, which is 255, 162, 2. Bits above the lowest 24 are dropped.
plat::core::Color3B FromRgb(unsigned rgb) {
    return plat::core::Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb));
}

const plat::core::Color3B kToastYellow(255, 255, 128);
const plat::core::Color3B kToastOrange(255, 162, 2);
const plat::core::Color3B kBlack(0, 0, 0);

} // namespace

// ---- The per-type lists ---------------------------------------------------------------------------------

CChatGruop::CChatGruop() {
    // Position in kListTypes picks the list, so type 9 uses m_list[7] and type 13 uses m_list[10].
    // m_list needs as many entries as kListTypes, and kTypeSlots must stay above the highest type.
    // Slots 7, 8 and 11 stay null, which is how GetList reports a type without a list.
    for (size_t i = 0; i < std::size(kListTypes); ++i) m_mapList[kListTypes[i]] = &m_list[i];
    for (const auto& [type, list] : m_mapList) m_byType[type] = list;
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CChatGruop)

ChatList* CChatGruop::GetList(int type) {
    // Every line is filed through here: the types are few and small, so the map is read once, in the
    // constructor, into a table by type.
    return type >= 0 && type < kTypeSlots ? m_byType[type] : nullptr;
}

void CChatGruop::AddList(int type, const CHAT_ITEM& line) {
    ChatList* list = GetList(type);
    if (!list) return;
    // Room is made before the push, so a list of 100 lines loses its oldest at the back and never
    // grows past the limit.
    if (list->size() >= kMaxLines) list->pop_back();
    list->push_front(line);
}

// Same as the copying form, but the texts are moved. For a type without a list it returns before
// the move, and the caller's line is left intact.
void CChatGruop::AddList(int type, CHAT_ITEM&& line) {
    ChatList* list = GetList(type);
    if (!list) return;
    if (list->size() >= kMaxLines) list->pop_back();
    list->push_front(std::move(line));
}

void CChatGruop::ClearList(int type) {
    if (ChatList* list = GetList(type)) list->clear();
}

void CChatGruop::ClearListAll() {
    for (ChatList& list : m_list) list.clear();
}

// ---- The model ------------------------------------------------------------------------------------------

CChatManager::CChatManager() {
    SetChatSelectorFunc(0);
    SetCustomOption();
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CChatManager)

void CChatManager::SetChatSelectorFunc(int mode) {
    // Any mode other than 1 selects filing. ChatFilterHub compares this pointer with AddList to
    // choose its path.
    m_pfnSelector = mode == 1 ? &CChatManager::ClearList : &CChatManager::AddList;
}

void CChatManager::AddList(int type, const CHAT_ITEM& line) {
    if (CChatGruop* group = CChatGruop::GetInstance()) group->AddList(type, line);
}

// The unread line parameter gives this the same signature as AddList, so that m_pfnSelector can
// point to either.
void CChatManager::ClearList(int type, const CHAT_ITEM&) {
    if (CChatGruop* group = CChatGruop::GetInstance()) group->ClearList(type);
}

bool CChatManager::AddChat(const std::string& text, unsigned colour, int type, int language, const std::string& name,
                           unsigned itemId, uint64_t objectId, bool toWorld, const std::string& whisperTarget,
                           int siegeSide, int race, bool markup, bool command) {
    std::string message = ChangeHangulPostPosition(text, true);
    std::string senderName = name;
    CWorld* world = CWorld::m_pInstance;
    // Outside a re-login a line needs a world with an active zone; otherwise it is dropped before
    // anything is filed or shown.
    if (!g_pWeftLarchLocalUser.IsReLogin() && (!world || !world->GetActZone())) return false;
    // Runs before the switch, so the link line is built from the sender's name as passed in, not
    // from the whisper target that may replace it below.
    if (CheckExibitionItem(message, senderName)) return false;

    plat::core::Color3B lineColour = FromRgb(colour);
    std::string prefix;
    bool allList = toWorld;
    CUser2D* player = CUser2D::GetActiveUser();
    switch (type) {
    case CHAT_GENERAL:
        // A speaker of another race than the player's gets this fixed colour in place of the one
        // the caller passed.
        if (player && player->GetRace() != race) lineColour = plat::core::Color3B(255, 57, 220);
        if (race == 1) prefix += LocalText("[SL]");
        if (race == 2) prefix += LocalText("[VP]");
        break;
    case CHAT_WHISPER:
        if (race == 1) prefix += LocalText("[SL][귓속말]");
        if (race == 2) prefix += LocalText("[VP][귓속말]");
        // The player's own whisper comes back with the player as sender. The name is swapped for
        // the target, so the line reads as addressed to that person; a received whisper keeps its
        // sender and gets the plain separator.
        if (player && senderName == player->GetName(true)) {
            senderName = whisperTarget;
            message = LocalText(" 님에게 : ") + message;
        } else {
            message = " : " + message;
        }
        break;
    case CHAT_PARTY:
        // Party lines without a speaker go untagged.
        if (!senderName.empty()) prefix += LocalText("[파티]");
        break;
    case CHAT_GUILD: prefix += LocalText("[길드]"); break;
    case CHAT_SIEGE:
        if (siegeSide == 1) prefix += LocalText("[수성]");
        if (siegeSide == 3) prefix += LocalText("[공성]");
        break;
    // Overrides toWorld: a system line built here stays out of the world list whatever the caller
    // asked for.
    case CHAT_SYSTEM: allList = false; break;
    case CHAT_TERRITORY: prefix += LocalText("[아지트]"); break;
    case CHAT_COMMAND:
        // Only a line with the command flag gets the tag, the red colour and the on-screen notice;
        // others of this type are filed in the caller's colour.
        if (command) {
            lineColour = plat::core::Color3B(230, 0, 18);
            prefix += LocalText("[지휘]");
            ShowSystemNotice(prefix + senderName + message, kToastYellow, 0, kBlack, false, 3.0f, true);
        }
        break;
    case CHAT_RACE: prefix += LocalText("[종족]"); break;
    default: break;
    }

    CHAT_ITEM line;
    line.strPrefix = prefix;
    line.strName = senderName;
    line.strText = message;
    line.colour = lineColour;
    line.nItemId = static_cast<int>(itemId);
    line.idObj = objectId;
    // Marks an ordinary chat line, whose name can be tapped. bLink stays false; only lines from
    // CheckExibitionItem set it.
    line.nLinkKind = 3;
    line.nChatType = type;
    line.nLanguage = language;
    line.bAllList = allList;
    line.bMarkup = markup;
    line.nRace = race;
    AddHistory(type, senderName, std::move(line));
    return true;
}

void CChatManager::AddHistory(int type, const std::string&, CHAT_ITEM line) {
    // Link lines from CheckExibitionItem arrive with -1 and take the type passed in here. A type
    // already set by the caller stays and decides where the line is filed.
    if (line.nChatType == -1) line.nChatType = type;
    if (line.nChatType == CHAT_DROPPED) return;
    ChatFilterHub(std::move(line));
    SendChatList(type);
}

void CChatManager::ChatFilterHub(CHAT_ITEM&& line) {
    if (!m_pfnSelector) return;
    // Taken out first, because the line may be moved away below.
    const int type = line.nChatType;
    CChatGruop* group = CChatGruop::GetInstance();
    // Type 0 does not count as a list of its own here, so a type 0 line with bAllList set enters
    // the world list once, not twice.
    const bool own = type != CHAT_WORLD && group && group->GetList(type);
    const bool world = line.bAllList;
    if (m_pfnSelector == &CChatManager::AddList && group) {
        // Filing: the last list takes the line itself, the first a copy.
        if (own && world) group->AddList(type, line);
        if (world)
            group->AddList(CHAT_WORLD, std::move(line));
        else if (own)
            group->AddList(type, std::move(line));
        return;
    }
    // Reached in mode 1, where the selector empties the type's list, and the world list too when
    // the line was meant for it. SendChatList then finds an empty list and tells no view.
    if (own) (this->*m_pfnSelector)(type, line);
    if (world) (this->*m_pfnSelector)(CHAT_WORLD, line);
}

// Links arrive inside chat texts, as tokens:
//   item link   "[" "#" "{" owner-id [ "," item-id ] "," item-index
//   party link  "<" "#" "{" match-number [ "|" leader ] "|" target
// The last link tried decides, so a broken link after a good one cancels it.
bool CChatManager::CheckExibitionItem(const std::string& text, const std::string& senderName) {
    CHAT_ITEM record;
    record.colour = plat::core::Color3B(0, 0, 255);
    // The scanner works on a zero-ended character buffer of its own, which has to live as long as
    // the scanner does.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    CScanner scanner(buffer.data(), true);
    bool found = false;
    auto token = [&scanner] { return std::string(scanner.GetToken(true)); };
    while (!scanner.IsFinished()) {
        std::string start;
        // Skips ordinary words up to a token that may open a link. A "*" stops the search too but
        // matches no branch below, so the scan goes on and an earlier link stays valid.
        do start = token();
        while (!scanner.IsFinished() && start != "[" && start != "<" && start != "*");
        if (start == "[") {
            found = false;
            // The second token is read only if the first matched. On a mismatch the search resumes
            // after the tokens already read, with found left false.
            if (token() != "#" || token() != "{") continue;
            // A 32-bit number, sign-extended.
            const auto owner = static_cast<int32_t>(static_cast<uint32_t>(std::strtoull(token().c_str(), nullptr, 10)));
            // An owner of 4294967295 becomes -1 as a 32-bit number and then an id with all 64 bits
            // set, while 12 stays 12.
            record.idObj = static_cast<uint64_t>(static_cast<int64_t>(owner));
            std::string next = token();
            if (next == ",") {
                // With the tokens 12 , 345 , 7 after the brace, the owner is 12, the item id 345
                // and the table index 7.
                record.nItemId = std::atoi(token().c_str());
                next = token();
            }
            if (next != ",") continue;
            record.nItemIndex = std::atoi(token().c_str());
            record.nLinkKind = 1;
            found = true;
        } else if (start == "<") {
            found = false;
            if (token() != "#" || token() != "{") continue;
            record.nPartyMatch = std::atoi(token().c_str());
            std::string leader;
            std::string next = token();
            if (next == "|") {
                leader = token();
                next = token();
            }
            if (next != "|") continue;
            const std::string target = token();
            record.strText = leader + LocalText("님이 ") + target + LocalText(" 파티 매칭을 시작하였습니다.");
            record.nLinkKind = 2;
            found = true;
        }
    }
    if (!found) return false;
    record.bLink = true;
    // Built after the loop, since only the last link counts. A party link already has its text; an
    // item link needs the sender, who goes into the text because strName stays empty.
    if (record.nLinkKind == 1) record.strText = senderName + " : [" + CItem(record.nItemIndex).GetName(true) + "]";
    // Goes straight to AddHistory, so the new text with its brackets is not scanned for links
    // again. bAllList keeps its default of true, which puts this system line in the world list as
    // well.
    AddHistory(CHAT_SYSTEM, "", std::move(record));
    return true;
}

void CChatManager::AddBuffer(const char* format, ...) {
    char text[kTraceBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // The explicit std::string selects the other overload. Passing the array itself would pick
    // this formatted one again, with the finished text as its format.
    AddBuffer(std::string(text));
}

void CChatManager::AddBuffer(const std::string& line) {
    m_vecBuffer.push_back(line);
    // Trims from the front, so the oldest go first: at a limit of 50, the 51st line pushes out
    // one.
    if (m_vecBuffer.size() > m_nBufferLimit)
        m_vecBuffer.erase(m_vecBuffer.begin(), m_vecBuffer.end() - static_cast<std::ptrdiff_t>(m_nBufferLimit));
}

void CChatManager::FlushBuffer() {
    // The lines are taken out before the loop, so a trace line added while AddChat runs waits for
    // the next flush and cannot disturb the iteration. A line that AddChat refuses is not put
    // back.
    const std::vector<std::string> lines = std::move(m_vecBuffer);
    m_vecBuffer.clear();
    for (const std::string& line : lines)
        AddChat(line, 0xFFFFFF, CHAT_GENERAL, 0, "", 0, 0, true, "", 0, -1, false, false);
}

ChatList* CChatManager::GetChatList(int type) {
    CChatGruop* group = CChatGruop::GetInstance();
    return group ? group->GetList(type) : nullptr;
}

void CChatManager::SendChatList(int type) {
    ChatList* list = GetChatList(type);
    if (!list || list->empty() || m_vecView.empty()) return;
    // A view may close while it takes the line: tell a copy of the list of views.
    const std::vector<IChatView*> views = m_vecView;
    // Copied as well, because a view may file or clear lines while it is being told, which changes
    // the list under a reference.
    const CHAT_ITEM line = list->front();
    // Each view is looked up again in the live list before the call. One that an earlier view
    // caused to be removed is skipped, and its old pointer is compared but never followed.
    for (IChatView* view : views)
        if (std::find(m_vecView.begin(), m_vecView.end(), view) != m_vecView.end()) view->AddChatItem(line, type);
}

void CChatManager::ClearAllList() {
    if (CChatGruop* group = CChatGruop::GetInstance()) group->ClearListAll();
}

// Null and repeated views are refused, so a view gets each line once. The pointers are not owned:
// a view has to call RemoveView before it is destroyed.
void CChatManager::AddView(IChatView* view) {
    if (view && std::find(m_vecView.begin(), m_vecView.end(), view) == m_vecView.end()) m_vecView.push_back(view);
}

void CChatManager::RemoveView(IChatView* view) {
    m_vecView.erase(std::remove(m_vecView.begin(), m_vecView.end(), view), m_vecView.end());
}

std::string CChatManager::GetWhisperChatContent(const std::string& text) const {
    return "/w " + m_strWhisperUserName + " " + text;
}

std::string CChatManager::SetMsgFromType(int type, const std::string& text) {
    switch (type) {
    case CHAT_WHISPER: return "/w " + text;
    case CHAT_PARTY: return "/p " + text;
    case CHAT_GUILD: return "/g " + text;
    case CHAT_SIEGE: return "/a " + text;
    case CHAT_TERRITORY: return "/aw " + text;
    default: return text;
    }
}

bool CChatManager::CheckLogCommand(const char* line) {
    if (!line) return false;
    const char* at = line;
    while (*at == ' ' || *at == '\t') ++at;
    if (*at != '/') return false;
    ++at;
    // The first word has to be exactly one character long: "/i" and "  /i now" match, "/inv" has
    // length 3 and does not.
    const size_t word = std::strcspn(at, " \t/");
    if (word != 1 || at[0] != 'i') return false;
    CLogText::SetApplicationName();
    CLogText::SetWriteFile(true);
    CLogText::SetExecTimeLogFile(true);
    return true;
}

void CChatManager::SetCustomOption() {
    static const struct {
        // flag is the chat type used as bit index. key is the name the choice is stored under;
        // renaming one here would lose the saved choice and read as true.
        int flag;
        const char* key;
    } kKeys[] = {{1, "ChatCustom_Normal"},
                 {2, "ChatCustom_Whisper"},
                 {3, "ChatCustom_Party"},
                 {4, "ChatCustom_Guild"},
                 {6, "ChatCustom_Sysem"}};
    m_customFilter.Clear();
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    // A key never saved, or no store at all, counts as switched on.
    for (const auto& key : kKeys) m_customFilter.SetAt(key.flag, !store || store->getBoolForKey(key.key, true));
}

bool CChatManager::IsChatCustomFilter(int view, int type) const {
    if (view != CHAT_CUSTOM) return true;
    // The range test comes before the bit is read, so negative types and types 9, 10, 12 and 13
    // are never shown in the custom view.
    return type >= 0 && type < 8 && m_customFilter.GetAt(type);
}

void CChatManager::SetChatLimitTimer(double seconds) {
    m_chatLimitTimer.Set(seconds, false);
}

int CChatManager::GetChatLimitTime() const {
    return static_cast<int>(m_chatLimitTimer.GetRemainingTime());
}

double CChatManager::GetChatLimitRemaining() const {
    const double left = m_chatLimitTimer.GetRemainingTime();
    return left > 0 ? left : 0;
}

bool CChatManager::IsChatLimitTime() const {
    CUser2D* player = CUser2D::GetActiveUser();
    // The player's own limit value comes first: 0 means no ban and -1 a ban without an end. Any
    // other value only says that a ban exists, and the timer decides whether it still runs.
    if (!player || player->GetChatLimitTime() == 0) return false;
    if (player->GetChatLimitTime() == -1) {
        ShowSystemNotice(LocalText("채팅을 할수 없습니다."), kToastYellow, 0, kBlack, true, 3.0f, false);
        return true;
    }
    const int left = GetChatLimitTime();
    // Whole seconds count: with 0.9 s left the value is cut to 0 and chat is already open.
    if (left <= 0) return false;
    ShowSystemNotice(LocalText("%d초 동안 채팅을 할수 없습니다.", left), kToastOrange, 0, kBlack, true, 3.0f, false);
    return true;
}

bool CChatManager::IsblockUserChat(uint64_t id, const char* name) const {
    CChatBlock* block = CChatBlock::m_pInstance;
    // Without a block list nobody is blocked.
    return block && block->IsBlockUser(id, name);
}

void CChatManager::RecordSendChatTime(const std::string& target) {
    constexpr float kWindow = 45.0f;
    const float now = static_cast<float>(AppTimer::GetCurrentAppTime());
    // Names whose sends are all at least 45 s old are forgotten here, which keeps this map from
    // growing with every name ever invited.
    for (auto it = m_mapInviteTimes.begin(); it != m_mapInviteTimes.end();) {
        const bool allOld =
            std::all_of(it->second.begin(), it->second.end(), [now](float at) { return now - at >= kWindow; });
        it = allOld ? m_mapInviteTimes.erase(it) : std::next(it);
    }
    std::deque<float>& times = m_mapInviteTimes[target];
    // At most three times are kept, oldest in front, and IsLimitTimeTotal relies on that.
    if (times.size() > 2) times.pop_front();
    times.push_back(now);
    m_mapInviteGap[target].Set(5.0, false);
}

// True means the 5 s gap is over or was never started, so the name may be invited again.
bool CChatManager::IsLimitTime(const std::string& target) const {
    const auto found = m_mapInviteGap.find(target);
    return found == m_mapInviteGap.end() || found->second.IsTimeOut();
}

bool CChatManager::IsLimitTimeTotal(const std::string& target) const {
    const auto found = m_mapInviteTimes.find(target);
    if (found == m_mapInviteTimes.end() || found->second.size() <= 2) return true;
    const float now = static_cast<float>(AppTimer::GetCurrentAppTime());
    // With sends at 0, 10 and 20 s the front is 0, so a fourth is refused at 44 s and allowed at
    // 45 s. Recording it drops the 0, and the next one has to wait until 55 s.
    return now - found->second.front() >= 45.0f;
}

namespace {

// The chat log as the floors below it see it: lines and blocks make the log on first use, as their
// callers always did; the resets change only a log that exists.
struct CChatServiceLink final : IChatService {
    bool AddChat(const std::string& text, unsigned colour, int type, int value, const std::string& name, unsigned a,
                 uint64_t senderId, bool b, const std::string& partner, int c, int race, bool d, bool e) override {
        CChatManager* chat = CChatManager::GetInstance();
        return chat && chat->AddChat(text, colour, type, value, name, a, senderId, b, partner, c, race, d, e);
    }
    bool IsblockUserChat(uint64_t id, const char* name) override {
        CChatManager* chat = CChatManager::GetInstance();
        // With no chat model the answer is blocked, the opposite of a model that finds no block
        // list.
        return !chat || chat->IsblockUserChat(id, name);
    }
    void AddBuffer(const std::string& line) override {
        if (CChatManager* chat = CChatManager::GetInstance()) chat->AddBuffer(line);
    }
    void ClearAllList() override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->ClearAllList();
    }
    void SetWhisperUserName(const std::string& name) override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->SetWhisperUserName(name);
    }
    void SetChatLimitTimer(double seconds) override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->SetChatLimitTimer(seconds);
    }
    void SetChatType(int type) override {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->SetChatType(type);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallChatManager() {
    // Registered when its floor is installed, so that connections made without the start-up reach the chat.
    {
        // Static, because SetChatService is handed its address and the object has to outlive this
        // call.
        static CChatServiceLink link;
        SetChatService(&link);
    }
}
