/*
 * Builds a scrolling area from a scroll view whose container is a plain colour layer, and hangs
 * optional parts on it: bar, blinking arrows, item menu and pages. CreateScroll has to run first,
 * since the other builders build nothing without the layer or view it makes. The layer's size and
 * position are the shared state: the sizing and layout calls change them, and the arrows and
 * IsScroll are worked out from them. A drag is measured in the scroll callback and finished by the
 * scheduled OnUpdate, which turns the page.
 */
#include "controls/ScrollControl.h"

#include <algorithm>
#include <new>
#include <vector>

#include "controls/ScrollBar.h"
#include "controls/ScrollMenu.h"
#include "controls/ScrollPage.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/actions.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/PropWnd.h"
#include "ui/ScrollViewEx.h"

using plat::core::Size;
using plat::core::Vec2;
using Direction = plat::scene::ScrollView::Direction;

RTTI_IMPLEMENT(CScrollControl, CBaseControl, &CScrollControl::CreateObject, nullptr)

namespace {
const char* const kBarImageH = "scrollbar/barh.png";
const char* const kBarImageV = "scrollbar/barv.png";
const char* const kArrowImage = "ui_item_tooltip_scroll_icon.png";
constexpr float kArrowBlinkSeconds = 1.0f;
} // namespace

CRTTI* CScrollControl::CreateObject() {
    return new (std::nothrow) CScrollControl;
}

CScrollControl* CScrollControl::create() {
    return plat::scene::createWith<CScrollControl>([](CScrollControl* c) { return c->init(); });
}

bool CScrollControl::init() {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a plain engine layer, not the control's init
    if (!plat::scene::Layer::init()) return false;
    schedule(&CScrollControl::OnUpdate);
    return true;
}

void CScrollControl::CreateScroll(const Vec2& position, const Size& contentSize, const Size& viewSize, int direction,
                                  const Vec2& viewPosition, const plat::core::Color4B& colour) {
    if (m_pScrollView) return;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a plain engine layer, not the control's init
    if (!plat::scene::Layer::init()) return;
    setAnchorPoint(Vec2(0, 0));

    plat::scene::LayerColor* layer = plat::scene::LayerColor::create(colour);
    CScrollViewEx* view = CScrollViewEx::create();
    // Both objects are made before either member is set, so a failure leaves the two null together
    // and a later call can try again.
    if (!layer || !view) return;
    m_pLayer = layer;
    m_pLayer->setAnchorPoint(Vec2(0, 0));
    m_pLayer->setPosition(Vec2(0, 0));
    m_pLayer->setContentSize(contentSize);

    m_pScrollView = view;
    // The kDirection constants must keep the same numbers as the engine's Direction values, both
    // here and in GetDirection, which casts back.
    m_pScrollView->setDirection(static_cast<Direction>(direction));
    m_pScrollView->setViewSize(viewSize);
    m_pScrollView->setAnchorPoint(Vec2(0, 0));
    m_pScrollView->setPosition(viewPosition);

    setPosition(position);
    setContentSize(viewSize);

    m_pScrollView->setContainer(m_pLayer);
    m_pScrollView->setDelegate(this);
    // Heights grow upward, so a vertical area starts at its lowest offset to show the top of the
    // content. That offset depends on the view and layer sizes, so both are set and the container
    // attached before it is asked for.
    m_pScrollView->setContentOffset(direction == kDirectionVertical ? m_pScrollView->minContainerOffset() : Vec2(0, 0),
                                    false);
    addChild(m_pScrollView);
    m_pScrollView->setBounceable(false);
}

void CScrollControl::InitWithProp(CPropWndCtrl* record, CBaseControl*) {
    CBaseControl::InitWithProp(record, nullptr);
    if (!record) return;
    const CTRect<tagRECTI, int> content = record->GetContentRect();
    const Size contentSize(static_cast<float>(content.Width()), static_cast<float>(content.Height()));
    const Vec2 viewPosition(static_cast<float>(record->m_rcMargin.left), static_cast<float>(record->m_rcMargin.top));
    const bool vertical = record->IsWndStyle(kStyleVertical);
    const bool horizontal = record->IsWndStyle(kStyleHorizontal);
    const int direction = vertical && horizontal ? kDirectionBoth
                          : vertical             ? kDirectionVertical
                          : horizontal           ? kDirectionHorizontal
                                                 : kDirectionNone;
    if (!record->IsWndStyle(WSTYLE_NO_IMAGE) && !record->m_strImage.empty()) {
        const Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
        m_pBackSprite = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record->m_strImage),
                                                         Vec2(0, 0), size, record->m_nImageStyle, 0, 1);
        if (m_pBackSprite) {
            m_pBackSprite->setPosition(Vec2(0, 0));
            addChild(m_pBackSprite);
        }
    }
    // View and content start at the same size, so there is nothing to scroll until SetLayerSize or
    // a layout makes the layer larger.
    CreateScroll(Vec2(0, 0), contentSize, contentSize, direction, viewPosition, plat::core::Color4B(0, 0, 0, 0));
}

void CScrollControl::CreateBar() {
    if (!m_pScrollView || m_pScrollBar) return;
    m_pScrollBar = ScrollBar::createScrollbar(m_pScrollView, 0, MakePathWithDir(PrefixPath::gui, kBarImageH),
                                              MakePathWithDir(PrefixPath::gui, kBarImageV));
    // A view without a direction gets a bar that nothing holds: it goes with the frame's pool, and
    // the control must not keep it.
    if (m_pScrollBar && !m_pScrollBar->getParent()) m_pScrollBar = nullptr;
    if (m_pScrollBar) m_pScrollBar->SetDynamicScrollSize(true);
}

void CScrollControl::CreateArrow() {
    m_bArrow = true;
    if (!m_pLayer || m_pArrowUp || m_pArrowDown) return;
    const std::string image = MakePathWithDir(PrefixPath::gui, kArrowImage);
    const Vec2 position(GetViewSize().width * 0.5f, 0);
    // Rotation turns a sprite about its anchor. The up arrow's anchor is on its top edge, so after
    // the half turn it reaches upward from its position; UpdateArrows allows for that by placing
    // it one image height below the view's top.
    m_pArrowUp = CFactoryControl::MakeSprite(image, position, Vec2(0.5f, 1));
    m_pArrowDown = CFactoryControl::MakeSprite(image, position, Vec2(0.5f, 0));
    if (!m_pArrowUp || !m_pArrowDown) {
        m_pArrowUp = m_pArrowDown = nullptr;
        return;
    }
    m_pArrowUp->setRotation(180);
    m_pLayer->addChild(m_pArrowUp, kArrowZOrder);
    m_pLayer->addChild(m_pArrowDown, kArrowZOrder);
    // The blink works on opacity while UpdateArrows switches visibility, so the two do not disturb
    // each other.
    auto* blink =
        plat::scene::RepeatForever::create(plat::scene::Sequence::create(std::vector<plat::scene::FiniteTimeAction*>{
            plat::scene::FadeIn::create(kArrowBlinkSeconds), plat::scene::FadeOut::create(kArrowBlinkSeconds)}));
    if (!blink) return;
    m_pArrowUp->runAction(blink);
    // A running action belongs to one node, so the second arrow needs its own copy.
    m_pArrowDown->runAction(blink->clone());
}

void CScrollControl::CreateScrollMenu() {
    if (!m_pLayer || m_pScrollMenu) return;
    CScrollMenu* menu = CScrollMenu::createWithArray({});
    if (!menu) return;
    menu->SetScrollView(this);
    menu->setPosition(Vec2(0, 0));
    menu->setAnchorPoint(Vec2(0, 0));
    // On the layer, the menu and its items move with the content.
    m_pLayer->addChild(menu);
    m_pScrollMenu = menu;
}

void CScrollControl::ScrollPageEnable(bool enable, bool build) {
    if (m_pScrollPage) {
        CScrollPage* old = m_pScrollPage;
        // Cleared before the removal, so code reached while the old page is taken down cannot find
        // it here. With enable false, this removal is the whole job.
        m_pScrollPage = nullptr;
        old->removeFromParentAndCleanup(true);
    }
    if (!enable || !m_pScrollView) return;
    CScrollPage* page = CScrollPage::create();
    if (!page) return;
    page->SetScrollControl(this, kPageBias, build);
    page->setPosition(Vec2(0, -25));
    page->setAnchorPoint(Vec2(0, 0));
    page->SetPage(0, false);
    m_pScrollView->SetTouchTimer(true);
    addChild(page);
}

void CScrollControl::AddScrollMenuItem(plat::scene::Node* node, int zOrder, int tag) {
    if (m_pScrollMenu && node) m_pScrollMenu->addChild(node, zOrder, tag);
}

void CScrollControl::RemoveScrollMenuItemAll() {
    if (m_pScrollMenu) m_pScrollMenu->removeAllChildrenWithCleanup(true);
}

// --- sizes ---------------------------------------------------------------------------------------

Size CScrollControl::GetViewSize() const {
    return m_pScrollView ? m_pScrollView->getViewSize() : Size();
}

Size CScrollControl::GetLayerSize() const {
    return m_pLayer ? m_pLayer->getContentSize() : Size();
}

void CScrollControl::SetLayerSize(const Size& wanted) {
    if (!m_pLayer || !m_pScrollView) return;
    const Size view = GetViewSize();
    Size size(std::max(wanted.width, view.width), std::max(wanted.height, view.height));
    bool rebuild = false;
    if (m_pScrollPage && GetDirection() == kDirectionHorizontal) {
        // Whole pages. A view under one unit wide would divide by zero: it is one page.
        const int whole = static_cast<int>(size.width);
        const int page = static_cast<int>(view.width);
        // For a view 300 wide and a wanted width of 700, 700 / 300 is 2 with 100 left over, so
        // there are 3 pages and the layer becomes 900 wide; 600 gives exactly 2.
        const int pages = page < 1 ? 1 : whole / page + (whole % page > 0 ? 1 : 0);
        if (page >= 1) size.width = view.width * static_cast<float>(pages);
        rebuild = pages != m_pScrollPage->GetMaxPage();
    }
    m_pLayer->setContentSize(size);
    // Runs after the new size is stored. It removes the current page object, so a pointer to it
    // taken earlier must not be used afterwards; an unchanged page count keeps the object.
    if (rebuild) ScrollPageEnable(true, true);
}

void CScrollControl::SetViewSize(const Size& size) {
    if (!m_pScrollView) return;
    m_pScrollView->setViewSize(size);
    const Size layer = GetLayerSize();
    // Going through SetLayerSize, even when the layer is already large enough, recounts the pages
    // for the new view width.
    SetLayerSize(Size(std::max(layer.width, size.width), std::max(layer.height, size.height)));
}

void CScrollControl::Refresh(const Size& contentSize, const Size& viewSize) {
    if (!m_pLayer || !m_pScrollView) return;
    m_pLayer->setAnchorPoint(Vec2(0, 0));
    m_pLayer->setPosition(Vec2(0, 0));
    m_pLayer->setContentSize(contentSize);
    m_pScrollView->setDirection(m_pScrollView->getDirection());
    m_pScrollView->setViewSize(viewSize);
    m_pScrollView->setContentSize(contentSize);
    m_pScrollView->setAnchorPoint(Vec2(0, 0));
    m_pScrollView->setPosition(Vec2(0, 0));
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset(), false);
}

// Stacks the nodes from the top down in vertical mode. It only places them; adding them to the
// layer is up to the caller. Three nodes 100 high with gap 10 need 330: with view and layer both
// 300 high, the layer grows to 330 and moves to y -30, and with no offset the nodes land at 230,
// 120 and 10. The last gap stays as space at the bottom.
void CScrollControl::MakeAutoCustomLayer(const std::vector<plat::scene::Node*>& nodes, int direction,
                                         const Vec2& offset, int gap, bool fitToContent) {
    if (direction == kDirectionVertical && m_pLayer && m_pScrollView) {
        // Null entries take no room.
        auto extent = [](const plat::scene::Node* node) { return node->getContentSize().height * node->getScaleY(); };
        int total = 0;
        for (const plat::scene::Node* node : nodes)
            if (node) total = static_cast<int>(static_cast<float>(total) + extent(node) + static_cast<float>(gap));
        const Size layer = GetLayerSize();
        if (layer.height < static_cast<float>(total)) {
            SetLayerSize(Size(layer.width, static_cast<float>(total)));
        } else if (fitToContent) {
            SetLayerSize(Size(layer.width, static_cast<float>(total)));
            // SetLayerSize may have raised the height to the view's: nodes needing 120 in a view
            // 300 high give a layer of 300. Without reading it back, the layer would be moved up
            // by 180.
            total = static_cast<int>(GetLayerSize().height);
        } else {
            total = static_cast<int>(layer.height);
            SetLayerSize(Size(layer.width, static_cast<float>(total)));
        }
        m_pLayer->setPosition(Vec2(0, GetViewSize().height - static_cast<float>(total)));
        const float top = GetLayerSize().height;
        int used = 0;
        for (plat::scene::Node* node : nodes) {
            if (!node) continue;
            node->setAnchorPoint(Vec2(0, 0));
            node->setPosition(Vec2(offset.x, top - extent(node) - static_cast<float>(used) + offset.y));
            used = static_cast<int>(static_cast<float>(used) + extent(node) + static_cast<float>(gap));
        }
    }
    // The layout moves the layer directly and not through the scroll view, so the bar is brought
    // up to date by hand.
    if (m_pScrollBar) m_pScrollBar->SetBarRefresh();
}

// --- items and offsets ------------------------------------------------------------------------------

plat::scene::Node* CScrollControl::GetItemAt(int index) const {
    // The index runs over every child of the layer, so the arrows and the scroll menu count too
    // once they exist.
    if (!m_pLayer) return nullptr;
    const auto& children = m_pLayer->getChildren();
    if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
    return children[static_cast<size_t>(index)];
}

plat::scene::Node* CScrollControl::FindItemAt(int tag) const {
    return m_pLayer ? m_pLayer->getChildByTag(tag) : nullptr;
}

Vec2 CScrollControl::GetContentOffset() const {
    return m_pLayer ? m_pLayer->getPosition() : Vec2();
}

void CScrollControl::SetContentOffset(const Vec2& offset) {
    if (m_pScrollView) m_pScrollView->setContentOffset(offset, false);
}

int CScrollControl::GetDirection() const {
    return m_pScrollView ? static_cast<int>(m_pScrollView->getDirection()) : kDirectionNone;
}

bool CScrollControl::IsScroll() const {
    const Size view = GetViewSize(), layer = GetLayerSize();
    switch (GetDirection()) {
    case kDirectionVertical: return view.height < layer.height;
    case kDirectionHorizontal: return view.width < layer.width;
    default: return view.width < layer.width || view.height < layer.height;
    }
}

void CScrollControl::InitGuideControl(const CGuideContent*, bool enable) {
    if (m_pScrollView) m_pScrollView->setTouchEnabled(enable);
}

void CScrollControl::setTouchPriority(int priority) {
    // With a menu, it alone gets the priority; otherwise the layer's direct CBaseControl children
    // do, and nodes of other types are skipped.
    if (m_pScrollMenu) {
        m_pScrollMenu->setTouchPriority(priority);
        return;
    }
    if (!m_pLayer) return;
    for (plat::scene::Node* child : m_pLayer->getChildren())
        if (auto* control = dynamic_cast<CBaseControl*>(child)) control->setTouchPriority(priority);
}

int CScrollControl::getTouchPriority() const {
    if (m_pScrollMenu) return 0;
    if (m_pLayer)
        for (plat::scene::Node* child : m_pLayer->getChildren())
            if (auto* control = dynamic_cast<CBaseControl*>(child)) return control->getTouchPriority();
    return CBaseUI::getTouchPriority();
}

// --- scrolling ---------------------------------------------------------------------------------------

void CScrollControl::UpdateArrows() {
    if (!m_pArrowUp && !m_pArrowDown) return;
    // The arrows point to content above and below, so they serve vertical scrolling only. They are
    // removed here, not hidden, and CreateArrow must be called again to get them back.
    if (GetDirection() != kDirectionVertical) {
        for (plat::scene::Sprite* arrow : {m_pArrowUp, m_pArrowDown})
            if (arrow) arrow->removeFromParentAndCleanup(true);
        m_pArrowUp = m_pArrowDown = nullptr;
        return;
    }
    const float layer = GetLayerSize().height;
    const float view = GetViewSize().height;
    const Vec2 offset = GetContentOffset();
    if (m_pArrowUp) {
        // With a layer 900 high and a view of 300, the offset runs from -600 at the top to 0 at
        // the bottom: at -600, 900 <= 300 + 600 hides this arrow, and at 0 the down arrow is
        // hidden instead.
        const bool hidden = layer <= view - offset.y;
        m_pArrowUp->setVisible(!hidden);
        if (!hidden) m_pArrowUp->setPositionY(view - m_pArrowUp->getContentSize().height - offset.y);
    }
    if (m_pArrowDown) {
        const bool hidden = offset.y == 0 || view >= layer;
        m_pArrowDown->setVisible(!hidden);
        if (!hidden) m_pArrowDown->setPositionY(-offset.y);
    }
}

void CScrollControl::scrollViewDidScroll(plat::scene::ScrollView* view) {
    if (m_pScrollBar) m_pScrollBar->SetBarRefresh();
    if (m_pScrollPage && view) {
        // Marks the first callback of a drag, whose offset becomes the start. The flag stays set
        // until OnUpdate sees that the drag is over, so the callbacks in between only update the
        // distance.
        if (view->isTouchMoved() && !m_bTouchMoving) {
            m_bTouchMoving = true;
            m_vStartOffset = GetContentOffset();
            m_vMoveOffset = Vec2();
        }
        if (m_bTouchMoving) m_vMoveOffset = GetContentOffset() - m_vStartOffset;
    }
    if (m_bArrow) UpdateArrows();
}

void CScrollControl::scrollViewDidZoom(plat::scene::ScrollView*) {}

bool CScrollControl::CheckPage(const Vec2& moved) {
    if (!m_pScrollPage || GetDirection() != kDirectionHorizontal) return false;
    const int now = m_pScrollPage->GetNowPage();
    int page = now;
    // Content dragged left by 1 or more asks for the next page, dragged right for the previous
    // one, stopping at 0. With 3 pages counted from 0 and page 1 showing, -40 gives page 2 and 40
    // gives page 0; less than 1 is no swipe.
    if (moved.x <= -1)
        page = now + 1 >= m_pScrollPage->GetMaxPage() ? m_pScrollPage->GetMaxPage() : now + 1;
    else if (moved.x >= 1)
        page = now - 1 < 0 ? 0 : now - 1;
    else
        return false;
    m_pScrollPage->SetPage(page, true);
    return true;
}

void CScrollControl::OnUpdate(float) {
    if (m_pScrollPage && m_pScrollView) {
        // The end of a drag is noted in one tick and acted on in a later one. Clearing
        // m_bTouchMoving freezes m_vMoveOffset until another drag starts, so the check works on
        // the finished distance.
        if (m_bTouchMoving && !m_pScrollView->isTouchMoved()) {
            m_bTouchMoving = false;
            m_bPageCheck = true;
        } else if (m_bPageCheck) {
            m_bPageCheck = false;
            CheckPage(m_vMoveOffset);
        }
    }
    if (m_bArrow) UpdateArrows();
}

bool CScrollControl::onTouchBegan(plat::scene::Touch*, plat::scene::Event*) {
    // True claims the touch; its end then arrives at onTouchEnded, which has nothing to do.
    return true;
}

void CScrollControl::onTouchEnded(plat::scene::Touch*, plat::scene::Event*) {}

// ---- Installed by the floor list.
void InstallScrollControl() {
    INSTALL_RTTI_CLASS(CScrollControl);
}
