#pragma once
#include <cstdint>

#include "platform/core/geometry.h"
#include "platform/scene/affine.h"
#include "platform/scene/blend.h"

namespace plat::gfx {
class Texture2D;
}

namespace plat::scene {

class Node;

// What a parent's visit needs to draw a child that draws one picture and has no children of its own,
// as the child gives it (Node::recordLeafDraw). `local` is the child's transform to its parent's
// space, the box and texture coordinates its laid-out quad's; colour and opacity are its own.
struct LeafDraw {
    enum Kind : uint8_t { Visit, Hidden, NoPicture, Picture };
    Node* node = nullptr;
    const gfx::Texture2D* texture = nullptr;
    AffineTransform local;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    core::Vec2 uv[4]; // corners BL, BR, TR, TL
    core::Rect textureRect;
    BlendFunc blend;
    float globalZ = 0;
    core::Color3B color;
    uint8_t opacity = 255;
    unsigned short cameraMask = 1;
    Kind kind = Visit;
    uint8_t flags = 0; // kRotated, kFlipX, kFlipY
    static constexpr uint8_t kRotated = 1, kFlipX = 2, kFlipY = 4;
};

} // namespace plat::scene
