#include "ui/MainMenuFrameLayer.h"

RTTI_IMPLEMENT(CMainMenuFrameLayer, CFrameLayer, nullptr, nullptr)

bool CMainMenuFrameLayer::init() {
    return CFrameLayer::init();
}
