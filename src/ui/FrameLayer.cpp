#include "ui/FrameLayer.h"

RTTI_IMPLEMENT(CFrameLayer, CRTTI, nullptr, nullptr)

void CFrameLayer::OnButtonClickFunc(int controlId) {
    if (!OnControlEventHandler(controlId)) OnButtonClick(controlId);
}
