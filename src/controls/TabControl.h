#pragma once
#include <string>

#include "controls/RadioControl.h"
#include "platform/core/geometry.h"

class CFrameLayer;

// A tab: a radio button that shows a page window while it is the selected member of its group and
// hides it when another tab is selected. The window names each tab's page class with SetClassName; the
// page is made on the first selection (a sub-window when the page's parent is a window, else a window
// made by class name and built under the parent) and kept, shown and hidden, until its parent goes.
// With a scroll control the page is shown from its top on every selection. A class name that names no
// window class makes no page (logged); the tab then selects like a plain radio button.
class CTabControl : public CRadioControl {
    RTTI_DECLARE(CTabControl)
public:
    static CRTTI* CreateObject();
    static CTabControl* create();

    using CRadioControl::InitWithProp;
    // The radio's initialisation (click sound 140 included) without an owner; the position has no effect.
    void InitWithProp(CPropWndCtrl* record, const plat::core::Vec2& position, CScrollControl* scroll);
    // Only stored: an existing page stays as it is.
    void SetClassName(const std::string& className, plat::scene::Node* parentNode, const plat::core::Vec2& offset,
                      bool guide, CScrollControl* scroll);
    CFrameLayer* GetFrameLayer() const { return m_pFrameLayer; }
    // The page goes now (off its parent and its parent's sub-window list); the next selection makes a
    // new one.
    void DeletePage();
    bool IsSelected() const;

    void OnSelectedControl() override;
    void OnDeselectedControl() override;
    void CheckBtnState(int tag) override { CRadioControl::CheckBtnState(tag); }
    void SetRadioGroup(plat::scene::Node*) {}
    void UpdateGroupFrames() {}

protected:
    ~CTabControl() override;

private:
    void ShowTopOfPage();

    CFrameLayer* m_pFrameLayer = nullptr; // one reference held
    plat::scene::Node* m_pParentNode = nullptr;
    CScrollControl* m_pScroll = nullptr;
    std::string m_strClassName;
    bool m_bGuide = true;
    plat::core::Vec2 m_vOffset;
};
