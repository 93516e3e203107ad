#pragma once
#include <string>
#include <vector>

// Writers of small skeletons for the skeletal runtime: a JSON skeleton, its atlas and its page, built
// in memory. The skeleton has a root bone and a child bone "arm" at (10, 0) turned 90 degrees, two
// slots with region attachments of the one 64 x 32 page: "body" (red, 32 x 32 at page (0, 0), on the
// root) and "hand" (green, 16 x 8 at page (32, 0), on the arm, placed 8 along it).
namespace umbtest {

class TempDir;

struct SkeletonEventKey {
    float time;
    std::string name;
};

struct SkeletonAnimationSpec {
    std::string name;
    float duration;                            // the time of its last bone key
    std::vector<SkeletonEventKey> events = {}; // event keys (their names are declared by the skeleton)
};

// The skeleton's JSON text.
std::string skeletonJson(const std::vector<SkeletonAnimationSpec>& animations);
// The atlas text of its page "<page>".
std::string skeletonAtlas(const std::string& page);
// Writes <stem>.json, <stem>.atlas and <stem>.png (the page) under the directory.
void writeSkeleton(const TempDir& dir, const std::string& stem,
                   const std::vector<SkeletonAnimationSpec>& animations);

} // namespace umbtest
