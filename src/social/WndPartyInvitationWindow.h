#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "social/NetMsgParty.h"
#include "ui/FrameLayer.h"

// One candidate row of the invitation window (frame 1449): class icon, name, "Lv.N", attack power
// ("-" until the server sent it), the invite check box and the character-information button.
class CPartyInvitationListPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPartyInvitationListPanel)
public:
    static constexpr int kFrameId = 1449;
    enum { kClassIcon = 1518, kName = 1371, kLevel = 1382, kAttackPower = 1393, kInviteCheck = 1144, kInfo = 1043 };

    static CPartyInvitationListPanel* create();
    ~CPartyInvitationListPanel() override;
    int GetFrameId() const override { return kFrameId; }
    void Make(const PartyInviteMember* member);
    bool OnControlEventHandler(CEvent* event) override;

    void SetInviteCheck(bool on);
    bool GetInviteCheck() const;
    bool GetInviteEnable() const;
    // Disabled, the box's label is grey.
    void SetInviteEnable(bool on);
    void SetAttackPower(int power);
    const std::string& GetName() const { return m_strName; }
    uint64_t GetUserId() const { return m_idPlayer; }

private:
    uint64_t m_idPlayer = 0;
    std::string m_strName;
};

// The party invitation window (frame 1450): candidates from players nearby (nearest first), online
// friends or online guild members, as the server accepts them (2801), ten to a page with check boxes;
// the ticked ones are invited at once (2802, one player by the "/파티초청 " command), and a typed name
// alone.
class CWndPartyInvitationWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndPartyInvitationWindow)
public:
    static constexpr int kFrameId = 1450;
    static constexpr int kRowsPerPage = 10;
    enum {
        kTabNearby = 1686,
        kTabFriends = 1690,
        kTabGuild = 1691,
        kList = 1423,
        kPageLabel = 1408,
        kPrevious = 1056,
        kNext = 1057,
        kCheckAll = 1144,
        kInviteTicked = 1043,
        kNameEdit = 1206,
        kInviteName = 1055
    };

    // The online guild members the guild offers (a floor above), in its order; none without a guild.
    using GuildCandidatesHook = std::vector<PartyInviteMember> (*)();
    static void SetGuildCandidatesHook(GuildCandidatesHook hook);
    static GuildCandidatesHook GetGuildCandidatesHook();

    ~CWndPartyInvitationWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Rebuilds the candidates of the tab and asks the server which of them can be invited.
    void SendPossibleParty(int tab);
    // The server's answer: only the players it lists stay, with their attack power when given.
    void OnPossibleList(bool withPower, const std::map<uint64_t, int>& powers);
    void Make(int page);
    void PartyInvite(const std::string& name);
    void DelayAction() {}

    const std::vector<PartyInviteMember>& GetCandidates() const { return m_vecInviteMember; }
    const std::vector<CPartyInvitationListPanel*>& GetRows() const { return m_vecPanel; }
    int GetPage() const { return m_nPage; }
    int GetMaxPage() const { return m_nMaxPage; }
    int GetTab() const { return m_nTab; }

private:
    // A tab other than the shown one asks for its players.
    void OnTab(int tab);
    void OnButton_Previous();
    void OnButton_Next();
    void OnButton_CheckAll();
    void OnButton_InviteName();
    void OnList(CEvent* event);
    void CollectCandidates(int tab);
    void InviteTicked();
    void CheckAll(bool on);

    std::vector<PartyInviteMember> m_vecInviteMember;
    std::vector<CPartyInvitationListPanel*> m_vecPanel; // owned by the list control
    int m_nTab = kTabNearby;
    int m_nPage = 0;
    int m_nMaxPage = 0;
};
