#pragma once
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/blend.h"
#include "platform/scene/node.h"

// A node that shows a rectangle of a texture: the rectangle may be stored rotated in its sheet, the
// picture may be flipped, and a blend function says how it mixes with what lies below. The sprite
// holds one reference to its texture.
namespace plat::scene {

// The engine's vertex record (24 bytes: position, colour, texture coordinates) and a quad of four.
struct Tex2F {
    float u = 0, v = 0;
};
struct V3F_C4B_T2F {
    Vec3 vertices;
    core::Color4B colors;
    Tex2F texCoords;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "the engine's interleaved vertex is 24 bytes");
// Corners in the engine's order.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};
// A node's geometry as triangles: for a sprite the four vertices of its quad.
struct PolygonInfo {
    struct Triangles {
        V3F_C4B_T2F* verts = nullptr;
        int vertCount = 0;
    } triangles;
};

class Sprite : public Node {
public:
    // An empty sprite (no texture, no size).
    static Sprite* create();
    // The whole texture; null without a texture.
    static Sprite* createWithTexture(gfx::Texture2D* texture);
    static Sprite* createWithTexture(gfx::Texture2D* texture, const Rect& rect, bool rotated = false);
    // The image file through the texture cache; null when it cannot be read or decoded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrame(gfx::SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when the cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(gfx::Texture2D* texture);
    virtual bool initWithTexture(gfx::Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithSpriteFrame(gfx::SpriteFrame* frame);

    // Shows the frame: its texture, rectangle, rotation and untrimmed size (the trimmed part placed by
    // the frame's offset).
    virtual void setSpriteFrame(gfx::SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new frame of what the sprite shows now.
    gfx::SpriteFrame* getSpriteFrame() const;

    // Keeps the texture rectangle; a sprite that had no texture takes the whole new one.
    virtual void setTexture(gfx::Texture2D* texture);
    gfx::Texture2D* getTexture() const { return m_texture; }
    // The rectangle shown, in texture pixels; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // setTextureRect(rect) for a sprite whose class keeps this class's rectangle and size setters and
    // getters, without their virtual calls: every field ends as there. When the sprite shows that very
    // rectangle that way already, from a quad laid out for its texture as the texture is now and never
    // handed out, the quad stays as it was laid out (it would be laid out again just the same).
    void showTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    void setFlippedX(bool flipped) {
        if (flipped != m_flipX) m_flipX = flipped, m_quadDirty = true, noteChange();
    }
    void setFlippedY(bool flipped) {
        if (flipped != m_flipY) m_flipY = flipped, m_quadDirty = true, noteChange();
    }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) {
        if (!(blend == m_blend)) m_blend = blend, noteChange();
    }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void setColor(const Color3B& color) override {
        if (!(color == getColor())) Node::setColor(color), m_quadDirty = true;
    }
    void setOpacity(uint8_t opacity) override {
        if (opacity != getOpacity()) Node::setOpacity(opacity), m_quadDirty = true;
    }

    // A content size other than the untrimmed size of the shown rectangle stretches the picture to it.
    void setContentSize(const Size& size) override;

    // The quad the sprite draws, in its own space: corners, colours (the sprite's colour and opacity) and
    // texture coordinates. What is written into it through the polygon info is drawn until the rectangle,
    // texture, flips or size change, which lay the quad out anew.
    const V3F_C4B_T2F_Quad& getQuad() const;
    PolygonInfo& getPolygonInfo();

    // Without a state of its own the sprite draws with the standard sprite program's.
    GLProgramState* getGLProgramState() const override;

    using Node::visit;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    // A sprite of this class without children, a program of its own or handed-out vertices.
    bool recordLeafDraw(LeafDraw& out) const override;
    std::string describe() const override;

    // Texture coordinates (0..1, origin at the top-left pixel) of the four corners BL, BR, TR, TL of a
    // picture shown from `rect` of a texture of the given pixel size. A rotated rectangle keeps the
    // picture's width and height but lies turned 90 degrees clockwise in its sheet (height wide and
    // width tall there).
    static void textureCoords(float texWidth, float texHeight, const Rect& rect, bool rotated, bool flipX, bool flipY,
                              Vec2 out[4]);

    Sprite();
    // recordLeafDraw for a class of its own that draws and visits as a sprite does (it overrides
    // neither): what a sprite without children, a program of its own or handed-out vertices records.
    bool recordSpriteDraw(LeafDraw& out) const;

public:
    ~Sprite() override;

private:
    void updateQuad() const;

    // What draw reads, together, right after the node's own: the texture and its rectangle, the blend,
    // the flags, and the quad's corners and texture coordinates as the frame records them.
    gfx::Texture2D* m_texture = nullptr;
    // The whole quad and the polygon info over it (below), beside the texture: the destructor reads
    // the two in one cache line.
    struct HandedQuad;
    mutable std::unique_ptr<HandedQuad> m_handed;
    Rect m_rect;
    BlendFunc m_blend;
    bool m_rotated = false;
    bool m_flipX = false;
    bool m_flipY = false;
    mutable bool m_quadDirty = true;
    // The quad's vertices were handed out to be written: draw reads them from the quad itself.
    bool m_quadHandedOut = false;
    // The rectangle is shown unrotated at exactly its own size: the untrimmed size and the frame offset
    // are bit for bit what setTextureRect(m_rect) makes of it.
    bool m_plainLayout = false;
    // The quad laid out: its corners' box in the sprite's own space and the texture coordinates of
    // the corners BL, BR, TR, TL (what draw needs of the 96-byte quad, in 48 bytes).
    mutable float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    mutable Vec2 m_uv[4];
    // The texture's content version when the quad was laid out: a texture filled anew in place (a
    // sheet loaded over its placeholder) may have another size, and so other texture coordinates.
    mutable uint64_t m_quadTextureVersion = 0;

    Vec2 m_frameOffset; // lower-left of the drawn rectangle within the untrimmed size
    Size m_untrimmed;   // the size the rectangle belongs to; the content size stretches it
    // The whole quad, laid out with the box and coordinates above until the rectangle, texture, flips or
    // size change, and the polygon info over it: made when first asked for, which few sprites are (a
    // list of rows makes thousands of sprites and draws none of them from a quad).
    struct HandedQuad {
        V3F_C4B_T2F_Quad quad;
        PolygonInfo polygon;
    };
    // The quad as the box, coordinates and colour lay it out.
    void fillQuad(V3F_C4B_T2F_Quad& quad) const;
    HandedQuad& handedQuad() const;
};

} // namespace plat::scene
