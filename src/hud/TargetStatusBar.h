#pragma once
#include <cstdint>

#include "ui/FrameLayer.h"

class CCtrl2D;
class CLabel;
class CUser2D;
class CMenuEx;
namespace plat::scene {
class Sprite;
}

// The selected target's buff strip under the bar. The field menus, which hold the buff icons, make it
// and register this: the bar adds what Make returns and calls Refresh when another object is selected.
struct ITargetBuffStrip {
    virtual ~ITargetBuffStrip() = default;
    virtual plat::scene::Node* Make() = 0;
    virtual void Refresh() = 0;
};
void SetTargetBuffStrip(ITargetBuffStrip* strip);

// The bar at the top centre of the field that shows the selected target: its HP gauge (with a silver
// part for the base maximum HP it cannot have now), "HP / max", its name (with its level unless it is
// peaceful) in red when it may be attacked, a type mark and word (a player of either race, an NPC, a
// boss, a machine, an animal, an ordinary monster), its buffs, and for a player of the player's own
// race a button that opens the chat-interaction popup. The selection itself is the zone's
// (CZone2D::GetSelectObj); SetTarget and ClearTarget change it and refresh the bar.
class CTargetStatusBar : public CFrameLayer {
    RTTI_DECLARE(CTargetStatusBar)
public:
    static constexpr int kChatButtonId = 1365;
    static constexpr int kCloseId = 10;
    static constexpr unsigned kChatPopupId = 1371;
    enum Mark {
        MARK_PC,
        MARK_NPC,
        MARK_MONSTER,
        MARK_METAL,
        MARK_FIBER,
        MARK_LEATHER,
        MARK_BOSS,
        MARK_PC_S,
        MARK_PC_V,
        MARK_COUNT
    };

    static CRTTI* CreateObject();
    static CTargetStatusBar* create();
    static CTargetStatusBar* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    bool init() override;

    // The field's check on every frame: the bar hides while nothing is selected (the zone layer lets a
    // far boss go itself, and refreshes the bar).
    static void OnZoneFrame(CCtrl2D* selected, CUser2D* player);

    static void SetTarget(CCtrl2D* target);
    static CCtrl2D* GetTarget();
    static void ClearTarget();

    // Shows the bar for a live selection with attributes outside a battle match, else hides it.
    void UpdateStatus();
    // The selection's HP gauge, silver part and "HP / max"; nothing without a live selection with
    // attributes. A maximum of 0 leaves an empty gauge.
    void SetHpGauge(float hp, float maxHp);
    void SetHpLabel(int hp, int maxHp);
    // "Lv.%d %s" for a level above 0, else the name alone.
    void SetName(int level, const char* name);
    void SetTypeImage(CCtrl2D* target);
    void OnOffChatInterAction();
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnButton_Close();

    // What the bar shows, for the views that read it.
    int GetShownMark() const; // -1: none
    plat::scene::Sprite* GetMark(int mark) const { return mark >= 0 && mark < MARK_COUNT ? m_pMarks[mark] : nullptr; }
    CLabel* GetHpLabel() const { return m_pHpLabel; }
    CLabel* GetNameLabel() const { return m_pNameLabel; }
    CLabel* GetTypeLabel() const { return m_pTypeLabel; }
    plat::scene::Sprite* GetHpBar() const { return m_pHpBar; }
    plat::scene::Sprite* GetSilverBar() const { return m_pSilverBar; }
    const plat::core::Size& GetHpBarSize() const { return m_hpBarSize; }
    plat::scene::Node* GetChatButton() const { return m_pChatButton; }
    plat::core::Vec2 GetRestPosition() const { return m_vRest; }

    static CTargetStatusBar* m_pInstance;

    // Closes an open chat-interaction popup before the bar opens another; the chat (social/) registers it.
    using ClosePopupHook = void (*)();
    static void SetClosePopupHook(ClosePopupHook hook);
    static ClosePopupHook GetClosePopupHook();

private:
    plat::scene::Sprite* m_pBackPanel = nullptr;
    plat::scene::Sprite* m_pHpBar = nullptr;
    plat::core::Size m_hpBarSize;
    plat::scene::Sprite* m_pSilverBar = nullptr;
    plat::core::Size m_silverSize;
    plat::core::Vec2 m_vSilverOrigin;
    plat::scene::Sprite* m_pSilverEnd = nullptr;
    plat::scene::Sprite* m_pMarks[MARK_COUNT] = {};
    plat::scene::Node* m_pChatButton = nullptr;
    CLabel* m_pHpLabel = nullptr;
    CLabel* m_pNameLabel = nullptr;
    CLabel* m_pTypeLabel = nullptr;
    uint32_t m_nLastBuffTargetId = 0;
    plat::core::Vec2 m_vRest;
};
