#pragma once
#include "hud/WndNewSkill.h"
#include "ui/FrameLayer.h"

// The HUD, field-menu, side-pane and map windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.

class CItem;
class CUser2D;

// The comparison window beside an item tooltip: the worn item the tooltip's item is compared with, in
// the tooltip's own layout (frame 1326) and body. The item windows fill it (they know the bodies) through
// the hook they set. Opened while an item tooltip is open, it drops its own full-size touch layer, so
// that a touch beside the two reaches the tooltip's.
class CWndTooltipEquip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTooltipEquip)
public:
    static constexpr int kFrameId = 21;
    static constexpr int kLayoutFrame = 1326;
    static constexpr int kBodyAnchor = 1087;
    // Makes and fills the body inside the window; the body, or null.
    using FillHook = CFrameLayer* (*)(CWndTooltipEquip* shell, int openKind, CItem* item, CFrameLayer* parent,
                                      CUser2D* owner, const plat::core::Vec2& position);
    static void SetFillHook(FillHook hook);
    // The open item tooltip, as the item windows (a floor above) answer for it.
    struct ItemTooltipHooks {
        bool (*isOpen)() = nullptr;
        void (*checkSetItemAndCreate)() = nullptr;
    };
    static void SetItemTooltipHooks(ItemTooltipHooks hooks);

    ~CWndTooltipEquip() override;
    int GetFrameId() const override { return kFrameId; }
    CPropWndFrame* GetPropFromXML() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
    // Both closes tell the open item tooltip first, then close the window.
    void OnBnClickedClose();
    void OnTouchClose(plat::core::Ref* sender) override;

    // A null item closes the window.
    void SetTooltip(int openKind, CItem* item, CFrameLayer* parent, CUser2D* owner);
    CItem* GetItem() const { return m_pItem; }
    CFrameLayer* GetBody() const { return m_pBody; }
    // The worn item again by its id, once the player's items changed: a pack the server sends anew
    // replaces every item in it. Null (the window showing nothing to act on) when it is gone.
    CItem* FollowItem();

private:
    CFrameLayer* m_pBody = nullptr;
    CItem* m_pItem = nullptr;
    unsigned long m_dwItemId = 0;
    plat::core::Vec2 m_vBodyPos;
};
