#pragma once
#include <vector>

namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class Sprite;
}

// The sprite of a zone background tile: over the base texture, with the shader effect that the tile's
// shader maps (layer tables 1 to 3 at the index) choose. Until the custom shaders exist every tile is
// a plain sprite of the base texture. `layerTextures` is the renderer's array of four tables (entry 0
// unused). The sprite holds its own reference to the base texture; null without one. Autoreleased.
plat::scene::Sprite* CreateShaderImg(const std::vector<plat::gfx::Texture2D*>* layerTextures,
                                     plat::gfx::Texture2D* base, int index);
