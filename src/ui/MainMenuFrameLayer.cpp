/*
 * Gives the class its runtime type record and passes initialisation straight to CFrameLayer.
 */
#include "ui/MainMenuFrameLayer.h"

RTTI_IMPLEMENT(CMainMenuFrameLayer, CFrameLayer, nullptr, nullptr)

bool CMainMenuFrameLayer::init() {
    return CFrameLayer::init();
}

// ---- Installed by the floor list.
void InstallMainMenuFrameLayer() {
    INSTALL_RTTI_CLASS(CMainMenuFrameLayer);
}
