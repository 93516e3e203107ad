#pragma once
#include <vector>

#include "guild/NetMsgGuild.h"
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

struct PropGuildSkill;

// One guild skill of the skill page (frame 1246): its buff item's icon, name and description, the guild
// level it needs when the guild is below it, and the time left on the player's buff of the same group.
class CGuildSkillPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CGuildSkillPanel)
public:
    static constexpr int kFrameId = 1246;
    enum : int { kIcon = 1320, kName = 1371, kDesc = 1382, kRequired = 1393, kBuffTime = 1404 };

    static CGuildSkillPanel* create();
    ~CGuildSkillPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return false; }

    void Make(const PropGuildSkill* record);
    void OnUpdate(float dt) override;
    const PropGuildSkill* GetRecord() const { return m_pRecord; }

private:
    int m_nBuffItem = 0;
    const PropGuildSkill* m_pRecord = nullptr;
};

// The skill page of the guild window (frame 1569): the guild's skills as the server lists them (2097),
// the current and next level of the touched one, and its two buttons, paid in the guild's seals: use
// the current level's buff (2110) and raise the skill a level (2095). Rank rights 14 and 13 gate them.
class CTabGuildSkill : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildSkill)
public:
    static constexpr int kFrameId = 1569;
    static constexpr int kRightRaise = 13;
    static constexpr int kRightUse = 14;
    enum : int {
        kList = 1423,
        kIcon = 1320,
        kName = 1371,
        kLevel = 1382,
        kNextLevel = 1393,
        kEffect = 1404,
        kNextEffect = 1407,
        kUseCost = 1408,
        kRaiseCost = 1409,
        kUse = 1043,
        kRaise = 1054
    };
    // The cost colours: a step that cannot be taken at all, one the guild cannot pay or the rank may not take.
    static inline const plat::core::Color3B kClosed{230, 0, 18};
    static inline const plat::core::Color3B kRefused{255, 64, 64};
    static inline const plat::core::Color3B kOpen{255, 255, 255};

    ~CTabGuildSkill() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnUpdate(float dt) override;

    void SetGuildSkillList(const std::vector<CGuildSkillInfo>& list);
    void UpdateGuildSkillPanel(const std::vector<CGuildSkillInfo>& list);
    void UpdateGuildBuffInfo();
    void SetBuffInfo(const PropGuildSkill* record);
    void ClearBuffInfo();

    void OnButton_Button1();
    void OnButton_Button2();
    const PropGuildSkill* GetSelected() const { return m_pSelected; }
    std::vector<CGuildSkillPanel*> GetRows() const;

private:
    // A touched row shows its skill's buff.
    void OnList(CEvent* event);
    const PropGuildSkill* m_pSelected = nullptr;
};
