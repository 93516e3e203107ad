#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CLabelControl;
namespace plat::scene {
class Sprite;
}

// The bible war's HUD panel (frame 1520), at the HUD's top right in the war's zone: the zone's name, the
// war's time left, the boss's time or state, the bibles each race keeps, the balance buffs the player's
// race has left and the button that asks for one. It hosts the HUD map.
class CWndBibleHudInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleHudInfo)
public:
    enum {
        kLabelZone = 1371,
        kLabelWar = 1410,
        kLabelBoss = 1411,
        kLabelRace1 = 1404,
        kLabelRace2 = 1407,
        kLabelBalance = 1372,
        kBtnBalance = 1043,
        kMapPlace = 1087,
    };
    static constexpr int kOperatingBuff = 25001;
    static constexpr int kBalanceBuff = 25002;
    static constexpr int kBibleCarrierText = 4513;

    ~CWndBibleHudInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateBibleCount();
    void UpdateEnableBalanceBtn();
    void UpdateRemaminTime(float dt);
    // The refusal of the balance-buff button, or empty when the request goes out.
    static std::string BalanceRefusal();

private:
    plat::core::Vec2 m_mapPos;
    float m_fWarLeft = 0;
    float m_fBossLeft = 0;
};

// The left pane's list of the current game's twelve bibles (frame 1501): icon and name coloured by the
// keeping race, and one mark for who holds each. A row's button opens the bible's popup.
class CTabAdmaBibleHudList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabAdmaBibleHudList)
public:
    struct Row {
        int icon, neutral, race1, race2, name, button;
    };
    static const Row kRows[12];
    static constexpr int kPopupPlace = 1035;

    ~CTabAdmaBibleHudList() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    void UpdateBible(int slot);
    void UpdateBible();

    // The name colour of a keeping race in the list.
    static plat::core::Color3B NameColour(int race);

private:
    struct BibleListInfo {
        plat::scene::Sprite* pIcon = nullptr;
        plat::scene::Node* pNeutral = nullptr;
        plat::scene::Node* pRace1 = nullptr;
        plat::scene::Node* pRace2 = nullptr;
        CLabelControl* pName = nullptr;
    };
    void OpenInfoPop(int slot);

    plat::core::Vec2 m_popupPos;
    std::array<BibleListInfo, 12> m_aRow{};
};

// A bible's popup (frame 1523): its name, its buff for the player's race, its keeping race and its state.
class CWndBibleHudListInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBibleHudListInfo)
public:
    enum { kLabelName = 1404, kLabelBuff = 1407, kLabelRace = 1408, kLabelState = 1410 };

    ~CWndBibleHudListInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void MakeInfo(int slot);
    void UpdateInfo(int slot);
    // Opens the popup (or takes the open one) on a bible's slot at a place of the opener's.
    static void OpenAt(int slot, const plat::core::Vec2& position);
    int GetSlot() const { return m_nSlot; }

    // The state words of a bible.
    static std::string StateText(int dropped, uint64_t carrier, int carrierRace, int keepRace);

private:
    int m_nSlot = -1;
};
