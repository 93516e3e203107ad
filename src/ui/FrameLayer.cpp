#include "ui/FrameLayer.h"

#include "app/RootLayer.h"

#include <new>

RTTI_IMPLEMENT(CFrameLayer, CBaseControl, &CFrameLayer::CreateObject, nullptr)

CRTTI* CFrameLayer::CreateObject() {
    return new (std::nothrow) CFrameLayer;
}

void CFrameLayer::OnButtonClickFunc(int controlId) {
    if (!OnControlEventHandler(controlId)) OnButtonClick(controlId);
}

CFrameLayer* OPEN_UIFRAME(const std::string& className, int kind, bool guide, bool action) {
    return CRootLayer::GetInstance()->OpenUIFrame(className.c_str(), kind, guide, action);
}
