#pragma once
#include "ui/BaseUI.h"
#include "ui/PropWnd.h"

class CBadge;
namespace plat::core {
class Ref;
}

// The base of controls and of everything that owns control commands (windows included). A control built
// from a layout record keeps its own copy of the record, takes its size, tag, place in the parent and
// visibility from it, and a count badge when the record asks for one. A touch-blocking layer hands the
// touches of its item to its owner's command handler.
class CBaseControl : public CBaseUI {
    RTTI_DECLARE(CBaseControl)
public:
    static CRTTI* CreateObject();

    CBaseControl();

    // Copies the record and builds the control's frame from it: content size of m_rect, tag m_nId, the
    // place inside the parent (when one is given), visibility m_bVisible, and the count badge when
    // m_nBadgeMax is not 0. Controls override it to build their nodes; a null record does nothing.
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* parent);
    // The copy of the layout record this control was built from, or null when it was not built from one.
    CPropWndCtrl* GetPropWndCtrl() { return m_pPropWndBase ? &m_PropWndCtrl : nullptr; }
    // Places the control inside the parent from the record's rectangle: layout coordinates grow
    // downwards from the parent's top edge, node coordinates upwards. Nothing without a parent or record.
    void SetPropPosition(CPropWndCtrl* record, CBaseControl* parent);
    CBadge* GetBadge() const { return m_pBadge; }

    // A touch ended on the owner's item of that tag.
    virtual void OnCommand(int tag) { (void)tag; }
    // Touch handlers of the items a control owns: a touch button's click, a touch beginning on an item,
    // and a button's click with its id. Nothing here.
    virtual void OnListClick(plat::core::Ref* sender) { (void)sender; }
    virtual void OnCommandBegin(plat::core::Ref* sender) { (void)sender; }
    virtual void OnButtonClick(plat::core::Ref* sender, int id) { (void)sender, (void)id; }

protected:
    ~CBaseControl() override = default;

    CPropWndCtrl m_PropWndCtrl;              // the control's own copy of its record
    CPropWndBase* m_pPropWndBase = nullptr; // the record the control was built from (its copy), or null
    CBadge* m_pBadge = nullptr;              // a child of the control
};
