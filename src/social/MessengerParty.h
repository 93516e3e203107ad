#pragma once
#include <string>

class CEvent;
class CPartyMember;

// The party questions that need the player's word (an invitation, leaving, exiling, handing over the
// lead, dissolving): asked in the message box and, on OK, sent to the game server as a slash command
// in a chat line (543), which the server reads as the party command. The commands are the chat
// protocol's literal texts: each ends on a blank after which the name follows, except "/파티탈퇴".
//
// Kinds: 0 an invitation shown only; 1 an invitation to answer ("/파티가입승인 ", declined with
// "/파티초청거절 " and the inviter's name); 2 leave ("/파티탈퇴"); 3 exile ("/파티추방 " and the name, or the
// mercenary dismissal for a mercenary); 4 hand over the lead ("/파티장변경 " and the name); 5 dissolve
// ("/파티해체 ").
class CMessengerParty {
public:
    static CMessengerParty* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void SetType(int type) { m_nType = type; }
    int GetCurrentType() const { return m_nType; }
    const std::string& GetName() const { return m_strName; }
    // Records who the question is about (the member when given, else the name) and asks it. An
    // invitation from a blocked name is neither shown nor answered.
    void SetMessege(CPartyMember* member, const std::string& name);
    // Sends the command of the pending kind.
    void SendMessege();
    // The message box's answer, by the control that closed it.
    void OnAlertListener(CEvent* event);

    // The question's text of a kind (empty for an unlisted kind).
    std::string QuestionText() const;

private:
    CMessengerParty() = default;
    void SendDecline() const;

    int m_nType = 0;
    std::string m_strName;
    // What the question needs of its member, copied: a party message may delete the member while the
    // box is open.
    bool m_bMemberMercenary = false;
    unsigned long long m_idMember = 0;
    static CMessengerParty* m_pInstance;
};
