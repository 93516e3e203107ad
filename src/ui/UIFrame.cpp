/*
 * Turns a class name into a window: the name both picks the runtime class and names the child, so
 * a later call can find it.
 */
#include "ui/UIFrame.h"

#include "core/LogText.h"
#include "hud/UILayer.h"
#include "ui/FrameLayer.h"

CFrameLayer* OPEN_UIFRAME(std::string className, int, bool, bool) {
    CUILayer* ui = CUILayer::GetInstance();
    if (!ui || className.empty()) return nullptr;
    if (auto* open = dynamic_cast<CFrameLayer*>(ui->getChildByName(className))) {
        open->setVisible(true);
        return open;
    }
    CRTTI* object = CRTTIRuntimeClass::CreateObject(className.c_str());
    if (!object) return nullptr;
    if (!RTTIDownCast(&CFrameLayer::classCFrameLayer, object)) {
        CLogText::LogMobile(5, "OPEN_UIFRAME: %s is not a window", className.c_str());
        // A reference-counted object goes by releasing the reference it was made with; one without
        // a count is deleted directly.
        if (auto* ref = dynamic_cast<plat::core::Ref*>(object))
            ref->release();
        else
            delete object;
        return nullptr;
    }
    auto* frame = static_cast<CFrameLayer*>(object);
    ui->addChild(frame, 0, className);
    frame->release(); // the UI layer holds it now
    return frame;
}
