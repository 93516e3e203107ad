#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct CGuildMember;

// The rights of a rank (frame 1236): sixteen check boxes, rights 1 to 16 of the rank's rights word in
// the guild table, all disabled: the list only shows them.
class CWndGuildPositionList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildPositionList)
public:
    static constexpr int kFrameId = 1236;
    static constexpr int kRights = 16;
    // Check1 .. Check16, right 1 .. 16.
    static constexpr int kChecks[kRights] = {1144, 1145, 1146, 1147, 1148, 1726, 1733, 1734,
                                             1735, 1736, 1178, 1181, 1182, 1261, 1185, 1346};

    ~CWndGuildPositionList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void Make(int rank);
};

// The guild's positions (frame 1238): a tab each for the leader (9), sub-leader (8), member (1) and new
// member (0) over the rights list, which stands at the layout's place 1087. It opens on the leader.
class CWndGuildPosition : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildPosition)
public:
    static constexpr int kFrameId = 1238;
    enum : int { kTabLeader = 1686, kTabSubLeader = 1690, kTabMember = 1691, kTabNew = 1692, kListPlace = 1087 };

    ~CWndGuildPosition() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

private:
    plat::core::Vec2 m_vListPosition;
};

// The text of a guild level (frame 1243), inside the level popup.
class CWndGuildLevelsetPopupList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildLevelsetPopupList)
public:
    static constexpr int kFrameId = 1243;
    enum : int { kText = 1703 };

    ~CWndGuildLevelsetPopupList() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    // A level without a record keeps the text shown.
    void Make(int level);
};

// The guild levels one at a time (frame 1241), from the guild's own: the title "길드 레벨 %d", the
// level's text below, previous (1043) and next (1054) within the guild table's levels.
class CWndGuildLevelsetPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildLevelsetPopup)
public:
    static constexpr int kFrameId = 1241;
    enum : int { kPrevious = 1043, kNext = 1054, kTitle = 1382, kListPlace = 1087 };

    ~CWndGuildLevelsetPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void Make(int level);
    int GetLevel() const { return m_nLevel; }

private:
    void OnButton_Previous();
    void OnButton_Next();
    // The level's page, the arrows shown where there is a page further.
    void StepLevel(int by);
    plat::core::Vec2 m_vListPosition;
    int m_nLevel = 1;
    int m_nLevels = 1;
};

// The guild's attendance (frame 1158): its layout, closed with its close button; attendance itself is
// checked from the information page.
class CWndGuildAttendance : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildAttendance)
public:
    static constexpr int kFrameId = 1158;

    ~CWndGuildAttendance() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

private:
    std::vector<CGuildMember*> m_vecMembers; // not filled in this system
};
