#pragma once
#include <string>

class CFrameLayer;
namespace plat::spine {
class SkeletonAnimation;
}
struct BattleUserInfo;

// Small steps the arena windows share on their layout's controls.
namespace arena {

// Image control `id` takes the texture of the picture at `path` (under the interface folder); a missing
// picture leaves the control's own.
void TakePicture(CFrameLayer* window, int id, const std::string& path);
// The class icon of a fighter's class and promotion into image control `id`.
void TakeClassIcon(CFrameLayer* window, int id, int cls, int promotion);
// "Lv." + level + " " + name, not looked up.
std::string LevelAndName(const BattleUserInfo& info);
// The local player's figure in its equipment, not yet placed; null without a player or a skeleton.
plat::spine::SkeletonAnimation* MakePlayerFigure(const char* owner);
// Plays an interface sound once at full volume.
void PlayOnce(const char* sound);

} // namespace arena
