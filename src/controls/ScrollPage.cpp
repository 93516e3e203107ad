/*
 * Keeps a scroll view's offset, a row of page slots, the arrows and the page mark on the same
 * page. SetScrollControl binds the view, counts the pages and builds the parts; it has to run
 * after the control has its scroll view, and the other paging calls depend on it. Button presses,
 * the outer arrows' creation and SetPageRefresh all lead to SetPage, which moves the content and
 * updates the parts. The slot list decides which pages exist, so without slots SetPage changes
 * nothing.
 */
#include "controls/ScrollPage.h"

#include <new>

#include "controls/ScrollControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "ui/PropWnd.h"
#include "ui/ScrollViewEx.h"

using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CScrollPage, CBaseControl, &CScrollPage::CreateObject, nullptr)

namespace {
const char* const kSlotImage = "pageslot/bag_slot_page_button_1.png";
const char* const kSlotPressedImage = "pageslot/bag_slot_page_button_0.png";
// The same picture as a pressed slot, so the slot under the mark looks pressed.
const char* const kMarkImage = "pageslot/bag_slot_page_button_0.png";
const char* const kArrowLeftImage = "pageslot/allow_left.png";
const char* const kArrowRightImage = "pageslot/allow_right.png";
constexpr float kSlotY = 2;
constexpr float kArrowY = -3;
constexpr int kArrowLeftGap = 6;
constexpr int kArrowRightGap = 5;
} // namespace

namespace {
// The page count of content along one axis: whole views, and one more for a part of one. A view under
// one unit would leave the count undefined: it has one page.
int PageCount(float content, float view) {
    if (view < 1) return 1;
    const float quotient = content / view;
    int pages = static_cast<int>(quotient);
    // The cast drops the fraction, so a rest adds a page: 1000 / 400 = 2.5 gives 2, then 3, while
    // 800 / 400 stays 2. Empty content gives 0, which the last line raises to 1.
    if (static_cast<float>(pages) < quotient) ++pages;
    return pages < 1 ? 1 : pages;
}
} // namespace

CRTTI* CScrollPage::CreateObject() {
    return new (std::nothrow) CScrollPage;
}

CScrollPage* CScrollPage::create() {
    return plat::scene::createWith<CScrollPage>([](CScrollPage* p) { return p->init(); });
}

bool CScrollPage::init() {
    if (!CBaseControl::init()) return false;
    m_nMaxPage = 1;
    m_nNowPage = 0;
    m_pScrollView = nullptr;
    return true;
}

void CScrollPage::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    CBaseControl::InitWithProp(record, parent);
    if (record) setTag(record->m_nId);
}

// Unbound counts as no direction, which sends the switches on it to their default branch.
int CScrollPage::Direction() const {
    return m_pScrollView ? static_cast<int>(m_pScrollView->getDirection()) : CScrollControl::kDirectionNone;
}

Size CScrollPage::ViewSize() const {
    return m_pScrollView ? m_pScrollView->getViewSize() : Size();
}

// The control learns of this page control even when `build` is false or it has no scroll view yet;
// in both cases nothing is built. The scroll view pointer is copied here, so bind again if the
// control gets another view.
void CScrollPage::SetScrollControl(CScrollControl* control, int offsetBias, bool build) {
    if (!control) return;
    m_pScrollControl = control;
    m_nPageBias = offsetBias;
    control->SetSlotPage(this);
    m_pScrollView = control->GetScrollView();
    if (!build || !m_pScrollView) return;

    const Size view = ViewSize();
    const Size content = m_pScrollView->getContentSize();
    // A view that scrolls both ways is paged by width. With no direction the count stays as it
    // was.
    switch (Direction()) {
    case CScrollControl::kDirectionHorizontal:
    case CScrollControl::kDirectionBoth: m_nMaxPage = PageCount(content.width, view.width); break;
    case CScrollControl::kDirectionVertical: m_nMaxPage = PageCount(content.height, view.height); break;
    default: break;
    }

    m_pSlotMenu = CMenuEx::create();
    if (!m_pSlotMenu) return;
    m_pSlotMenu->setPosition(Vec2(0, 0));
    m_pSlotMenu->setAnchorPoint(Vec2(0, 0));
    addChild(m_pSlotMenu);
    const std::string normal = MakePathWithDir(PrefixPath::gui, kSlotImage);
    const std::string pressed = MakePathWithDir(PrefixPath::gui, kSlotPressedImage);
    // The page number doubles as the button id, which OnButtonClick passes straight to SetPage.
    for (int page = 0; page < m_nMaxPage; ++page) {
        plat::scene::MenuItem* slot =
            CFactoryControl::MakeButton(this, normal, pressed, normal, Vec2(0, 0), page, Vec2(0.5f, 0));
        if (!slot) continue;
        m_vecSlot.push_back(slot);
        m_pSlotMenu->addChild(slot);
    }

    // A centred row, kSlotSpacing between slot centres.
    const int centre = static_cast<int>(view.width * 0.5f);
    // The row starts half its length left of the centre. Three pages in a view 400 wide: centre
    // 200, x = -(2 * 22 / 2) = -22, so the slots sit at 178, 200 and 222.
    int x = static_cast<int>(-(static_cast<float>(m_nMaxPage - 1) * kSlotSpacing * 0.5f));
    for (plat::scene::MenuItem* slot : m_vecSlot) {
        slot->setPosition(Vec2(static_cast<float>(centre + x), kSlotY));
        x += kSlotSpacing;
    }

    // Half the row with one spacing per slot, used to place the arrows clear of it. For the same
    // three pages half is 33: the left arrow goes to 200 - 33 - 22 - 6 = 139 and the right one to
    // 200 + 33 + 5 = 238.
    const int half = static_cast<int>(static_cast<float>(m_nMaxPage) * kSlotSpacing * 0.5f);
    m_pArrowLeft = CFactoryControl::MakeButtonControl(
        this, "", kArrowLeftImage, Vec2(static_cast<float>(centre - half - kSlotSpacing - kArrowLeftGap), kArrowY),
        kArrowLeftId, nullptr, Vec2(1, 0), 0);
    m_pArrowRight = CFactoryControl::MakeButtonControl(
        this, "", kArrowRightImage, Vec2(static_cast<float>(centre + half + kArrowRightGap), kArrowY), kArrowRightId,
        nullptr, Vec2(0, 0), 0);
    if (m_pArrowLeft) addChild(m_pArrowLeft);
    if (m_pArrowRight) addChild(m_pArrowRight);

    m_pPageMark =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, kMarkImage),
                                    m_vecSlot.empty() ? Vec2(0, 0) : m_vecSlot.front()->getPosition(), Vec2(0.5f, 0));
    if (m_pPageMark) addChild(m_pPageMark);

    // With a single page there is nothing to choose, so the whole control hides.
    setVisible(m_vecSlot.size() > 1);
}

void CScrollPage::SetPage(int page, bool animate) {
    // This also keeps the slot lookup for the mark, further down, within the list.
    if (page < 0 || static_cast<size_t>(page) >= m_vecSlot.size()) return;
    m_nNowPage = page;
    const Size view = ViewSize();
    const int direction = Direction();
    if (m_pScrollView) {
        switch (direction) {
        case CScrollControl::kDirectionHorizontal:
            // Later pages lie to the right, so the content moves left: page 2 of a view 400 wide
            // is offset -800.
            m_pScrollView->setContentOffset(Vec2(static_cast<float>(-page) * view.width, 0), animate);
            break;
        case CScrollControl::kDirectionVertical:
            m_pScrollView->setContentOffset(Vec2(0, static_cast<float>(page) * view.height), animate);
            break;
        case CScrollControl::kDirectionBoth:
            m_pScrollView->setContentOffset(Vec2(static_cast<float>(page) * view.width,
                                                 m_pScrollView->getContentOffset().y + static_cast<float>(m_nPageBias)),
                                            animate);
            break;
        default: break;
        }
    }
    if (direction == CScrollControl::kDirectionHorizontal) {
        const bool hasLeft = page > 0;
        const bool hasRight = page < m_nMaxPage - 1;
        // A hidden bar keeps its arrows hidden through page changes; the outer arrows do not
        // belong to the bar and follow the page regardless.
        if (m_bBarVisible) {
            if (m_pArrowLeft) m_pArrowLeft->setVisible(hasLeft);
            if (m_pArrowRight) m_pArrowRight->setVisible(hasRight);
        }
        if (m_pArrowLeftOut) m_pArrowLeftOut->setVisible(hasLeft);
        if (m_pArrowRightOut) m_pArrowRightOut->setVisible(hasRight);
    }
    if (m_pPageMark) m_pPageMark->setPosition(m_vecSlot[static_cast<size_t>(page)]->getPosition());
    // Applies the SetPageVisible choice again, so paging does not bring back a control that was
    // hidden on purpose.
    setVisible(m_bPageVisible && m_vecSlot.size() >= 2);
}

void CScrollPage::OnButtonClick(plat::core::Ref*, int id) {
    // Built-in and outer arrows share the two ids, so both pairs are handled here. Only a
    // horizontal view steps with them; in the other directions an arrow id goes to SetPage as a
    // page number and is dropped unless there are that many slots.
    switch (Direction()) {
    case CScrollControl::kDirectionHorizontal:
        if (id == kArrowLeftId) {
            if (m_nNowPage - 1 >= 0) SetPage(m_nNowPage - 1, true);
        } else if (id == kArrowRightId) {
            if (m_nNowPage + 1 < m_nMaxPage) SetPage(m_nNowPage + 1, true);
        } else {
            SetPage(id, true);
        }
        break;
    case CScrollControl::kDirectionVertical:
    case CScrollControl::kDirectionBoth: SetPage(id, true); break;
    default: break;
    }
}

void CScrollPage::SetBarVisible(bool visible) {
    // Remembered because SetPage reads it before it touches the built-in arrows.
    m_bBarVisible = visible;
    if (m_pPageMark) m_pPageMark->setVisible(visible);
    if (m_pArrowLeft) m_pArrowLeft->setVisible(visible);
    if (m_pArrowRight) m_pArrowRight->setVisible(visible);
    for (plat::scene::MenuItem* slot : m_vecSlot) slot->setVisible(visible);
}

void CScrollPage::SetPageVisible(bool visible) {
    setVisible(visible);
    m_bPageVisible = visible;
}

void CScrollPage::CreateArrowLeftRight(const std::string& leftImage, const std::string& rightImage, int leftX,
                                       int rightGap) {
    // The arrows are placed by the control's size, so SetScrollControl must have run before.
    if (!m_pScrollControl) return;
    const Size size = m_pScrollControl->getContentSize();
    m_pArrowLeftOut =
        CFactoryControl::MakeButtonControl(this, "", leftImage, Vec2(static_cast<float>(leftX), size.height * 0.5f),
                                           kArrowLeftId, nullptr, Vec2(1, 0.5f), 0);
    m_pArrowRightOut = CFactoryControl::MakeButtonControl(
        this, "", rightImage, Vec2(static_cast<float>(rightGap) + size.width, size.height * 0.5f), kArrowRightId,
        nullptr, Vec2(0, 0), 0);
    if (m_pArrowLeftOut) addChild(m_pArrowLeftOut);
    if (m_pArrowRightOut) addChild(m_pArrowRightOut);
    // Comes after both arrows are stored, since SetPage sets their visibility: on a horizontal
    // view page 0 hides the left one.
    SetPage(0, true);
}

Vec2 CScrollPage::GetPagePos(int page) const {
    if (page < 0 || static_cast<size_t>(page) >= m_vecSlot.size()) return Vec2(0, 0);
    const Size view = ViewSize();
    switch (Direction()) {
    case CScrollControl::kDirectionHorizontal: return Vec2(static_cast<float>(-page) * view.width, 0);
    case CScrollControl::kDirectionVertical: return Vec2(0, static_cast<float>(page) * view.height);
    default: return Vec2(0, 0);
    }
}

void CScrollPage::SetPageRefresh() {
    if (!m_pScrollView) return;
    const Size view = ViewSize();
    const Vec2 offset = m_pScrollView->getContentOffset();
    const float bias = static_cast<float>(m_nPageBias);
    switch (Direction()) {
    case CScrollControl::kDirectionHorizontal:
    case CScrollControl::kDirectionBoth:
        // The bias absorbs an offset that stops slightly short of a page. With width 400 and bias
        // 3, offset -799 gives 802 / 400, cut to page 2; without the bias 799 / 400 would give
        // page 1. The width test keeps the division away from zero.
        if (view.width >= 1) SetPage(static_cast<int>((bias - offset.x) / view.width), true);
        break;
    case CScrollControl::kDirectionVertical:
        if (view.height >= 1) SetPage(static_cast<int>((bias - offset.y) / view.height), true);
        break;
    default: break;
    }
}

// ---- Installed by the floor list.
void InstallScrollPage() {
    INSTALL_RTTI_CLASS(CScrollPage);
}
