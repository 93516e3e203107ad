#pragma once
#include <string>
#include <vector>

namespace plat::spine {
class SkeletonAnimation;
}

// The skeletal pictures of the login windows live in the GUI folder as a stem with its texture pages:
// stem.png, then stem2.png, stem3.png and stem4.png where present, stem.json and stem.atlas.
//
// Loads the pages (not premultiplied) into the texture cache, appends their keys to `keys` and makes the
// skeleton at scale 1, in its setup pose; null, with a log line naming `who`, when it cannot be read.
plat::spine::SkeletonAnimation* LoadSkeletonWithPages(const std::string& stem, std::vector<std::string>& keys,
                                                      const char* who);
// Removes every key from the texture cache and empties the list.
void DropTextures(std::vector<std::string>& keys);
