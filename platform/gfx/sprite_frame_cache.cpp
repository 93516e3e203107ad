/*
 * Turns atlas plists into named sprite frames and hands them out by frame name or alias. The three
 * addSpriteFramesWithFile overloads differ in where the texture comes from; then load parses and
 * checks the list, addFrames makes the frames, and the plist's full path is recorded so that it is
 * not read twice. Removing frames has to forget such paths too, or a later add would return early
 * and the frames would stay missing. Returned frames are borrowed: the cache's reference is the
 * one that keeps them, so a caller that stores a frame must retain it.
 */
#include "platform/gfx/sprite_frame_cache.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"

namespace plat::gfx {
namespace {

SpriteFrameCache* g_instance = nullptr;
const char* const kTag = "plat.spriteframe";

// Reads the numbers of "{{1,2},{3,4}}" or "{1,2}"; false when the count differs or a number is malformed.
bool ReadNumbers(const std::string& text, float* out, int count) {
    // Braces, commas and spaces are all skipped alike, so the nesting is not checked, only the
    // numbers and their count: "{{1,2},{3,4}}" and "1 2 3 4" both give 1, 2, 3, 4.
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // Tested before the store, so a number too many never writes past the end of out. In
        // "{1,x}" strtof consumes nothing at x, which leaves end at p and fails the read.
        if (end == p || found == count) return false;
        out[found++] = value;
        p = end;
    }
    return found == count;
}

bool ReadRect(const files::PlistValue* value, core::Rect& rect) {
    float v[4];
    if (!value || !ReadNumbers(value->asString(), v, 4)) return false;
    rect = core::Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool ReadPair(const files::PlistValue* value, float& a, float& b) {
    float v[2];
    if (!value || !ReadNumbers(value->asString(), v, 2)) return false;
    a = v[0], b = v[1];
    return true;
}

// A missing key reads as 0, so a format 0 frame cannot be malformed, unlike the string-based
// formats.
float Number(const files::PlistValue& dict, const char* key) {
    const files::PlistValue* value = dict.find(key);
    return value ? static_cast<float>(value->asReal()) : 0.f;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and "a.plist" gives an empty string.
std::string Directory(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance) g_instance = new SpriteFrameCache;
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

// On success root is a dict whose "frames" entry is a dict as well. addFrames and
// removeSpriteFramesFromFile rely on this and use that entry without a null check.
bool SpriteFrameCache::load(const std::string& plist, files::PlistValue& root) const {
    std::string text = files::FileUtils::getInstance()->getStringFromFile(plist);
    if (text.empty()) {
        core::Log::write(core::kWarn, kTag, "sprite-frame list not found: " + plist);
        return false;
    }
    std::string error;
    if (!files::parsePlist(text, root, error) || !root.isDict()) {
        core::Log::write(core::kWarn, kTag,
                         "sprite-frame list " + plist +
                             " unreadable: " + (error.empty() ? "root is not a dict" : error));
        return false;
    }
    const files::PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        core::Log::write(core::kWarn, kTag, "sprite-frame list " + plist + " has no frames");
        return false;
    }
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = files::FileUtils::getInstance()->fullPathForFilename(plist);
    // Full paths are compared, so two spellings that resolve to the same file count as one plist.
    if (m_loadedFiles.count(fullPath)) return;
    files::PlistValue root;
    if (!load(plist, root)) return;
    std::string textureName;
    if (const files::PlistValue* metadata = root.find("metadata"))
        if (const files::PlistValue* name = metadata->find("textureFileName")) textureName = name->asString();
    std::string texturePath;
    if (!textureName.empty()) {
        texturePath = Directory(plist) + textureName;
    } else {
        size_t dot = plist.rfind('.');
        // Only a dot after the last slash starts an extension: "ui/a.plist" becomes "ui/a.png",
        // while in "v1.2/atlas" the dot at 2 lies before position 5 and the result is
        // "v1.2/atlas.png". Without a slash, npos + 1 wraps to 0 and any dot counts.
        texturePath = (dot == std::string::npos || dot < plist.rfind('/') + 1 ? plist : plist.substr(0, dot)) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        core::Log::write(core::kWarn, kTag, "texture " + texturePath + " of " + plist + " cannot be loaded");
        return;
    }
    addFrames(root, texture, plist);
    // Recorded only after both the list and the texture were read, so an attempt that failed on
    // either can be repeated.
    m_loadedFiles.insert(fullPath);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    // The texture name goes to the texture cache as given; it is not looked for beside the plist,
    // and the plist's own metadata is not consulted for it.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFileName);
    if (!texture) {
        core::Log::write(core::kWarn, kTag, "texture " + textureFileName + " of " + plist + " cannot be loaded");
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string fullPath = files::FileUtils::getInstance()->fullPathForFilename(plist);
    if (!texture || m_loadedFiles.count(fullPath)) return;
    files::PlistValue root;
    if (!load(plist, root)) return;
    addFrames(root, texture, plist);
    m_loadedFiles.insert(fullPath);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_loadedFiles.count(files::FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

int SpriteFrameCache::addFrames(const files::PlistValue& root, Texture2D* texture, const std::string& source) {
    // A list without metadata or without a format entry is read as format 0.
    int format = 0;
    if (const files::PlistValue* metadata = root.find("metadata"))
        if (const files::PlistValue* value = metadata->find("format")) format = value->asInt();
    if (format < 0 || format > 3) {
        core::Log::write(core::kWarn, kTag,
                         "sprite-frame list " + source + " has unknown format " + std::to_string(format));
        return 0;
    }
    int added = 0;
    for (const auto& [name, dict] : root.find("frames")->entries) {
        // A name that is already cached is skipped whole, so neither its frame nor its aliases
        // change. This also lets a plist be read again after some of its frames were removed: just
        // the missing ones are made.
        if (m_frames.count(name) || !dict.isDict()) continue;
        core::Rect rect;
        core::Vec2 offset;
        core::Size original;
        bool rotated = false;
        bool ok = true;
        std::vector<std::string> aliases;
        if (format == 0) {
            rect = core::Rect(Number(dict, "x"), Number(dict, "y"), Number(dict, "width"), Number(dict, "height"));
            offset = core::Vec2(Number(dict, "offsetX"), Number(dict, "offsetY"));
            original = core::Size(std::abs(Number(dict, "originalWidth")), std::abs(Number(dict, "originalHeight")));
        } else if (format == 1 || format == 2) {
            ok = ReadRect(dict.find("frame"), rect) && ReadPair(dict.find("offset"), offset.x, offset.y) &&
                 ReadPair(dict.find("sourceSize"), original.width, original.height);
            if (format == 2)
                if (const files::PlistValue* value = dict.find("rotated")) rotated = value->asBool();
        } else {
            core::Size size;
            ok = ReadPair(dict.find("spriteSize"), size.width, size.height) &&
                 ReadRect(dict.find("textureRect"), rect) && ReadPair(dict.find("spriteOffset"), offset.x, offset.y) &&
                 ReadPair(dict.find("spriteSourceSize"), original.width, original.height);
            // Must follow ReadRect, which fills the whole rectangle: the origin comes from
            // textureRect and the size from spriteSize. With "{{10,20},{5,5}}" and "{30,40}" the
            // frame covers 30 by 40 at (10,20).
            rect.size = size;
            if (const files::PlistValue* value = dict.find("textureRotated")) rotated = value->asBool();
            if (const files::PlistValue* list = dict.find("aliases"))
                for (const files::PlistValue& alias : list->items) aliases.push_back(alias.asString());
        }
        if (!ok) {
            core::Log::write(core::kWarn, kTag, "frame " + name + " of " + source + " is malformed; skipped");
            continue;
        }
        auto* frame = new SpriteFrame;
        frame->init(texture, rect, rotated, offset, original);
        // The reference that came with new becomes the cache's own, so there is no retain here as
        // there is in addSpriteFrame.
        m_frames[name] = frame;
        // Aliases are registered only for a frame that was accepted. If two frames claim the same
        // alias, the later one wins.
        for (const std::string& alias : aliases)
            if (!alias.empty()) m_aliases[alias] = name;
        ++s_namesAdded;
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, so that adding the frame already stored under
    // this name cannot destroy it in between.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames[name] = frame;
    }
    ++s_namesAdded;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    if (auto it = m_frames.find(name); it != m_frames.end()) return it->second;
    // A real frame name wins over an equal alias. An alias can outlast its frame, hence the second
    // lookup in m_frames, which then ends in null.
    if (auto alias = m_aliases.find(name); alias != m_aliases.end())
        if (auto it = m_frames.find(alias->second); it != m_frames.end()) return it->second;
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    std::string key = name;
    // Given an alias, the frame behind it is removed, and so it is gone under its own name and its
    // other aliases as well.
    if (!m_frames.count(key))
        if (auto alias = m_aliases.find(name); alias != m_aliases.end()) key = alias->second;
    auto it = m_frames.find(key);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
    // The plists that held the frame must be readable again.
    m_loadedFiles.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference. Each of these frames also holds its texture,
        // so run this before TextureCache::removeUnusedTextures if the atlas textures are to go
        // too.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) m_loadedFiles.clear();
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*, std::less<>> frames;
    // The map is emptied before any frame is released, so code that runs during a release finds no
    // half-removed entries.
    frames.swap(m_frames);
    for (auto& entry : frames) entry.second->release();
    m_aliases.clear();
    m_loadedFiles.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // The cache does not note which plist a frame came from, so the list is parsed again for its
    // names. If it cannot be read, nothing is removed. Matching is by name alone, so a frame put
    // under such a name by addSpriteFrame goes too.
    files::PlistValue root;
    if (!load(plist, root)) return;
    for (const auto& entry : root.find("frames")->entries) {
        auto it = m_frames.find(entry.key);
        if (it == m_frames.end()) continue;
        it->second->release();
        m_frames.erase(it);
    }
    m_loadedFiles.erase(files::FileUtils::getInstance()->fullPathForFilename(plist));
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> out;
    for (const auto& entry : m_frames) out.push_back(entry.first);
    return out;
}

} // namespace plat::gfx
