#pragma once
#include <array>
#include <map>

#include "ui/FrameLayer.h"

class CItemControl;
class CUser2D;
namespace plat::spine {
class SkeletonAnimation;
}

// The information window of another player: name, level, combat power, the worn items on two pages of
// slots and the character's figure wearing its weapon's glow. The game connection opens it with its
// answer (1120): 11 values (the first is the combat power) and the character it read; the character
// selection's integration popups open it for a character of their own list. While the window lives the
// game connection sends no further information request; its going ends that.
class CWndTargetPlayerInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTargetPlayerInfo)
public:
    enum { kFrameId = 1487 };
    enum {
        kName = 1404,
        kLevel = 1382,
        kBack = 1551,
        kFirstPageMark = 1552,
        kPowerLabel = 1407,
        kPowerImage = 1408,
        kTabFirst = 1686,
        kTabSecond = 1690
    };
    // Equipment slot, item control, empty-slot image; the first ten rows are page 0, the rest page 1.
    static constexpr int kSlots[20][3] = {{15, 1320, 1518},  {13, 1331, 1529},  {2, 1342, 1540},   {8, 1350, 1548},
                                          {21, 1351, 1549},  {1, 1352, 1550},   {0, 1355, 1553},   {7, 1321, 1519},
                                          {5, 1323, 1521},   {4, 1324, 1522},   {17, 1325, 1523},  {18, 1326, 1524},
                                          {19, 1327, 1525},  {20, 1328, 1526},  {900, 1329, 1527}, {901, 1330, 1528},
                                          {902, 1332, 1530}, {903, 1333, 1531}, {904, 1334, 1532}, {905, 1335, 1533}};
    static constexpr int kSlotRows = 20, kFirstPageRows = 10;

    ~CWndTargetPlayerInfo() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    // Shows the character (not null): its name and level, its figure, its slots and items. The window
    // deletes it when it goes (or another replaces it) unless its opener keeps it (m_bReleaseUser false).
    void SetUserInfo(CUser2D* user);
    CUser2D* GetUserInfo() const { return m_pUser; }
    void SetCharInfo(CUser2D* user);
    void CostumeUpdate(CUser2D* user);
    void CreateAttackPowerLabel();
    void CreateEquip(CUser2D* user);
    void ItemAllSetting(CUser2D* user);
    // Page 0 or 1 of the slots; the page shown already changes nothing.
    void SlotChange(int page);
    int GetPage() const { return m_nPage; }
    plat::spine::SkeletonAnimation* GetFigure() const { return m_pFigure; }
    // The slot's item control on `page`, null when the page has no such slot.
    CItemControl* GetSlotControl(int page, int slot) const;

    std::array<int, 11> m_anValue{};
    // What an opener other than the game connection sets before SetUserInfo: whether the combat power
    // shows, and whether the window owns the character.
    bool m_bShowAttackPower = true;
    bool m_bReleaseUser = true;

private:
    void OnButton_FirstPage();
    void OnButton_SecondPage();
    CUser2D* m_pUser = nullptr; // owned while m_bReleaseUser
    int m_nPage = 0;
    std::map<int, CItemControl*> m_mapItem[2];
    std::map<int, plat::scene::Node*> m_mapEmpty[2];
    plat::spine::SkeletonAnimation* m_pFigure = nullptr;
};
