#pragma once
#include <cstdint>
#include <string>

#include "ui/FrameLayer.h"

// The notice of a blocked account (1207): until when (label 1393, local time) and why (label 1371).
// Confirm 1016 logs out of the publisher and closes; help 1043 asks the Android side for its help.
class CWndBlockedAccount : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBlockedAccount)
public:
    int GetFrameId() const override { return 1207; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnButton_Confirm();
    void OnButton_Help();

    // `end` in seconds since 1970. An end the local calendar cannot hold shows no date (logged).
    void SetBlockedExpaireTime(int64_t end, const std::string& reason);
    // The end as the label shows it: "%d년 %d월 %d일 %d시 %d분까지" in local time; "" when it cannot.
    static std::string FormatBlockEnd(int64_t end);
    int64_t GetBlockEnd() const { return m_nBlockEnd; }
    const std::string& GetReason() const { return m_strReason; }

private:
    int64_t m_nBlockEnd = 0;
    std::string m_strReason;
};

// The server-check notice (1168): the server is under maintenance; its one button quits the game.
class CWndCheckServer : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCheckServer)
public:
    int GetFrameId() const override { return 1168; }
    // Also clears the connection manager's server-check flag, so that a later close without a new
    // notice does not open the window again.
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
};

// The withdrawal from all servers (1180): the player types the fixed phrase into edit 1206, then
// withdraw 1043 hands the withdrawal to the publisher; cancel 1054 closes. A guild leader cannot withdraw.
class CWndSecessionPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSecessionPopup)
public:
    // Whether the player leads a guild: the guilds set the hook; until then nobody does.
    using GuildLeaderQuery = bool (*)();
    static void SetGuildLeaderQuery(GuildLeaderQuery query);

    int GetFrameId() const override { return 1180; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnBnClickedButton1();
};
