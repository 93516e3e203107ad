#pragma once
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"
#include "social/ChatMacroMgr.h"

class CAr;
class CObj2D;

// The game connection's handler of battlefields. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgBattleField : public CNetMsgHandler {
public:
    static CNetMsgBattleField* GetInstance();

    // Binds 2733 (the battle chat macros the server confirms after a change).
    void AddMessage() override;
    // 2733 in: five macros (u8 number, bool flag, str text each), handed to the chat macros.
    void OnBattleFieldChatMacroChange(CAr& ar, CObj2D* obj);
    // 2733 out: u8 count, then u8 number, bool flag, str text of each changed macro.
    void SendBattleFieldChatMacroChange(const std::vector<CChatMacroInfo>& changed);
    // 2734 out: u8 macro number (0 the free text), str text.
    void SendBattleFieldChatMacro(int number, const std::string& text);
};
