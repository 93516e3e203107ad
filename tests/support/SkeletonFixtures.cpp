/*
 * Builds small Spine skeletons as text and pixels, and either returns them or writes them as three
 * files of one stem. The JSON names attachments, the atlas maps those names to rectangles of the
 * page, and skeletonPage paints the same rectangles, so a change to one of the three has to be
 * followed in the other two. The posed and skinned variants reuse the base atlas and page and add
 * a third region, "fist". The test fixture at the end points the resource root at its own folder
 * and drops the shared caches after each case.
 */
#include "support/SkeletonFixtures.h"

#include <cstdio>
#include <set>

#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

namespace umbtest {
namespace {

// "%g" keeps up to six significant digits and drops trailing zeros, so 0.5 gives "0.5" and 1 gives
// "1". The value has to be finite: "inf" and "nan" are not JSON numbers.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

// Names are pasted in unescaped, so a quote or a backslash in an animation or event name would
// break the JSON.
std::string skeletonJson(const std::vector<SkeletonAnimationSpec>& animations) {
    // A set, because two animations may key the same event while the skeleton declares each name
    // once. It also fixes the order of the declarations, whatever the order of the keys.
    std::set<std::string> eventNames;
    for (const auto& a : animations)
        for (const auto& e : a.events) eventNames.insert(e.name);
    // The hand slot's colour ffffff80 has alpha 128, so the page's opaque green hand is drawn half
    // transparent. Slots draw in list order, which puts the hand over the body.
    std::string out = R"({"skeleton":{"spine":"3.8.99","width":64,"height":64},)"
                      R"("bones":[{"name":"root"},{"name":"arm","parent":"root","x":10,"rotation":90}],)"
                      R"("slots":[{"name":"body","bone":"root","attachment":"body"},)"
                      R"({"name":"hand","bone":"arm","color":"ffffff80","attachment":"hand"}],)"
                      R"("skins":[{"name":"default","attachments":{)"
                      R"("body":{"body":{"width":32,"height":32}},)"
                      R"("hand":{"hand":{"x":8,"width":16,"height":8}}}}],)";
    // Without event keys this stays an empty object, which is still valid JSON.
    out += R"("events":{)";
    bool first = true;
    for (const auto& name : eventNames) {
        out += (first ? "\"" : ",\"") + name + "\":{}";
        first = false;
    }
    out += R"(},"animations":{)";
    first = true;
    for (const auto& a : animations) {
        out += (first ? "\"" : ",\"") + a.name + "\":{";
        first = false;
        // The last key's time is what gives the animation its length: a duration of 0.5 writes
        // keys at 0 and 0.5, the arm turning from 0 to 30 degrees on top of its setup rotation of
        // 90.
        out += R"("bones":{"arm":{"rotate":[{"time":0,"angle":0},{"time":)" + number(a.duration) + R"(,"angle":30}]}})";
        if (!a.events.empty()) {
            out += R"(,"events":[)";
            // Keys go out in the order of the spec, unsorted. A timeline's keys run in time order,
            // so a spec has to list its events by time.
            for (size_t i = 0; i < a.events.size(); ++i)
                out += (i ? "," : "") + std::string(R"({"time":)") + number(a.events[i].time) + R"(,"name":")" +
                       a.events[i].name + "\"}";
            out += "]";
        }
        out += "}";
    }
    out += "}}";
    return out;
}

// The text ends with a line break after the last region, which lets the variants append their
// "fist" region directly.
std::string skeletonAtlas(const std::string& page) {
    return "\n" + page +
           "\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
           "body\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n"
           "hand\n  rotate: false\n  xy: 32, 0\n  size: 16, 8\n  orig: 16, 8\n  offset: 0, 0\n  index: -1\n";
}

namespace {

// The 64 x 32 page: half-transparent red body, opaque green hand and, when asked, an opaque blue fist.
std::vector<uint8_t> skeletonPage(bool fist) {
    // Zero bytes are transparent black, so whatever the branches below leave out stays clear.
    std::vector<uint8_t> pixels(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows run from the top, four bytes a pixel: (32, 1) is pixel 96 and starts at byte
            // 384.
            uint8_t* p = &pixels[static_cast<size_t>(y * 64 + x) * 4];
            // The order of the tests sets the rectangles. The body takes columns 0 to 31 at full
            // height, the hand 32 to 47 in the top eight rows, and the fist gets 48 to 63 because
            // the hand's test has already taken the columns before it.
            if (x < 32)
                p[0] = 255, p[3] = 128;
            else if (y < 8 && x < 48)
                p[1] = 255, p[3] = 255;
            else if (fist && y < 8)
                p[2] = 255, p[3] = 255;
        }
    return pixels;
}

// An atlas names its page relative to its own folder, so the stem's folders are dropped: "fx/hero"
// gives "hero.png", and a stem without a slash is kept whole.
std::string pageName(const std::string& stem) {
    const size_t slash = stem.rfind('/');
    return (slash == std::string::npos ? stem : stem.substr(slash + 1)) + ".png";
}

} // namespace

std::string skeletonPagePng() {
    return encodePng(skeletonPage(false), 64, 32, true);
}

void writeSkeleton(const TempDir& dir, const std::string& stem, const std::vector<SkeletonAnimationSpec>& animations) {
    // A page loaded premultiplied would show a darker red.
    dir.write(stem + ".png", skeletonPagePng());
    dir.write(stem + ".atlas", skeletonAtlas(pageName(stem)));
    dir.write(stem + ".json", skeletonJson(animations));
}

// Keys without values take the timeline's defaults: scale 1, shear 0 and, for the draw order, the
// setup order. The arm's "curve" of 0.5 with c2 to c4 gives a Bezier curve with control points
// (0.5, 0) and (1, 1). The fist has the hand's offset and size, so the swap at 0.5 s changes the
// picture and not its place.
std::string posedSkeletonJson() {
    return R"({"skeleton":{"spine":"3.8.99","width":64,"height":64},)"
           R"("bones":[{"name":"root"},{"name":"arm","parent":"root","x":10,"rotation":90}],)"
           R"("slots":[{"name":"body","bone":"root","attachment":"body"},)"
           R"({"name":"hand","bone":"arm","attachment":"hand"}],)"
           R"("skins":[{"name":"default","attachments":{)"
           R"("body":{"body":{"width":32,"height":32}},)"
           R"("hand":{"hand":{"x":8,"width":16,"height":8},"fist":{"x":8,"width":16,"height":8}}}}],)"
           R"("animations":{)"
           R"("wave":{"bones":{)"
           R"("root":{"translate":[{"time":0,"x":0,"y":0},{"time":1,"x":8,"y":4}]},)"
           R"("arm":{"rotate":[{"time":0,"angle":0,"curve":0.5,"c2":0,"c3":1,"c4":1},{"time":0.5,"angle":-90},)"
           R"({"time":1,"angle":0}],"scale":[{"time":0},{"time":1,"x":1.5,"y":1.5}]}},)"
           R"("slots":{"hand":{"color":[{"time":0,"color":"ffffffff"},{"time":1,"color":"ffffff40"}],)"
           R"("attachment":[{"time":0,"name":"hand"},{"time":0.5,"name":"fist"}]},)"
           R"("body":{"color":[{"time":0,"color":"ffffffff","curve":"stepped"},{"time":0.75,"color":"ff8080ff"}]}},)"
           R"("drawOrder":[{"time":0},{"time":0.5,"offsets":[{"slot":"hand","offset":-1}]}]},)"
           R"("idle":{"bones":{"arm":{"rotate":[{"time":0,"angle":45},{"time":1,"angle":45}]}}},)"
           R"("shrug":{"bones":{"arm":{"shear":[{"time":0},{"time":0.5,"x":20}]},)"
           R"("root":{"scale":[{"time":0,"curve":"stepped"},{"time":0.5,"x":2,"y":2}]}}})"
           R"(}})";
}

// The painted fist and the appended region belong together: without the fist's pixels, the
// rectangle at (48, 0) would be clear and the hand slot would vanish at the swap.
void writePosedSkeleton(const TempDir& dir, const std::string& stem) {
    dir.write(stem + ".png", encodePng(skeletonPage(true), 64, 32, true));
    dir.write(stem + ".atlas", skeletonAtlas(pageName(stem)) +
                                   "fist\n  rotate: false\n  xy: 48, 0\n  size: 16, 8\n  orig: "
                                   "16, 8\n  offset: 0, 0\n  index: -1\n");
    dir.write(stem + ".json", posedSkeletonJson());
}

std::string skinnedSkeletonJson(bool listed) {
    const std::string defaultSkin =
        R"({"body":{"body":{"width":32,"height":32}},"hand":{"hand":{"x":8,"width":16,"height":8}}})";
    // The attachment keeps the name "hand", which the slot asks for, and only its path points to
    // the fist region. The skin can thus change the picture without any change to the slot or an
    // animation. The body is not listed, as the Spine runtimes look in the default skin for what a
    // skin lacks.
    const std::string gold = R"({"hand":{"hand":{"path":"fist","x":8,"width":16,"height":8}}})";
    const std::string skins = listed ? R"([{"name":"default","attachments":)" + defaultSkin +
                                           R"(},{"name":"gold","attachments":)" + gold + R"(},{"name":"bare"}])"
                                     : R"({"default":)" + defaultSkin + R"(,"gold":)" + gold + R"(,"bare":{}})";
    // The only animation holds the arm at its setup pose, so pictures of two skins differ by the
    // skin alone.
    return R"({"bones":[{"name":"root"},{"name":"arm","parent":"root","x":10,"rotation":90}],)"
           R"("slots":[{"name":"body","bone":"root","attachment":"body"},)"
           R"({"name":"hand","bone":"arm","attachment":"hand"}],)"
           R"("skins":)" +
           skins +
           R"(,"animations":{"idle":{"bones":{"arm":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":0}]}}}}})";
}

// The posed skeleton supplies the atlas and page with the fist. Its JSON goes to the same name, so
// the skinned JSON has to be written after it.
void writeSkinnedSkeleton(const TempDir& dir, const std::string& stem, bool listed) {
    writePosedSkeleton(dir, stem);
    dir.write(stem + ".json", skinnedSkeletonJson(listed));
}

std::map<std::string, std::string> enhanceSkinnedSkeletonFiles(const std::string& stem) {
    const std::string fist = R"({"hand":{"hand":{"path":"fist","x":8,"width":16,"height":8}}})";
    std::string skins = R"([{"name":"default","attachments":{"body":{"body":{"width":32,"height":32}},)"
                        R"("hand":{"hand":{"x":8,"width":16,"height":8}}}})";
    // Each entry starts with its own comma, since the default skin already stands in the list.
    for (const char* colour : {"none", "yellow", "blue", "purple", "red"})
        skins += std::string(R"(,{"name":"enhance_fx_)") + colour + R"(","attachments":)" + fist + "}";
    skins += "]";
    return {
        {stem + ".png", encodePng(skeletonPage(true), 64, 32, true)},
        {stem + ".atlas", skeletonAtlas(pageName(stem)) + "fist\n  rotate: false\n  xy: 48, 0\n  size: 16, 8\n  orig: "
                                                          "16, 8\n  offset: 0, 0\n  index: -1\n"},
        {stem + ".json",
         R"({"bones":[{"name":"root"},{"name":"arm","parent":"root","x":10,"rotation":90}],)"
         R"("slots":[{"name":"body","bone":"root","attachment":"body"},)"
         R"({"name":"hand","bone":"arm","attachment":"hand"}],"skins":)" +
             skins +
             R"(,"animations":{"idle":{"bones":{"arm":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":0}]}}}}})"}};
}

void writeEnhanceSkinnedSkeleton(const TempDir& dir, const std::string& stem) {
    for (const auto& [name, bytes] : enhanceSkinnedSkeletonFiles(stem)) dir.write(name, bytes);
}

// The base class is set up first and torn down last; the resource root is set in between, before
// the test's body runs.
void SkeletonPictureTest::SetUp() {
    PictureTest::SetUp();
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
}

// Both singletons go before the base's teardown, so neither cached textures nor this case's
// resource root reach the next case.
void SkeletonPictureTest::TearDown() {
    plat::gfx::TextureCache::destroyInstance();
    plat::files::FileUtils::destroyInstance();
    PictureTest::TearDown();
}

} // namespace umbtest
