/*
 * Carries a window from creation by class name, through the build from its layout record, to its
 * release. Initialize and InitializeWithProp both end in BuildFromRecord, which lays down
 * backdrop, background, controls, caption and close button in that order. A press arrives in
 * OnCommand, which settles popup, guide and tooltip before the window's own handlers see it. The
 * windows share a registry by frame id and one popup slot; both hold plain pointers, so the
 * destructor takes a dying window out of them. Closing runs through Delete, which finds the holder
 * of the window's creation reference and lets that one release it.
 */
#include "ui/FrameLayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "core/LogText.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"
#include "ui/GuideBoxFinders.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/PopupId.h"
#include "ui/RootLayer.h"
#include "ui/TooltipWindows.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

// The last argument is null because this base keeps no single instance; FRAME_INSTANCE_IMPLEMENT
// passes its ClearInstance there.
RTTI_IMPLEMENT(CFrameLayer, CBaseControl, &CFrameLayer::CreateObject, nullptr)

std::unordered_map<unsigned, CFrameLayer*> CFrameLayer::m_mapFrameLayer(10);
// Holds no reference. The destructor empties it when the popup itself dies, so it cannot outlive
// the window it names.
CFrameLayer* CFrameLayer::m_popupMenu = nullptr;
unsigned CFrameLayer::m_popupId = 0;
// 0 when the command in progress closed no popup; CloseForeignPopup resets it at its start.
unsigned CFrameLayer::m_closedPopupId = 0;

namespace {

// Drops a node the window holds a reference to besides its child relation.
template <class T> void Drop(T*& node) {
    if (!node) return;
    // Removal comes before the release: the window's own reference keeps the node alive while the
    // parent lets go of it. The pointer is emptied last, so a second Drop does nothing.
    node->removeFromParentAndCleanup(true);
    node->release();
    node = nullptr;
}

Size SizeOf(const CTSize<tagSIZEI, int>& size) {
    return Size(static_cast<float>(size.cx), static_cast<float>(size.cy));
}

Size DeviceSize() {
    return Size(static_cast<float>(RES_DEVICE.width), static_cast<float>(RES_DEVICE.height));
}

} // namespace

CRTTI* CFrameLayer::CreateObject() {
    // A failed allocation gives null instead of an exception.
    return new (std::nothrow) CFrameLayer;
}

CFrameLayer* CFrameLayer::CreateByClassName(const char* className) {
    // A null name becomes an empty one here, since building a std::string from a null pointer is
    // undefined.
    const std::string name = className ? className : "";
    CRTTI* object = CRTTIRuntimeClass::CreateObject(name.c_str());
    if (!object) return nullptr;
    // The runtime class check is what makes the static_cast valid; the class behind a name may be
    // one that is no window.
    if (RTTIDownCast(&classCFrameLayer, object)) return static_cast<CFrameLayer*>(object);
    // Made, but no window: dropped again.
    CRTTIRuntimeClass::ClearInstance(name.c_str());
    // The class's instance is cleared before this, because creating the object may have stored it
    // there (FRAME_INSTANCE_IMPLEMENT does) and the pointer would dangle. A reference-counted
    // object must go by release; a plain delete is for the others.
    if (auto* ref = dynamic_cast<plat::core::Ref*>(object))
        ref->release();
    else
        delete object;
    CLogText::LogMobile(plat::core::kWarn, "ui: %s is no window class", name.c_str());
    return nullptr;
}

CFrameLayer::CFrameLayer() = default;

CFrameLayer::~CFrameLayer() {
    // The list holds the reference each sub-window was created with, so they are released here,
    // while this window is still a whole parent node.
    DeleteSubFrame();
    // A popup opened inside this window (a tooltip holds the reference it was made with) closes with it.
    if (m_popupMenu && m_popupMenu != this)
        for (Node* node = m_popupMenu->getParent(); node; node = node->getParent())
            if (node == this) {
                ClosePopupMenu();
                // The popup may be gone now and m_popupMenu is null, so the walk up its parents
                // must not go on.
                break;
            }
    Drop(m_pPopupLayer);
    Drop(m_pBlockTouchLayer);
    // m_closedPopupId is left as it is: when a command closes the popup, its id must stay readable
    // after the popup's destruction.
    if (m_popupMenu == this) {
        m_popupMenu = nullptr;
        m_popupId = 0;
    }
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->GetTooltipParentLayer() == this) {
        // The item tooltips opened in this window go with it.
        root->SetTooltipParentLayer(nullptr);
        GetItemTooltips().CloseAll();
    }
    // The entry is erased only if it still names this window. If windows A and B both registered
    // id 500, B holds the entry, and A's end must not make B unfindable.
    auto entry = m_mapFrameLayer.find(m_nRegisteredId);
    if (entry != m_mapFrameLayer.end() && entry->second == this) m_mapFrameLayer.erase(entry);
    // These three give back the window's extra reference alone; the child relation is left to the
    // base class.
    if (m_pCloseButton) m_pCloseButton->release();
    if (m_pCaption) m_pCaption->release();
    if (m_pBackGround) m_pBackGround->release();
}

bool CFrameLayer::init() {
    const bool ok = CBaseControl::init();
    // GetFrameId is virtual, so the registration waits for init: in the constructor it would
    // answer this class's 0 and not the derived window's id. It is done whatever the base
    // initialisation answered.
    SetFrameId(static_cast<unsigned>(GetFrameId()));
    return ok;
}

void CFrameLayer::setContentSize(const Size& size) {
    CBaseControl::setContentSize(size);
    // Null during a first build, where the content size is set before the background is made.
    if (m_pBackGround) m_pBackGround->setContentSize(size);
}

void CFrameLayer::setVisible(bool visible) {
    CBaseControl::setVisible(visible);
    SetBlockTouch(visible);
}

void CFrameLayer::SetBlockTouch(bool block) {
    // A window without a backdrop style has neither layer, so both are tested.
    if (m_pPopupLayer) m_pPopupLayer->setVisible(block);
    if (m_pBlockTouchLayer) m_pBlockTouchLayer->setVisible(block);
}

// --- building ----------------------------------------------------------------------------------

bool CFrameLayer::InitializeFrame(Node* parent, bool activateGuide, CScrollControl* scroll) {
    // Stored first because Initialize has no parameter for it and reads the member when it builds.
    m_pScrollControl = scroll;
    if (!init()) return false;
    if (parent) parent->addChild(this, 3);
    if (!Initialize(parent, 0)) return false;
    // The guide comes last: a step's targets are looked up among the window's children, which
    // exist only after the build.
    if (activateGuide) ActivateGuideControl(false);
    return true;
}

bool CFrameLayer::InitializeFrameWithProp(Node* parent, CPropWndFrame* record, bool activateGuide) {
    if (!init()) return false;
    if (parent) parent->addChild(this);
    if (!InitializeWithProp(parent, record)) return false;
    if (activateGuide) ActivateGuideControl(false);
    return true;
}

CPropWndFrame* CFrameLayer::GetPropFromXML() {
    return CUIXmlManager::GetInstance()->GetPropXML(static_cast<unsigned>(GetFrameId()));
}

bool CFrameLayer::Initialize(Node*, unsigned long) {
    CPropWndFrame* record = GetPropFromXML();
    if (!record) return false;
    m_pPropWnd = record;
    // Registers again after init. The same id just writes the same entry; if GetFrameId answers
    // differently by now, the old entry is removed.
    SetFrameId(static_cast<unsigned>(GetFrameId()));
    // The layout table's own record is passed as both arguments, so background, controls and
    // caption see the resized size until BuildFromRecord puts the old one back.
    BuildFromRecord(record, record, 80, m_pScrollControl);
    GetGuideService().OnOpenFrameLayer(this);
    // Set on this road alone; a window built from a given record keeps the anchor it has.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool CFrameLayer::InitializeWithProp(Node*, CPropWndFrame* record) {
    if (!record) return false;
    // Only a window built from a given record keeps a copy: the windows built from the layout tables'
    // records (every list row's) have none to make.
    if (!m_pOwnFrame) m_pOwnFrame = std::make_unique<CPropWndFrame>(0, 0, 0, "", "frame_basic3.png", 2);
    m_pOwnFrame->Copy(record);
    // From here GetPropWndFrame answers the window's copy and not the caller's record. A repeated
    // call overwrites the same copy, so this pointer stays valid for the window's life.
    m_pPropWnd = m_pOwnFrame.get();
    SetFrameId(static_cast<unsigned>(GetFrameId()));
    // The resized size goes into the given record: the copy, made before, keeps the size it had.
    BuildFromRecord(record, m_pOwnFrame.get(), 100, nullptr);
    GetGuideService().OnOpenFrameLayer(this);
    return true;
}

// With `sized` and `built` the same record, the build uses the resized size. With two records it
// uses the size in `built`, and only `sized` carries the resized one meanwhile.
void CFrameLayer::BuildFromRecord(CPropWndFrame* sized, CPropWndFrame* built, int backdropAlpha,
                                  CScrollControl* scroll) {
    // The record holds the resized size while the window is built from it, then gets its own back.
    const CTSize<tagSIZEI, int> saved = sized->m_size;
    const Size resized = OnResize(SizeOf(saved));
    // Fractions are cut off: an OnResize answer of 1000.8 x 600 is stored as 1000 x 600.
    sized->m_size = CTSize<tagSIZEI, int>(static_cast<int>(resized.width), static_cast<int>(resized.height));
    // Opaque is tested first, so a record with both styles gets alpha 255 and backdropAlpha is not
    // used. With neither style no backdrop is made.
    if (built->IsWndStyle(WSTYLE_BACKDROP_OPAQUE))
        MakePopup(0, 0, plat::core::Color4B(0, 0, 0, 255));
    else if (built->IsWndStyle(WSTYLE_BACKDROP_ALPHA))
        MakePopup(0, 0, plat::core::Color4B(0, 0, 0, static_cast<uint8_t>(backdropAlpha)));
    MakeFrameBackGroundWithPropFrame(built, false, true);
    MakeControl(built, scroll);
    MakeCloseButtonAndCaptionWithPropFrame(built, !built->IsWndStyle(WSTYLE_NO_CLOSE), true);
    // The record outlives this window and serves the next one of its id. Left resized, it would be
    // resized again: an OnResize that scales by 1.25 would turn 800 into 1000 and then 1250. An
    // early return added above must restore the size too.
    sized->m_size = saved;
}

void CFrameLayer::MakePopup(int, int, const plat::core::Color4B& colour) {
    const float width = static_cast<float>(g_uiResolution.GetWidth());
    const float height = static_cast<float>(g_uiResolution.GetHeight());
    // For a UI resolution of 1280 x 720 this gives 25600 x 14400 from (-6400, -3600): five screens
    // to the left and below the window's origin, fifteen to the right and above.
    const Size size(width * 20, height * 20);
    const Vec2 corner(-width * 5, -height * 5);
    // A second call replaces the backdrop instead of stacking another one on it.
    Drop(m_pPopupLayer);
    Drop(m_pBlockTouchLayer);
    m_pPopupLayer = plat::scene::LayerColor::create(colour, size.width, size.height);
    if (m_pPopupLayer) {
        m_pPopupLayer->retain();
        m_pPopupLayer->setAnchorPoint(Vec2(0, 0));
        m_pPopupLayer->setPosition(corner);
        addChild(m_pPopupLayer, -999);
    }
    m_pBlockTouchLayer = CFactoryControl::MakeBlockTouchLayer(size, nullptr, -1);
    if (m_pBlockTouchLayer) {
        m_pBlockTouchLayer->retain();
        m_pBlockTouchLayer->setAnchorPoint(Vec2(0, 0));
        m_pBlockTouchLayer->setPosition(corner);
        addChild(m_pBlockTouchLayer);
    }
}

void CFrameLayer::MakeFrameBackGroundWithPropFrame(CPropWndFrame* record, bool, bool useRecordSize) {
    if (!record) return;
    // A list row's window takes no touches of its own (the row's touch item covers it, and the row
    // hid the layer at once): it is not made, which spares a menu, an item and a listener a row.
    if (!m_bBuildAsListRow) {
        const Size touch = useRecordSize ? SizeOf(record->m_size) : DeviceSize();
        AddTouchLayer(touch, true, Vec2(0, 0), Vec2(0, 0), 0, kTouchLayerTag, plat::core::Color3B(0, 0, 0));
    }
    // The flag affects the touch layer alone; the content size is the record's either way.
    setContentSize(SizeOf(record->m_size));
    if (record->IsWndStyle(WSTYLE_NO_IMAGE) || record->m_strImage.empty()) return;
    Node* background = CFactoryControl::MakeStyleSprite(*record, SizeOf(record->m_size));
    // The old background is dropped after this test, so a sprite that could not be made leaves the
    // old one in place.
    if (!background) return;
    Drop(m_pBackGround);
    m_pBackGround = background;
    m_pBackGround->retain();
    addChild(m_pBackGround);
}

Node* CFrameLayer::TakeBackGround() {
    Node* background = m_pBackGround;
    // Emptied without a release: that reference now belongs to the caller, who must release it.
    // The destructor and setContentSize no longer touch the node.
    m_pBackGround = nullptr;
    if (background) background->removeFromParent();
    return background;
}

void CFrameLayer::RemoveBackGround() {
    Drop(m_pBackGround);
}

void CFrameLayer::MakeFrameBackGround(int width, int height, const char*, bool) {
    const Size size(static_cast<float>(width), static_cast<float>(height));
    AddTouchLayer(size, true, Vec2(0, 0), Vec2(0, 0), 0, kTouchLayerTag, plat::core::Color3B(0, 0, 0));
    setContentSize(size);
}

void CFrameLayer::MakeCloseButtonAndCaptionWithPropFrame(CPropWndFrame* record, bool withClose, bool useRecordSize) {
    if (!record) return;
    const Size size = useRecordSize ? SizeOf(record->m_size) : DeviceSize();
    // This style governs the close button as well as the caption, so withClose has no effect
    // without it.
    if (!record->IsWndStyle(WSTYLE_CAPTION)) return;
    if (withClose) AddCloseButton(size.width, size.height, "");
    Drop(m_pCaption);
    // For a window of 800 x 600 and a top margin of 12 the label is placed at (400, 588); y counts
    // from the bottom edge.
    m_pCaption =
        CFactoryControl::MakeLabel(CUIXmlManager::GetInstance()->GetLangText(record->m_strText),
                                   Vec2(size.width * 0.5f, size.height - static_cast<float>(record->m_rcMargin.top)),
                                   record->m_nFont, 0, Vec2(0.5f, 1.0f), false, false);
    if (!m_pCaption) return;
    m_pCaption->retain();
    addChild(m_pCaption);
}

void CFrameLayer::MakeCloseButtonAndCaption(int width, int height, const char* caption, bool withClose) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (withClose) AddCloseButton(w, h, "");
    Drop(m_pCaption);
    // For 800 x 600 this is (400, 580), whatever margin the record has.
    m_pCaption = CFactoryControl::MakeLabel(caption ? caption : "", Vec2(w * 0.5f, h - 20), 6, 0, Vec2(0.5f, 0.5f),
                                            false, false);
    if (!m_pCaption) return;
    m_pCaption->retain();
    addChild(m_pCaption);
}

// Takes the record as it stands: OnResize is not asked and neither backdrop nor background image
// is made. This method leaves m_pPropWnd alone, and the content size becomes that of the added
// layout.
void CFrameLayer::XMLMakeLayer(int frameId) {
    CPropWndFrame* record = CUIXmlManager::GetInstance()->GetPropXML(static_cast<unsigned>(frameId));
    if (!record) return;
    MakeFrameBackGround(record->m_size.cx, record->m_size.cy, nullptr, false);
    MakeControl(record, nullptr);
    MakeCloseButtonAndCaption(record->m_size.cx, record->m_size.cy, "", true);
}

void CFrameLayer::AddCloseButton(float x, float y, const std::string& image) {
    // One button per window: a later request shows the existing one where it is, and its position
    // and image arguments are ignored.
    if (m_pCloseButton) {
        m_pCloseButton->setVisible(true);
        return;
    }
    const std::string name = image.empty() ? CUIXmlManager::GetInstance()->GetInitTexture(3) : image;
    CPropWndCtrl record(0, 0, 0, 0, kCloseButtonId, "", name, 0);
    CButtonControl* button = CButtonControl::create();
    if (!button) return;
    button->InitWithProp(&record, this, nullptr);
    addChild(button);
    button->retain();
    m_pCloseButton = button;
    Size imageSize;
    if (plat::scene::MenuItemSprite* item = button->GetMenuItem()) {
        // The press goes straight to OnTouchClose, without the popup, tooltip and event steps of
        // OnCommand.
        item->setCallback([this](plat::core::Ref* sender) {
            retain(); // closing releases the window: it lives until the handler returns
            OnTouchClose(sender);
            release();
        });
        if (Node* normal = item->getNormalImage()) imageSize = normal->getContentSize();
    } else {
        CLogText::LogMobile(plat::core::kWarn, "window %d: the close button has no image %s", GetFrameId(),
                            name.c_str());
    }
    // For a corner at (800, 600) and an image of 40 x 40 the button is placed at (753, 553).
    button->setPosition(Vec2(x - imageSize.width - 7, y - imageSize.height - 7));
}

void CFrameLayer::DeleteCloseButton() {
    // Hidden and kept, so AddCloseButton can show it again; IsCloseButton goes on answering true.
    if (m_pCloseButton) m_pCloseButton->setVisible(false);
}

void CFrameLayer::SetFrameTitle(const char* title) {
    if (m_pCaption) m_pCaption->setString(title ? title : "");
}

// --- lookups -----------------------------------------------------------------------------------

void CFrameLayer::SetFrameId(unsigned id) {
    // A window moving from id 10 to id 20 first gives up entry 10, unless another window has taken
    // that entry over. Moving to 0 leaves it unregistered.
    if (m_nRegisteredId != 0 && m_nRegisteredId != id) {
        auto entry = m_mapFrameLayer.find(m_nRegisteredId);
        if (entry != m_mapFrameLayer.end() && entry->second == this) m_mapFrameLayer.erase(entry);
        m_nRegisteredId = 0;
    }
    if (id != 0) {
        // The newest window of an id wins. The older one stays open but FindFrame no longer gives
        // it.
        m_mapFrameLayer[id] = this;
        m_nRegisteredId = id;
    }
    // The tag lets a parent window find this one among its children with FindNodeWithFrameId.
    setTag(static_cast<int>(id));
}

CFrameLayer* CFrameLayer::FindFrame(int id) {
    // Uses find, because operator[] would add a null entry for each unknown id asked for. The
    // window returned carries no extra reference.
    auto entry = m_mapFrameLayer.find(static_cast<unsigned>(id));
    return entry == m_mapFrameLayer.end() ? nullptr : entry->second;
}

Node* CFrameLayer::FindNodeWithFrameId(int id) {
    // Looks at direct children, not at the registry. Sub-windows are tagged with their frame id
    // and controls with their control id, so the two share one range of tags here.
    return getChildByTag(id);
}

Node* CFrameLayer::GetControlAt(unsigned id) {
    CPropWndFrame* record = GetPropWndFrame();
    if (!record) return nullptr;
    CPropWndCtrl* control = record->GetAt(id);
    if (!control) return nullptr;
    switch (control->m_nKind) {
    case 2:
    case 3:
    case 5: return nullptr;
    default: return getChildByTag(static_cast<int>(id));
    }
}

Node* CFrameLayer::GetNodeAt(unsigned id) {
    return getChildByTag(static_cast<int>(id));
}

namespace {

// A class's name as the source writes it ("CLabelControl", "plat::scene::Sprite").
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied into the string and then given
    // to free, which also accepts the null of a failed call. In that case the raw type name is
    // used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}

} // namespace

void CFrameLayer::ReportControl(int id, const Node* found, const std::type_info& wanted) const {
    // Remembers ids, not types, so a control asked for again and again fills the log with one line
    // at most, even if a later call wants another type.
    if (std::find(m_vecReportedControls.begin(), m_vecReportedControls.end(), id) != m_vecReportedControls.end())
        return;
    m_vecReportedControls.push_back(id);
    // Null is handled apart because typeid(*found) needs an object; for a found node it gives the
    // actual class and not Node.
    if (!found)
        CLogText::LogMobile(plat::core::kWarn, "window %d: no control %d", GetFrameId(), id);
    else
        CLogText::LogMobile(plat::core::kWarn, "window %d: control %d is a %s, not a %s", GetFrameId(), id,
                            ClassName(typeid(*found)).c_str(), ClassName(wanted).c_str());
}

CPropWndCtrl* CFrameLayer::GetPropWndCtrlAt(int id) const {
    // Asks the layout tables by frame id, whereas GetControlAt reads the window's own record. For
    // a window built from a given record the two can differ.
    return CUIXmlManager::GetInstance()->GetAtControl(static_cast<unsigned>(GetFrameId()), static_cast<unsigned>(id));
}

Node* CFrameLayer::GetFrameTouchBtn() {
    return getChildByTag(kTouchLayerTag);
}

void CFrameLayer::FrameTouchBtnRemove() {
    if (Node* touch = GetFrameTouchBtn()) touch->setVisible(false);
}

// --- commands ----------------------------------------------------------------------------------

void CFrameLayer::OnCommand(plat::core::Ref* sender) {
    // A handler may delete this window: it lives until the command is handled.
    retain();
    // Must run before a tooltip is opened below: it records in m_closedPopupId which popup this
    // press closed, and a later call would close the new tooltip's predecessor too late.
    CloseForeignPopup();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) {
        // Every way out needs this release to match the retain at the top.
        release();
        return;
    }
    const int tag = node->getTag();
    // The touch layer's tag means the window's empty area, which is no guide target. When the next
    // step is on a window, its activation is merely scheduled here, so the handlers below still
    // run first.
    if (tag != kTouchLayerTag) {
        IGuideService& guide = GetGuideService();
        const CGuideContent* step = guide.FrontContent();
        if (guide.IsEnabled() && step && step->m_nFrameId == GetFrameId() && step->GetTargetIdBeginId() == tag)
            NextGuideControl(step, false);
    }
    bool handled = false;
    // Without a control there is no tooltip and no event, and the press goes to OnButtonClick with
    // the node's own tag.
    if (CBaseControl* control = FindControlAbove(node)) {
        CPropWndBase* record = control->GetPropWnd();
        if (record && !record->m_strToolTip.empty()) {
            const unsigned popupId = MakePopupId(GetFrameId(), tag);
            Node* parent = getParent();
            // Under a parent of this name the tooltip is opened in that parent, with the parent's
            // size passed along; otherwise it is opened in this window with sizes of 0.
            if (parent && parent->getName() == "scrolltooltip") {
                const Size& bound = parent->getContentSize();
                GetTextTooltip().Open(popupId, record->m_strToolTip, parent, control, false, Vec2(0, 0),
                                      static_cast<int>(bound.width), static_cast<int>(bound.height));
            } else {
                GetTextTooltip().Open(popupId, record->m_strToolTip, this, control, false, Vec2(0, 0), 0, 0);
            }
        }
        // The event carries the control's tag, while OnButtonClick gets the tag of the pressed
        // node, which may be an inner part of the control.
        CEvent event(control->getTag(), control, 0);
        handled = OnControlEventHandler(&event);
    }
    if (!handled) OnButtonClick(sender, tag);
    // May destroy the window, so nothing may touch a member after it.
    release();
}

void CFrameLayer::CloseForeignPopup(bool keepAncestors) {
    m_closedPopupId = 0;
    if (!m_popupMenu) return;
    // With keepAncestors the walk tests this window and then each parent up to the top; without
    // it, this window alone.
    for (Node* node = this; node; node = keepAncestors ? node->getParent() : nullptr)
        if (node == m_popupMenu) return;
    CFrameLayer* popup = m_popupMenu;
    // Saved before the popup is told, because the popup's destructor sets m_popupId to 0.
    m_closedPopupId = m_popupId;
    popup->OnClosePopupMenu();
    // Also needed for a window class whose OnClosePopupMenu does not delete it.
    m_popupMenu = nullptr;
    m_popupId = 0;
}

void CFrameLayer::OnButtonClickFunc(int id) {
    // Leaves out what OnCommand does around the event: no popup is closed, no guide step is taken
    // and no tooltip opens. Handlers get a null control here and OnButtonClick a null sender, so
    // they must cope with both.
    retain();
    CEvent event(id, nullptr, 0);
    if (!OnControlEventHandler(&event)) OnButtonClick(nullptr, id);
    release();
}

void CFrameLayer::OnTouchClose(plat::core::Ref*) {
    // Goes before Delete while the window is still in place; an activation it schedules on this
    // window is unscheduled again by cleanup.
    NextGuideControl(nullptr, false);
    Delete();
}

void CFrameLayer::SelectTab(int id) {
    // Without a tab control the id is not remembered either.
    if (!m_pBaseTabControl) return;
    m_nSelectTab = id;
    GetFactoryControls().CheckTab(m_pBaseTabControl, id);
}

void CFrameLayer::NextGuideControl(const CGuideContent*, bool force) {
    IGuideService& guide = GetGuideService();
    if (!guide.IsEnabled()) return;
    const CGuideContent* front = guide.FrontContent();
    if (!force && (!front || front->m_nFrameId != GetFrameId())) return;
    // Keeps a second press in the same frame from advancing the guide twice.
    if (guide.IsPending() && !force) return;
    const CGuideContent* next = guide.GetNextGuideContent();
    if (!next) {
        ActivateGuideControl(false);
        return;
    }
    // The next step stays on this window, or the caller forces it here. An interval of 0 means the
    // next frame.
    if (!guide.IsNextNewFrame() || force) {
        guide.SetPending(true);
        schedule(&CFrameLayer::OnNextGuideControl, 0);
        return;
    }
    // A step of no window (frame id 0) is never shown on one, whatever window lacks an id.
    CFrameLayer* target = next->m_nFrameId ? FindFrame(next->m_nFrameId) : nullptr;
    // A registered window without a parent is not on screen, so it counts as not found and the
    // root layer is searched instead.
    if (target && !target->getParent()) target = nullptr;
    if (!target && next->m_nFrameId)
        if (CRootLayer* root = CRootLayer::PeekInstance())
            target = dynamic_cast<CFrameLayer*>(root->FindNodeWithFrameId(next->m_nFrameId));
    if (target) {
        guide.SetPending(true);
        target->schedule(&CFrameLayer::OnNextGuideControl, 0);
        return;
    }
    // A step whose window is not open, and which is no helper, changes nothing: the front step
    // stays and the guide waits.
    if (!next->IsHelper()) return;
    // The step that was the front one goes; its successor becomes the front step.
    const CGuideContent done = front ? *front : CGuideContent();
    guide.Pop();
    const CGuideContent* now = guide.FrontContent();
    RemoveGuideControl(now, &done);
    // A window's press opens the helper, dialogue, notice, image or window of such a step; the
    // open-contents step (kind 4) is shown only by the guide's own road.
    if (!now || now->m_nKind == CGuideContent::KIND_OPEN_CONTENTS) return;
    guide.ShowGuideHelper(now);
}

void CFrameLayer::OnNextGuideControl(float) {
    if (!GetGuideService().IsEnabled()) return; // stays scheduled
    // A schedule with interval 0 repeats each frame, so it is ended before the one activation it
    // was meant for.
    unschedule(&CFrameLayer::OnNextGuideControl);
    ActivateGuideControl(false);
}

void CFrameLayer::RemoveGuideControl(const CGuideContent* step, const CGuideContent* previous) {
    GetGuideService().RemoveGuideControl(step, previous);
}

void CFrameLayer::onExit() {
    IGuideService& guide = GetGuideService();
    const CGuideContent* front = guide.FrontContent();
    // Checked before the base class leaves the scene. A front step of another window is left
    // running.
    if (guide.IsRunning() && guide.IsRealTime() && front && front->m_nFrameId == GetFrameId()) guide.CancelGuide();
    CBaseControl::onExit();
}

void CFrameLayer::cleanup() {
    IGuideService& guide = GetGuideService();
    // Pending is a state of the guide service, not of this window. The scheduled call is taken
    // back here because a window being removed will not run it; with one step left the service is
    // asked at once, with the flag set.
    if (guide.IsEnabled() && guide.IsPending()) {
        unschedule(&CFrameLayer::OnNextGuideControl);
        if (guide.GetStepCount() == 1) ActivateGuideControl(true);
    }
    CBaseControl::cleanup();
}

namespace {

// The child tagged `tag`, else the first menu child that holds one.
Node* ChildOrMenuChild(const Node* window, int tag) {
    if (Node* child = window->getChildByTag(tag)) return child;
    // Menu items are children of their menu, so the window's own child look-up misses them. The
    // search goes one level deep and takes the first match.
    for (Node* child : window->getChildren())
        if (dynamic_cast<plat::scene::Menu*>(child))
            if (Node* inner = child->getChildByTag(tag)) return inner;
    return nullptr;
}

} // namespace

Node* CFrameLayer::FindGuideBoxParent(const CGuideContent* step) {
    // Rows, items and slots keep their key in entries 0 and 1 and name their control after those.
    const int first = step ? step->GetTargetIdBeginId() : 0;
    if (first == 0) return nullptr;
    Node* node = ChildOrMenuChild(this, first);
    if (!node) return nullptr;
    // With ids {205, 1} the finder looks for the row tagged 205; with {3, 0} or just {3} it takes
    // the row of index 3.
    const std::vector<int>& ids = step->m_vecTargetId;
    // Entry 0 names the row or item: by tag when entry 1 is not 0, else by index.
    const bool byTag = ids.size() > 1 && ids[1] != 0;
    // The floor of the control class the step's type looks into finds the target.
    const GuideBoxFinder finder = FindGuideBoxFinder(step->m_nTargetType);
    return finder ? finder(node, step, byTag) : node;
}

Node* CFrameLayer::FindGuideFrontNode(const CGuideContent*, int tag) {
    if (tag == -1) return nullptr;
    return ChildOrMenuChild(this, tag);
}

void CFrameLayer::SetGuideControlPriority(const CGuideContent*, GUIDECONTROL* control, bool on) {
    if (!control || !control->pNode) return;
    constexpr int kRaised = 1003;
    Node* node = control->pNode;
    // An item's z order counts only among its siblings in the menu, so the menu itself is raised
    // in its holder as well. Switching off writes back nMenuZOrder and nZOrder, which must have
    // been filled in before the raise.
    if (Node* menu = node->getParent(); menu && dynamic_cast<plat::scene::Menu*>(menu))
        if (Node* holder = menu->getParent()) holder->reorderChild(menu, on ? kRaised : control->nMenuZOrder);
    if (Node* parent = node->getParent()) parent->reorderChild(node, on ? kRaised : control->nZOrder);
}

void CFrameLayer::ActivateGuideControl(bool flag) {
    GetGuideService().ActivateGuideControl(GetFrameId(), flag);
}

// --- closing -----------------------------------------------------------------------------------

void CFrameLayer::Delete() {
    // Runs while the window is still attached, listed and held, whichever way it goes afterwards.
    OnDelete();
    const char* name = GetRuntimeClass()->m_lpszClassName;
    // Only the window the root layer holds under the class name goes through it: another window of the
    // same class would be deleted in this one's place.
    CRootLayer* root = CRootLayer::PeekInstance();
    if (root && root->FindFrame(name) == this) {
        root->DeleteFrame(name);
        return;
    }
    // A window the root layer holds under another name goes by that name: released here, it would stay
    // in the root layer's table after it is gone.
    if (root)
        for (const auto& [held, frame] : root->GetFrameMap())
            if (frame == this) {
                // A copy, because DeleteFrame takes the entry out of the map and `held` refers to
                // its key. The loop is left right after, as its iterator is no longer valid.
                const std::string key = held;
                root->DeleteFrame(key.c_str());
                return;
            }
    // The parent's list holds the creation reference of a sub-window, so the list entry must go
    // together with the release.
    if (IsSubFrame()) {
        DeleteSubFrameFromParent(this);
        return;
    }
    // The window belongs to no holder, so it gives up its own creation reference. That may destroy
    // it, which is why the release stands last.
    removeFromParentAndCleanup(true);
    CRTTIRuntimeClass::ClearInstance(name);
    release();
}

void CFrameLayer::OnClosePopupMenu() {
    Delete();
}

// --- popups ------------------------------------------------------------------------------------

void CFrameLayer::ApplyPopupMenu(unsigned popupId) {
    // A popup already in the slot is replaced without being told.
    m_popupMenu = this;
    m_popupId = popupId;
    m_closedPopupId = 0;
}

void CFrameLayer::CancelPopupMenu() {
    m_popupMenu = nullptr;
    m_popupId = 0;
    m_closedPopupId = 0;
}

void CFrameLayer::ClosePopupMenu() {
    if (CFrameLayer* popup = m_popupMenu) popup->OnClosePopupMenu();
    // Clears m_closedPopupId too, unlike CloseForeignPopup: a close from outside a command leaves
    // no id behind.
    CancelPopupMenu();
}

// --- sub-windows -------------------------------------------------------------------------------

CFrameLayer* CFrameLayer::CreateSubFrame(const char* className, CFrameLayer* parent, bool activateGuide) {
    CFrameLayer* window = CreateByClassName(className);
    if (!window) return nullptr;
    window->InitializeFrame(parent, activateGuide, nullptr);
    // Listed after its build, so IsSubFrame still answers false while the window initialises.
    // Without a parent the creation reference is the caller's.
    if (parent) parent->m_vecSubFrame.push_back(window);
    return window;
}

CFrameLayer* CFrameLayer::CreateSubFrame(const char* className, CFrameLayer* parent, const Vec2& position,
                                         bool activateGuide) {
    CFrameLayer* window = CreateByClassName(className);
    if (!window) return nullptr;
    window->setPosition(position);
    window->InitializeFrame(parent, activateGuide, nullptr);
    if (parent) parent->m_vecSubFrame.push_back(window);
    return window;
}

void CFrameLayer::DeleteSubFrame(CFrameLayer* parent, CFrameLayer* sub) {
    if (!parent || !sub) return;
    auto listed = std::find(parent->m_vecSubFrame.begin(), parent->m_vecSubFrame.end(), sub);
    // The list's reference is the one released below; for an unlisted window the release would
    // take away somebody else's.
    if (listed == parent->m_vecSubFrame.end()) return;
    parent->m_vecSubFrame.erase(listed);
    sub->removeFromParentAndCleanup(true);
    CRTTIRuntimeClass::ClearInstance(sub->GetRuntimeClass()->m_lpszClassName);
    sub->release();
}

void CFrameLayer::DeleteSubFrame() {
    std::vector<CFrameLayer*> subs;
    // The member list is emptied before anything is removed: code run by a removal may call
    // DeleteSubFrame again, and then finds nothing to release twice. OnDelete is not run for these
    // windows.
    subs.swap(m_vecSubFrame);
    for (CFrameLayer* sub : subs) {
        sub->removeFromParentAndCleanup(true);
        CRTTIRuntimeClass::ClearInstance(sub->GetRuntimeClass()->m_lpszClassName);
        sub->release();
    }
}

void CFrameLayer::DeleteSubFrameFromParent(CFrameLayer* sub) {
    if (!sub) return;
    if (auto* parent = dynamic_cast<CFrameLayer*>(sub->getParent())) DeleteSubFrame(parent, sub);
}

bool CFrameLayer::IsSubFrame() const {
    // A child window alone is not enough: one added with addChild but not listed is no sub-window,
    // and Delete then releases it directly.
    auto* parent = dynamic_cast<CFrameLayer*>(getParent());
    return parent &&
           std::find(parent->m_vecSubFrame.begin(), parent->m_vecSubFrame.end(), this) != parent->m_vecSubFrame.end();
}

void CFrameLayer::ResetFrame() {
    GetGuideService().ResetFrame();
    // Windows still open keep their m_nRegisteredId but can't be found until SetFrameId runs
    // again. Their destructors look the entry up first, so the empty map does them no harm.
    m_mapFrameLayer.clear();
    CancelPopupMenu();
}

// --- forwards to the root layer ----------------------------------------------------------------

CFrameLayer* CFrameLayer::OpenFrame(const char* name, bool activateGuide) {
    // This and the other open calls answer null when there is no root layer; DeleteFrame answers
    // false.
    CRootLayer* root = CRootLayer::GetInstance();
    return root ? root->OpenFrame(name, activateGuide) : nullptr;
}

CFrameLayer* CFrameLayer::OpenUIFrame(const char* name, int anchor, bool activateGuide, bool animate) {
    CRootLayer* root = CRootLayer::GetInstance();
    return root ? root->OpenUIFrame(name, anchor, activateGuide, animate) : nullptr;
}

CFrameLayer* CFrameLayer::OpenUIFrameWithProp(const char* name, CPropWndFrame* record, int anchor, bool activateGuide) {
    CRootLayer* root = CRootLayer::GetInstance();
    return root ? root->OpenUIFrameWithProp(name, record, anchor, activateGuide) : nullptr;
}

CFrameLayer* CFrameLayer::OpenHUDFrame(const char* name, bool activateGuide) {
    CRootLayer* root = CRootLayer::GetInstance();
    return root ? root->OpenHUDFrame(name, activateGuide) : nullptr;
}

CFrameLayer* CFrameLayer::OpenHUDFrameWithProp(const char* name, CPropWndFrame* record, bool activateGuide) {
    CRootLayer* root = CRootLayer::GetInstance();
    return root ? root->OpenHUDFrameWithProp(name, record, activateGuide) : nullptr;
}

bool CFrameLayer::DeleteFrame(const char* name) {
    CRootLayer* root = CRootLayer::PeekInstance();
    return root && root->DeleteFrame(name);
}

CFrameLayer* OPEN_UIFRAME(const std::string& className, int kind, bool guide, bool action) {
    // `kind` is passed on as the anchor and `action` as the animate flag.
    return CFrameLayer::OpenUIFrame(className.c_str(), kind, guide, action);
}

// ---- Installed by the floor list.
void InstallFrameLayer() {
    INSTALL_RTTI_CLASS(CFrameLayer);
}
