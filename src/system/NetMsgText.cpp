/*
 * Turns the server's text messages into toasts, boxes, broadcast lines and connection flags.
 * AddMessage binds message codes to handlers, and the installer also forwards six of those codes
 * from the chatting connection to the same methods. A handler reads its fields in wire order,
 * checks for a short body and only then acts on them. Texts by id are looked up in the CPropText
 * table, and on four of the paths they pass through TextMessageHandler, which runs the id's own
 * reaction and tells the caller whether to show the text as well.
 */
#include "system/NetMsgText.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "edition/ConnectManager.h"
#include "enhance/TabSocketEquip.h"
#include "hud/SkillShortcut.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "login/WndBlockedAccount.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterNameChange.h"
#include "login/WndCharacterSelect.h"
#include "login/WndLogin.h"
#include "menus/WndSubMenu.h"
#include "messages/NetGame.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMobile.h"
#include "questwindows/WndCharacterDialog.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "system/WndHudNotice.h"
#include "system/WndNoticeSystem.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

namespace {
// The one instance, with static storage: GetInstance hands out its address, so callers must not
// delete it.
CNetMsgText s_handler;

// Broadcasts and announcements are not shown over the character screens.
bool OnCharacterScreens() {
    return CWndCharacterCreation::GetInstance() || CWndCharacterSelect::GetInstance();
}

const plat::core::Color3B kPaleYellow(255, 255, 128), kBlack(0, 0, 0), kWhite(255, 255, 255);
constexpr unsigned kBroadcastGrey = 0xCCCCCC;
constexpr int kLegacyBroadcastText = 3071;
// Counted in bytes, not characters, since WithName compares it with the string's size.
constexpr size_t kLegacyBroadcastMax = 2047;

void OkBox(const std::string& text, std::function<void(CEvent*)> callback = nullptr, int type = 1) {
    CWndAlert::OpenWindow(text, type, std::move(callback), 300, 144, false, true, false, 0);
}

// A body cut short changes nothing: one log line names the message.
bool Short(const CAr& ar, int code) {
    // The reads themselves give no error to the handlers here, so this test has to come after the
    // reads and before their values are used. Handlers with a variable body call it more than
    // once, because the first value decides what is read next.
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "text: the body of %d is cut short; dropped", code);
    return true;
}

// The system toast of the server's announcements: pale yellow, in the chat too, 5 s, queued.
void Announce(const std::string& text) {
    CWndNoticeSystem::OpenWindow(text, kPaleYellow, 6, kBlack, true, 5.0f, false);
}

void Broadcast(const std::string& text) {
    // Without an open strip the text is dropped; it is not kept for later.
    if (CWndHudNotice* strip = CWndHudNotice::GetInstance()) strip->PushText(text, kWhite);
}

// Only these broadcasts are also chat lines.
bool IsChatBroadcast(int textId) {
    // Both ranges include their ends: 3555 and 3568 are chat lines, 3556 and 3567 are not.
    return (textId >= 3548 && textId <= 3555) || (textId >= 3568 && textId <= 3573);
}

// The server's text with the name in place of its first "%s" ("%%" stands for "%"); no other
// conversion is read, so a text cannot make the client read arguments it was not given. At most `limit`
// bytes, cut at a character boundary.
std::string WithName(const std::string& format, const std::string& name, size_t limit) {
    std::string text;
    bool named = false;
    // With the name "Axe", "%s: 100%% of %s" becomes "Axe: 100% of %s": the first "%s" is
    // replaced, "%%" shrinks to "%", and the second "%s" is copied as it stands. A lone "%" at the
    // end is copied too, because the length test keeps the look-ahead inside the string.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && !named) {
                text += name;
                named = true;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    if (text.size() <= limit) return text;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back until it stands on
    // the first byte of a character. With a limit of 4 and "abc" followed by a two-byte character,
    // byte 4 is a continuation, the cut moves to 3 and the result is "abc". Indexing at the limit
    // is valid here because the text is longer than it.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

} // namespace

CNetMsgText* CNetMsgText::GetInstance() {
    return &s_handler;
}

void CNetMsgText::AddMessage() {
    // Each row pairs a message code with the method that reads its body; a new message needs a row
    // here, and its method must read the fields in the order they were sent.
    static const CNetGameBase::HandlerRow<CNetMsgText> kTable[] = {
        {516, &CNetMsgText::OnText},
        {592, &CNetMsgText::OnTextId},
        {583, &CNetMsgText::OnConnectNotice},
        {594, &CNetMsgText::OnTextBroadCasting},
        {21840, &CNetMsgText::OnAlertMessage},
        {2901, &CNetMsgText::OnTextBroadCastingLegacy},
        {863, &CNetMsgText::OnSystemMessageEx},
        {21841, &CNetMsgText::OnError},
        {21842, &CNetMsgText::OnSystemMessage},
        {21844, &CNetMsgText::OnSystemMessageGM},
        {21849, &CNetMsgText::OnBlockMsg},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// A server text by id: the record's text, formatted with the arguments that follow when `arguments` is
// given; an id without a record shows nothing (and the rest of the body is not read).
void CNetMsgText::ShowTextById(int textId, CAr* arguments, int code) {
    const PropText* record = CPropText::GetInstance()->GetPropText(textId);
    if (!record) {
        CLogText::LogMobile(plat::core::kInfo, "text: no server text %d", textId);
        return;
    }
    // Formatting takes the arguments out of the message body, so the short-read test can only
    // follow it. Without arguments the record's text is used unformatted, and a "%" in it stays as
    // it is.
    const std::string text = arguments ? arguments->GetStringFormat(record->strText.c_str()) : record->strText;
    if (arguments && Short(*arguments, code)) return;
    // The bag is full: the sub-menu's inventory button flashes.
    if (code == 516 && textId == 52)
        if (CWndSubMenu* menu = CWndSubMenu::GetInstance()) menu->NoticeNotEnoughInventory();
    // The handler is asked before the toast because it may take the text for itself; its side
    // effects happen whether or not a toast follows.
    if (TextMessageHandler(textId, text)) PutText(text);
}

void CNetMsgText::OnText(CAr& ar, CObj2D*) {
    const int textId = ar.GetWord();
    if (Short(ar, 516)) return;
    if (textId == 0) {
        // Id 0 has no table record: the text itself travels in the body. It is passed on with id
        // 0, which has no case of its own in TextMessageHandler, so it ends as an ordinary toast.
        const std::string text = ar.GetString();
        if (Short(ar, 516)) return;
        if (TextMessageHandler(0, text)) PutText(text);
        return;
    }
    ShowTextById(textId, &ar, 516);
}

void CNetMsgText::OnTextId(CAr& ar, CObj2D*) {
    const int textId = ar.GetWord();
    if (!Short(ar, 592)) ShowTextById(textId, nullptr, 592);
}

void CNetMsgText::OnConnectNotice(CAr& ar, CObj2D*) {
    const int textId = ar.GetWord();
    if (!Short(ar, 583)) ShowTextById(textId, nullptr, 583);
}

void CNetMsgText::OnTextBroadCasting(CAr& ar, CObj2D*) {
    if (OnCharacterScreens()) return;
    const int textId = ar.GetWord();
    if (Short(ar, 594)) return;
    CPropText* texts = CPropText::GetInstance();
    // Tested before the arguments are read, so a text that may not be broadcast leaves the rest of
    // the body unread.
    if (!texts->IsCanBroadCast(textId)) return;
    const PropText* record = texts->GetPropText(textId);
    if (!record) return;
    const std::string text = ar.GetStringFormat(record->strText.c_str());
    if (Short(ar, 594)) return;
    // An id that TextMessageHandler takes reaches neither the strip nor the chat.
    if (!TextMessageHandler(textId, text)) return;
    Broadcast(text);
    if (IsChatBroadcast(textId))
        CChatManager::GetInstance()->AddChat(text, kBroadcastGrey, 0, 0, "", 0, 0, true, "", 0, -1, false, false);
}

void CNetMsgText::OnAlertMessage(CAr& ar, CObj2D*) {
    const int code = ar.GetWord();
    if (Short(ar, 21840)) return;
    CConnectManager* manager = CConnectManager::GetInstance();
    // These four codes return before the table lookup, so they show no text here and read no
    // further fields. They set flags only if the connection manager exists.
    switch (code) {
    case 25:
    case 4528:
        if (manager) {
            manager->m_bKickedByOperator = true;
            // Code 4528 sets both flags, code 25 only the operator one.
            if (code == 4528) manager->m_bAbnormalTrade = true;
        }
        return;
    case 26:
        if (manager) manager->m_bOtherDeviceLogin = true;
        return;
    case 27:
        if (manager) manager->m_bServerCheck = true;
        return;
    default: break;
    }
    const PropText* record = CPropText::GetInstance()->GetPropText(code);
    if (!record) {
        CLogText::LogMobile(plat::core::kInfo, "text: no server text %d for the alert", code);
        return;
    }
    const std::string text = ar.GetStringFormat(record->strText.c_str());
    if (Short(ar, 21840)) return;
    if (TextMessageHandler(code, text)) OkBox(text);
}

void CNetMsgText::OnError(CAr& ar, CObj2D*) {
    const std::string text = ar.GetString();
    // The value is discarded, but reading it lets the test below cover the whole body, so a
    // message that ends after the text is dropped.
    ar.GetInt();
    if (Short(ar, 21841)) return;
    OkBox(text, nullptr, 2);
}

void CNetMsgText::OnSystemMessage(CAr& ar, CObj2D*) {
    if (OnCharacterScreens()) return;
    std::string text = ar.GetString();
    if (Short(ar, 21842)) return;
    // Only one mark is removed: "##a" is announced as "#a". The empty test guards the index.
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    Announce(text);
}

void CNetMsgText::OnSystemMessageEx(CAr& ar, CObj2D*) {
    const int textId = ar.GetWord();
    ar.GetBool();
    if (Short(ar, 863)) return;
    const PropText* record = CPropText::GetInstance()->GetPropText(textId);
    if (!record) {
        CLogText::LogMobile(plat::core::kInfo, "text: no server text %d", textId);
        return;
    }
    // This path does not go through TextMessageHandler, so an id with a reaction of its own is
    // simply announced.
    Announce(record->strText);
}

void CNetMsgText::OnSystemMessageGM(CAr& ar, CObj2D*) {
    if (OnCharacterScreens()) return;
    const std::string text = ar.GetString();
    const int mode = ar.GetInt();
    if (Short(ar, 21844)) return;
    const bool toChat = mode != 0, show = mode != 1;
    CWndNoticeSystemGM::OpenWindow(text, kPaleYellow, 0, kBlack, toChat, 5.0f, show);
}

void CNetMsgText::OnTextBroadCastingLegacy(CAr& ar, CObj2D*) {
    if (OnCharacterScreens()) return;
    const int textId = ar.GetWord();
    if (Short(ar, 2901)) return;
    CPropText* texts = CPropText::GetInstance();
    if (textId != kLegacyBroadcastText || !texts->IsCanBroadCast(textId)) return;
    const int itemIndex = ar.GetInt();
    if (Short(ar, 2901)) return;
    CPropItem* items = CPropItem::GetInstance();
    PropItem* item = items ? items->GetPropItem(itemIndex) : nullptr;
    if (!item) {
        CLogText::LogMobile(plat::core::kInfo, "text: broadcast %d names item %d, which is not in the table", textId,
                            itemIndex);
        return;
    }
    // The name comes from the client's item table and not from the body, which is why WithName is
    // used here instead of the body's GetStringFormat.
    Broadcast(WithName(texts->GetText(kLegacyBroadcastText), item->GetNameString(), kLegacyBroadcastMax));
}

void CNetMsgText::OnBlockMsg(CAr& ar, CObj2D*) {
    CConnectManager* manager = CConnectManager::GetInstance();
    // Without a manager nothing is read and no window opens.
    if (!manager) return;
    std::string reason = ar.GetString();
    const uint64_t end = ar.GetUInt64();
    const int bias = ar.GetInt();
    const int64_t serverTime = ar.GetInt64();
    // All four fields are read before anything is stored, so a short body leaves the flags, the
    // kick reason and the clock untouched.
    if (Short(ar, 21849)) return;
    manager->m_strKickReason = reason;
    manager->m_bKickedByOperator = true;
    manager->m_bBlockedAccount = true;
    ApplyServerClock(serverTime, &bias, "the blocked account (21849)", true);
    OPEN_UIFRAME("CWndBlockedAccount", 0, true, true);
    if (CWndBlockedAccount* window = CWndBlockedAccount::GetInstance())
        window->SetBlockedExpaireTime(static_cast<int64_t>(end), reason);
}

// Called for messages 516, 592, 583, 594 and 21840, so an id's reaction is the same whichever of
// them brings it. What true leads to depends on the caller: a toast, the broadcast strip or a
// message box. An id without a case returns true.
bool CNetMsgText::TextMessageHandler(int textId, const std::string& text) {
    switch (textId) {
    case 12:
        // The result is false even when the window is closed, so the text is then not shown at
        // all.
        if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) creation->AcceptNameAlert(text);
        return false;
    case 24:
        if (CWndCharacterNameChange* rename = CWndCharacterNameChange::GetInstance()) rename->AcceptNameAlert(text);
        return false;
    case 28:
        if (CWndLogin* login = CWndLogin::GetInstance()) login->EnabledLoginButton(true);
        // The connection is closed at once, while the way back to the title waits in the box's
        // callback. The callback captures nothing and looks the manager up again when it runs.
        if (CNetMobile* connection = GetNetManager()) connection->Disconnect(true);
        OkBox(text, [](CEvent*) {
            if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
        });
        return false;
    case 52:
    // Returns true, so the caller shows the text in addition to the alert.
    case 176: g_NetGame.ShowAlertNotSlot(); return true;
    case 98:
        if (CSkillShortcut* bar = CSkillShortcut::GetInstance()) bar->MessageBalloon(nullptr, 0, text, 3.0f, true);
        return false;
    case 175:
        // The dialog is closed before the alert is raised.
        if (CWndCharacterDialog* dialog = CWndCharacterDialog::GetInstance()) dialog->Delete();
        g_NetGame.ShowAlertNotSlot();
        return true;
    case 316:
        if (CTabSocketEquip* tab = CTabSocketEquip::GetInstance()) tab->OnFailSocketPiercing();
        return true;
    case 1120:
        // The offer is made only while a zone layer exists; the text is shown either way.
        if (CZoneLayer2D::GetInstance())
            CNetMsgItem::GetInstance()->LootBetterItem(CItemExecuter::GetInstance()->GetUnidentifiedItem(), 0);
        return true;
    case 1466:
    case 3021: CWndNoticeSystemGM::OpenWindow(text, kPaleYellow, 0, kBlack, true, 3.0f, true); return false;
    case 3017:
        if (User::GetSiegeType() != 0) OkBox(text);
        return true;
    case 1455:
    case 2778:
    case 3018:
    case 3037: OkBox(text); return false;
    case 3447:
    // Taken without any reaction, so these two ids show nothing.
    case 3448: return false;
    case 3577: OkBox(text, &CNetMsgText::OnGameQuit); return false;
    default: return true;
    }
}

void CNetMsgText::PutText(const std::string& text, plat::core::Color3B) {
    // The text is passed as an argument and not as the format, so a "%" in it is not read as a
    // conversion.
    CLogText::LogMobile(plat::core::kInfo, "text: %s", text.c_str());
    CWndNoticeSystem::OpenWindow(text, kPaleYellow, 6, kBlack, true, 3.0f, false);
}

void CNetMsgText::OnGameQuit(CEvent*) {
    // The quit event is built here and lives only for this call; the box's own event is not used.
    CEvent ok(1484);
    if (CRootLayer* root = CRootLayer::GetInstance()) root->GameQuit(&ok);
}

// ---- Installed by the floor list.
void InstallNetMsgText() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgText>(190);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {21842, [](CAr& ar) { CNetMsgText::GetInstance()->OnSystemMessage(ar, nullptr); }},
        {863, [](CAr& ar) { CNetMsgText::GetInstance()->OnSystemMessageEx(ar, nullptr); }},
        {21844, [](CAr& ar) { CNetMsgText::GetInstance()->OnSystemMessageGM(ar, nullptr); }},
        {594, [](CAr& ar) { CNetMsgText::GetInstance()->OnTextBroadCasting(ar, nullptr); }},
        {2901, [](CAr& ar) { CNetMsgText::GetInstance()->OnTextBroadCastingLegacy(ar, nullptr); }},
        {516,
         [](CAr& ar) {
             // From the chatting connection a 516 is handled only while there is an active user;
             // otherwise its body is left unread and nothing is shown.
             if (CUser2D::GetActiveUser()) CNetMsgText::GetInstance()->OnText(ar, nullptr);
         }},
    });
}
