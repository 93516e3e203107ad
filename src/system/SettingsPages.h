#pragma once
#include "platform/scene/control.h"
#include "ui/FrameLayer.h"

class CCheckControl;
struct PropGameNotice;

// The settings window's pages (see CWndSystem). Each is made on its tab's first choice and lives,
// hidden while another tab shows, until the window closes. What a page changes acts at once; what it
// stores, and when, is written on each class.

// Targeting (frame 1476): the seven kinds the quick menu's target-change button tries, in this order.
// Every click stores all seven flags at once.
//   1144 enemy race attacking me  1145 nearest enemy race  1146 monsters attacking me  1147 field bosses
//   1148 quest monsters  1726 monsters that attack first  1733 nearest monster
class CWndSystemTarget : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemTarget)
public:
    static constexpr int kFrameId = 1476;
    ~CWndSystemTarget() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // Stores the seven flags.
    void OnUpdateInfo();
};

// Game (frame 1917): sleep mode and its idle time, targeting by touch, screen shake, damage numbers, the
// name labels (option bit 11), option bit 16, the pet's loot grades and the request-refusal mode.
//   checks 1144 sleep, 1145 touch targeting, 1146 shake, 1148 names (bit 11), 1726 damage numbers
//   sleep time 1686 / 1691 / 1692: 60 / 300 / 600 s       1688 / 1309: bit 16 set / cleared
//   equipment loot 1575 / 1576 / 1577, item loot 1578 / 1579 / 1007: grade 2 / 3 / 4, stored at once
//   refusal 1187 / 1197 / 1198 / 1199: mode 2 / 3 / 1 / 0 in bits 18-19, the option word sent at once
// The five stored keys ("m_bSleepMod", "m_nSleepModTime", "m_bVisibleDamage", "m_earthQuake",
// "m_bTargetTouch") are written when the page goes.
class CWndSystemSystemGamesetting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemSystemGamesetting)
public:
    static constexpr int kFrameId = 1917;
    enum : int {
        kCheckSleep = 1144,
        kCheckTouch = 1145,
        kCheckShake = 1146,
        kCheckNames = 1148,
        kCheckDamage = 1726,
        kSleep60 = 1686,
        kSleep300 = 1691,
        kSleep600 = 1692,
        kBit16On = 1688,
        kBit16Off = 1309,
        kEquip2 = 1575,
        kEquip3 = 1576,
        kEquip4 = 1577,
        kItem2 = 1578,
        kItem3 = 1579,
        kItem4 = 1007,
        kRefuse2 = 1187,
        kRefuse3 = 1197,
        kRefuseAll = 1198,
        kRefuseNone = 1199,
    };
    static constexpr int kRefusalShift = 18;

    ~CWndSystemSystemGamesetting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnCheck_Sleep();
    void OnCheck_Touch();
    void OnCheck_Shake();
    void OnCheck_Names();
    void OnCheck_Damage();
    void OnButton_Bit16On();
    void OnButton_Bit16Off();
    // The checks and the sleep-time group from the current values.
    void OnUpdateInfo();
    // The option word with the refusal mode (0-3) in bits 18-19.
    static uint64_t WithRefusalMode(uint64_t option, int mode);
};

// Graphics (frame 1902): the quality preset or the single levels, the low frame rate, option bit 12,
// the hiding of transformed looks and how many players of each race are drawn. The graphics keys are
// stored when the page goes; then the frame interval follows and, when flagged, shadows and the
// weather and background are rebuilt.
//   presets 1686 / 1690 / 1691 low / middle / high, 1692 custom (shows only)
//   effects 1693-1695, environment 1696 / 1697 / 1687, shadows 1688 / 1309 / 1318: levels 0-2 (custom)
//   other races 1310 / 1311 / 1315 / 1319: 25 / 50 / 100 / no limit
//   own race 1341 / 1343 / 1344 / 1345: 0 / 25 / 50 / no limit
//   checks 1144 low frame rate, 1145 bit 12, 1148 hide others' looks, 1726 hide my look
class CWndSystemSystemGraphicsetting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemSystemGraphicsetting)
public:
    static constexpr int kFrameId = 1902;
    enum : int {
        kLow = 1686,
        kMiddle = 1690,
        kHigh = 1691,
        kCustom = 1692,
        kEffect0 = 1693,
        kEffect1 = 1694,
        kEffect2 = 1695,
        kEnv0 = 1696,
        kEnv1 = 1697,
        kEnv2 = 1687,
        kShadow0 = 1688,
        kShadow1 = 1309,
        kShadow2 = 1318,
        kOther25 = 1310,
        kOther50 = 1311,
        kOther100 = 1315,
        kOtherAll = 1319,
        kOwn0 = 1341,
        kOwn25 = 1343,
        kOwn50 = 1344,
        kOwnAll = 1345,
        kCheckFrame = 1144,
        kCheckVisible = 1145,
        kCheckHideOthers = 1148,
        kCheckHideMine = 1726,
    };

    ~CWndSystemSystemGraphicsetting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // The frame and low-quality checks make the quality custom; the transformation checks redraw the
    // movers they hide or show.
    void OnCheck_Frame();
    void OnCheck_Visible();
    void OnCheck_HideOthers();
    void OnCheck_HideMine();
    void OnUpdateInfo();
    static void SaveOption();
    void ChangeShadow();
    void ChangeEnv();
    bool IsShadowChanged() const { return m_bShadowChanged; }
    bool IsEnvChanged() const { return m_bEnvChanged; }

private:
    bool m_bShadowChanged = false;
    bool m_bEnvChanged = false;
};

// Sound (frame 1921): the music (slider 1193, label 1409) and effect (slider 1025, label 1410) volumes,
// applied and stored while the slider moves; the mute bits 9 and 17 follow them.
class CWndSystemSystemSoundsetting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemSystemSoundsetting)
public:
    static constexpr int kFrameId = 1921;
    enum : int { kMusicSlider = 1193, kEffectSlider = 1025, kMusicLabel = 1409, kEffectLabel = 1410 };

    ~CWndSystemSystemSoundsetting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    void OnMusicVolumeChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);
    void OnEffVolumeChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);
    // A slider's percent as the page takes it: truncated, then shown and scaled by 0.01.
    static int TruncatedPercent(float value) { return static_cast<int>(value); }

private:
    // The slider's value truncated and shown on its label; -1 without the slider.
    int TakeValue(int slider, int label);
};

// Interface (frame 1919): the attack alarms (1686 both, 1690 players, 1691 monsters, 1692 none), the
// game-notice alarm switch (1144) and one row per notice type (odd types in list 1423, even in 1424),
// the refusal of special-dungeon invitations (1145) and push notifications (1146: the SDK and the
// server at once). The alarms and the refusal are stored when the page goes.
class CWndSystemSystemUisetting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemSystemUisetting)
public:
    static constexpr int kFrameId = 1919;
    enum : int {
        kAlarmBoth = 1686,
        kAlarmPlayers = 1690,
        kAlarmMonsters = 1691,
        kAlarmNone = 1692,
        kCheckAlarms = 1144,
        kCheckDungeonInvite = 1145,
        kCheckPush = 1146,
        kOddList = 1423,
        kEvenList = 1424,
    };

    ~CWndSystemSystemUisetting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // The alarms check turns every notice's alarm; the push check tells the SDK and the server.
    void OnCheck_Alarms();
    void OnCheck_DungeonInvite();
    void OnCheck_Push();
    void InitNoticeInfo();
    void UpdateInfo();
    // The alarm group's button for an attack-alarm bit set.
    static int AlarmButton(int alarmBits);
};

// One notice type's row of the interface page (frame 1082): its text (1371) and its alarm check (1144),
// disabled while the alarm switch is off.
class CWndSystemSystemUisettingPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSystemSystemUisettingPanel)
public:
    static constexpr int kFrameId = 1082;
    enum : int { kText = 1371, kCheck = 1144 };

    static CWndSystemSystemUisettingPanel* create();
    ~CWndSystemSystemUisettingPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateInfo(const PropGameNotice* record, int index);
    int GetNoticeType() const { return m_nNoticeType; }

private:
    int m_nNoticeType = 0;
};
