#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/plist.h"
#include "platform/gfx/sprite_frame.h"

// The engine's sprite-frame cache: frames by name, filled from texture-atlas plists or one by one. The
// cache holds one reference on each frame. Main thread only.
//
// Atlas plist (XML): a root dict with "frames" (frame name -> frame dict) and "metadata" ("format",
// "textureFileName"). Frame dicts by format:
//   0  x, y, width, height, offsetX, offsetY, originalWidth, originalHeight (numbers)
//   1  frame "{{x,y},{w,h}}", offset "{x,y}", sourceSize "{w,h}"
//   2  as 1, and rotated (bool)
//   3  textureRect "{{x,y},{w,h}}" (the size given by spriteSize "{w,h}"), spriteOffset "{x,y}",
//      spriteSourceSize "{w,h}", textureRotated (bool), aliases (array of further names)
namespace plat::gfx {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the plist through FileUtils and its texture through the texture cache: the metadata's
    // textureFileName beside the plist, else the plist's name with ".png". A plist already loaded is not
    // read again. A frame name already cached keeps its frame. Bad files log a line and add nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Caches the frame under the name, replacing what was there.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of the name (or alias); null when none.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // Drops the frames the plist names.
    void removeSpriteFramesFromFile(const std::string& plist);

    size_t count() const { return m_frames.size(); }
    // Counts the names (frames and aliases) ever added, over every instance: a caller that found no frame
    // of a name knows that answer holds while the count stays.
    static unsigned namesAdded() { return s_namesAdded; }
    std::vector<std::string> frameNames() const;

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    // Adds the frames of a parsed atlas; returns how many were added.
    int addFrames(const files::PlistValue& root, Texture2D* texture, const std::string& source);
    bool load(const std::string& plist, files::PlistValue& root) const;

    std::map<std::string, SpriteFrame*, std::less<>> m_frames; // found by any string's view
    std::map<std::string, std::string, std::less<>> m_aliases; // alias -> frame name
    std::set<std::string> m_loadedFiles;                       // full paths of the plists read
    static inline unsigned s_namesAdded = 0;
};

} // namespace plat::gfx
