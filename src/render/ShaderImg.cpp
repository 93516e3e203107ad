#include "render/ShaderImg.h"

#include "platform/scene/sprite.h"

plat::scene::Sprite* CreateShaderImg(const std::vector<plat::gfx::Texture2D*>*, plat::gfx::Texture2D* base,
                                     int) {
    return base ? plat::scene::Sprite::createWithTexture(base) : nullptr;
}
