/*
 * Keeps a rectangle of a texture as a quad and passes it to the renderer, either as a draw command
 * or as a flat record for a childless sprite. The setters store what is shown and mark the quad
 * dirty; updateQuad lays it out later, when a draw, a record or a request for the quad needs it.
 * The layout lives in a small box plus four texture coordinates. A full vertex quad is made beside
 * it on first request, and once its vertices are handed out for writing, draw reads them instead
 * of the box. Frames, files and plain textures all come down to setTexture followed by
 * setTextureRect.
 */
#include "platform/scene/sprite.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "platform/core/log.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/create.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/leaf_draw.h"
#include "platform/scene/renderer.h"

namespace plat::scene {

namespace {
// Bit for bit, member by member: -0 differs from 0 and a NaN matches itself.
bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool sameBits(const Vec2& a, const Vec2& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y);
}
bool sameBits(const Size& a, const Size& b) {
    return sameBits(a.width, b.width) && sameBits(a.height, b.height);
}
bool sameBits(const Rect& a, const Rect& b) {
    return sameBits(a.origin, b.origin) && sameBits(a.size, b.size);
}
} // namespace

// Premultiplied colours already carry their alpha, so the source factor is one; otherwise the
// blend multiplies by source alpha. ADDITIVE leaves the destination at full strength, and DISABLE
// replaces it.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kBlendOne, kBlendOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{kBlendSrcAlpha, kBlendOne};
const BlendFunc BlendFunc::DISABLE{kBlendOne, kBlendZero};

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Gives back the one reference setTexture took. The handed-out quad goes with its unique_ptr, so
// pointers got from getPolygonInfo end with the sprite.
Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() {
    return core::createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithTexture(gfx::Texture2D* texture) {
    if (!texture) return nullptr;
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(gfx::Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::create(const std::string& filename) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    gfx::Texture2D* texture = gfx::TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(gfx::SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    gfx::SpriteFrame* frame = gfx::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        core::Log::write(core::kWarn, "plat", "Sprite: no sprite frame named " + name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) return false;
    gfx::Texture2D* texture = gfx::TextureCache::getInstance()->addImage(filename);
    return texture && initWithTexture(texture);
}

// The first step sets the blend, the anchor and the flips, with the rectangle's own size as
// content size. setSpriteFrame then puts in the untrimmed size and the frame's offset, which
// initWithTexture knows nothing of.
bool Sprite::initWithSpriteFrame(gfx::SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

// A null frame changes nothing, so the overload taking a name leaves the sprite as it was when the
// cache has no such frame.
void Sprite::setSpriteFrame(gfx::SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    Size original = frame->getOriginalSize();
    const Rect& rect = frame->getRect();
    // A frame without a usable original size counts as untrimmed.
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    setTextureRect(rect, frame->isRotated(), original);
    // Must follow setTextureRect, which centres the rectangle without the frame's offset. For an
    // original of 100 x 80, a rectangle of 60 x 40 and an offset of (5, -3), the lower-left corner
    // is (20 + 5, 20 - 3) = (25, 17).
    m_frameOffset = Vec2((original.width - rect.size.width) / 2 + frame->getOffset().x,
                         (original.height - rect.size.height) / 2 + frame->getOffset().y);
    // Set even when the offset is zero, so the next showTextureRect lays the quad out anew. The
    // dirty mark below is needed because setTextureRect may have returned early, with the quad
    // still counted as laid out.
    m_plainLayout = false;
    m_quadDirty = true;
    noteChange();
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(gfx::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Undoes the sum in setSpriteFrame: a stored corner of (25, 17) with margins of 40 x 40 gives the
// offset (25 - 20, 17 - 20) = (5, -3) again. The size passed on is the untrimmed one, not a
// content size stretched later.
gfx::SpriteFrame* Sprite::getSpriteFrame() const {
    const Size& size = m_untrimmed;
    Vec2 offset(m_frameOffset.x - (size.width - m_rect.size.width) / 2,
                m_frameOffset.y - (size.height - m_rect.size.height) / 2);
    return gfx::SpriteFrame::createWithTexture(m_texture, m_rect, m_rotated, offset, size);
}

bool Sprite::init() {
    // The three-argument form is used because the one-argument form refuses a null texture.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(gfx::Texture2D* texture) {
    if (!texture) return false;
    Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(gfx::Texture2D* texture, const Rect& rect, bool rotated) {
    // Named as Node's own: a virtual init() call would come back here through Sprite::init and
    // never end.
    if (!Node::init()) return false;
    m_flipX = m_flipY = false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The blend follows the texture's alpha only here. A later setTexture keeps whatever blend is
    // set, and without a texture the premultiplied one is taken.
    m_blend = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                           : BlendFunc::ALPHA_PREMULTIPLIED;
    noteChange();
    // Both setters are virtual, so a derived class's versions run during init. The texture goes
    // first: on a sprite with no texture and no size it may take the whole texture as rectangle,
    // which the next call replaces with the one asked for.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setTexture(gfx::Texture2D* texture) {
    if (texture == m_texture) return;
    bool hadNone = m_texture == nullptr;
    // The new texture is retained before the old one is released, so it survives even if the old
    // one held the last reference to it.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    m_quadDirty = true;
    noteChange();
    // Only a first texture on a sprite with an empty rectangle sets the rectangle: a 64 x 32
    // texture gives (0, 0, 64, 32). Otherwise the rectangle stays and now cuts its part from the
    // new texture.
    if (hadNone && texture && m_rect.size == Size()) {
        Size size = texture->getContentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The same part as shown, its quad laid out from it and from the texture's pixels as they are: the
    // quad and the parent's packed run stay.
    if (rect == m_rect && rotated == m_rotated && untrimmedSize == m_untrimmed &&
        untrimmedSize == Node::getContentSize() && !m_quadHandedOut &&
        (!m_texture || m_texture->getContentVersion() == m_quadTextureVersion))
        return;
    m_rect = rect;
    m_rotated = rotated;
    m_untrimmed = untrimmedSize;
    // Virtual, so a derived class hears of the new size. It comes after m_untrimmed is stored, so
    // both agree and the quad's stretch factors are 1.
    setContentSize(untrimmedSize);
    m_frameOffset = Vec2((untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2);
    const Size& own = m_rect.size;
    // Compares with what the one-argument form would have stored, bit for bit, since
    // showTextureRect relies on this flag to skip a layout.
    m_plainLayout = !m_rotated && sameBits(m_untrimmed, own) &&
                    sameBits(m_frameOffset, Vec2((own.width - own.width) / 2, (own.height - own.height) / 2));
    m_quadDirty = true;
    noteChange();
}

void Sprite::showTextureRect(const Rect& rect) {
    const Size size = rect.size;
    // Bit for bit nothing the quad is laid out from changes (a size the node takes as equal is not
    // stored): the quad stays.
    const bool keep = !m_quadDirty && !m_quadHandedOut && m_plainLayout && sameBits(m_rect, rect) &&
                      size == Node::getContentSize() &&
                      (!m_texture || m_texture->getContentVersion() == m_quadTextureVersion);
    // When the quad is kept the fields already hold these values. Otherwise they are set as
    // setTextureRect(rect) would, with Node's size setter called directly to avoid the virtual
    // call.
    if (!keep) {
        m_rect = rect;
        m_rotated = false;
        m_untrimmed = size;
        Node::setContentSize(size);
        m_frameOffset = Vec2((size.width - rect.size.width) / 2, (size.height - rect.size.height) / 2);
        m_plainLayout = true;
        m_quadDirty = true;
    }
    noteChange();
}

void Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    m_quadDirty = true;
    noteChange();
}

void Sprite::textureCoords(float texWidth, float texHeight, const Rect& rect, bool rotated, bool flipX, bool flipY,
                           Vec2 out[4]) {
    // No texture, or one without pixels, gives zero coordinates rather than a division by zero.
    if (texWidth <= 0 || texHeight <= 0) {
        for (int i = 0; i < 4; ++i) out[i] = Vec2();
        return;
    }
    // A rotated rectangle covers its height across and its width down in the sheet. With origin
    // (10, 20), size 30 x 50 and a 100 x 200 texture, left and right are 0.1 and 0.6, top and
    // bottom 0.1 and 0.25; the picture's bottom-left corner then reads (0.1, 0.1) and its
    // bottom-right (0.1, 0.25).
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    const float left = rect.origin.x / texWidth, right = (rect.origin.x + w) / texWidth;
    const float top = rect.origin.y / texHeight, bottom = (rect.origin.y + h) / texHeight;
    using C = DrawCommand;
    if (rotated) {
        // The picture's left edge runs along the sheet region's top edge.
        out[C::BL] = Vec2(left, top), out[C::BR] = Vec2(left, bottom);
        out[C::TR] = Vec2(right, bottom), out[C::TL] = Vec2(right, top);
    } else {
        out[C::BL] = Vec2(left, bottom), out[C::BR] = Vec2(right, bottom);
        out[C::TR] = Vec2(right, top), out[C::TL] = Vec2(left, top);
    }
    // Flips swap coordinates and leave the corners in place, so the picture mirrors inside the
    // same box. Coming after the rotation, they act along the picture's own axes as shown.
    if (flipX) std::swap(out[C::BL], out[C::BR]), std::swap(out[C::TL], out[C::TR]);
    if (flipY) std::swap(out[C::BL], out[C::TL]), std::swap(out[C::BR], out[C::TR]);
}

// Const because getters and records call it; what it writes is mutable cache.
void Sprite::updateQuad() const {
    const Size& size = getContentSize();
    // The content size is most often the frame's own: no division then (x / x is 1 exactly).
    const float kx = m_untrimmed.width > 0 && size.width != m_untrimmed.width ? size.width / m_untrimmed.width : 1;
    // A zero untrimmed size gives a factor of 1 instead of a division by zero. Offset and size
    // scale together: untrimmed width 100 shown at 200 gives 2, so a part 60 wide starting at 20
    // fills 40 to 160.
    const float ky = m_untrimmed.height > 0 && size.height != m_untrimmed.height ? size.height / m_untrimmed.height : 1;
    const Rect r(m_frameOffset.x * kx, m_frameOffset.y * ky, m_rect.size.width * kx, m_rect.size.height * ky);
    Vec2 uv[4];
    textureCoords(m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 0,
                  m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 0, m_rect, m_rotated, m_flipX, m_flipY,
                  uv);
    m_minX = r.getMinX(), m_minY = r.getMinY(), m_maxX = r.getMaxX(), m_maxY = r.getMaxY();
    for (int i = 0; i < 4; ++i) m_uv[i] = uv[i];
    m_quadTextureVersion = m_texture ? m_texture->getContentVersion() : 0;
    m_quadDirty = false;
    // A quad already made is refilled in place, so pointers to it stay valid but values written
    // through them are replaced.
    if (m_handed) fillQuad(m_handed->quad);
}

// Reads the box and coordinates as they stand, so they must be laid out first.
void Sprite::fillQuad(V3F_C4B_T2F_Quad& quad) const {
    using C = DrawCommand;
    const core::Color4B colour(getColor().r, getColor().g, getColor().b, getOpacity());
    auto corner = [&](V3F_C4B_T2F& v, float x, float y, int which) {
        v.vertices = Vec3(x, y, 0);
        v.colors = colour;
        v.texCoords = {m_uv[which].x, m_uv[which].y};
    };
    corner(quad.bl, m_minX, m_minY, C::BL);
    corner(quad.br, m_maxX, m_minY, C::BR);
    corner(quad.tr, m_maxX, m_maxY, C::TR);
    corner(quad.tl, m_minX, m_maxY, C::TL);
}

Sprite::HandedQuad& Sprite::handedQuad() const {
    // Done before the quad is made: updateQuad fills only an existing one, so a new one is filled
    // once, below.
    if (m_quadDirty) updateQuad();
    if (!m_handed) {
        // Laid out already (the colour too: a change of it lays the quad out anew).
        m_handed = std::make_unique<HandedQuad>();
        fillQuad(m_handed->quad);
    }
    return *m_handed;
}

const V3F_C4B_T2F_Quad& Sprite::getQuad() const {
    return handedQuad().quad;
}

PolygonInfo& Sprite::getPolygonInfo() {
    HandedQuad& handed = handedQuad();
    // Never cleared again: from here on draw reads the stored vertices, and recordSpriteDraw
    // declines, so the sprite takes the full visit.
    m_quadHandedOut = true;
    noteChange();
    // The vertices follow the quad's declared order, tl, bl, tr, br, which is not the order of
    // m_uv.
    handed.polygon.triangles.verts = &handed.quad.tl;
    handed.polygon.triangles.vertCount = 4;
    return handed.polygon;
}

GLProgramState* Sprite::getGLProgramState() const {
    if (GLProgramState* own = Node::getGLProgramState()) return own;
    return GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

void Sprite::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Most sprites have no children: their visit is the node's without the child loops.
    if (!getChildren().empty()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    AffineTransform transform;
    if (!enterVisit(parentTransform, transform)) return;
    // A camera that does not match skips only this sprite's own draw; children are still looked at
    // below.
    if (getCameraMask() & renderer->cameraMask()) {
        renderer->setDrawingNode(this);
        draw(renderer, transform, parentFlags);
        renderer->setDrawingNode(nullptr);
    }
    // Children a draw added are visited after it, as the node's visit does.
    if (!getChildren().empty()) visitChildrenFrom(0, renderer, transform, parentFlags);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const Size& size = getContentSize();
    // Both sides must be empty to skip: a 0 x 10 sprite still records a command.
    if (size.width <= 0 && size.height <= 0) return;
    if (m_quadDirty) updateQuad();
    DrawCommand& c = renderer->newCommand(this, getGlobalZOrder());
    c.texture = m_texture;
    using C = DrawCommand;
    if (!m_quadHandedOut) {
        // The quad as laid out: the same corners and coordinates, read from the sprite's first lines.
        c.corners[C::BL] = transform.apply(Vec2(m_minX, m_minY));
        c.corners[C::BR] = transform.apply(Vec2(m_maxX, m_minY));
        c.corners[C::TR] = transform.apply(Vec2(m_maxX, m_maxY));
        c.corners[C::TL] = transform.apply(Vec2(m_minX, m_maxY));
        for (int i = 0; i < 4; ++i) c.uv[i] = m_uv[i];
    } else {
        auto corner = [&](const V3F_C4B_T2F& v, int which) {
            c.corners[which] = transform.apply(Vec2(v.vertices.x, v.vertices.y));
            c.uv[which] = Vec2(v.texCoords.u, v.texCoords.v);
        };
        // Present whenever the flag is set, since getPolygonInfo makes the quad before setting it.
        const V3F_C4B_T2F_Quad& quad = m_handed->quad;
        corner(quad.bl, C::BL);
        corner(quad.br, C::BR);
        corner(quad.tr, C::TR);
        corner(quad.tl, C::TL);
    }
    c.updateBox();
    c.textureRect = m_rect;
    c.rotated = m_rotated;
    c.flipX = m_flipX;
    c.flipY = m_flipY;
    c.blend = m_blend;
    c.color = m_visitColor;
    c.opacity = m_visitOpacity;
    // A program of the sprite's own: drawn with its values (the standard one needs no record).
    if (GLProgramState* state = Node::getGLProgramState()) {
        GLProgram* program = state->getGLProgram();
        if (program && program->getKey() != GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP) {
            state->applyUniforms();
            DrawExtras& extras = c.editExtras();
            if (program->getKey().empty())
                extras.program = program->describe();
            else
                extras.program = program->getKey();
            extras.setUniforms(program->values());
        }
    }
}

bool Sprite::recordLeafDraw(LeafDraw& d) const {
    // A class of its own may draw or visit otherwise; children, an own program and written vertices
    // take the whole visit and draw.
    return typeid(*this) == typeid(Sprite) && recordSpriteDraw(d);
}

// Returning false means the sprite needs the whole visit; true means the record is complete for
// its kind. A hidden sprite fills in only the node and the kind, and one without size stops before
// the picture's fields. Transform, colour and opacity are the sprite's own, with nothing of the
// parent's mixed in.
bool Sprite::recordSpriteDraw(LeafDraw& d) const {
    if (!getChildren().empty() || m_quadHandedOut || Node::getGLProgramState()) return false;
    d.node = const_cast<Sprite*>(this);
    if (!isVisible()) {
        d.kind = LeafDraw::Hidden;
        return true;
    }
    d.local = getNodeToParentTransform();
    d.color = getColor();
    d.opacity = getOpacity();
    d.cameraMask = getCameraMask();
    d.globalZ = getGlobalZOrder();
    const Size& size = getContentSize();
    if (size.width <= 0 && size.height <= 0) {
        d.kind = LeafDraw::NoPicture;
        return true;
    }
    if (m_quadDirty) updateQuad();
    d.kind = LeafDraw::Picture;
    d.texture = m_texture;
    d.minX = m_minX, d.minY = m_minY, d.maxX = m_maxX, d.maxY = m_maxY;
    for (int i = 0; i < 4; ++i) d.uv[i] = m_uv[i];
    d.textureRect = m_rect;
    d.blend = m_blend;
    d.flags = static_cast<uint8_t>((m_rotated ? LeafDraw::kRotated : 0) | (m_flipX ? LeafDraw::kFlipX : 0) |
                                   (m_flipY ? LeafDraw::kFlipY : 0));
    return true;
}

std::string Sprite::describe() const {
    char buf[160];
    // Text past the buffer is cut off and still terminated, so a long texture name can push out
    // the rectangle and flags.
    std::snprintf(buf, sizeof buf, "texture=%s rect=(%g,%g,%g,%g)%s%s%s",
                  m_texture ? m_texture->getDebugName().c_str() : "none", m_rect.origin.x, m_rect.origin.y,
                  m_rect.size.width, m_rect.size.height, m_rotated ? " rotated" : "", m_flipX ? " flipX" : "",
                  m_flipY ? " flipY" : "");
    return buf;
}

} // namespace plat::scene
