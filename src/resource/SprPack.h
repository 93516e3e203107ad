#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Geometry.h"
#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/scene/sprite.h"
#include "resource/SpriteThreadWorker.h"

class CAr;
class CScanner;

namespace plat::gfx {
class Texture2D;
}

// A rectangle of the sheet, shared by every frame that shows the same pixels.
class COrgSpr {
public:
    static constexpr uint8_t kRotated = 0x80;
    // Sizes and positions beyond any sheet the engine takes (a side of 8192) are refused, well below
    // where sums of them would overflow.
    static constexpr int kMaxCoordinate = 0xFFFF;
    static bool IsInRange(int value) { return value >= 0 && value <= kMaxCoordinate; }

    bool IsRotated() const { return (m_byFlags & kRotated) != 0; }
    // Reads the sheet region record (see SprPack.cpp); false when a size or position is out of range.
    bool SerializeFlash(CAr& ar, int version);

    // Frames using the region. Wider than a byte: a pack may let thousands of frames share one.
    unsigned m_nShareCount = 0;
    int m_nWidth = 0; // unrotated frame size in pixels
    int m_nHeight = 0;
    int m_nX = 0; // top-left corner in the sheet
    int m_nY = 0;
    uint8_t m_byFlags = 0; // bit 7 rotated, bits 0-6 the region byte
};

// One frame of a sprite pack. A frame owns one use of its region: moving a frame moves that use,
// and frames are not copied (two copies would give the region back twice).
class CSprite {
public:
    enum : uint8_t {
        FLAG_ACTION = 0x01,
        FLAG_COLLISION = 0x02,
        FLAG_LOOPSTART = 0x04,
        FLAG_FLIP = 0x08,
        FLAG_SKEWSHADOW = 0x10,
        FLAG_FLAG5 = 0x20,
    };

    // By a frame's blend byte: 0 straight alpha, 1 additive, 2 (one, one).
    static plat::scene::BlendFunc blendFunc[3];

    CSprite() = default;
    ~CSprite() { Free(); }
    CSprite(CSprite&& other) noexcept;
    CSprite& operator=(CSprite&& other) noexcept;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Reads the frame record after its region reference; the centre point goes to `center`, and a
    // region record is read (and the frame takes it) when the has-region flag is set. False when the
    // region record is malformed.
    bool SerializeFlash(CAr& ar, int version, CPoint2& center, bool& hasRegion);

    const plat::core::Vec2& GetAnchor() const { return m_vAnchor; }
    COrgSpr* GetOrgSpr() const { return m_pOrgSpr; }
    // The region in the sheet, (x, y, width, height); empty without a region. Inline: an animated
    // node asks for it at every change of frame.
    plat::core::Rect GetTextureRect() const;
    bool IsCollision() const { return (m_byFlags & FLAG_COLLISION) != 0; }
    bool IsActionPoint() const { return (m_byFlags & FLAG_ACTION) != 0; }
    bool IsLoopStart() const { return (m_byFlags & FLAG_LOOPSTART) != 0; }
    bool IsFlipX() const { return (m_byFlags & FLAG_FLIP) != 0; }
    bool IsSkewShadow() const { return (m_byFlags & FLAG_SKEWSHADOW) != 0; }
    // Region width + region height / 2.
    int GetShadowSizeX() const;
    // The anchor point in pixels of the region, in one static point the next call overwrites.
    const CPoint2& GetCenter() const;
    // blendFunc of the frame's blend byte; entry 0 for a byte past the table.
    const plat::scene::BlendFunc& GetBlendFunc() const { return m_byBlend < 3 ? blendFunc[m_byBlend] : blendFunc[0]; }
    // Gives up the frame's use of its region; the region goes with its last use.
    void Free();
    // Takes one more use of `region` (null: none).
    void ShareOrgSpr(COrgSpr* region);

    plat::core::Vec2 m_vAnchor; // x in 0..1 from the left, y in 0..1 from the bottom of the region
    float m_fPosX = 0;
    float m_fPosY = 0;
    float m_fPosZ = 0;
    CTRect<tagRECTI, int> m_rect; // collision rectangle
    unsigned short m_wHeight = 0;
    uint8_t m_byBlend = 0;
    uint8_t m_byReserved = 0;
    uint8_t m_byEarthquake = 0;
    uint8_t m_byFlags = 0;
    COrgSpr* m_pOrgSpr = nullptr;
};

inline plat::core::Rect CSprite::GetTextureRect() const {
    if (!m_pOrgSpr) return {};
    return {static_cast<float>(m_pOrgSpr->m_nX), static_cast<float>(m_pOrgSpr->m_nY),
            static_cast<float>(m_pOrgSpr->m_nWidth), static_cast<float>(m_pOrgSpr->m_nHeight)};
}

struct SprSection {
    unsigned short wFrameCount = 0;
    unsigned short wFirstFrame = 0;
    uint8_t byPlayMode = 0;
    uint8_t byLoopStart = 0;   // offset within the section of the last frame flagged loop start
    uint8_t byActionCount = 0; // at most kMaxActions
    uint8_t abyAction[5] = {}; // offsets within the section of the frames flagged action point
    static constexpr int kMaxActions = 4;
};

// A sprite pack: the sheet texture of one ".bin" file and its frames, grouped in sections (one per
// motion or direction). Packs are cached by name (the path without the resource root) with the cache
// holding the first reference; names whose file did not open, or was refused as malformed, are not
// tried again. With the sprite thread the frames are usable at once over the 8 x 8 placeholder
// texture, and the decoded sheet replaces it in the root layer's per-frame drain (UpdateLoadThread).
// Everything here belongs to the main thread.
class CSprPack : public plat::core::Ref {
public:
    static constexpr uint8_t kOwnRegion = 255;
    static constexpr int kMaxVersion = 4;

    explicit CSprPack(int unused = 8);

    // `path` is a full path (MakePath / MakePathWithDir). Null when the file does not open or is refused.
    static CSprPack* Load(const char* path, bool cache, bool rgba4444);
    static CSprPack* LoadByThread(const char* path, bool cache, bool rgba4444);
    static CSprPack* Load_(const char* path, bool byThread, bool cache, bool rgba4444);
    // Reads the file through the engine's file-utility singleton (the application package), decodes the
    // sheet at once and never caches; the pack is named `path`.
    static CSprPack* LoadAsset(const char* path, bool rgba4444);

    static CSprPack* FindSprPack(const std::string& name);
    // Stores the pack under `name` unless the name is cached already; true when stored (the cache took
    // the reference), false when an existing entry stays (the caller keeps its reference).
    static bool AddCustomSprPack(const std::string& name, CSprPack* pack);
    // Releases and forgets every cached pack that nobody but the cache holds.
    static void ReleaseUnusedSprPack();
    static void ReleaseAllSprPackWithoutExcludeVector(const std::set<std::string>& keep);
    static void StaticConstructor();
    // Gives up the cache's reference to every cached pack (a pack still held elsewhere lives on with
    // its holder), then the cache and the failure set.
    static void StaticDestructor();
    static void CreateLoadThread();
    // Closes the sprite thread and frees what it still holds (main thread, at shutdown).
    static void DeleteLoadThread();
    // The root layer calls this once per frame, after advancing the application time: applies the
    // sheets the sprite thread has decoded.
    static void UpdateLoadThread();

    // Header, sections and frames (layout in SprPack.cpp). False, with a log line, for a truncated file
    // or one whose region or section references lie outside its frames; the pack is then unusable.
    bool Read(CAr& ar, int* version, bool header);
    // Reads the frames, then makes the sheet texture in place or queues it on the sprite thread.
    bool SerializeSheet(CAr& ar, bool byThread, bool rgba4444);
    // Applies a frame-info file: "duration" n, "rect" l t r b, "size" w h, "anchor" x y, "height" n (frame
    // 0).
    bool LoadInfoFile(const char* path);
    bool LoadInfo(CScanner& scanner);

    CSprite* GetAt(int i) { return &m_vFrames[static_cast<size_t>(i)]; }
    // Null for an index outside the frames. Inline with GetSection: animations ask for both on every
    // update.
    CSprite* GetCheckAt(int i) {
        return static_cast<unsigned>(i) < m_vFrames.size() ? &m_vFrames[static_cast<size_t>(i)] : nullptr;
    }
    int GetFrameCount() const { return static_cast<int>(m_vFrames.size()); }
    int GetSectionSize() const { return m_bySectionCount; }
    // Null outside the sections; the three below give 0 there.
    const SprSection* GetSection(int s) const { return s >= 0 && s < m_bySectionCount ? &m_pSections[s] : nullptr; }
    int GetSectionBegin(int s) const;
    int GetSectionEnd(int s) const;
    int GetFrameSize(int s) const;
    // The section of a frame; 0 for a frame no section covers and for an index outside the frames.
    int IdxToSection(int frame) const;
    float GetFramePer(float seconds) const { return m_nFrameRate * seconds; }

    plat::gfx::Texture2D* GetTexture() const { return m_pTexture; }
    // False while the texture is missing or still holds the 8 x 8 placeholder.
    bool IsLoadedTexture() const;
    // Gives the engine sprite (made when *sprite is null) the sheet, frame i's rectangle and anchor;
    // true when it made the sprite. False without making anything for i outside the frames.
    bool UpdateFrameSprite(int i, plat::scene::Sprite** sprite);

    // `count` (at least 1) sections splitting the frames evenly, the last taking the remainder; true when
    // nothing remained.
    bool SetSectionNum(int count, int playMode);
    void SetFrameSize(int s, int count);
    void MakeIdxToSectionTable();
    void Free();

    const std::string& GetName() const { return m_strName; }

    std::vector<CSprite> m_vFrames;
    plat::gfx::Texture2D* m_pTexture = nullptr;
    uint8_t m_byPackA = 1;
    uint8_t m_bySectionCount = 0;
    uint8_t m_byAutoPlay = 1;
    uint8_t m_byPackB = 0;
    std::string m_strName;
    SprSection* m_pSections = nullptr;
    uint8_t* m_pIdxToSection = nullptr;
    uint8_t m_byBlend = 1;
    short m_nFrameRate = 16;
    float m_fDuration = 0;
    short m_nModelType = -1;
    short m_nModelIndex = -1;
    short m_nMotion = -1;

    static std::unordered_map<std::string, CSprPack*>* m_pMapSprPack;
    static std::set<std::string>* m_pMapLoadFailure;
    static CSpriteThreadWorker m_threadWorker;

protected:
    ~CSprPack() override;

private:
    bool ReadFrames(CAr& ar, int version);
    void ApplyFrameMarks();
    // Decodes the image block at the archive's position into the texture.
    void DecodeSheetHere(CAr& ar, int version, bool rgba4444, bool honourRgba4444);
    static void ReleaseCached(const std::set<std::string>* keep);
    static void RememberFailure(const std::string& key);
};
