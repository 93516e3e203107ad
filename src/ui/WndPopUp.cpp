/*
 * Stores the popup's value and, after the base window has initialised, raises it to z order 900
 * whatever the base answered.
 */
#include "ui/WndPopUp.h"

FRAME_INSTANCE_IMPLEMENT(CWndPopUp, CFrameLayer)

void CWndPopUp::Make(const std::string&, int value) {
    m_nPopupValue = value;
}

bool CWndPopUp::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    setLocalZOrder(kPopUpZOrder);
    return built;
}

// ---- Installed by the floor list.
void InstallWndPopUp() {
    INSTALL_RTTI_CLASS(CWndPopUp);
}
