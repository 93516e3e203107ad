#pragma once
#include <cstdint>
#include <string>

#include "core/Registered.h"

class CCtrl2D;
class CItem;
class CObj2D;
class CShortcut;
class CUser2D;
class CZone2D;
namespace plat::scene {
class Node;
}

// What the field, the model and the game's messages tell the combat HUD, and the little they ask of it.
// Each part of the HUD (hud/) registers one relay when its floor is installed (`CRegistered<IXxx>::Set`);
// a caller finds it with `CRegistered<IXxx>::Find()`, null until then. A relay whose part is not on
// screen does nothing and answers false (or null). Every call is one indirect call, nothing allocated.

// The target bar follows the player's selection; hud/TargetStatusBar registers it.
struct ITargetBarListener {
    virtual bool IsMade() = 0;          // whether the bar exists
    virtual void OnTargetChanged() = 0; // the selection, or what it shows, changed
    virtual void OnZoneFrame(CCtrl2D* selected, CUser2D* player) = 0;

protected:
    ~ITargetBarListener() = default;
};

// The player's status bar follows the player's figures; hud/CharacterStatusBar registers it.
struct ICharacterBarListener {
    virtual void OnFrame(float dt) = 0;
    virtual void OnStatusChanged() = 0; // everything the bar shows
    virtual void OnHpMpChanged() = 0;
    virtual void OnExpChanged() = 0;
    virtual void OnPotionsChanged() = 0;
    virtual void OnVipLevelChanged() = 0;
    virtual void OnShortcutsRead() = 0; // the record's quick slots are in: the potion button is made
    virtual void OnZoneJoined() = 0;    // a zone was entered: the bar's enhancement notice flags
protected:
    ~ICharacterBarListener() = default;
};

// The skill panel follows the player's skills and shows the short balloons of a use; hud/SkillShortcut
// registers it.
struct ISkillPanelListener {
    virtual bool IsDirectUseSkill() = 0; // a skill was used straight from its button
    virtual void ClearDirectUseSkill() = 0;
    // A target, hit points, a buff or an object changed: the race skills' buttons follow it.
    virtual void OnRaceSkillStateChanged() = 0;
    // The outrage skills' slots are shown (as far as the content and the guide allow) or hidden.
    virtual void OnOutrageSkillShown(bool show) = 0;
    virtual void OnSkillEnableCheck() = 0; // what the player's level and points allow, tinted anew
    virtual void OnDeath() = 0;            // the player died: every cool time ends
    virtual void OnCommandResult(int result) = 0;
    virtual void OnCoolTimeStarted(plat::scene::Node* icon) = 0;
    virtual void OnCoolTimeRefresh(int slot) = 0;
    virtual void SetPendingClickSlot(int slot) = 0;
    virtual void OnShortcutsRead() = 0;
    virtual bool UseShortcut(const CShortcut& shortcut, bool forced) = 0;
    virtual void ShowSystemBalloon(const std::string& text, float seconds, bool centre) = 0;
    virtual void ShowItemBalloon(const std::string& text, float seconds, bool centre, const CItem* item) = 0;
    // A gain's balloon beside the bar: gold (a balance that rose) or experience.
    static constexpr int kGoldBalloon = 1, kExpBalloon = 2;
    virtual void ShowGainBalloon(int /*kind*/, const std::string& /*text*/, float /*seconds*/) {}
    // The server's experience of the hit combo and of the damage combo.
    virtual void OnHitComboExp(int value) = 0;
    virtual void OnDamageComboExp(int value) = 0;

protected:
    ~ISkillPanelListener() = default;
};

// The movement pad, as the player's bot and skills read it; hud/UIJoystick registers it.
struct IJoystickListener {
    virtual void OnFrame(float dt) = 0;
    virtual bool IsMovedPad() = 0;
    virtual bool IsPushed() = 0;
    virtual float GetAngle(float fallback) = 0; // the pad's angle, the fallback without a pad
    virtual void Release() = 0;                 // the pad is let go at once
    virtual void EnableTouch() = 0;             // the pad takes touches again
protected:
    ~IJoystickListener() = default;
};

// The speech balloons over the field's objects; hud/SpeechBallonManager registers it.
struct ISpeechListener {
    virtual void OnSpeech(CObj2D* obj, const char* text) = 0;
    virtual void OnFrame(float dt, CZone2D* zone) = 0;
    virtual void OnClear() = 0;

protected:
    ~ISpeechListener() = default;
};

// The combat HUD's search for a target near the player; hud/CombatUI registers it.
struct ICombatTargetFinder {
    virtual bool IsMade() = 0; // whether the combat HUD exists
    virtual CCtrl2D* FindAttackTarget() = 0;
    virtual CCtrl2D* FindRaidBossTarget() = 0;

protected:
    ~ICombatTargetFinder() = default;
};

// The player's buff strip beside the field quick menu; menus/WndBuffDisplay registers it. The buff
// messages tell it of a removed or retimed buff of any mover; it acts only on the player it watches.
struct IBuffDisplayListener {
    virtual void OnFrame(float dt) = 0;
    virtual void OnJoinZone(CCtrl2D* player) = 0; // the watched object from now on
    virtual void OnBuffRemoved(CCtrl2D* owner, int kind, uint64_t key) = 0;
    virtual void OnBuffTime(CCtrl2D* owner, float seconds, int kind, uint64_t key) = 0;

protected:
    ~IBuffDisplayListener() = default;
};

// The field quick menu; menus/WndConvenientMenu registers it.
struct IQuickMenuListener {
    virtual void OnPlayerArrived() = 0; // the player's own object is in: the ride and portal buttons
    // Whether the place admits a tap on the main menu's buttons (true without the quick menu); when
    // asked, a refusal says why.
    virtual bool IsClickMainMenuOpen(bool ask) = 0;
    virtual void SetRideEnabled(bool enabled) = 0; // the ride button, when there is one
    virtual void OnJoinZone() = 0; // a zone was entered: the battle power, and what it blocks, drawn anew
    // A skill level or a battle-user attribute of the player changed: the battle power is told anew.
    virtual void OnBattlePowerChanged() = 0;

protected:
    ~IQuickMenuListener() = default;
};

// The left pane's list of enemies in the zone; menus/TabLeftPaneTargetBack registers it.
struct ITargetListListener {
    virtual void OnMoverJoined(CCtrl2D* mover) = 0;     // a mover or player entered the zone
    virtual void OnMoverLeft(CCtrl2D* mover) = 0;       // it leaves the zone (still whole)
    virtual void OnZoneEntered() = 0;                   // a new zone: every row and remembered mover goes
    virtual void OnTargetSelected(CCtrl2D* target) = 0; // a touch in the field or the hunt chose it
protected:
    ~ITargetListListener() = default;
};

// The HUD minimap; maps/WndMinimap registers it. The zone messages tell it of the zone entered and
// of the objects that come into view, change their icon or go.
struct IMinimapListener {
    virtual void OnZoneEntered(int zoneNumber) = 0;
    virtual void OnObjAdded(CObj2D* obj) = 0;
    virtual void OnObjRemoved(CObj2D* obj) = 0;
    virtual void OnObjChanged(CObj2D* obj) = 0;     // its mark changed (a mover's icon)
    virtual void OnPartyChanged(CUser2D* user) = 0; // its party id changed: its icon, or every icon for the player
protected:
    ~IMinimapListener() = default;
};

class CHudEvents {
public:
    // The player's selection becomes target (null: none) and the target bar shows it.
    static void SetTarget(CCtrl2D* target);
    static void ClearTarget() { SetTarget(nullptr); }
};
