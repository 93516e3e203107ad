#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/Golden.h"
#include "support/TempDir.h"

// Writers of small skeletons for the skeletal runtime: a JSON skeleton, its atlas and its page, built
// in memory. The skeleton has a root bone and a child bone "arm" at (10, 0) turned 90 degrees, two
// slots with region attachments of the one 64 x 32 page: "body" (red, 32 x 32 at page (0, 0), on the
// root) and "hand" (green, 16 x 8 at page (32, 0), on the arm, placed 8 along it).
namespace umbtest {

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
// The page's PNG bytes (straight alpha).
std::string skeletonPagePng();
// Writes <stem>.json, <stem>.atlas and <stem>.png (the page) under the directory.
void writeSkeleton(const TempDir& dir, const std::string& stem, const std::vector<SkeletonAnimationSpec>& animations);

// A skeleton whose animations key every kind of timeline, on the same bones, slots and page as
// above, the page with a third region "fist" (blue, 16 x 8 at page (48, 0)) that the hand slot can
// show. Its animations:
//   "wave" (1 s): the root moves from (0, 0) to (8, 4); the arm turns from 0 to -90 at 0.5 s and back
//   to 0 at 1 s (the first half eased in by a Bezier curve), and grows from scale 1 to 1.5; the
//   hand's colour fades from white to (255, 255, 255, 64); at 0.5 s the hand shows "fist" and moves
//   behind the body (draw order); the body's colour steps to (255, 128, 128) at 0.75 s.
//   "idle" (1 s): the arm stands turned 45 degrees; nothing else is keyed.
//   "shrug" (0.5 s): the arm's shear goes from 0 to 20 on x, the root's scale steps from 1 to 2.
std::string posedSkeletonJson();
void writePosedSkeleton(const TempDir& dir, const std::string& stem);

// The posed skeleton's bones, slots and page (with the fist) with skins beside the default one: "gold"
// shows the page's fist where the hand slot shows "hand", "bare" has no attachments of its own. The
// skins are a list of named skins (`listed`) or an object of skins by name (the older layout).
std::string skinnedSkeletonJson(bool listed);
void writeSkinnedSkeleton(const TempDir& dir, const std::string& stem, bool listed = true);

// The skinned skeleton with the character figure's skins in place of "gold" and "bare": "enhance_fx_"
// followed by "none", "yellow", "blue", "purple" and "red", each showing the fist in the hand slot.
void writeEnhanceSkinnedSkeleton(const TempDir& dir, const std::string& stem);
// Its files by name (stem.png, stem.atlas, stem.json).
std::map<std::string, std::string> enhanceSkinnedSkeletonFiles(const std::string& stem);

// Skeletons drawn by the GL back end: the resource root is a folder of the case's own, and the
// texture cache and file utility go with the case.
class SkeletonPictureTest : public PictureTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir dir;
};

} // namespace umbtest
