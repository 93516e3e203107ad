#pragma once
#include "ui/BaseControl.h"
#include "ui/controls/ScrollControl.h"

class CItem;
class CScrollControl;

// An item slot of a window's layout: the record's frame image at the record's size, empty until its
// window puts an item in it (the icons, counts and the item tooltip come with the item windows).
class CItemControl : public CBaseControl {
    RTTI_DECLARE(CItemControl)
public:
    static CRTTI* CreateObject();
    static CItemControl* create();

    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // The same inside a scroll control, whose menu the slot's touches go through.
    void InitWithPropScroll(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll);
    void SetEmpty() { m_pItem = nullptr; }
    CItem* GetItem() const { return m_pItem; }
    CScrollControl* GetScroll() const { return m_pScroll; }
    virtual void Update(float) {}

protected:
    ~CItemControl() override = default;

private:
    CItem* m_pItem = nullptr; // not owned
    CScrollControl* m_pScroll = nullptr;
};

// The bag grid of a window's layout: a scroll control whose content children are the slots. Its slots
// come with the bag (the inventory windows fill it).
class CInventoryControl : public CScrollControl {
    RTTI_DECLARE(CInventoryControl)
public:
    static CRTTI* CreateObject();
    static CInventoryControl* create();

    // The slot a guide step points at: target id 0 as the slot's index; null when there is none.
    plat::scene::Node* FindGuideBoxParent(const CGuideContent* step) const;

protected:
    ~CInventoryControl() override = default;
};
