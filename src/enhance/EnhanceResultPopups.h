#pragma once
#include "ui/FrameLayer.h"

class CItem;
namespace plat::scene {
class Sprite;
}

// The result popup of one strengthening attempt (frame 1435): the item, a success or failure mark with
// its particles and sound (151 success, 152 failure), the level before and after and the stat lines at
// both. Any touch on one of its controls closes it.
class CWndMainEnhance01StrengthenNew2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainEnhance01StrengthenNew2)
public:
    static constexpr int kFrameId = 1435;
    enum : int {
        kItem = 1320,
        kName = 1371,
        kLevelBefore = 1382,
        kLevelAfter = 1373,
        kUnchanged = 1393,
        kSuccessMark = 1518,
        kFailMark = 1529,
        kSuccessParticle = 1296,
        kFailParticle = 1297,
        kConfirm = 1043
    };
    static constexpr int kBeforeLines[4] = {1404, 1407, 1408, 1375};
    static constexpr int kAfterLines[4] = {1409, 1410, 1411, 1376};
    static constexpr int kDecorations[3] = {1372, 1374, 1550};
    static constexpr int kMaterialSlots[4] = {1331, 1342, 1350, 1351};

    ~CWndMainEnhance01StrengthenNew2() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetCurEnhanceLevel(int level) { m_nPrevLevel = level; }
    // Holds the item's id: the popup looks the item up in the player's packs when it draws.
    void SetSelectedIconItem(CItem* item);
    void ResultProcess(unsigned code);

private:
    CItem* ShownItem() const;
    void SetLabelEffect(unsigned code);
    void Effect(bool success, unsigned code);
    void OnControl(int id, plat::core::Ref* sender);

    plat::scene::Sprite* m_pCheck = nullptr;
    int m_nMaterialIndex = 0; // the material slot last touched (its item index), 0 until then
    int m_nPrevLevel = 0;
    unsigned m_nShownId = 0;
    bool m_bClosing = false;
};

// The overlay at the end of a strengthening animation (frame 1915): its particles play and it waits
// for one touch, which hands control back to the strengthening tab.
class CWndMainEnhance01StrengthenNew3 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainEnhance01StrengthenNew3)
public:
    static constexpr int kFrameId = 1915;
    static constexpr int kParticle = 1296;

    ~CWndMainEnhance01StrengthenNew3() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void ResultProcess();

private:
    void OnTouched();
    bool m_bTouched = false;
};
