/*
 * Draws guild marks in two steps: SharedGuildMarkPack loads the sprite pack, and
 * MakeGuildMarkSprite turns one frame of its texture into a scene sprite.
 */
#include "guild/GuildMark.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"

CSprPack* SharedGuildMarkPack() {
    return CSprPack::Load(MakePathWithDir(PrefixPath::gui, "ui_guild_mark.bin").c_str(), true, false);
}

plat::scene::Sprite* MakeGuildMarkSprite(CSprPack* pack, int index) {
    CSprite* frame = nullptr;
    // Valid indexes run from 0 to GetFrameCount() - 1: with 40 frames, 39 is looked up and 40
    // leaves frame null.
    if (pack && index >= 0 && index < pack->GetFrameCount()) frame = pack->GetCheckAt(index);
    if (!frame || !pack->GetTexture()) return plat::scene::Sprite::create();
    plat::scene::Sprite* mark = plat::scene::Sprite::createWithTexture(pack->GetTexture(), frame->GetTextureRect());
    if (!mark) return nullptr;
    mark->setVisible(true);
    if (frame->IsFlipX()) mark->setFlippedX(true);
    return mark;
}
