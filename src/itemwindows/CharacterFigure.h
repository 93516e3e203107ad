#pragma once

class CBag;
namespace plat::spine {
class SkeletonAnimation;
}

// The character's figure of the item windows: the skeleton of the class and promotion step under
// "spine/character/", its texture pages loaded with straight alpha, playing "idle". Null, logged, when
// the skeleton cannot be read; `owner` names the window in that line.
plat::spine::SkeletonAnimation* MakeCharacterFigure(int cls, int promotion, const char* owner);

// The weapon glow the figure wears: the skin of enhancement level 0, then that of every weapon of the
// pack in slot order (the last one decides). Nothing without a figure or a pack.
void WearEnhanceSkin(plat::spine::SkeletonAnimation* figure, CBag* equipment);
