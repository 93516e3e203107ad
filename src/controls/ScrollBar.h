#pragma once
#include <string>

#include "platform/scene/layer.h"

namespace plat::scene {
class Scale9Sprite;
class ScrollView;
} // namespace plat::scene

// The position indicator of a scroll view: a horizontal bar on the bottom edge and a vertical bar on the
// right edge of the visible area. The bar layer is added to the scroll view, which puts it on the
// content, so the bars live in content coordinates and each refresh moves them by the negated content
// offset to keep them inside the view. A horizontal bar is as long as view width squared over the
// scroll range; a vertical one 70 points; neither is longer than its side of the view. An axis that
// cannot scroll hides its bar. The bar images are nine-slice sprites with the image's default slicing.
class ScrollBar : public plat::scene::LayerColor {
public:
    static constexpr float kVerticalLength = 70;

    // Null when init fails. The second image takes no part (callers pass the vertical bar's image).
    static ScrollBar* createScrollbar(plat::scene::ScrollView* view, float offset, const std::string& barImage,
                                      const std::string& secondImage);
    // Builds the bars the view's direction has: horizontal from `barImage`; vertical from the UI
    // folder's "ui_scroll_drag_bar.png"; both axes from `barImage`. `offset` is the bars' starting y.
    virtual bool init(plat::scene::ScrollView* view, float offset, const std::string& barImage,
                      const std::string& secondImage);

    virtual plat::scene::Scale9Sprite* getBarV() const { return m_pBarV; }
    virtual void setBarV(plat::scene::Scale9Sprite* bar) { m_pBarV = bar; }
    virtual plat::scene::Scale9Sprite* getBarH() const { return m_pBarH; }
    virtual void setBarH(plat::scene::Scale9Sprite* bar) { m_pBarH = bar; }
    virtual plat::scene::ScrollView* getScrollView() const { return m_pScrollView; }
    virtual void setScrollView(plat::scene::ScrollView* view) { m_pScrollView = view; }

    // The bars of the view's direction: horizontal, vertical, or vertical then horizontal for both.
    void SetBarRefresh();
    void SetBarRefreshH();
    void SetBarRefreshV();
    // Computed lengths (true) or the bar images' own sizes; refreshes.
    void SetDynamicScrollSize(bool on);
    bool IsDynamicScrollSize() const { return m_bDynamicScrollSize; }

    using plat::scene::LayerColor::init;

private:
    plat::scene::Scale9Sprite* MakeBar(const std::string& image, const plat::core::Vec2& anchor, float offset);
    // Shows, sizes and places one bar, or hides it when its axis cannot scroll.
    void RefreshBar(plat::scene::Scale9Sprite* bar, bool vertical);

    bool m_bDynamicScrollSize = true;
    plat::scene::Scale9Sprite* m_pBarV = nullptr; // children of the layer
    plat::scene::Scale9Sprite* m_pBarH = nullptr;
    plat::scene::ScrollView* m_pScrollView = nullptr; // not held
};
