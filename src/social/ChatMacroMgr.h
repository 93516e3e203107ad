#pragma once
#include <string>
#include <vector>

class CAr;

// One battle chat macro as the server keeps it.
struct CChatMacroInfo {
    CChatMacroInfo() { Init(); }
    void Init() {
        byNumber = 0;
        bFlag = false;
        strText.clear();
    }
    unsigned char byNumber = 0;
    bool bFlag = false; // the chat-option window's first check box (the second shows it clear)
    std::string strText;
};

// The five battle chat macros and the battle whose chat they go to (1 siege, 2 battlefield, 3 territory
// war; 0 none). The macros arrive with the character record and with the server's answer to a change;
// a button press sends one by its number (0: the free text).
class CChatMacroMgr {
public:
    static constexpr size_t kMacroCount = 5;
    enum EChannel { CHANNEL_NONE = 0, CHANNEL_SIEGE = 1, CHANNEL_BATTLEFIELD = 2, CHANNEL_AGITWAR = 3 };

    static CChatMacroMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Five records in a row, no count: u8 number, bool flag, str text each. Always five afterwards; a
    // record the bytes cut short stays empty (logged).
    void SerializeClient(CAr& ar);
    std::vector<CChatMacroInfo>* GetBattleFieldChatVector() { return &m_vecMacro; }
    void SetType(int channel) { m_nChannel = channel; }
    int GetType() const { return m_nChannel; }
    // On the battlefield the number goes with the text (empty for a numbered macro); in a siege and a
    // territory war the number alone; without a battle nothing.
    void SendMacroChat(int number, std::string text);

    // The battles send the macros: they register one sender for all three channels.
    using MacroSender = void (*)(int channel, int number, const std::string& text);
    static void SetMacroSender(MacroSender sender);

    static CChatMacroMgr* m_pInstance;

private:
    CChatMacroMgr();

    int m_nChannel = CHANNEL_NONE;
    std::vector<CChatMacroInfo> m_vecMacro;
};
extern CChatMacroMgr* CChatMacroMgrInstance;
