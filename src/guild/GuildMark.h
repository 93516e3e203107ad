#pragma once

class CSprPack;
namespace plat::scene {
class Sprite;
}

// Guild marks are the frames of the sprite pack "ui_guild_mark.bin" of the UI folder, a mark number
// being its frame index.
CSprPack* SharedGuildMarkPack();
// A new sprite of the mark's frame (its texture, rectangle, anchor and mirroring), visible; an empty
// sprite for a number past the pack or a missing frame; null only when no sprite can be made.
plat::scene::Sprite* MakeGuildMarkSprite(CSprPack* pack, int index);
