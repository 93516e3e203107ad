/*
 * Draws a picture stretched to the node's content size as a grid of nine slices, so that the
 * corners keep their size while the edges and the middle stretch. Creating a sprite from a file, a
 * frame or a frame name ends in setSpriteFrame, which holds the frame and takes new insets, blend
 * and content size with it. Nothing of the grid is cached: each draw cuts it afresh from the
 * frame, the insets and the current content size, then records one quad per visible slice. Set the
 * frame first and the insets and size after it, because a new frame replaces both.
 */
#include "platform/scene/scale9_sprite.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"

namespace plat::scene {
namespace {

const char* const kTag = "plat.scale9";

// An exact test: a rectangle of zeros stands for "no insets given", which effectiveCapInsets turns
// into thirds. One non-zero member is enough to make the insets count as given.
bool isZero(const Rect& r) {
    return r.origin.x == 0 && r.origin.y == 0 && r.size.width == 0 && r.size.height == 0;
}

// Three spans along one axis of `total`: the two caps keep their length unless they do not fit, then
// they shrink alike and the middle span is empty.
void spans(float capA, float capB, float total, float out[4]) {
    // Caps of 30 and 10 in a total of 20 become 15 and 5, so the edges are 0, 15, 15, 20. Taking
    // the second cap as the remainder makes the two meet. The test for a sum above zero keeps a
    // negative total with no caps from dividing by zero.
    float sum = capA + capB;
    if (sum > total && sum > 0) {
        capA = total * capA / sum;
        capB = total - capA;
    }
    out[0] = 0, out[1] = capA, out[2] = total - capB, out[3] = total;
}

} // namespace

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite::~Scale9Sprite() {
    // Gives back the reference taken in setSpriteFrame.
    if (m_frame) m_frame->release();
}

// The result has no frame, so it draws nothing until one is set.
Scale9Sprite* Scale9Sprite::create() {
    return core::createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, rect); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(gfx::SpriteFrame* frame) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(gfx::SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

bool Scale9Sprite::init() {
    return Node::init();
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    if (!Node::init() || file.empty()) return false;
    gfx::Texture2D* texture = gfx::TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    Rect part = rect;
    // An empty rectangle asks for the whole texture; the overloads without a rectangle rely on
    // this.
    if (part.size.width <= 0 || part.size.height <= 0) {
        Size whole = texture->getContentSize();
        part = Rect(0, 0, whole.width, whole.height);
    }
    Sprite* sprite = Sprite::createWithTexture(texture, part);
    return sprite && updateWithSprite(sprite, part, false, Vec2(), part.size, capInsets);
}

bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file) {
    return initWithFile(file, Rect(), capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) {
    return initWithFile(file, rect, Rect());
}

bool Scale9Sprite::initWithFile(const std::string& file) {
    return initWithFile(file, Rect(), Rect());
}

bool Scale9Sprite::initWithSpriteFrame(gfx::SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init() || !frame || !frame->getTexture()) return false;
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    return sprite && updateWithSprite(sprite, frame->getRect(), frame->isRotated(), frame->getOffset(),
                                      frame->getOriginalSize(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(gfx::SpriteFrame* frame) {
    return initWithSpriteFrame(frame, Rect());
}

// An unknown name is logged and fails here, before Node::init has run.
bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    gfx::SpriteFrame* frame = gfx::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        core::Log::write(core::kWarn, kTag, "no sprite frame named " + name);
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrameName(name, Rect());
}

// Takes only the texture from the sprite, and its rectangle where the caller gives none; the
// sprite itself is not kept. False means that the current frame and insets are unchanged.
bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                    const Size& originalSize, const Rect& capInsets) {
    if (!sprite || !sprite->getTexture()) {
        core::Log::write(core::kWarn, kTag, "updateWithSprite: no sprite or no texture");
        return false;
    }
    Rect part = rect;
    bool turned = rotated;
    // The rectangle and its rotation go together: when the sprite's rectangle stands in, the
    // caller's `rotated` is dropped for the sprite's own.
    if (part.size.width <= 0 || part.size.height <= 0) {
        part = sprite->getTextureRect();
        turned = sprite->isTextureRectRotated();
    }
    Size original = originalSize;
    if (original.width <= 0 || original.height <= 0) original = part.size;
    gfx::SpriteFrame* frame = gfx::SpriteFrame::createWithTexture(sprite->getTexture(), part, turned, offset, original);
    if (!frame) return false;
    setSpriteFrame(frame, capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(gfx::SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    // Retained before the old frame is released, so that setting the frame already held cannot
    // destroy it in between.
    frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    gfx::Texture2D* texture = frame->getTexture();
    // The blend must match how the texture stores its alpha; a frame without a texture gets the
    // premultiplied one.
    m_blend = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                           : BlendFunc::ALPHA_PREMULTIPLIED;
    m_capInsets = capInsets;
    m_originalSize = frame->getOriginalSize();
    if (m_originalSize.width <= 0 || m_originalSize.height <= 0) m_originalSize = frame->getRect().size;
    setContentSize(m_originalSize);
}

// Storing is enough, since the next draw reads the insets again. They are kept as given and
// limited only in effectiveCapInsets.
void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
}

// The insets as drawn: the middle rectangle in picture pixels, y down, held inside the picture. In
// a 30 by 30 picture, zero insets give (10, 10, 10, 10), and (10, 10, 40, 5) gives (10, 10, 20,
// 5).
Rect Scale9Sprite::effectiveCapInsets() const {
    if (!m_frame) return {};
    const Size picture = m_frame->getRect().size;
    if (isZero(m_capInsets)) return {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    // The origin is clamped first, so that the room left for the size is never below zero;
    // std::clamp needs its upper bound not under its lower one.
    float x = std::clamp(m_capInsets.origin.x, 0.0f, picture.width);
    float y = std::clamp(m_capInsets.origin.y, 0.0f, picture.height);
    float w = std::clamp(m_capInsets.size.width, 0.0f, picture.width - x);
    float h = std::clamp(m_capInsets.size.height, 0.0f, picture.height - y);
    return {x, y, w, h};
}

float Scale9Sprite::getInsetLeft() const {
    return m_capInsets.origin.x;
}

float Scale9Sprite::getInsetTop() const {
    return m_capInsets.origin.y;
}

// Derived from the stored insets, not the effective ones: in a picture 30 wide, x 10 and width 15
// give 5, while zero insets give the full 30 rather than the default third.
float Scale9Sprite::getInsetRight() const {
    const float width = m_frame ? m_frame->getRect().size.width : 0;
    return width - m_capInsets.origin.x - m_capInsets.size.width;
}

float Scale9Sprite::getInsetBottom() const {
    const float height = m_frame ? m_frame->getRect().size.height : 0;
    return height - m_capInsets.origin.y - m_capInsets.size.height;
}

void Scale9Sprite::setInsetLeft(float inset) {
    // Read before the origin changes, because it depends on it. In a picture 30 wide with x 10 and
    // width 10 the right inset is 10; a left inset of 5 then stores width 15 and the right stays
    // 10. The stored width can go negative when the insets overlap; effectiveCapInsets reads that
    // as zero.
    const float right = getInsetRight();
    const float width = m_frame ? m_frame->getRect().size.width : 0;
    m_capInsets.origin.x = inset;
    m_capInsets.size.width = width - inset - right;
}

void Scale9Sprite::setInsetTop(float inset) {
    // As for the left inset: the bottom is taken first so that moving the top leaves it where it
    // was.
    const float bottom = getInsetBottom();
    const float height = m_frame ? m_frame->getRect().size.height : 0;
    m_capInsets.origin.y = inset;
    m_capInsets.size.height = height - inset - bottom;
}

// Only the width changes, so the left inset stays.
void Scale9Sprite::setInsetRight(float inset) {
    const float width = m_frame ? m_frame->getRect().size.width : 0;
    m_capInsets.size.width = width - m_capInsets.origin.x - inset;
}

void Scale9Sprite::setInsetBottom(float inset) {
    const float height = m_frame ? m_frame->getRect().size.height : 0;
    m_capInsets.size.height = height - m_capInsets.origin.y - inset;
}

// Nine slices, row by row from the picture's top left. A 30 by 30 picture with default insets in a
// 100 by 50 node has column edges 0, 10, 90, 100 and row edges 0, 10, 40, 50 from the bottom; the
// first slice takes source (0, 0, 10, 10) to (0, 40, 10, 10).
std::array<Scale9Sprite::Slice, 9> Scale9Sprite::slices() const {
    std::array<Slice, 9> out{};
    if (!m_frame) return out;
    const Rect& part = m_frame->getRect();
    const bool turned = m_frame->isRotated();
    const float W = part.size.width, H = part.size.height;
    const Rect caps = effectiveCapInsets();
    // Picture space, y down: column edges and row edges (top row first).
    const float px[4] = {0, caps.origin.x, caps.origin.x + caps.size.width, W};
    const float py[4] = {0, caps.origin.y, caps.origin.y + caps.size.height, H};
    // Node space, y up: the top row of the picture goes to the top.
    const Size& size = getContentSize();
    float dx[4], dy[4];
    spans(px[1], W - px[2], size.width, dx);
    // The caps change places because node space runs upwards: dy starts with the picture's bottom
    // row.
    spans(H - py[2], py[1], size.height, dy); // bottom cap first
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Slice& s = out[static_cast<size_t>(row) * 3 + col];
            // The source keeps its upright width and height even when turned; only its origin is
            // mapped. For a turned 30 by 20 part at (100, 50), the slice at (10, 0) sized 10 by 5
            // gets origin (115, 60).
            const float sx = px[col], sw = px[col + 1] - px[col];
            const float sy = py[row], sh = py[row + 1] - py[row];
            // A turned frame lies rotated a quarter clockwise in its sheet: picture point (x, y) sits at
            // sheet point (left + H - y, top + x).
            s.source = turned ? Rect(part.origin.x + H - sy - sh, part.origin.y + sx, sw, sh)
                              : Rect(part.origin.x + sx, part.origin.y + sy, sw, sh);
            // Picture row 0 is the top one, which is span 2 in dy.
            const int drow = 2 - row;
            s.dest = Rect(dx[col], dy[drow], dx[col + 1] - dx[col], dy[drow + 1] - dy[drow]);
        }
    }
    return out;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!m_frame) return;
    gfx::Texture2D* texture = m_frame->getTexture();
    const float tw = texture ? static_cast<float>(texture->getPixelsWide()) : 0;
    const float th = texture ? static_cast<float>(texture->getPixelsHigh()) : 0;
    const bool turned = m_frame->isRotated();
    for (const Slice& s : slices()) {
        // Caps that fill the node leave an empty middle, and insets at the picture's border leave
        // an empty cap; neither records a command.
        if (s.dest.size.width <= 0 || s.dest.size.height <= 0 || s.source.size.width <= 0 || s.source.size.height <= 0)
            continue;
        // The reference holds only until the next command is recorded, so each slice is filled in
        // completely before the next one.
        DrawCommand& c = renderer->newCommand(this);
        c.texture = texture;
        c.setQuad(transform, s.dest);
        Sprite::textureCoords(tw, th, s.source, turned, false, false, c.uv);
        c.textureRect = s.source;
        c.rotated = turned;
        c.blend = m_blend;
        c.color = m_visitColor;
        c.opacity = m_visitOpacity;
    }
}

// Shows the insets as drawn, marked as default when none were given. A long texture name can cut
// the text short, as snprintf stops at the buffer's end.
std::string Scale9Sprite::describe() const {
    if (!m_frame) return "empty";
    const Rect& r = m_frame->getRect();
    const Rect caps = effectiveCapInsets();
    gfx::Texture2D* texture = m_frame->getTexture();
    char buf[200];
    std::snprintf(buf, sizeof buf, "texture=%s rect=(%g,%g,%g,%g)%s caps=(%g,%g,%g,%g)%s",
                  texture ? texture->getDebugName().c_str() : "none", r.origin.x, r.origin.y, r.size.width,
                  r.size.height, m_frame->isRotated() ? " rotated" : "", caps.origin.x, caps.origin.y, caps.size.width,
                  caps.size.height, isZero(m_capInsets) ? " (default)" : "");
    return buf;
}

} // namespace plat::scene
