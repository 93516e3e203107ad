/*
 * Draws the position indicators of a scroll view and moves them along with the content. A bar
 * stores no scroll position: each refresh reads the view size, content size and offset afresh and
 * derives length and place from them, so the owner has to refresh after a scroll or resize, as
 * CScrollControl does from its scroll callback. The view's direction must be set before
 * createScrollbar, because it decides which bars get built.
 */
#include "controls/ScrollBar.h"

#include <algorithm>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/scroll_view.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using Direction = plat::scene::ScrollView::Direction;

namespace {
const char* const kVerticalBarImage = "ui_scroll_drag_bar.png";
} // namespace

ScrollBar* ScrollBar::createScrollbar(plat::scene::ScrollView* view, float offset, const std::string& barImage,
                                      const std::string& secondImage) {
    return plat::scene::createWith<ScrollBar>(
        [&](ScrollBar* bar) { return bar->init(view, offset, barImage, secondImage); });
}

plat::scene::Scale9Sprite* ScrollBar::MakeBar(const std::string& image, const Vec2& anchor, float offset) {
    plat::scene::Scale9Sprite* bar =
        CreateScale9SpriteFromFile(image.c_str(), Rect(), Rect(), CFactoryControl::kPixelFormat);
    // With no sprite the member stays null, and RefreshBar then skips that axis while init still
    // succeeds.
    if (!bar) return nullptr;
    bar->setAnchorPoint(anchor);
    bar->setPosition(Vec2(0, offset));
    addChild(bar);
    return bar;
}

bool ScrollBar::init(plat::scene::ScrollView* view, float offset, const std::string& barImage, const std::string&) {
    m_pScrollView = view;
    if (!initWithColor(plat::core::Color4B(0, 255, 0, 0))) return false;
    if (!view) return true;
    switch (view->getDirection()) {
    case Direction::HORIZONTAL:
        m_pBarH = MakeBar(barImage, Vec2(0.5f, 0), offset);
        view->addChild(this);
        SetBarRefresh();
        break;
    case Direction::VERTICAL:
        m_pBarV = MakeBar(MakePathWithDir(PrefixPath::gui, kVerticalBarImage), Vec2(1, 0.5f), offset);
        view->addChild(this);
        SetBarRefresh();
        break;
    case Direction::BOTH:
        m_pBarH = MakeBar(barImage, Vec2(0.5f, 0), offset);
        SetBarRefreshH();
        m_pBarV = MakeBar(barImage, Vec2(1, 0.5f), offset);
        SetBarRefreshV();
        view->addChild(this);
        break;
    // Without a direction the layer gets no bars and is not attached to the view, so its parent
    // stays null; CScrollControl::CreateBar tests for that.
    case Direction::NONE: break;
    }
    return true;
}

void ScrollBar::SetBarRefresh() {
    if (!m_pScrollView) return;
    switch (m_pScrollView->getDirection()) {
    case Direction::HORIZONTAL: SetBarRefreshH(); break;
    case Direction::VERTICAL: SetBarRefreshV(); break;
    case Direction::BOTH:
        SetBarRefreshV();
        SetBarRefreshH();
        break;
    case Direction::NONE: break;
    }
}

void ScrollBar::SetBarRefreshH() {
    RefreshBar(m_pBarH, false);
}

void ScrollBar::SetBarRefreshV() {
    RefreshBar(m_pBarV, true);
}

void ScrollBar::RefreshBar(plat::scene::Scale9Sprite* bar, bool vertical) {
    if (!m_pScrollView || !bar) return;
    const Size& viewSize = m_pScrollView->getViewSize();
    const Size& content = m_pScrollView->getContentSize();
    const float view = vertical ? viewSize.height : viewSize.width;
    const float range = (vertical ? content.height : content.width) - view;
    // Leaving here also keeps the divisions by range below away from zero.
    if (range <= 0) {
        bar->setVisible(false);
        return;
    }
    bar->setVisible(true);
    // A range shorter than the view (or a long image) would make the bar longer than its track, and
    // it would then run against the offset.
    const Size image = bar->getOriginalSize();
    const Size current = bar->getContentSize();
    const float computed = vertical ? kVerticalLength : view * view / range;
    // With a view 200 wide and content 600 wide, range is 400 and the bar is 200 * 200 / 400 = 100
    // long; content 250 wide gives 800, which is cut to 200.
    const float along = std::min(m_bDynamicScrollSize ? computed : (vertical ? image.height : image.width), view);
    // Computed mode keeps the thickness the bar has now; the other mode goes back to the image's
    // own.
    const float across =
        m_bDynamicScrollSize ? (vertical ? current.width : current.height) : (vertical ? image.width : image.height);
    bar->setContentSize(vertical ? Size(across, along) : Size(along, across));
    // The visible area in content coordinates; the centre runs from along / 2 to view - along / 2 in it.
    const Vec2 visible = m_pScrollView->getContentOffset() * -1.0f;
    const float shown = vertical ? visible.y : visible.x;
    // For that 100 long bar an offset of -100 gives shown 100, a quarter of the range: 100 + 100 *
    // 0.25 + 50 = 175, which is 75 within the view. The clamp keeps the bar inside the view when
    // the offset lies beyond either end.
    const float centre = shown + (view - along) * std::clamp(shown / range, 0.0f, 1.0f) + along / 2;
    bar->setPosition(vertical ? Vec2(viewSize.width + visible.x, centre) : Vec2(centre, visible.y));
}

void ScrollBar::SetDynamicScrollSize(bool on) {
    m_bDynamicScrollSize = on;
    SetBarRefresh();
}
