// The battles send what the chat asks of them: the battle chat macros by channel, and the lines typed
// on the bible war's battle-command channel.
#include "pvp/BibleWar.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/NetMsgSiege.h"
#include "social/ChatMacroMgr.h"
#include "social/ChatSend.h"

// ---- Installed by the floor list.
void InstallBattleChatSend() {
    CChatMacroMgr::SetMacroSender([](int channel, int number, const std::string& text) {
        switch (channel) {
        case CChatMacroMgr::CHANNEL_SIEGE: CNetMsgSiege::GetInstance()->SendSiegeChatMacro(number); break;
        case CChatMacroMgr::CHANNEL_BATTLEFIELD:
            CNetMsgBattleField::GetInstance()->SendBattleFieldChatMacro(number, text);
            break;
        case CChatMacroMgr::CHANNEL_AGITWAR: CNetMsgAgitWar::GetInstance()->SendAgitWarChatMacro(number); break;
        default: break;
        }
    });
    SetBattleCommandChatSender([](const std::string& text) {
        CBibleWar* war = CBibleWar::GetInstance();
        CNetMsgBibleWar::GetInstance()->SendBibleWarChat(war ? war->GetCurrentGroup() : 0, text);
    });
}
