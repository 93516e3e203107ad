#include "support/SkeletonFixtures.h"

#include <cstdio>
#include <set>

#include "support/ImageFixtures.h"
#include "support/TempDir.h"

namespace umbtest {
namespace {

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

std::string skeletonJson(const std::vector<SkeletonAnimationSpec>& animations) {
    std::set<std::string> eventNames;
    for (const auto& a : animations)
        for (const auto& e : a.events) eventNames.insert(e.name);
    std::string out = R"({"skeleton":{"spine":"3.8.99","width":64,"height":64},)"
                      R"("bones":[{"name":"root"},{"name":"arm","parent":"root","x":10,"rotation":90}],)"
                      R"("slots":[{"name":"body","bone":"root","attachment":"body"},)"
                      R"({"name":"hand","bone":"arm","color":"ffffff80","attachment":"hand"}],)"
                      R"("skins":[{"name":"default","attachments":{)"
                      R"("body":{"body":{"width":32,"height":32}},)"
                      R"("hand":{"hand":{"x":8,"width":16,"height":8}}}}],)";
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
        out += R"("bones":{"arm":{"rotate":[{"time":0,"angle":0},{"time":)" + number(a.duration) +
               R"(,"angle":30}]}})";
        if (!a.events.empty()) {
            out += R"(,"events":[)";
            for (size_t i = 0; i < a.events.size(); ++i)
                out += (i ? "," : "") + std::string(R"({"time":)") + number(a.events[i].time) +
                       R"(,"name":")" + a.events[i].name + "\"}";
            out += "]";
        }
        out += "}";
    }
    out += "}}";
    return out;
}

std::string skeletonAtlas(const std::string& page) {
    return "\n" + page +
           "\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
           "body\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n"
           "hand\n  rotate: false\n  xy: 32, 0\n  size: 16, 8\n  orig: 16, 8\n  offset: 0, 0\n  index: -1\n";
}

void writeSkeleton(const TempDir& dir, const std::string& stem,
                   const std::vector<SkeletonAnimationSpec>& animations) {
    const size_t slash = stem.rfind('/');
    const std::string page = (slash == std::string::npos ? stem : stem.substr(slash + 1)) + ".png";
    // Half-transparent red body, opaque green hand: a page loaded premultiplied would show darker red.
    std::vector<uint8_t> pixels(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>(y * 64 + x) * 4];
            if (x < 32)
                p[0] = 255, p[3] = 128;
            else if (y < 8 && x < 48)
                p[1] = 255, p[3] = 255;
        }
    dir.write(stem + ".png", encodePng(pixels, 64, 32, true));
    dir.write(stem + ".atlas", skeletonAtlas(page));
    dir.write(stem + ".json", skeletonJson(animations));
}

} // namespace umbtest
