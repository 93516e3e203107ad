#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

struct CGuildMember;

// The member menu (frame 1194) a member row opens beside itself: character information, a friend
// request, the authorization popup (rights 5 or 12), exile (right 6) and a party invitation; the
// buttons the player's rank may not use are hidden and the menu shrinks by them. It keeps the target's
// user id, never the record.
class CWndGuildMemberOption : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildMemberOption)
public:
    static constexpr int kFrameId = 1194;
    enum : int { kBackground = 1518, kInfo = 1043, kFriend = 1054, kAuthority = 1055, kExile = 1056, kParty = 1057 };

    ~CWndGuildMemberOption() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetMember(const CGuildMember* member, int rank);
    void SetPopUpPosition(plat::scene::Node* anchor);
    void UpdateStatus(const CGuildMember* member, int rank);
    uint64_t GetTargetId() const { return m_idTarget; }
    // The shrink of the last SetMember.
    float GetShrink() const { return m_fShrink; }

    void OnButton_Button1();
    void OnButton_Button2();
    void OnButton_Button3();
    void OnButton_Button4();
    void OnButton_Button5();

private:
    const CGuildMember* Target() const;

    uint64_t m_idTarget = 0;
    float m_fShrink = 0;
    float m_fFullHeight = 0;
    std::vector<float> m_vecButtonY; // the buttons' layout heights, 1043 .. 1057
};

// The authorization popup (frame 1380): exile, character information, handing the leadership to a
// sub-leader (right 12), appointing or releasing a sub-leader (right 5), the settings window, a party
// invitation and a whisper. It keeps the target's user id, as the member menu does.
class CWndAuthorization : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAuthorization)
public:
    static constexpr int kFrameId = 1380;
    enum : int {
        kExile = 1043,
        kInfo = 1054,
        kLeader = 1055,
        kSubLeader = 1056,
        kSettings = 1057,
        kParty = 1058,
        kWhisper = 1059
    };

    ~CWndAuthorization() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetMember(const CGuildMember* member, int rank);
    void UpdateStatus(const CGuildMember* member, int rank);
    uint64_t GetTargetId() const { return m_idTarget; }

private:
    void OnButton_Exile();
    void OnButton_Info();
    // Only a sub-leader can be made the leader.
    void OnButton_Leader();
    // Appoints the member sub-leader, or a sub-leader back to member.
    void OnButton_SubLeader();
    void OnButton_Settings();
    void OnButton_Party();
    void OnButton_Whisper();
    const CGuildMember* Target() const;

    uint64_t m_idTarget = 0;
};

// The member statistics window (frame 36): nine texts summing up a member list - the average level,
// the members with the leader mark, the counts of classes 1, 7 and 6 and the top contributor.
class CWndGuildMemberStatus : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildMemberStatus)
public:
    static constexpr int kFrameId = 36;
    static constexpr int kTexts = 9;
    static constexpr int kLabels[kTexts] = {1393, 1407, 1409, 1410, 1411, 1376, 1377, 1378, 1380};

    ~CWndGuildMemberStatus() override;
    int GetFrameId() const override { return kFrameId; }
    // Opened (by its frame id, with no list given), it sums up the player's guild's members at once;
    // without a guild, an empty list (asking the server nothing).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }

    // Computes the texts and asks for the members' rank classes; a null entry leaves every text as it
    // was and asks nothing.
    void CheckMemberStatus(std::vector<const CGuildMember*> members);
    void SetLayout();
    const std::string& GetText(int n) const { return m_astrText[n]; }

private:
    // The texts of the list; false (the texts as they were) at a null entry.
    bool SumUp(const std::vector<const CGuildMember*>& members);

    std::string m_astrText[kTexts];
};

// The exile both popups offer: never the leader nor the player himself.
void ExileGuildMember(uint64_t userId);
// The party invitation both offer: the invitation command with the name.
void InviteGuildMemberToParty(const std::string& name);
