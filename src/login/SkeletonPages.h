#pragma once
#include <string>
#include <vector>

namespace plat::spine {
class SkeletonAnimation;
}

// The skeletal previews of the login windows. A stem S (a GUI-folder path without extension) has the
// texture pages S.png, S2.png, S3.png and S4.png (the last three optional), the skeleton S.json and the
// atlas S.atlas; the pages go into the engine's texture cache with premultiplied alpha off, and the
// window keeps their keys to remove them when it rebuilds the preview or leaves the scene.
namespace SkeletonPages {

// Lists the pages of the stem up to page `lastPage` (2 to 4) into `keys` (the optional ones only when
// their file exists), loads them into the texture cache and makes the skeleton at scale 1.0 in its setup
// pose; null (logged) when the skeleton or its atlas cannot be read.
plat::spine::SkeletonAnimation* Load(const std::string& stem, std::vector<std::string>& keys, int lastPage = 4);
// Removes the listed textures from the cache and empties the list.
void Drop(std::vector<std::string>& keys);
// Track 0 plays `first` once, then `loop` looping; track 1 "bg_effect_start" once, then
// "bg_effect_looping": the look of the character previews.
void PlayCharacter(plat::spine::SkeletonAnimation* skeleton);

} // namespace SkeletonPages
