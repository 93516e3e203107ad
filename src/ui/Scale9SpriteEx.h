#pragma once
#include <string>

#include "platform/scene/scale9_sprite.h"

// How the cells of an image strip lie: side by side (index 0 leftmost) or one above the other (index 0
// topmost).
enum CScale9SpriteExDirection : int { SCALE9EX_HORIZONTAL = 0, SCALE9EX_VERTICAL = 1 };

// A nine-slice sprite that shows one cell of an image strip: the cell is cut out of the image and
// stretched like any nine-slice picture. Every way of making one goes through updateWithSprite, so the
// engine's create family cuts the cell too. The cap origin given is taken as the inset on both sides of
// the cell (left and right, top and bottom); the caps' own width and height are not used.
class CScale9SpriteEx : public plat::scene::Scale9Sprite {
public:
    static CScale9SpriteEx* create();
    // Cell `index` of `count` horizontal cells of the file's (0, 0, size) part, inset by `capOrigin`.
    static CScale9SpriteEx* create(const std::string& file, const plat::core::Size& size,
                                   const plat::core::Vec2& capOrigin, int index, int count, bool flag);
    static CScale9SpriteEx* create(const std::string& file, const plat::core::Rect& rect, const plat::core::Rect& caps);
    static CScale9SpriteEx* create(const plat::core::Rect& caps, const std::string& file);
    static CScale9SpriteEx* create(const std::string& file, const plat::core::Rect& rect);
    static CScale9SpriteEx* create(const std::string& file);
    static CScale9SpriteEx* createWithSpriteFrame(plat::gfx::SpriteFrame* frame);
    static CScale9SpriteEx* createWithSpriteFrame(plat::gfx::SpriteFrame* frame, const plat::core::Rect& caps);
    static CScale9SpriteEx* createWithSpriteFrameName(const std::string& name);
    static CScale9SpriteEx* createWithSpriteFrameName(const std::string& name, const plat::core::Rect& caps);

    CScale9SpriteEx() = default;
    // The flag is accepted for the callers' sake and not kept.
    CScale9SpriteEx(int index, int count, bool flag, CScale9SpriteExDirection direction);

    bool init() override;
    // Builds the widget from one cell of the sprite's own texture rectangle (`rect` is not used): the
    // cell rectangle and untrimmed size, with `offset`, scaled to pixels, and the cap insets of the cell.
    // The content size becomes `fullSize` (the cell's size when that is empty). False without a
    // texture.
    bool updateWithSprite(plat::scene::Sprite* sprite, const plat::core::Rect& rect, bool rotated,
                          const plat::core::Vec2& offset, const plat::core::Size& fullSize,
                          const plat::core::Rect& caps) override;

    // A count of 0 or less is one cell; the flag is not used.
    void SetSheetInfo(int index, int count, bool flag, CScale9SpriteExDirection direction);
    int GetSheetIndex() const { return m_nIndex; }
    int GetSheetLength() const { return m_nCount; }
    CScale9SpriteExDirection GetDirection() const { return m_eDirection; }

    std::string describe() const override;

private:
    int m_nIndex = 0;
    int m_nCount = 1;
    CScale9SpriteExDirection m_eDirection = SCALE9EX_HORIZONTAL;
};
