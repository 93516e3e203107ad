/*
 * Cuts one cell out of an image strip and hands it to the engine's nine-slice sprite as a sprite
 * frame. SetSheetInfo stores index, count and direction, and updateWithSprite reads them to work
 * out the cell, so the sheet info must be set before the picture is built. The create overloads
 * differ in the base init they run: the one that takes an index and a count sets the sheet info
 * first, while the others keep the default of a single cell, the whole image.
 */
#include "ui/Scale9SpriteEx.h"

#include <cstdio>

#include "core/LogText.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/sprite.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::createWith;

CScale9SpriteEx::CScale9SpriteEx(int index, int count, bool flag, CScale9SpriteExDirection direction) {
    SetSheetInfo(index, count, flag, direction);
}

CScale9SpriteEx* CScale9SpriteEx::create() {
    return createWith<CScale9SpriteEx>([](CScale9SpriteEx* s) { return s->init(); });
}

CScale9SpriteEx* CScale9SpriteEx::create(const std::string& file, const Size& size, const Vec2& capOrigin, int index,
                                         int count, bool flag) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) {
        // Must come before initWithFile, which builds the picture through updateWithSprite: set
        // afterwards, the strip would be shown whole, as one cell.
        s->SetSheetInfo(index, count, flag, SCALE9EX_HORIZONTAL);
        return s->initWithFile(file, Rect(0, 0, size.width, size.height), Rect(capOrigin.x, capOrigin.y, 0, 0));
    });
}

CScale9SpriteEx* CScale9SpriteEx::create(const std::string& file, const Rect& rect, const Rect& caps) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithFile(file, rect, caps); });
}

CScale9SpriteEx* CScale9SpriteEx::create(const Rect& caps, const std::string& file) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithFile(caps, file); });
}

CScale9SpriteEx* CScale9SpriteEx::create(const std::string& file, const Rect& rect) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithFile(file, rect); });
}

CScale9SpriteEx* CScale9SpriteEx::create(const std::string& file) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithFile(file); });
}

CScale9SpriteEx* CScale9SpriteEx::createWithSpriteFrame(plat::gfx::SpriteFrame* frame) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithSpriteFrame(frame); });
}

CScale9SpriteEx* CScale9SpriteEx::createWithSpriteFrame(plat::gfx::SpriteFrame* frame, const Rect& caps) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithSpriteFrame(frame, caps); });
}

CScale9SpriteEx* CScale9SpriteEx::createWithSpriteFrameName(const std::string& name) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithSpriteFrameName(name); });
}

CScale9SpriteEx* CScale9SpriteEx::createWithSpriteFrameName(const std::string& name, const Rect& caps) {
    return createWith<CScale9SpriteEx>([&](CScale9SpriteEx* s) { return s->initWithSpriteFrameName(name, caps); });
}

bool CScale9SpriteEx::init() {
    return plat::scene::Scale9Sprite::init();
}

// Changes the stored values and nothing on screen; a sprite already built keeps its old cell until
// updateWithSprite runs again. The index counts from 0 and is stored unchecked, so callers keep it
// below the count.
void CScale9SpriteEx::SetSheetInfo(int index, int count, bool, CScale9SpriteExDirection direction) {
    m_nIndex = index;
    // A strip of no cells would divide by zero: it counts as one cell, the whole image.
    m_nCount = count > 0 ? count : 1;
    m_eDirection = direction;
}

bool CScale9SpriteEx::updateWithSprite(plat::scene::Sprite* sprite, const Rect&, bool rotated, const Vec2& offset,
                                       const Size& fullSize, const Rect& caps) {
    if (!sprite || !sprite->getTexture()) {
        CLogText::LogMobile(plat::core::kWarn, "sheet nine-slice: no sprite or no texture");
        return false;
    }
    const Rect& textureRect = sprite->getTextureRect();
    // Traced for a horizontal strip of 300 x 40 with 3 cells and index 2: the cell becomes 100 x
    // 40 and its offset (200, 0). With a cap origin of (10, 8) the stretched middle is 100 - 20 =
    // 80 wide and 40 - 16 = 24 high, so a cap must stay below half the cell.
    Size cell = sprite->getContentSize();
    Vec2 cellOffset;
    if (m_eDirection == SCALE9EX_HORIZONTAL) {
        cell.width = cell.width / static_cast<float>(m_nCount);
        cellOffset.x = cell.width * static_cast<float>(m_nIndex);
    } else if (m_eDirection == SCALE9EX_VERTICAL) {
        cell.height = cell.height / static_cast<float>(m_nCount);
        cellOffset.y = cell.height * static_cast<float>(m_nIndex);
    }
    // The sprite may itself show a part of a larger texture, so the cell is counted from its
    // rectangle: with an origin of (64, 32) and an offset of 200 the cell starts at (264, 32).
    const Rect cellRect(textureRect.origin.x + cellOffset.x, textureRect.origin.y + cellOffset.y, cell.width,
                        cell.height);
    // The cap origin is the inset on both sides of the cell.
    const Rect insets(caps.origin.x + textureRect.origin.x, caps.origin.y + textureRect.origin.y,
                      cell.width - 2 * caps.origin.x, cell.height - 2 * caps.origin.y);

    // The frame is described in pixels and the sizes above are in points: at a factor of 2 a cell
    // of 100 x 40 is passed as 200 x 80. The insets and the content size stay unscaled.
    const float scale = plat::scene::Director::getInstance()->getContentScaleFactor();
    plat::gfx::SpriteFrame* frame = plat::gfx::SpriteFrame::createWithTexture(
        sprite->getTexture(),
        Rect(cellRect.origin.x * scale, cellRect.origin.y * scale, cellRect.size.width * scale,
             cellRect.size.height * scale),
        rotated, offset * scale, Size(cell.width * scale, cell.height * scale));
    if (!frame) return false;
    setSpriteFrame(frame, insets);
    // Both sides must be positive for the given size to count; 200 x 0 falls back to the cell's
    // size on both axes.
    setContentSize(fullSize.width > 0 && fullSize.height > 0 ? fullSize : cell);
    return true;
}

std::string CScale9SpriteEx::describe() const {
    // Large enough for the longest text: two ints of up to 11 characters and the fixed words make
    // 40 characters and the terminator.
    char sheet[64];
    std::snprintf(sheet, sizeof sheet, " cell %d/%d %s", m_nIndex, m_nCount,
                  m_eDirection == SCALE9EX_VERTICAL ? "vertical" : "horizontal");
    return plat::scene::Scale9Sprite::describe() + sheet;
}
