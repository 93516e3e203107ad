#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The invitation by name (frame 1389): a guild invitation (mode 0, 1100), a party invitation (mode 1, the
// "/파티초청 " command) or a friend request without the question (mode 2). Send closes it whatever came
// of the sending.
class CWndGuildInvitation : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildInvitation)
public:
    static constexpr int kFrameId = 1389;
    enum : int { kName = 1206, kPrompt = 1371, kSend = 1043, kClose = 1054 };
    enum : int { kGuild = 0, kParty = 1, kFriend = 2 };

    ~CWndGuildInvitation() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetState(int mode);
    int GetState() const { return m_nMode; }
    void PartyInvite(const std::string& name);

private:
    // The name is sent as the invitation of the window's mode and the window closes.
    void OnButton_Send();
    int m_nMode = kGuild;
};

// The invited player's answer box (frame 1115): "%s길드에서 초대하였습니다." with the inviting guild, Ok
// accepting and Cancel refusing (1102); closed otherwise it answers nothing and the invitation waits.
class CWndAddGuildPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAddGuildPopup)
public:
    static constexpr int kFrameId = 1115;
    enum : int { kText = 1382, kOk = 1484, kCancel = 1078 };

    ~CWndAddGuildPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

private:
    void OnButton_Ok();
    void OnButton_Cancel();
    void Answer(bool accept);
};
