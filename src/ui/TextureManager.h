#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/geometry.h"
#include "platform/files/file_utils.h"
#include "ui/PropWnd.h"
#include "ui/Scale9SpriteEx.h"

class CSprPack;
namespace plat::gfx {
class Image;
class Texture2D;
} // namespace plat::gfx
namespace plat::scene {
class Animation;
class Scale9Sprite;
class Sprite;
} // namespace plat::scene

// The UI texture cache: one texture per image file, named by the file's path less the resource root.
// The cache holds the one reference each texture is made with, every sprite that shows it adds its
// own, so a texture with a reference count of 1 is used by nothing but the cache. Textures are added
// only by CreateGameTexture2D and leave by the release rules, run by their callers (a new zone, the
// loading steps, shutdown, and a window whose own pictures go with it). Main thread only.
class CTextureManager {
public:
    static CTextureManager* GetInstance();

    // Stores the pair unless the name is cached already: an entry is never replaced, and a texture that
    // is not stored is not retained either.
    void Insert(const std::string& name, plat::gfx::Texture2D* texture);
    plat::gfx::Texture2D* Find(std::string_view name) const;
    size_t GetCount() const { return m_mapTexture.size(); }
    // Counts the textures that ever left the cache: a texture found by name stays the one of that name
    // while the count stays (an entry is never replaced).
    unsigned GetRemovals() const { return m_nRemovals; }

    // Releases every texture.
    void ReleaseTexture();
    // Releases the textures nothing but the cache holds.
    void ReleaseUnusedTexture();
    // Releases the textures nothing but the cache holds whose names are not in `keep`.
    void ReleaseTextureWithoutExcludeVector(const std::set<std::string>& keep);
    // Releases the file's texture when nothing but the cache holds it: a window's own large pictures,
    // let go when the window goes (the full path or the cached name).
    void ReleaseTextureIfUnused(const std::string& path);

    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

private:
    CTextureManager() = default;
    ~CTextureManager();

    std::map<std::string, plat::gfx::Texture2D*, std::less<>> m_mapTexture; // found by any string's view
    unsigned m_nRemovals = 0;
};

// Makers of images, textures, sprites, nine-slice sprites and animations from resource files. Paths are
// full paths under the resource root (MakePath, MakePathWithDir); files are read through the resource
// packs. The pixel-format code (8: 16-bit RGBA 4-4-4-4) is accepted and not applied: textures take the
// engine's default format. Every node returned is autoreleased.

// A new image the caller owns (delete or release it), decoded from the file; null when the file cannot
// be opened. Nothing is cached.
plat::gfx::Image* CreateGameImage(const char* path);
// The cached texture of the file, else a new one read, decoded and cached; null when the file cannot
// be opened (and, for the string form, for an empty path or one ending in a slash or a backslash). A
// file that opens but does not decode gives an empty texture, cached all the same.
plat::gfx::Texture2D* CreateGameTexture2D(const char* path, int format);
plat::gfx::Texture2D* CreateGameTexture2D(const std::string& path, int format);
// The cached texture of the file, or null: nothing is read.
plat::gfx::Texture2D* FindGameTexture2D(std::string_view path);
// A picture loaded in two parts, the decoding done elsewhere (ui/ImageDecodeThread.h): the file's bytes
// read through the resource packs (false when it cannot be opened), then the texture of the file made
// from the image decoded from them and cached as CreateGameTexture2D caches it (the cached one when
// there is one already).
bool ReadGameImageBytes(const std::string& path, plat::files::Data& bytes);
plat::gfx::Texture2D* CreateGameTexture2D(const std::string& path, const plat::gfx::Image& image);
// The texture of a record's image under the interface folder when the image is a texture whole (no
// sprite frame of its name), as CreateGameTexture2D finds or reads it; null when it is a sprite frame or
// there is no picture, and the caller goes by the path. The record keeps it while no texture leaves the
// cache and no sprite frame comes: a window built again from the same records writes no path and looks
// nothing up by name.
plat::gfx::Texture2D* RecordImageTexture(const CPropWndBase& record);
// The sprite of the engine's sprite-frame cache under the resource-relative name; null without one.
plat::scene::Sprite* CreateWithSpriteFrameName(const char* path);
plat::scene::Sprite* CreateWithSpriteFrameName(const std::string& path);
// A known sprite frame, else a sprite over the file's texture, else an empty sprite (no texture).
plat::scene::Sprite* CreateGameSprite(const char* path, int format);
plat::scene::Sprite* CreateGameSprite(const std::string& path, int format);
// Loads a sprite-frame list into the engine's sprite-frame cache under its path, unchanged.
void AddSpriteFramesWithFile(const char* plist);

// An engine nine-slice sprite over the whole image, sized to `frame`'s size and sliced by `caps`; null
// with a log line when the image cannot be had.
plat::scene::Scale9Sprite* CreateScale9SpriteFromFile(const char* path, const plat::core::Rect& frame,
                                                      const plat::core::Rect& caps, int format);
// Cell `index` of `count` of the image strip, inset by the cap origin on both sides and stretched to
// `size`; null with a log line when the image cannot be had. The flag is carried and has no effect.
CScale9SpriteEx* CreateScale9SpriteEx(const char* path, const plat::core::Size& size, const plat::core::Vec2& capOrigin,
                                      int index, int count, CScale9SpriteExDirection direction, int format, bool flag);
CScale9SpriteEx* CreateScale9SpriteEx(const std::string& path, const plat::core::Size& size,
                                      const plat::core::Vec2& capOrigin, int index, int count,
                                      CScale9SpriteExDirection direction, int format, bool flag);
// The same with the insets, the cell count and the direction from the texture-info table
// (config_ui/guitextureinfo.csv) entry of the image (its name less the root and the UI folder).
CScale9SpriteEx* CreateScale9SpriteExInfo(const char* path, const plat::core::Size& size, int index, int format,
                                          bool flag);
CScale9SpriteEx* CreateScale9SpriteExInfo(const std::string& path, const plat::core::Size& size, int index, int format,
                                          bool flag);

// One frame per frame of the pack, in order, each the pack's texture at the frame's rectangle. The
// format is not used. Null (or nothing appended) without a pack.
plat::scene::Animation* CreateAnimationWithSpritePack(CSprPack* pack, int format);
void AddAnimationWithSpritePack(plat::scene::Animation* animation, CSprPack* pack, int format);
// Appends one frame showing the whole texture of the file; nothing (with a log line) when the file
// cannot be had.
void AddGameAnimation(plat::scene::Animation* animation, const char* path, int format);
