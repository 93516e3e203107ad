#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CItem;

// The set information beside an equipment tooltip: the set's name with the pieces worn and the pieces
// it has, a row per member (white when worn and usable), and the bonus steps by pieces needed, each lit
// when enough pieces are worn. Filled once when it opens.
class CWndItemTooltipAcquistion : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemTooltipAcquistion)
public:
    static constexpr int kFrameId = 1104;
    static constexpr int kTitle = 1371, kList = 1423;
    static constexpr int kHeaders[5] = {1382, 1393, 1404, 1407, 1377};
    static constexpr int kBonusLines[5] = {1408, 1409, 1410, 1411, 1378};

    ~CWndItemTooltipAcquistion() override;
    // Made as a sub-window of the parent, filled, placed at the position (z 898); null when it cannot be.
    static CWndItemTooltipAcquistion* OpenWindow(CItem* item, CFrameLayer* parent, const plat::core::Vec2& position);
    void SetInfo(CItem* item, CFrameLayer* parent);

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    int GetWornCount() const { return m_nWorn; }
    int GetPieceCount() const { return m_nPieces; }

private:
    CItem* m_pItem = nullptr;
    CFrameLayer* m_pParent = nullptr;
    int m_nWorn = 0;
    int m_nPieces = 0;
};

// One row of the set information's member list (control 1423).
class CWndItemTooltipAcquistionList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemTooltipAcquistionList)
public:
    static constexpr int kFrameId = 1273;
    static constexpr int kName = 1372;
    // Made for the member list, which takes over its reference when it adds the row.
    static CWndItemTooltipAcquistionList* create();
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void UpdateInfo(const std::string& name, bool worn);
};
