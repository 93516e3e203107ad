/*
 * Takes a typed line from its first test to the send. PrepareChatLine comes first: it tests the
 * line and adds the prefix, and SendChatLine then picks the route by type without repeating the
 * ban, spam or word tests. Two replaceable function slots sit on the way: an empty parser slot
 * falls back to the slash-command parser, while an empty battle-command slot means the line isn't
 * sent.
 */
#include "social/ChatSend.h"

#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "edition/TargetPublisher.h"
#include "net/ChatSpeaker.h"
#include "net/NetChatting.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "social/SlashCommand.h"
#include "world/User2D.h"

IMPLEMENT_REGISTERED_SLOT(ChatSendParser, s_pfnParser, SetChatSendParser)
IMPLEMENT_REGISTERED_SLOT(BattleCommandChatSender, s_pfnBattleCommand, SetBattleCommandChatSender)

bool ParseChatLine(const char* text, int permissionMask) {
    // Comes before the parser, so that logging is already on when the command that asks for it is
    // parsed.
    CChatManager::CheckLogCommand(text);
    (s_pfnParser ? s_pfnParser : &SlashCommand::ParseFromChat)(text, permissionMask);
    return true;
}

bool SendBattleCommandChat(const std::string& text) {
    if (!s_pfnBattleCommand) return false;
    s_pfnBattleCommand(text);
    return true;
}

void ShowChatToast(const std::string& text) {
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 0, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

bool PrepareChatLine(int type, std::string& text) {
    if (text.empty()) return false;
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat) return false;
    if (type != 3 && type != 4 && chat->IsChatLimitTime()) return false;
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // Without a publisher neither test is made. The word test runs only after the spam test has
    // passed.
    if (publisher && (!publisher->CheckChatAntiSpam(text, type) || !publisher->CheckValidChatWord(text))) return false;
    // The prefix goes on last, so the tests above run on the line without it.
    text = CChatManager::SetMsgFromType(type, text);
    return true;
}

void SendChatLine(int type, const std::string& text) {
    CUser2D* player = CUser2D::GetActiveUser();
    // Without an active player the line is parsed with permission 0.
    const int permission = player ? player->GetAuthorization() : 0;
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    switch (type) {
    case 4:
        // The guild tells its name to the chat; without a guild there is none.
        if (IsChatGuildKnown() && GetChatGuildName().empty()) {
            // Reached only when the guild is known and its name is empty. While it isn't known
            // yet, the line is sent.
            ShowChatToast(LocalText("현재 길드에 소속되어 있지 않습니다"));
            return;
        }
        ParseChatLine(text.c_str(), permission);
        if (publisher) publisher->RecordSendChatTime(type);
        break;
    case 12:
        // A failure is only logged; the player sees no toast.
        if (!SendBattleCommandChat(text))
            CLogText::LogMobile(plat::core::kInfo, "chat: no bible war to send a battle command line to");
        break;
    case 13:
        if (CNetChatting* chatting = CNetChatting::GetInstance()) chatting->SendRaceChat(text);
        if (publisher) publisher->RecordSendChatTime(13);
        break;
    default:
        ParseChatLine(text.c_str(), permission);
        if (publisher) publisher->RecordSendChatTime(type);
        break;
    }
}
