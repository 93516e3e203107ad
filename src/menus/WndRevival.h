#pragma once
#include <string>

#include "core/Timer.h"
#include "ui/WndPopUp.h"

// The death window (frame 1471), opened when the player's character died: who killed it, the plain
// revival button (village, home base or respawn point by zone) and the immediate revival that costs
// items, or gold when the player holds too few of them. Each button waits out its delay, counting down
// on its caption; a button whose countdown ends is enabled again with its caption, as for no delay.
// Without a choice for 60 seconds the window sends the plain revival itself; the plain revival's
// button asks first in a phasing zone, which the revival leaves.
class CWndRevival : public CWndPopUp {
    FRAME_INSTANCE_DECLARE(CWndRevival)
public:
    // Control ids of the layout.
    enum {
        kLabelKiller = 1404,
        kLabelAuto = 1408,
        kBtnRevival = 1599,
        kBtnImmediate = 1600,
        kLabelItemCount = 1371,
        kGoldCost = 1278,
        // After a tier PvP death: the two help calls (the second needs a guild), the wanted registration
        // of the last PvP opponent and its fee.
        kBtnHelpCall = 1601,
        kBtnGuildHelpCall = 1262,
        kBtnWanted = 1043,
        kWantedFee = 1279,
    };
    // The tier PvP state, which the PvP modes set.
    struct TierHooks {
        bool (*pfnTakePvPDeath)() = nullptr;   // whether the last death was a tier PvP death; clears the flag
        bool (*pfnHasLastPvP)() = nullptr;     // whether there is a last PvP opponent to register
        void (*pfnRegisterWanted)() = nullptr; // registers that opponent on the wanted list
        void (*pfnHelpCall)(bool first) = nullptr;
    };
    static TierHooks& GetTierHooks();
    // The bible-war revival map made in the war's zone, which the PvP modes set.
    struct BibleMapHooks {
        void (*pfnUpdateMap)() = nullptr;        // draws its towers by holding race
        void (*pfnSetBtnEnable)(bool) = nullptr; // enables or disables its tower buttons
    };
    static BibleMapHooks& GetBibleMapHooks();
    static constexpr int kMapPlace = 1087;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    static constexpr double kAutoRevivalSeconds = 60.0;

    ~CWndRevival() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;

    // Opens the window (or returns the open one unchanged) for the killer's name; null when it cannot open.
    static CWndRevival* OpenWindow(const std::string& killer);
    // Applies the revival terms of a death message (a later one may re-apply them to the open window).
    void SetDelayTime(int normalSeconds, int immediateSeconds, int gold, int item, int count);

    void OnUpdate(float dt) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    // The caption of the plain revival button and the automatic revival text, by the player's zone.
    static std::string RevivalCaption();
    static std::string AutoRevivalText(int seconds);

    const std::string& GetKiller() const { return m_strKiller; }
    int GetNormalDelay() const { return m_nNormalDelay; }
    int GetImmediateDelay() const { return m_nImmediateDelay; }
    int GetGold() const { return m_nGold; }
    int GetItemIndex() const { return m_nItemIndex; }
    int GetItemCount() const { return m_nItemCount; }

private:
    void Make(const std::string& killer, int value);
    // Shows `seconds` left on the button, or, once none is left, enables it with its caption.
    void ShowCountdown(int id, const CTimer<double>& timer, int& shown);
    void EnableButton(int id, bool enabled, const std::string& caption);
    void SendAndClose(int kind);
    void OnButton_Revival();
    void OnButton_Immediate();
    // The help call and the guild's, by the event's id.
    void OnButton_HelpCall(CEvent* event);
    void OnButton_Wanted();
    void ShowTierButtons();

    plat::core::Vec2 m_mapPos;
    CFrameLayer* m_pBibleMap = nullptr;
    std::string m_strKiller;
    int m_nNormalDelay = 0; // the delays received, then the whole seconds last shown
    int m_nImmediateDelay = 0;
    int m_nGold = 0;
    int m_nItemIndex = 0;
    int m_nItemCount = 0;
    CTimer<double> m_revivalTimer;
    CTimer<double> m_immediateTimer;
    CTimer<double> m_totalTimer;
};
