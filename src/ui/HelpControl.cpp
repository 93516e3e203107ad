#include "ui/HelpControl.h"

#include <new>

#include "platform/scene/create.h"
#include "ui/Label.h"

RTTI_IMPLEMENT(CHelpControl, CButtonControl, &CHelpControl::CreateObject, nullptr)

CHelpControl::OpenURLFunc CHelpControl::m_OpenURL;

CRTTI* CHelpControl::CreateObject() {
    return new (std::nothrow) CHelpControl;
}

CHelpControl* CHelpControl::create() {
    return plat::scene::createWith<CHelpControl>([](CHelpControl* help) { return help->init(); });
}

void CHelpControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll) {
    CButtonControl::InitWithProp(record, parent, scroll);
    if (m_pLabel) m_pLabel->setVisible(false);
}

void CHelpControl::OnCommand(plat::core::Ref* sender) {
    // The window's handler may delete the window and this control with it: keep what the opener needs.
    retain();
    CButtonControl::OnCommand(sender);
    if (m_pLabel && m_OpenURL) {
        const std::string address = m_pLabel->getString();
        OpenURLFunc open = m_OpenURL;
        open(address);
    }
    release();
}

// ---- Installed by the floor list.
void InstallHelpControl() {
    INSTALL_RTTI_CLASS(CHelpControl);
}
