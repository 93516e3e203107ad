#include "ui/FrameLayer.h"

#include "app/RootLayer.h"

RTTI_IMPLEMENT(CFrameLayer, CRTTI, nullptr, nullptr)

CFrameLayer* OPEN_UIFRAME(const std::string& name, int kind, bool guide, bool action) {
    return CRootLayer::GetInstance()->OpenUIFrame(name.c_str(), kind, guide, action);
}
