#pragma once
#include "ui/FrameLayer.h"

class CItem;

// Opens the next closed socket of an item (frame 1359), paid with opening stones or, without a stone,
// with rubies: the item's slot cost after the event buffs.
class CWndSocketExtractPop : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSocketExtractPop)
public:
    static constexpr int kFrameId = 1359;
    static constexpr int kOpeningStone = 18025;
    enum : int { kName = 1371, kRubies = 1080, kStones = 1404, kClose = 1043, kOpen = 1054 };

    ~CWndSocketExtractPop() override;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void SetItem(CItem* item);
    bool IsPayWithRubies() const { return m_bPayCash; }
    int GetRubyCost() const { return m_nCost; }

private:
    void OnButton_Open();

    unsigned m_nItemId = 0;
    int m_nCost = 0;
    bool m_bPayCash = true;
};

// Removes (destroys) or extracts (back to the bag, for the extraction price) the gem of one socket
// (frame 1726), each after a yes/no question.
class CWndSocketEnchantPop2 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSocketEnchantPop2)
public:
    static constexpr int kFrameId = 1726;
    static constexpr int kExtractPriceId = 200;
    enum : int { kRubies = 1080, kClose = 1043, kRemove = 1054, kExtract = 1055 };

    ~CWndSocketEnchantPop2() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetItem(CItem* item, int socket);
    int GetSocket() const { return m_nSocket; }

private:
    void OnRemove();
    void OnExtract();
    // The question boxes' answers; they find the popup again, which may have gone meanwhile.
    static void SendRemove(CEvent* event);
    static void SendExtract(CEvent* event);

    unsigned m_nItemId = 0;
    int m_nSocket = 0;
};
