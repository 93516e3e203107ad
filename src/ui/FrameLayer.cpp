#include "ui/FrameLayer.h"

#include <new>

#include "app/Resolution.h"
#include "app/RootLayer.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/HelpControl.h"
#include "ui/PropWnd.h"
#include "ui/UIXmlManager.h"
#include "ui/controls/LabelControl.h"

RTTI_IMPLEMENT(CFrameLayer, CBaseControl, &CFrameLayer::CreateObject, nullptr)

namespace {
constexpr int kFrameZOrder = 3;
constexpr int kFrameTouchTag = 999996;
} // namespace

CRTTI* CFrameLayer::CreateObject() {
    return new (std::nothrow) CFrameLayer;
}

void CFrameLayer::OnButtonClickFunc(int controlId) {
    CEvent event(controlId, nullptr, 0);
    if (!OnControlEventHandler(&event)) OnButtonClick(nullptr, controlId);
}

CPropWndFrame* CFrameLayer::GetPropFromXML() {
    return CUIXmlManager::GetInstance()->GetPropXML(GetFrameId());
}

bool CFrameLayer::InitializeFrame(plat::scene::Node* parent, bool, CScrollControl*) {
    if (!init()) return false;
    setTag(GetFrameId());
    if (parent) parent->addChild(this, kFrameZOrder);
    return Initialize(parent, 0);
}

bool CFrameLayer::InitializeFrameWithProp(plat::scene::Node* parent, CPropWndFrame* record, bool) {
    if (!init()) return false;
    setTag(GetFrameId());
    if (parent) parent->addChild(this);
    return InitializeWithProp(parent, record);
}

bool CFrameLayer::Initialize(plat::scene::Node* parent, unsigned long) {
    return InitializeWithProp(parent, GetPropFromXML());
}

bool CFrameLayer::InitializeWithProp(plat::scene::Node*, CPropWndFrame* record) {
    if (!record) return false;
    m_pPropWnd = record;
    const plat::core::Size size =
        OnResize(plat::core::Size(static_cast<float>(record->m_size.cx), static_cast<float>(record->m_size.cy)));
    const CTSize<tagSIZEI, int> recordSize = record->m_size;
    record->m_size = CTSize<tagSIZEI, int>(static_cast<int>(size.width), static_cast<int>(size.height));
    MakeFrameBackGroundWithPropFrame(record, false, true);
    MakeControl(record, nullptr);
    record->m_size = recordSize;
    return true;
}

void CFrameLayer::MakeFrameBackGroundWithPropFrame(CPropWndFrame* record, bool, bool useRecordSize) {
    if (!record) return;
    const plat::core::Size size =
        useRecordSize ? plat::core::Size(static_cast<float>(record->m_size.cx), static_cast<float>(record->m_size.cy))
                      : plat::core::Size(static_cast<float>(RES_DEVICE.width), static_cast<float>(RES_DEVICE.height));
    AddTouchLayer(size, true, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0), 0, kFrameTouchTag,
                  plat::core::Color3B(0, 0, 0));
    setContentSize(plat::core::Size(static_cast<float>(record->m_size.cx), static_cast<float>(record->m_size.cy)));
}

void CFrameLayer::MakeControl(CPropWndFrame* record, CScrollControl* scroll) {
    if (!record) return;
    for (CPropWndCtrl* control : record->m_arrCtrl) {
        if (!control) continue;
        switch (control->m_nKind) {
        case 7:
            if (CButtonControl* button = CButtonControl::create()) {
                button->InitWithProp(control, this, scroll);
                addChild(button);
                button->SetTouchEffectBegin(control->m_nEffectType, control->m_strEffect);
            }
            break;
        case 36:
            if (CHelpControl* help = CHelpControl::create()) {
                help->InitWithProp(control, this, scroll);
                addChild(help);
            }
            break;
        case 8:
        case 35:
            if (CCheckControl* check = CCheckControl::create()) {
                check->InitWithProp(control, this, control->m_nKind == 8 ? scroll : nullptr);
                addChild(check);
            }
            break;
        case 4:
            if (CLabelControl* label = CLabelControl::create()) {
                label->InitWithProp(control, this);
                addChild(label);
            }
            break;
        default: break;
        }
    }
}

void CFrameLayer::Delete() {
    OnDelete();
    if (CRootLayer* root = CRootLayer::PeekInstance())
        if (root->DeleteFrame(GetRuntimeClass()->m_lpszClassName)) return;
    // Not in the window stack: the window lets go of its parent and of the reference it was made with.
    CRTTIRuntimeClass::ClearInstance(GetRuntimeClass()->m_lpszClassName);
    removeFromParentAndCleanup(true);
    release();
}

plat::scene::Node* CFrameLayer::GetNodeAt(unsigned controlId) const {
    return getChildByTag(static_cast<int>(controlId));
}

CFrameLayer* CFrameLayer::FindFrame(int frameId) {
    CRootLayer* root = CRootLayer::PeekInstance();
    return root ? root->FindFrameWithFrameId(frameId) : nullptr;
}

CFrameLayer* OPEN_UIFRAME(const std::string& className, int kind, bool guide, bool action) {
    return CRootLayer::GetInstance()->OpenUIFrame(className.c_str(), kind, guide, action);
}
