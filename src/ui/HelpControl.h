#pragma once
#include <functional>
#include <string>

#include "ui/ButtonControl.h"

// A button whose hidden caption holds a help address (a help-page number): a press acts as a button's,
// then opens the address through the opener the application installs at start-up. Without a caption, or
// before an opener is installed, nothing is opened.
class CHelpControl : public CButtonControl {
    RTTI_DECLARE(CHelpControl)
public:
    using OpenURLFunc = std::function<void(const std::string& text)>;

    static CRTTI* CreateObject();
    static CHelpControl* create();

    using CBaseControl::InitWithProp;
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll) override;
    void OnCommand(plat::core::Ref* sender) override;

    static void SetFuncOpenURL(const OpenURLFunc& opener) { m_OpenURL = opener; }
    static OpenURLFunc GetFuncOpenURL() { return m_OpenURL; }

private:
    static OpenURLFunc m_OpenURL;
};
