/*
 * Loads images into a shared texture cache and builds sprites, nine-slices and animations from it.
 * Cache keys are names with the resource root removed, and the cache holds one reference to each
 * texture. A sprite request tries the sprite-frame cache first, then the texture cache, then the
 * file. RecordImageTexture adds a faster table for window records; it keeps bare pointers, so
 * whatever removes a texture from the cache must also raise the removal count that empties this
 * table.
 */
#include "ui/TextureManager.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <vector>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/gfx/image.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/animation.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "shell/FileHooks.h"
#include "ui/UIXmlManager.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::gfx::Texture2D;
using plat::scene::Sprite;

// --- the cache ----------------------------------------------------------------------------------

CTextureManager* CTextureManager::GetInstance() {
    // Built on first use and destroyed at program exit, when the destructor gives back the
    // textures still held.
    static CTextureManager instance;
    return &instance;
}

CTextureManager::~CTextureManager() {
    ReleaseTexture();
}

// Takes over the caller's reference and does not retain. An existing name keeps its old texture,
// so the caller looks the name up first, as CreateGameTexture2D does.
void CTextureManager::Insert(const std::string& name, Texture2D* texture) {
    if (texture) m_mapTexture.emplace(name, texture);
}

Texture2D* CTextureManager::Find(std::string_view name) const {
    const auto it = m_mapTexture.find(name);
    return it == m_mapTexture.end() ? nullptr : it->second;
}

// Drops the cache's reference even for textures in use; those live on through their other holders,
// but the next request for the name loads the file again.
void CTextureManager::ReleaseTexture() {
    std::map<std::string, Texture2D*, std::less<>> textures;
    // Emptied before the first release, so the map holds no pointer to a texture that is being
    // freed.
    textures.swap(m_mapTexture);
    m_nRemovals += static_cast<unsigned>(textures.size());
    for (auto& entry : textures) entry.second->release();
}

void CTextureManager::ReleaseUnusedTexture() {
    ReleaseTextureWithoutExcludeVector({});
}

void CTextureManager::ReleaseTextureIfUnused(const std::string& path) {
    const auto it = m_mapTexture.find(GetFileNameWithoutResourcePath(path));
    // A count of 1 means that the cache is the last holder.
    if (it == m_mapTexture.end() || it->second->getReferenceCount() != 1) return;
    it->second->release();
    m_mapTexture.erase(it);
    ++m_nRemovals;
}

// The names to keep are compared with the map's keys, so they must be given without the resource
// root; a full path would protect nothing.
void CTextureManager::ReleaseTextureWithoutExcludeVector(const std::set<std::string>& keep) {
    for (auto it = m_mapTexture.begin(); it != m_mapTexture.end();) {
        if (it->second->getReferenceCount() == 1 && keep.count(it->first) == 0) {
            it->second->release();
            // erase returns the following entry, so the loop steps forward by hand only when the
            // entry stays.
            it = m_mapTexture.erase(it);
            ++m_nRemovals;
        } else {
            ++it;
        }
    }
}

// --- images and textures ------------------------------------------------------------------------

namespace {

// The image at the full path, decoded; false when the file cannot be opened (an undecodable file leaves
// `image` empty and answers true).
bool DecodeResource(const char* path, plat::gfx::Image& image) {
    plat::files::Data bytes;
    if (!path || !GetData(path, bytes)) return false;
    image.initWithImageData(bytes.data(), bytes.size());
    return true;
}

bool EndsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

} // namespace

// The image is not autoreleased: the caller owns it and must release it. It can come back empty
// when the file opened but did not decode.
plat::gfx::Image* CreateGameImage(const char* path) {
    auto* image = new (std::nothrow) plat::gfx::Image();
    if (!image) return nullptr;
    if (!DecodeResource(path, *image)) {
        image->release();
        return nullptr;
    }
    return image;
}

// The texture belongs to the cache. A caller that keeps it must retain it, or a later release of
// unused textures may free it. The format number has no effect.
Texture2D* CreateGameTexture2D(const char* path, int) {
    if (!path) return nullptr;
    if (Texture2D* cached = FindGameTexture2D(path)) return cached;
    plat::gfx::Image image;
    if (!DecodeResource(path, image)) return nullptr;
    // An image that did not decode leaves the texture empty; it is cached so the file is not read again.
    return CreateGameTexture2D(std::string(path), image);
}

Texture2D* CreateGameTexture2D(const std::string& path, int format) {
    // A path ending in a separator, such as "ui/", names a folder and no image, so it is turned
    // away before any file access.
    if (path.empty() || EndsWithSeparator(path)) return nullptr;
    return CreateGameTexture2D(path.c_str(), format);
}

Texture2D* FindGameTexture2D(std::string_view path) {
    // The name under the root, as a view: a lookup makes no string.
    const size_t skip = static_cast<size_t>(GetResourcePathSize());
    // Cuts by length alone, so the path must start with the root: with a root of 4 characters
    // "res/ui/a.png" is looked up as "ui/a.png". The result has to equal the name
    // GetFileNameWithoutResourcePath gives, under which textures are stored. A path no longer than
    // the root looks up an empty name.
    return CTextureManager::GetInstance()->Find(skip < path.size() ? path.substr(skip) : std::string_view());
}

// Reads the file without decoding it or touching the cache; the image overload of
// CreateGameTexture2D can finish the work from an image decoded elsewhere.
bool ReadGameImageBytes(const std::string& path, plat::files::Data& bytes) {
    return !path.empty() && !EndsWithSeparator(path) && GetData(path, bytes);
}

Texture2D* CreateGameTexture2D(const std::string& path, const plat::gfx::Image& image) {
    const std::string name = GetFileNameWithoutResourcePath(path);
    CTextureManager* cache = CTextureManager::GetInstance();
    // A name already cached wins and the given image is ignored, so one name never gets two
    // textures.
    if (Texture2D* cached = cache->Find(name)) return cached;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    if (!image.isEmpty()) texture->initWithImage(&image);
    texture->setDebugName(name);
    // The reference from new passes to the cache here, which is why the texture is neither
    // autoreleased nor released.
    cache->Insert(name, texture);
    return texture;
}

namespace {

// The image's name under the interface folder (which start-up may rename), as a hash.
uint32_t NameHash(std::string_view name) {
    // The folder is mixed in so that renaming it changes the hashes, and entries found under the
    // old folder no longer match.
    const size_t folder = std::hash<std::string_view>{}(PrefixPath::gui);
    return static_cast<uint32_t>(std::hash<std::string_view>{}(name) ^ (folder * 31));
}

// What a kept answer holds for: the textures that left the cache and the sprite-frame names added.
uint32_t CacheCounts() {
    // A removal can leave a kept pointer dangling, and a new frame name can turn an image that had
    // its own texture into a sprite frame. Either one changes the sum.
    return CTextureManager::GetInstance()->GetRemovals() + plat::gfx::SpriteFrameCache::namesAdded();
}

// The textures the windows' records name, each record keeping the slot of its own: the texture and the
// image's name (a hash) it was found for. They hold while the caches' counts stay; the table starts
// again when the counts change or every slot is taken, and a record whose slot is stale or another
// record's finds a name of its own there and looks its picture up again.
struct CImageSlots {
    struct CEntry {
        Texture2D* pTexture;
        uint32_t nName;
    };
    std::vector<CEntry> entries;
    uint32_t nCaches = 0;
};

CImageSlots& ImageSlots() {
    static CImageSlots slots;
    return slots;
}

} // namespace

// Answers from the record's slot when it still fits, else looks the picture up and gives the
// record a new slot. Null answers are not kept, so an image without a texture of its own goes
// through the whole lookup on each call.
Texture2D* RecordImageTexture(const CPropWndBase& record) {
    CImageSlots& slots = ImageSlots();
    if (const uint32_t caches = CacheCounts(); slots.nCaches != caches) {
        slots.entries.clear();
        slots.nCaches = caches;
    }
    const uint32_t name = NameHash(record.m_strImage.view());
    const size_t slot = record.m_nImageSlot;
    // Slots count from 1, and 0 means none yet. After the table was emptied a record may still
    // carry slot 3 while there is one entry, which the size test catches; if the slot has been
    // filled again for another image, the name test does.
    if (slot != 0 && slot <= slots.entries.size() && slots.entries[slot - 1].nName == name)
        return slots.entries[slot - 1].pTexture;
    const std::string path = MakePathWithDir(PrefixPath::gui, record.m_strImage);
    if (path.empty()) return nullptr;
    // An image known as a sprite frame is a part of a shared texture, so there is no texture of
    // its own to return.
    if (plat::gfx::SpriteFrameCache::getInstance()->getSpriteFrameByName(GetFileNameWithoutResourcePath(path)))
        return nullptr;
    Texture2D* texture = CreateGameTexture2D(path, 0);
    if (!texture) return nullptr;
    // The slot number is 16 bits wide. At 65535 entries the table starts over and this record gets
    // slot 1; without that, the next number would wrap to 0, the mark for no slot.
    if (slots.entries.size() >= std::numeric_limits<uint16_t>::max()) slots.entries.clear();
    slots.entries.push_back({texture, name});
    record.m_nImageSlot = static_cast<uint16_t>(slots.entries.size());
    return texture;
}

// --- sprites ------------------------------------------------------------------------------------

Sprite* CreateWithSpriteFrameName(const char* path) {
    if (!path) return nullptr;
    // Looked up first, so that a name that is no frame costs no warning of the engine.
    plat::gfx::SpriteFrame* frame = plat::gfx::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        std::string_view(GetFileNameWithoutResourcePath(path)));
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

Sprite* CreateWithSpriteFrameName(const std::string& path) {
    return CreateWithSpriteFrameName(path.c_str());
}

// Tries a sprite frame, then a texture, and ends with an empty sprite, so a missing image is told
// by the sprite's texture and not by a null pointer. A null path takes the same way to the empty
// sprite.
Sprite* CreateGameSprite(const char* path, int format) {
    if (Sprite* framed = CreateWithSpriteFrameName(path)) return framed;
    if (Texture2D* texture = CreateGameTexture2D(path, format)) return Sprite::createWithTexture(texture);
    return Sprite::create();
}

Sprite* CreateGameSprite(const std::string& path, int format) {
    if (Sprite* framed = CreateWithSpriteFrameName(path)) return framed;
    // Goes through the string overload, which turns away empty and folder paths before the file is
    // tried.
    if (Texture2D* texture = CreateGameTexture2D(path, format)) return Sprite::createWithTexture(texture);
    return Sprite::create();
}

void AddSpriteFramesWithFile(const char* plist) {
    // Names added here count in CacheCounts, so the kept record textures are looked up again
    // afterwards.
    if (plist) plat::gfx::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

// --- nine-slice sprites -------------------------------------------------------------------------

namespace {

// The sprite of the image, or null with a log line when there is no picture to slice.
Sprite* SliceSource(const char* path, int format) {
    Sprite* sprite = CreateGameSprite(path, format);
    // CreateGameSprite answers a missing image with an empty sprite, so the texture has to be
    // tested as well.
    if (!sprite || !sprite->getTexture()) {
        CLogText::LogMobile(plat::core::kWarn, "nine-slice sprite: no image %s", path ? path : "(null)");
        return nullptr;
    }
    return sprite;
}

Rect WholeRect(const Sprite* sprite) {
    const Size& size = sprite->getContentSize();
    return Rect(0, 0, size.width, size.height);
}

} // namespace

// Of the frame rectangle only the size is used, as the size of the finished sprite; the slices are
// cut from the whole picture.
plat::scene::Scale9Sprite* CreateScale9SpriteFromFile(const char* path, const Rect& frame, const Rect& caps,
                                                      int format) {
    Sprite* sprite = SliceSource(path, format);
    if (!sprite) return nullptr;
    plat::scene::Scale9Sprite* slices = plat::scene::Scale9Sprite::create();
    if (!slices || !slices->updateWithSprite(sprite, WholeRect(sprite), false, Vec2(), frame.size, caps))
        return nullptr;
    return slices;
}

CScale9SpriteEx* CreateScale9SpriteEx(const char* path, const Size& size, const Vec2& capOrigin, int index, int count,
                                      CScale9SpriteExDirection direction, int format, bool flag) {
    Sprite* sprite = SliceSource(path, format);
    if (!sprite) return nullptr;
    CScale9SpriteEx* slices = CScale9SpriteEx::create();
    if (!slices) return nullptr;
    // Has to stand between create and updateWithSprite: create leaves one cell at index 0, and
    // updateWithSprite cuts by what is set at that moment.
    slices->SetSheetInfo(index, count, flag, direction);
    if (!slices->updateWithSprite(sprite, WholeRect(sprite), false, Vec2(), size, Rect(capOrigin.x, capOrigin.y, 0, 0)))
        return nullptr;
    return slices;
}

CScale9SpriteEx* CreateScale9SpriteEx(const std::string& path, const Size& size, const Vec2& capOrigin, int index,
                                      int count, CScale9SpriteExDirection direction, int format, bool flag) {
    return CreateScale9SpriteEx(path.c_str(), size, capOrigin, index, count, direction, format, flag);
}

// Takes the cell count, direction and caps from the texture's info record instead of the caller.
// The sprite made here serves to measure the sheet; CreateScale9SpriteEx makes its own, with the
// texture by then in a cache.
CScale9SpriteEx* CreateScale9SpriteExInfo(const char* path, const Size& size, int index, int format, bool flag) {
    Sprite* sprite = SliceSource(path, format);
    if (!sprite) return nullptr;
    const C9TextureInfo* info = CUIXmlManager::GetInstance()->GetTextureInfo(CUIXmlManager::TextureInfoName(path));
    const Size sheet = sprite->getTextureRect().size;
    const int count = info->GetSheetLength(sheet);
    const CScale9SpriteExDirection direction = info->IsVertical(sheet) ? SCALE9EX_VERTICAL : SCALE9EX_HORIZONTAL;
    // One inset serves both sides: a left of 8 and a top of 6 give 8 left and right, 6 at top and
    // bottom. The record's right and bottom insets are not read here.
    const Vec2 capOrigin(static_cast<float>(info->m_rcInset.left), static_cast<float>(info->m_rcInset.top));
    return CreateScale9SpriteEx(path, size, capOrigin, index, count, direction, format, flag);
}

CScale9SpriteEx* CreateScale9SpriteExInfo(const std::string& path, const Size& size, int index, int format, bool flag) {
    return CreateScale9SpriteExInfo(path.c_str(), size, index, format, flag);
}

// --- animations ---------------------------------------------------------------------------------

void AddAnimationWithSpritePack(plat::scene::Animation* animation, CSprPack* pack, int) {
    if (!animation || !pack) return;
    // Frames are appended in pack order and share the pack's one texture, each with its own
    // rectangle. Frames already in the animation stay in front.
    for (int i = 0; i < pack->GetFrameCount(); ++i)
        animation->addSpriteFrameWithTexture(pack->GetTexture(), pack->GetAt(i)->GetTextureRect());
}

plat::scene::Animation* CreateAnimationWithSpritePack(CSprPack* pack, int format) {
    if (!pack) return nullptr;
    plat::scene::Animation* animation = plat::scene::Animation::create();
    // A failed create needs no test here, since a null animation is ignored and then returned as
    // null. A pack without frames gives an animation without frames.
    AddAnimationWithSpritePack(animation, pack, format);
    return animation;
}

// Appends the whole image as one frame, so an animation of separate files is built by one call for
// each file, in playing order. A missing image is logged and leaves the animation as it was.
void AddGameAnimation(plat::scene::Animation* animation, const char* path, int format) {
    if (!animation) return;
    Texture2D* texture = CreateGameTexture2D(path, format);
    if (!texture) {
        CLogText::LogMobile(plat::core::kWarn, "animation: no image %s", path ? path : "(null)");
        return;
    }
    const Size size = texture->getContentSize();
    animation->addSpriteFrameWithTexture(texture, Rect(0, 0, size.width, size.height));
}
