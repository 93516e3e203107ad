/*
 * Builds a list row at once or on first need, and keeps its images, selection and enabled state in
 * step with the window it wraps. Images and contents may be given before there is a touch item:
 * they are held, and MakePanel hangs them. A lazy row keeps its callbacks in m_pLazy; Build clears
 * them before running them, then FinishLazyBuild restores the laid-out size and binds scrolling.
 * The getters of the row's parts go through Built, while SetEnabled and OnUpdate leave an unbuilt
 * row unbuilt.
 */
#include "controls/PanelControl.h"

#include <new>
#include <typeinfo>
#include <utility>

#include "controls/ListControl.h"
#include "controls/ScrollMenu.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "ui/CheckControl.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

RTTI_IMPLEMENT(CPanelControl, CBaseControl, &CPanelControl::CreateObject, nullptr)

namespace {

enum { TOGGLE_NORMAL = 0, TOGGLE_SELECTED = 1, TOGGLE_DISABLED = 2 };

// Puts a held image on the touch item unless it already hangs somewhere.
void PutOn(plat::scene::MenuItem* item, Node* node, int z) {
    // A node that already has a parent stays where it hangs, so setters and builders can both
    // offer the same image, and the first to find a touch item decides its z order.
    if (item && node && !node->getParent()) item->addChild(node, z);
}

// A UI image of the size in the style, anchored at its lower-left corner, with one reference held for
// the panel (it may be made before the touch item it goes on); null when it cannot be made.
Node* HeldImage(const std::string& image, const Size& size, int style) {
    Node* sprite =
        CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, image), Vec2(0, 0), size, style, 0, 1);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->retain();
    return sprite;
}

} // namespace

CRTTI* CPanelControl::CreateObject() {
    return new (std::nothrow) CPanelControl;
}

CPanelControl* CPanelControl::create() {
    return plat::scene::createWith<CPanelControl>([](CPanelControl* panel) { return panel->init(); });
}

// Gives back the references taken by AddItem, HeldImage and, for a background taken from the
// window, MakeFrameButton. The other node pointers hold no reference.
CPanelControl::~CPanelControl() {
    for (Node* node : m_vecItem) node->release();
    if (m_pBackGround) m_pBackGround->release();
    if (m_pSelectCover) m_pSelectCover->release();
}

// Only holds the node; a node added after the row is built waits for another builder. The same
// node added twice is held and released twice, but PutOn hangs it once.
void CPanelControl::AddItem(Node* node) {
    if (!node) return;
    node->retain();
    m_vecItem.push_back(node);
}

void CPanelControl::SetBackGround(const std::string& image, int style) {
    // Built first, because the build may bring the window's own background and settles the size
    // used below. The first background stays.
    Build();
    if (m_pBackGround || image.empty()) return;
    m_pBackGround = HeldImage(image, getContentSize(), style);
    PutOn(m_pMenuItem, m_pBackGround, -2);
}

void CPanelControl::SetSelectCover(const std::string& image, bool onTop, int style) {
    Build();
    if (m_pSelectCover || image.empty()) return;
    m_pSelectCover = HeldImage(image, getContentSize(), style);
    if (!m_pSelectCover) return;
    // At -1 the cover lies under the contents at 0 and over a background at -2. Without a touch
    // item it is only held, and MakePanel later hangs it at 10.
    PutOn(m_pMenuItem, m_pSelectCover, onTop ? 10 : -1);
    SetSelect(false);
}

void CPanelControl::InitBackAndSelectImage(const std::string& back, const std::string& cover, bool onTop, int style) {
    SetBackGround(back, style);
    SetSelectCover(cover, onTop, style);
}

// The flag is recorded whatever the toggle shows: a disabled row keeps its disabled image and its
// window gets no OnClickPanel, yet GetSelect answers what was asked for.
void CPanelControl::SetSelect(bool select) {
    // A selected row shows (and its window hears of it): it is built. An unselected one needs nothing.
    if (select) Build();
    if (m_pSelectCover) {
        m_pSelectCover->setVisible(select);
        m_pSelectCover->setOpacity(255);
    }
    if (m_pToggle) {
        if (!IsEnabled()) {
            m_pToggle->setSelectedIndex(TOGGLE_DISABLED);
        } else if (select) {
            m_pToggle->setSelectedIndex(TOGGLE_SELECTED);
            if (m_pFrameLayer) m_pFrameLayer->OnClickPanel();
        } else {
            m_pToggle->setSelectedIndex(TOGGLE_NORMAL);
        }
    }
    m_bSelect = select;
}

// An unbuilt lazy row only notes the state, so disabling it makes no window; Build applies a noted
// false afterwards.
void CPanelControl::SetEnabled(bool enabled) {
    if (!IsBuilt()) {
        m_bLazyEnabled = enabled;
        return;
    }
    if (m_pMenuItem) m_pMenuItem->setEnabled(enabled);
    if (m_pToggle) m_pToggle->setSelectedIndex(enabled ? TOGGLE_NORMAL : TOGGLE_DISABLED);
    if (m_pFrameLayer) {
        if (m_pToggle) m_pToggle->setEnabled(enabled);
        m_pFrameLayer->SetEnabled(enabled);
    }
}

bool CPanelControl::IsEnabled() const {
    if (!IsBuilt()) return m_bLazyEnabled;
    return m_pMenuItem && m_pMenuItem->isEnabled();
}

void CPanelControl::OnUpdate(float dt) {
    if (m_pFrameLayer) m_pFrameLayer->OnUpdate(dt);
}

void CPanelControl::SetSubPanel(bool sub) {
    m_bSubPanel = sub;
    // A panel 120 wide in a menu 300 wide goes to x 180. Without a menu the panel's own width is
    // used and x is 0.
    const float menuWidth = m_pMenu ? m_pMenu->getContentSize().width : getContentSize().width;
    setPositionX(sub ? menuWidth - getContentSize().width : 0);
}

void CPanelControl::SetScrollView(CListControl* list) {
    if (m_pMenu && list) m_pMenu->SetScrollView(list->GetScroll());
}

Node* CPanelControl::GetSubControlAt(int tag) const {
    Built();
    return m_pMenu ? m_pMenu->getChildByTag(tag) : nullptr;
}

Node* CPanelControl::GetChildByTagInMenuItem(int tag) const {
    Built();
    return m_pMenuItem ? m_pMenuItem->getChildByTag(tag) : nullptr;
}

std::string CPanelControl::GetFileNameFromClssIcon(int position) {
    switch (position) {
    case 1: return "ui_guild_job_icon_1.png";
    case 2: return "ui_guild_job_icon_4.png";
    case 6: return "ui_guild_job_icon_3.png";
    case 7: return "ui_guild_job_icon_2.png";
    default: return "";
    }
}

// --- builders ----------------------------------------------------------------------------------

bool CPanelControl::MakePanelEx(CListControl* list, CFrameLayer* frame, int tag) {
    if (!frame) return false;
    m_pList = list;
    Node* holder = Node::create();
    holder->setAnchorPoint(Vec2(0, 0));
    holder->setPosition(Vec2(0, 0));
    // The whole-row toggle stands for the window's row check box: that box is built without a toggle.
    frame->SetBuildAsListRow(true);
    // A failed window build does not stop here: the touch item and menu are still made, and the
    // false is answered at the end.
    const bool built = frame->InitializeFrame(holder, false, list ? list->GetScroll() : nullptr);
    frame->FrameTouchBtnRemove();

    m_pMenuItem = CFactoryControl::MakePanel(list, tag, Size(0, 0), Vec2(0, 0), Vec2(0, 0));
    if (!m_pMenuItem) return false;
    m_pMenuItem->addChild(holder);
    for (Node* node : m_vecItem) PutOn(m_pMenuItem, node, 0);
    m_pMenu = CScrollMenu::createPassing();
    if (!m_pMenu) return false;
    addChild(m_pMenu);
    const Size size = frame->getContentSize();
    // MakeFrameButton sizes the toggle by the row and does nothing without the menu and
    // m_pFrameLayer, so all three must be set before it is called.
    setContentSize(size);
    // The touch item keeps no size: such a row is touched through its whole-row toggle and through
    // its window's own controls.
    setTag(tag);
    m_pMenu->addChild(m_pMenuItem);
    m_pMenu->setPosition(Vec2(0, 0));
    m_pMenu->setAnchorPoint(Vec2(0, 0));
    m_pMenu->setContentSize(size);
    m_pMenu->setTag(tag);
    m_pFrameLayer = frame;

    // The whole-row toggle: a kind-35 check box first (under the touch item) or last (over it).
    bool over = false;
    const int toggleId = CFrameLayer::RowToggleId(frame->GetPropWndFrame(), &over);
    MakeFrameButton(toggleId);
    if (m_pToggle) {
        // For a box that comes last, over is true: the touch item goes to -1 and the toggle to 1.
        // For a first box the signs swap.
        m_pMenu->reorderChild(m_pMenuItem, over ? -1 : 1);
        m_pMenu->reorderChild(m_pToggle, over ? 1 : -1);
    }
    return built;
}

CPanelControl::CLazyBuild& CPanelControl::Lazy() {
    if (!m_pLazy) m_pLazy = std::make_unique<CLazyBuild>();
    return *m_pLazy;
}

void CPanelControl::MakeLazyPanel(CListControl* list, int tag, const Size& size, std::function<CFrameLayer*()> make,
                                  std::function<void(CFrameLayer*)> fill, bool holder) {
    m_pList = list;
    m_bLazyHolder = holder;
    setContentSize(size);
    setTag(tag);
    CLazyBuild& lazy = Lazy();
    lazy.fnMake = std::move(make);
    lazy.fnFill = std::move(fill);
    // Without make the row counts as built and fill would never run, so it is dropped with
    // whatever it captured.
    if (!lazy.fnMake) lazy.fnFill = nullptr;
}

void CPanelControl::MakeLazyPanel(CListControl* list, int tag, const Size& size,
                                  std::function<bool(CPanelControl*)> build) {
    m_pList = list;
    setContentSize(size);
    setTag(tag);
    Lazy().fnBuild = std::move(build);
}

void CPanelControl::FinishLazyBuild(const Size& laidOut) {
    // 0x0 means the list gave no size, and the window's own stands. A row laid out at 300x60 whose
    // window comes to 300x64 is logged and set back to 300x60; its menu and toggle are not resized
    // here.
    const bool sized = laidOut.width > 0 || laidOut.height > 0;
    if (sized && (getContentSize().width != laidOut.width || getContentSize().height != laidOut.height)) {
        CLogText::LogMobile(plat::core::kWarn, "list row %d: its window is %gx%g, the row %gx%g", getTag(),
                            getContentSize().width, getContentSize().height, laidOut.width, laidOut.height);
        setContentSize(laidOut);
    }
    // The list's layout binds its rows' menus to its scroll control; a row built after it binds itself.
    SetScrollView(m_pList);
}

// The first attempt uses up the callbacks, failed or not. Only that call answers false; later ones
// find IsBuilt true and return true, even for a row that stayed empty.
bool CPanelControl::Build() {
    if (IsBuilt()) return true;
    if (m_pLazy->fnBuild) {
        // Cleared before it runs: the builder may use methods such as SetBackGround that call
        // Build again, and they must not start a second build.
        std::function<bool(CPanelControl*)> build = std::exchange(m_pLazy->fnBuild, nullptr);
        const Size size = getContentSize();
        if (!build(this)) {
            CLogText::LogMobile(plat::core::kWarn, "list row %d: the row could not be built", getTag());
            return false;
        }
        FinishLazyBuild(size);
        if (!m_bLazyEnabled) SetEnabled(false);
        return true;
    }
    // Taken first: whatever the build asks of this row finds it built.
    std::function<CFrameLayer*()> make = std::exchange(m_pLazy->fnMake, nullptr);
    std::function<void(CFrameLayer*)> fill = std::exchange(m_pLazy->fnFill, nullptr);
    CFrameLayer* frame = make();
    if (!frame) {
        CLogText::LogMobile(plat::core::kWarn, "list row %d: no row window", getTag());
        return false;
    }
    const Size size = getContentSize();
    const bool built =
        m_bLazyHolder ? MakePanelHolder(m_pList, frame, getTag()) : MakePanelEx(m_pList, frame, getTag());
    // Gives up the reference that came from make, on success and failure alike. From here the
    // holder's node tree must keep the window alive, since fill and m_pFrameLayer still use it.
    frame->release();
    if (!built) {
        CLogText::LogMobile(plat::core::kWarn, "list row %d: the row window could not be built", getTag());
        return false;
    }
    // The list laid the row out at the size it was given (if any): the row keeps it.
    FinishLazyBuild(size);
    if (fill) fill(frame);
    // Comes last, so that nothing fill sets on the window overrides a row disabled before it was
    // built.
    if (!m_bLazyEnabled) SetEnabled(false);
    return true;
}

// A reused row must not carry state into its next use, so a member or setter added to the class
// needs a test here or a reset in Recycle. A row given SetData(5), for instance, is refused.
// Position and anchor are left to Recycle, tag and size to MakeLazyPanel.
bool CPanelControl::IsRecyclable() const {
    // Whatever else may have been set on the row keeps it out: it goes as rows always went.
    return typeid(*this) == typeid(CPanelControl) && m_pLazy && m_pLazy->fnMake && !m_pLazy->fnBuild &&
           getReferenceCount() == 1 && getChildren().empty() && isVisible() && !m_bSelect && !m_pDataPtr &&
           m_nData == 0 && !m_bSubPanel && m_bLazyEnabled && m_vecItem.empty() && !m_pBackGround && !m_pSelectCover &&
           !m_pMenuItem && !m_pMenu && !m_pToggle && !m_pFrameLayer && getLocalZOrder() == 0 && getScaleX() == 1 &&
           getScaleY() == 1 && getRotation() == 0 && getOpacity() == 255 &&
           getColor() == plat::core::Color3B(255, 255, 255) && getName().empty() && !getUserData() &&
           !getUserObject() && isIgnoreAnchorPointForPosition() && !isTouchEnabled() && !IsTouchMoved() &&
           getTouchPriority() == m_nNewTouchPriority && !GetBadge() && GetSoundIndex() == 0 && !IsSoundMute();
}

void CPanelControl::Recycle() {
    // Frees what the callbacks captured. The row now counts as built, so no getter can start a
    // build until MakeLazyPanel fills it again.
    if (m_pLazy) m_pLazy->fnMake = nullptr, m_pLazy->fnFill = nullptr;
    setPosition(Vec2(0, 0));
    setAnchorPoint(Vec2(0, 0));
}

const CPanelControl& CPanelControl::Built() const {
    // Lets const getters build on demand. A failed build is not reported here, so they can still
    // answer null.
    if (!IsBuilt()) const_cast<CPanelControl*>(this)->Build();
    return *this;
}

void CPanelControl::MakeFrameButton(int controlId) {
    if (controlId == -1 || !m_pFrameLayer || !m_pMenu) return;
    auto* check = m_pFrameLayer->Control<CCheckControl>(controlId);
    if (!check) return;
    check->setVisible(false);
    // The window's background, made from the same image at the same size, becomes the row's.
    Node* background = m_pFrameLayer->TakeBackGround();
    // The window's background is taken over when the row has none. Otherwise SetBackGround makes
    // one from the record, or returns at once when the row has its own.
    if (CPropWndFrame* record = m_pFrameLayer->GetPropWndFrame(); record && !record->IsWndStyle(WSTYLE_NO_IMAGE)) {
        if (background && !m_pBackGround) {
            background->setAnchorPoint(Vec2(0, 0));
            // The reference moves to the row, and the null left behind keeps the release below
            // from dropping it.
            m_pBackGround = std::exchange(background, nullptr);
            PutOn(m_pMenuItem, m_pBackGround, -2);
        } else {
            SetBackGround(record->m_strImage, record->m_nImageStyle);
        }
    }
    if (background) background->release();
    const Size size = getContentSize();
    // Each state of the toggle, and its images, covers the row; a state is made when the row first shows it.
    auto cover = [size](plat::scene::MenuItem* state) {
        state->setContentSize(size);
        if (auto* sprite = dynamic_cast<plat::scene::MenuItemSprite*>(state)) {
            if (Node* normal = sprite->getNormalImage()) normal->setContentSize(size);
            if (Node* selected = sprite->getSelectedImage()) selected->setContentSize(size);
        }
    };
    m_pToggle = CFactoryControl::MakeToggleButtton(this, *check->GetPropWndCtrl(), controlId, Vec2(0, 0), Vec2(0, 0),
                                                   size, cover);
    if (!m_pToggle) return;
    m_pToggle->setContentSize(size);
    CListControl* list = m_pList;
    // Captures the list's plain pointer, so the list has to outlive the toggle. With no list a
    // touch reports nothing.
    m_pToggle->setCallback([list](plat::core::Ref* sender) {
        if (list) list->OnPanelControl(sender);
    });
    m_pMenu->addChild(m_pToggle);
}

bool CPanelControl::MakePanelHolder(CListControl* list, CFrameLayer* frame, int tag) {
    if (!frame) return false;
    Node* holder = Node::create();
    if (!holder) return false;
    holder->setAnchorPoint(Vec2(0, 0));
    holder->setPosition(Vec2(0, 0));
    const bool built = frame->InitializeFrame(holder, true, list ? list->GetScroll() : nullptr);
    frame->FrameTouchBtnRemove();
    AddItem(holder);
    MakePanel(list, tag, frame->getContentSize(), Vec2(0, 0));
    SetDataPtr(frame);
    SetFrameLayer(frame);
    return built;
}

// The size is a copy because a 0x0 request takes the background's: with a 320x48 background the
// touch item, menu and row all become 320x48. The background must therefore be set before this
// runs.
void CPanelControl::MakePanel(CListControl* list, int tag, Size size, const Vec2& position) {
    m_pList = list;
    m_pMenuItem = CFactoryControl::MakePanel(list, tag, size, position, Vec2(0, 0));
    if (!m_pMenuItem) return;
    PutOn(m_pMenuItem, m_pBackGround, -1);
    PutOn(m_pMenuItem, m_pSelectCover, 10);
    for (Node* node : m_vecItem) PutOn(m_pMenuItem, node, 0);
    m_pMenu = CScrollMenu::createPassing();
    if (!m_pMenu) return;
    if (size.width == 0 && size.height == 0 && m_pBackGround) {
        size = m_pBackGround->getContentSize();
        m_pMenuItem->setContentSize(size);
    }
    m_pMenu->addChild(m_pMenuItem);
    m_pMenu->setPosition(Vec2(0, 0));
    m_pMenu->setAnchorPoint(Vec2(0, 0));
    m_pMenu->setContentSize(size);
    m_pMenu->setTag(tag);
    setContentSize(size);
    setTag(tag);
    addChild(m_pMenu);
}

void CPanelControl::MakePanel(int tag, const Size& size, const Vec2&) {
    setContentSize(size);
    setTag(tag);
}

// The menu is returned without being added to the row, whose own size and tag are left alone. For
// a 0x0 request only the menu takes the background's size.
Node* CPanelControl::MakePanel_old(CBaseControl* control, int tag, const Size& size, const Vec2& position) {
    m_pMenuItem = CFactoryControl::MakeTouchButton(control, tag, size, position, Vec2(0, 0));
    if (!m_pMenuItem) return nullptr;
    PutOn(m_pMenuItem, m_pBackGround, 0);
    for (Node* node : m_vecItem) PutOn(m_pMenuItem, node, 0);
    CScrollMenu* menu = CScrollMenu::create();
    if (!menu) return nullptr;
    menu->addChild(m_pMenuItem);
    menu->setPosition(Vec2(0, 0));
    menu->setAnchorPoint(Vec2(0, 0));
    const bool noSize = size.width == 0 && size.height == 0;
    menu->setContentSize(noSize && m_pBackGround ? m_pBackGround->getContentSize() : size);
    menu->setTag(tag);
    m_pMenu = menu;
    return menu;
}

// ---- Installed by the floor list.
void InstallPanelControl() {
    INSTALL_RTTI_CLASS(CPanelControl);
}
