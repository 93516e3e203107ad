/*
 * Turns a sprite pack file into frames, sections and one sheet texture, and keeps loaded packs in
 * a cache keyed by path. A load runs in a fixed order: Read takes the header and the frames, the
 * frame-to-section table is rebuilt, then the sheet that follows the frames is decoded on the spot
 * or posted to the shared worker while a placeholder texture stands in. Each frame points to a
 * region of the sheet, and several frames may hold the same region through a share count. Broken
 * frame data refuses the whole pack, whereas a sheet that fails to decode is logged and leaves the
 * pack usable without it. Texts read by a scanner can afterwards override values of the first
 * frame.
 */
#include "resource/SprPack.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "resource/RefCache.h"
#include "resource/ResFile.h"
#include "resource/Scanner.h"

// Sprite pack file (".bin"), little-endian; a string is the archive's length-prefixed string. v is the
// version byte at offset 4 (a value above 4 reads as 0).
//
// Header:
//   u32 image offset (absolute) | u8 version | v>=1: 4 reserved | v>=2: u8 blend byte | 1 reserved |
//   u8 frame rate | u8 section count (0 reads as 1) | u8 pack byte A | u8 pack byte B | u8 auto-play |
//   v>=4: 1 reserved
// Per section:
//   v>=1: string name | frame count, first frame: u8 each below v3, u16 each from v3 | u8 play mode
// i16 frame count, then frame count x 4 bytes not read, then per frame:
//   u8 region reference (255: own region; else an earlier frame whose region is shared) |
//   v>=1: string name | 2 x i16 reserved | i16 centre x, y | 2 x i16 reserved |
//   i16 position x, z, y | i16 rectangle left, top, right, bottom | i16 height | 1 reserved |
//   u8 blend | u8 reserved byte | flag block | bool has-region | region record when set
// Flag block, v>=4: u8 earthquake, u8 flags (bit 0 action point, 1 collision, 3 loop start, 4 flip,
//   5 skew shadow, 7 flag 5), 1 byte not read.
// Flag block, v<=3, one byte each: flip, skew shadow, -, flag 5, action point, u8 earthquake,
//   collision, -, loop start, -.
// Region record:
//   3 reserved | v>=4: u8 rotated (bit 0) | u32 reserved | i32 width, height | i32 x, y |
//   v>=2: u8 region byte (low 7 bits kept)
// Image block at the image offset, directly after the last frame:
//   u32 length n | v>=4: u8 format (0: RGBA8888, else the engine's choice), counted in n | the image

using plat::gfx::Image;
using plat::gfx::PixelFormat;
using plat::gfx::Texture2D;

// Each pair is the source factor, then the destination factor: row 0 mixes by alpha, row 1 adds
// the source scaled by its alpha, row 2 adds it unscaled.
plat::scene::BlendFunc CSprite::blendFunc[3] = {
    {plat::scene::kBlendSrcAlpha, plat::scene::kBlendOneMinusSrcAlpha},
    {plat::scene::kBlendSrcAlpha, plat::scene::kBlendOne},
    {plat::scene::kBlendOne, plat::scene::kBlendOne},
};

// Both pointers may be null until StaticConstructor has run, so lookups and releases test for null
// while the paths that insert call StaticConstructor first.
std::unordered_map<std::string, CSprPack*>* CSprPack::m_pMapSprPack = nullptr;
std::set<std::string>* CSprPack::m_pMapLoadFailure = nullptr;
CSpriteThreadWorker CSprPack::m_threadWorker;

namespace {

// One error line naming the pack file; the name is an argument, never part of the format.
__attribute__((format(printf, 2, 3))) void LogPack(const std::string& name, const char* format, ...) {
    // A message longer than 511 characters is cut here by vsnprintf; the pack name is added
    // afterwards and does not count towards that limit.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    CLogText::LogMobile(plat::core::kError, "CSprPack: %s: %s", name.c_str(), text);
}

std::string NameOf(const CAr& ar) {
    return ar.GetFile() ? std::string(ar.GetFile()->GetFilePath()) : std::string("(memory)");
}

} // namespace

// ---- COrgSpr --------------------------------------------------------------------------------------

bool COrgSpr::SerializeFlash(CAr& ar, int version) {
    // Values that are not kept must still be read, since each call moves the archive on and the
    // later fields depend on the offset.
    ar.GetBool();
    ar.GetBool();
    ar.GetBool();
    m_byFlags = 0;
    // The version test comes first so that an older file, which has no such byte, does not lose
    // one to this read.
    if (version >= 4 && (ar.GetByte() & 1) != 0) m_byFlags |= kRotated;
    ar.GetDWord();
    m_nWidth = ar.GetInt();
    m_nHeight = ar.GetInt();
    m_nX = ar.GetInt();
    m_nY = ar.GetInt();
    // The mask keeps the top bit of the byte out of m_byFlags, and the OR leaves the rotated mark
    // set above in place.
    if (version >= 2) m_byFlags |= ar.GetByte() & 0x7F;
    // The check waits until the whole record has been read; false makes ReadFrames refuse the
    // pack.
    return IsInRange(m_nWidth) && IsInRange(m_nHeight) && IsInRange(m_nX) && IsInRange(m_nY);
}

// ---- CSprite --------------------------------------------------------------------------------------

CSprite::CSprite(CSprite&& other) noexcept {
    *this = std::move(other);
}

// The region changes hands without touching its share count, because the number of holders stays
// the same; clearing the source pointer keeps the region from being given up twice. The self test
// matters as well: without it Free would drop the very region that is about to be taken over.
CSprite& CSprite::operator=(CSprite&& other) noexcept {
    if (this == &other) return *this;
    Free();
    m_vAnchor = other.m_vAnchor;
    m_fPosX = other.m_fPosX;
    m_fPosY = other.m_fPosY;
    m_fPosZ = other.m_fPosZ;
    m_rect = other.m_rect;
    m_wHeight = other.m_wHeight;
    m_byBlend = other.m_byBlend;
    m_byReserved = other.m_byReserved;
    m_byEarthquake = other.m_byEarthquake;
    m_byFlags = other.m_byFlags;
    m_pOrgSpr = other.m_pOrgSpr;
    other.m_pOrgSpr = nullptr;
    return *this;
}

// Gives up this sprite's hold on its region. With a count of 2 it drops to 1 and the region lives
// on for the other frame; the next holder to call this finds 1 and deletes it.
void CSprite::Free() {
    if (!m_pOrgSpr) return;
    if (m_pOrgSpr->m_nShareCount <= 1)
        delete m_pOrgSpr;
    else
        --m_pOrgSpr->m_nShareCount;
    m_pOrgSpr = nullptr;
}

// Gives up the current region before taking a hold on the new one, so the count equals the number
// of frames pointing at it. Null is accepted and leaves the sprite without a region.
void CSprite::ShareOrgSpr(COrgSpr* region) {
    Free();
    m_pOrgSpr = region;
    if (region) ++region->m_nShareCount;
}

// Reads one frame record, starting after its region reference byte. The centre is handed back
// instead of being turned into an anchor here, because that needs the region's size, and a frame
// that shares a region gets it later, in ReadFrames.
bool CSprite::SerializeFlash(CAr& ar, int version, CPoint2& center, bool& hasRegion) {
    if (version >= 1) ar.GetString();
    ar.GetShort();
    ar.GetShort();
    center.x = ar.GetShort();
    center.y = ar.GetShort();
    ar.GetShort();
    ar.GetShort();
    m_fPosX = ar.GetShort();
    m_fPosZ = ar.GetShort();
    m_fPosY = ar.GetShort();
    m_rect.left = ar.GetShort();
    m_rect.top = ar.GetShort();
    m_rect.right = ar.GetShort();
    m_rect.bottom = ar.GetShort();
    // The bits are kept as they are, so a stored -1 becomes 65535.
    m_wHeight = static_cast<unsigned short>(ar.GetShort());
    ar.GetByte();
    m_byBlend = ar.GetByte();
    m_byReserved = ar.GetByte();
    m_byFlags = 0;
    // Both layouts end in the same FLAG_ bits, so code after this point need not know the version.
    // In the packed form a byte of 0x12 sets collision (0x02) and flip (0x10).
    if (version >= 4) {
        m_byEarthquake = ar.GetByte();
        const uint8_t bits = ar.GetByte();
        ar.GetByte();
        if (bits & 0x01) m_byFlags |= FLAG_ACTION;
        if (bits & 0x02) m_byFlags |= FLAG_COLLISION;
        if (bits & 0x08) m_byFlags |= FLAG_LOOPSTART;
        if (bits & 0x10) m_byFlags |= FLAG_FLIP;
        if (bits & 0x20) m_byFlags |= FLAG_SKEWSHADOW;
        if (bits & 0x80) m_byFlags |= FLAG_FLAG5;
    } else {
        // The older layout spends ten bytes where the packed one spends three. The order of these
        // reads is the file's order, and the ones whose result is dropped keep the later flags
        // aligned.
        if (ar.GetBool()) m_byFlags |= FLAG_FLIP;
        if (ar.GetBool()) m_byFlags |= FLAG_SKEWSHADOW;
        ar.GetBool();
        if (ar.GetBool()) m_byFlags |= FLAG_FLAG5;
        if (ar.GetBool()) m_byFlags |= FLAG_ACTION;
        m_byEarthquake = ar.GetByte();
        if (ar.GetBool()) m_byFlags |= FLAG_COLLISION;
        ar.GetBool();
        if (ar.GetBool()) m_byFlags |= FLAG_LOOPSTART;
        ar.GetBool();
    }
    hasRegion = ar.GetBool();
    // The sprite has no region yet in this case; ReadFrames either lends it one from an earlier
    // frame or refuses the file.
    if (!hasRegion) return true;
    // The unique_ptr frees the region if the range check fails or the archive throws in the middle
    // of the record. After release the share count takes over ownership.
    auto region = std::make_unique<COrgSpr>();
    if (!region->SerializeFlash(ar, version)) return false;
    ShareOrgSpr(region.release());
    return true;
}

// Width plus half the height in integer division: a region of 40 x 31 gives 40 + 15 = 55.
int CSprite::GetShadowSizeX() const {
    return m_pOrgSpr ? m_pOrgSpr->m_nWidth + m_pOrgSpr->m_nHeight / 2 : 0;
}

namespace {

// Truncates towards zero, held inside the int range (an info file may give any anchor).
int ToInt(double value) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // lands here and becomes 0. Converting a double outside the int range would be undefined,
    // hence both limits are tested before the cast.
    if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(value);
}

} // namespace

// Turns the anchor ratios back into pixels measured from the top: anchor (0.25, 0.75) on an
// unrotated 100 x 40 region gives (25, 10). For a rotated region the axes trade places, and the
// same numbers give (30, 75). The result lives in one static object shared by all sprites, so a
// caller must copy it before the next call, and two threads must not call this at once.
const CPoint2& CSprite::GetCenter() const {
    static CPoint2 center;
    center = CPoint2();
    if (!m_pOrgSpr) return center;
    const double w = m_pOrgSpr->m_nWidth, h = m_pOrgSpr->m_nHeight;
    if (m_pOrgSpr->IsRotated())
        center = CPoint2(ToInt(m_vAnchor.y * h), ToInt((1.0 - m_vAnchor.x) * w));
    else
        center = CPoint2(ToInt(m_vAnchor.x * w), ToInt((1.0 - m_vAnchor.y) * h));
    return center;
}

// ---- CSprPack: construction and sections ------------------------------------------------------------

CSprPack::CSprPack(int) {
    // The argument is ignored. A new pack starts with one empty section, so ReadFrames can look at
    // m_pSections[0] even when no header was read.
    SetSectionNum(1, 0);
}

CSprPack::~CSprPack() {
    m_vFrames.clear();
    Free();
}

// Drops the sections, the lookup table and this pack's hold on the texture, but not the frames,
// which the destructor clears by itself. The pointers are nulled so that a second call does no
// harm.
void CSprPack::Free() {
    delete[] m_pSections;
    m_pSections = nullptr;
    delete[] m_pIdxToSection;
    m_pIdxToSection = nullptr;
    m_bySectionCount = 0;
    if (m_pTexture) m_pTexture->release();
    m_pTexture = nullptr;
}

// Spreads the frames evenly and gives the remainder to the last section: 10 frames in 3 sections
// become 3, 3 and 4, and the result is false because the split is uneven. The count is held to
// 1-255 since it is stored in one byte. The old section array is deleted, so pointers into it end
// here.
bool CSprPack::SetSectionNum(int count, int playMode) {
    if (count < 1) count = 1;
    if (count > 255) count = 255;
    const int frames = GetFrameCount();
    const int per = frames / count;
    delete[] m_pSections;
    m_pSections = new SprSection[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i) {
        SprSection& section = m_pSections[i];
        section.wFirstFrame = static_cast<unsigned short>(i * per);
        section.wFrameCount = static_cast<unsigned short>(i == count - 1 ? frames - i * per : per);
        section.byPlayMode = static_cast<uint8_t>(playMode);
    }
    m_bySectionCount = static_cast<uint8_t>(count);
    MakeIdxToSectionTable();
    return frames % count == 0;
}

// Sets the length of section s and moves the later ones up behind it. With 10 frames split 3, 3,
// 4, giving section 0 five frames puts section 1 at 5-7 and section 2 at 8-9, cut from four frames
// to two. A section index out of range or a negative count changes nothing.
void CSprPack::SetFrameSize(int s, int count) {
    if (s < 0 || s >= m_bySectionCount || count < 0) return;
    const int frames = GetFrameCount();
    // Keeps a section inside the frames: cut at the last frame, or the last frame alone past it.
    auto fit = [frames](SprSection& section) {
        if (frames == 0) {
            section.wFirstFrame = section.wFrameCount = 0;
        } else if (section.wFirstFrame >= frames) {
            section.wFirstFrame = static_cast<unsigned short>(frames - 1);
            section.wFrameCount = 1;
        } else if (section.wFirstFrame + section.wFrameCount > frames) {
            section.wFrameCount = static_cast<unsigned short>(frames - section.wFirstFrame);
        }
    };
    m_pSections[s].wFrameCount = static_cast<unsigned short>(count > 0xFFFF ? 0xFFFF : count);
    fit(m_pSections[s]);
    for (int t = s + 1; t < m_bySectionCount; ++t) {
        const SprSection& previous = m_pSections[t - 1];
        const int first = previous.wFirstFrame + previous.wFrameCount;
        // Holding the start at the frame count lets fit see a section that has run off the end and
        // place it on the last frame. Several sections can share that frame this way, and the
        // lookup table then names the last of them.
        m_pSections[t].wFirstFrame = static_cast<unsigned short>(first < frames ? first : frames);
        fit(m_pSections[t]);
    }
    MakeIdxToSectionTable();
}

// Builds the table behind IdxToSection. It has one byte per frame and at least one entry, starts
// as zeros, and lets a later section overwrite an earlier one where they overlap; a frame outside
// every section therefore reads as section 0. It must be rebuilt whenever the number of frames or
// the sections change.
void CSprPack::MakeIdxToSectionTable() {
    const int frames = GetFrameCount();
    delete[] m_pIdxToSection;
    m_pIdxToSection = new uint8_t[static_cast<size_t>(frames > 0 ? frames : 1)]();
    for (int s = 0; s < m_bySectionCount; ++s) {
        const int end = m_pSections[s].wFirstFrame + m_pSections[s].wFrameCount;
        for (int f = m_pSections[s].wFirstFrame; f < end && f < frames; ++f)
            m_pIdxToSection[f] = static_cast<uint8_t>(s);
    }
}

int CSprPack::GetSectionBegin(int s) const {
    const SprSection* section = GetSection(s);
    return section ? section->wFirstFrame : 0;
}

// The end is one past the last frame. When GetSection has no such section, begin and end are both
// 0, so a loop between them does nothing.
int CSprPack::GetSectionEnd(int s) const {
    const SprSection* section = GetSection(s);
    return section ? section->wFirstFrame + section->wFrameCount : 0;
}

int CSprPack::GetFrameSize(int s) const {
    const SprSection* section = GetSection(s);
    return section ? section->wFrameCount : 0;
}

int CSprPack::IdxToSection(int frame) const {
    // The bound is the current frame count, not the size of the table, so the lookup relies on the
    // table having been rebuilt after the frames were read.
    if (frame < 0 || frame >= GetFrameCount() || !m_pIdxToSection) return 0;
    return m_pIdxToSection[frame];
}

// The placeholder is told apart by its size alone: width and height must both equal
// kPlaceholderSide for the texture to count as not loaded.
bool CSprPack::IsLoadedTexture() const {
    if (!m_pTexture) return false;
    const plat::core::Size size = m_pTexture->getContentSize();
    return !(size.width == CSpriteThreadWorker::kPlaceholderSide &&
             size.height == CSpriteThreadWorker::kPlaceholderSide);
}

// True means that a new sprite was created in *sprite. False covers both an existing sprite that
// was brought up to date and a call that did nothing because the frame or the pointer was missing.
bool CSprPack::UpdateFrameSprite(int i, plat::scene::Sprite** sprite) {
    CSprite* frame = GetCheckAt(i);
    if (!frame || !sprite) return false;
    bool made = false;
    if (!*sprite) {
        *sprite = plat::scene::Sprite::create();
        made = true;
    }
    (*sprite)->setTexture(m_pTexture);
    (*sprite)->setTextureRect(frame->GetTextureRect());
    (*sprite)->setAnchorPoint(frame->GetAnchor());
    return made;
}

// ---- CSprPack: reading --------------------------------------------------------------------------------

bool CSprPack::Read(CAr& ar, int* version, bool header) {
    // This object must outlive the try block: the archive holds its address and the handler below
    // catches a pointer. It is detached again before the function returns, as the address would
    // otherwise dangle.
    CArException shortRead("sprite pack");
    ar.SetException(&shortRead);
    bool ok = false;
    // Without a header the caller's version decides the layout of the frames, and the sections
    // stay as they are.
    int v = version ? *version : 0;
    try {
        if (header) {
            ar.GetDWord();
            v = ar.GetByte();
            if (v > kMaxVersion) v = 0;
            if (v >= 1) ar.GetDWord();
            if (v >= 2) m_byBlend = ar.GetByte();
            ar.GetByte();
            m_nFrameRate = ar.GetByte();
            int sections = ar.GetByte();
            if (sections == 0) sections = 1;
            m_byPackA = ar.GetByte();
            m_byPackB = ar.GetByte();
            m_byAutoPlay = ar.GetByte();
            if (v >= 4) ar.GetByte();
            // With no frames left, SetSectionNum gives every section a start and count of 0. The
            // loop below fills in the file's numbers, which are checked in ReadFrames once the
            // frame count is known.
            m_vFrames.clear();
            SetSectionNum(sections, 0);
            for (int s = 0; s < sections; ++s) {
                SprSection& section = m_pSections[s];
                if (v >= 1) ar.GetString();
                section.wFrameCount = v < 3 ? ar.GetByte() : ar.GetWord();
                section.wFirstFrame = v < 3 ? ar.GetByte() : ar.GetWord();
                section.byPlayMode = ar.GetByte();
                section.byActionCount = 0;
            }
        }
        ok = ReadFrames(ar, v);
    } catch (CArException*) {
        LogPack(NameOf(ar), "the file ends inside its frames (at byte %ld)", static_cast<long>(ar.GetOffset()));
    }
    ar.SetException(nullptr);
    // The version is reported even on failure. A failed read may leave the pack half filled, which
    // is why the loaders release it.
    if (version) *version = v;
    return ok;
}

bool CSprPack::ReadFrames(CAr& ar, int version) {
    const std::string name = NameOf(ar);
    const short count = ar.GetShort();
    if (count < 0) {
        LogPack(name, "negative frame count %d", count);
        return false;
    }
    m_vFrames.clear();
    m_vFrames.resize(static_cast<size_t>(count));
    // A first section without frames means that the file has no usable division, so one section
    // takes every frame: 12 frames give 0-11. The resize above has to come first, because
    // SetSectionNum works from the current frame count.
    if (m_pSections[0].wFrameCount == 0) SetSectionNum(1, 0);
    for (int s = 0; s < m_bySectionCount; ++s) {
        // ApplyFrameMarks indexes the frames through these ranges without a test of its own, so a
        // section that reaches past the last frame must be refused here.
        if (m_pSections[s].wFirstFrame + m_pSections[s].wFrameCount > count) {
            LogPack(name, "section %d covers frames up to %d of %d", s,
                    m_pSections[s].wFirstFrame + m_pSections[s].wFrameCount, count);
            return false;
        }
    }

    const unsigned skip = 4u * static_cast<unsigned>(count);
    // The offset is compared first because the subtraction is unsigned and would wrap to a huge
    // value if the offset lay past the end.
    if (ar.GetOffset() > ar.GetLength() || ar.GetLength() - ar.GetOffset() < skip) {
        LogPack(name, "the file ends inside its frame table");
        return false;
    }
    ar.SetOffset(ar.GetOffset() + skip);

    for (int i = 0; i < count; ++i) {
        CSprite& frame = m_vFrames[static_cast<size_t>(i)];
        const int reference = ar.GetByte();
        CPoint2 center;
        bool hasRegion = false;
        if (!frame.SerializeFlash(ar, version, center, hasRegion)) {
            LogPack(name, "frame %d has a region size or position out of range", i);
            return false;
        }
        if (reference == kOwnRegion) {
            if (!hasRegion) {
                LogPack(name, "frame %d claims its own region but carries none", i);
                return false;
            }
        } else {
            // A shared region must come from an earlier frame, since a later one has not been read
            // yet. Frame 0 therefore needs its own region, and as every accepted frame ends up
            // with one, the pointer used below is not null.
            if (hasRegion || reference >= i) {
                LogPack(name, "frame %d shares the region of frame %d (region record follows: %d)", i, reference,
                        hasRegion);
                return false;
            }
            frame.ShareOrgSpr(m_vFrames[static_cast<size_t>(reference)].GetOrgSpr());
        }
        const COrgSpr* region = frame.GetOrgSpr();
        double cx = center.x, cy = center.y;
        const double w = region->m_nWidth, h = region->m_nHeight;
        if (region->IsRotated()) {
            // The centre is given for the upright picture while the region lies turned in the
            // sheet, so its coordinates are turned too. For a region 40 wide and 100 high, centre
            // (20, 10) becomes (30, 20), which gives the anchor (0.75, 0.8).
            const double turned = w - cy;
            cy = cx;
            cx = turned;
        }
        // A region of zero size counts its ratios as 0 rather than dividing by it.
        frame.m_vAnchor.x = static_cast<float>(w != 0 ? cx / w : 0.0);
        // The file counts y from the top and the anchor from the bottom, hence the subtraction: 10
        // of 40 gives 0.75. A height of zero gives 1.
        frame.m_vAnchor.y = static_cast<float>(1.0 - (h != 0 ? cy / h : 0.0));
    }
    ApplyFrameMarks();
    return true;
}

// Copies the frames' marks into their sections as offsets from the section's first frame: a mark
// on frame 12 of a section starting at 10 is stored as 2. Action points beyond kMaxActions are
// dropped, and among several loop starts the last one wins. The action list is appended to, so its
// count must be 0 beforehand.
void CSprPack::ApplyFrameMarks() {
    for (int s = 0; s < m_bySectionCount; ++s) {
        SprSection& section = m_pSections[s];
        for (int k = 0; k < section.wFrameCount; ++k) {
            const CSprite& frame = m_vFrames[static_cast<size_t>(section.wFirstFrame) + k];
            if (frame.IsActionPoint() && section.byActionCount < SprSection::kMaxActions)
                section.abyAction[section.byActionCount++] = static_cast<uint8_t>(k);
            if (frame.IsLoopStart()) section.byLoopStart = static_cast<uint8_t>(k);
        }
    }
}

// Expects the archive to stand directly behind the last frame. Every failure is logged and leaves
// m_pTexture as it was; there is no result, so callers keep the pack either way.
void CSprPack::DecodeSheetHere(CAr& ar, int version, bool rgba4444, bool honourRgba4444) {
    const std::string name = NameOf(ar);
    const unsigned header = version >= 4 ? 5 : 4;
    const unsigned left = ar.GetOffset() <= ar.GetLength() ? ar.GetLength() - ar.GetOffset() : 0;
    if (left < header) {
        LogPack(name, "no image block after the frames");
        return;
    }
    unsigned long size = ar.GetDWord();
    int format = 0;
    if (version >= 4) {
        format = ar.GetByte();
        // From version 4 the length includes the format byte, so 101 means 100 bytes of image.
        // Zero must be turned away before the decrement, which would wrap.
        if (size == 0) {
            LogPack(name, "image block without its format byte");
            return;
        }
        --size;
    }
    // The earlier test that left is at least header keeps this subtraction from wrapping. With 105
    // bytes left and a header of 5, an image of exactly 100 bytes still fits.
    if (size > left - header) {
        LogPack(name, "image of %ld bytes runs past the file", static_cast<long>(size));
        return;
    }
    Image image;
    if (!image.initWithImageData(ar.GetCurBuffer(), size, plat::gfx::AlphaMode::Straight)) {
        LogPack(name, "the sheet does not decode");
        return;
    }
    ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(size));
    PixelFormat pixelFormat = PixelFormat::AUTO;
    // Versions below 4 keep format 0 and so come here too. RGBA4444 needs both flags: LoadAsset
    // passes true for the second, SerializeSheet false, so there the caller's wish reaches only a
    // posted request.
    if (format == 0) pixelFormat = honourRgba4444 && rgba4444 ? PixelFormat::RGBA4444 : PixelFormat::RGBA8888;
    auto* texture = new Texture2D;
    if (!texture->initWithImage(std::move(image), pixelFormat)) { // takes the decoded pixels
        LogPack(name, "no texture from the sheet");
        texture->release();
        return;
    }
    // The old texture goes only after the new one is complete, so a failed decode does not cost
    // the pack its current picture.
    if (m_pTexture) m_pTexture->release();
    m_pTexture = texture;
}

// Fails only when the header or frames cannot be read; trouble with the sheet still returns true.
bool CSprPack::SerializeSheet(CAr& ar, bool byThread, bool rgba4444) {
    int version = 0;
    if (!Read(ar, &version, true)) return false;
    MakeIdxToSectionTable();
    CSpriteThreadWorker& worker = m_threadWorker;
    // Posting needs an archive with a file behind it, because the request carries a path, as well
    // as a running worker, a placeholder and a backlog of pixels within the limit. If one is
    // missing, or the placeholder texture cannot be made, the sheet is decoded on the spot.
    if (byThread && ar.GetFile() && worker.GetThreadId() && worker.GetPlaceholder() &&
        worker.GetPendingPixels() <= CSpriteThreadWorker::kMaxPendingPixels) {
        auto* texture = new Texture2D;
        if (texture->initWithImage(worker.GetPlaceholder(), PixelFormat::RGBA8888)) {
            if (m_pTexture) m_pTexture->release();
            m_pTexture = texture;
            texture->retain(); // the loader's, released when the result is applied or dropped
            THREAD_LOADIMAGE request;
            request.byVersion = static_cast<uint8_t>(version);
            request.strPath = ar.GetFile()->GetFilePath();
            // The texture travels as a plain integer that holds no reference itself. The retain
            // above keeps the address valid even if the pack is released before the result
            // arrives.
            request.texture = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(texture));
            worker.PostLoadImage(request, rgba4444 ? PixelFormat::RGBA4444 : PixelFormat::RGBA8888);
            return true;
        }
        texture->release();
    }
    DecodeSheetHere(ar, version, rgba4444, false);
    return true;
}

bool CSprPack::LoadInfoFile(const char* path) {
    CScanner scanner;
    if (!path || !scanner.Load(path)) return false;
    return LoadInfo(scanner);
}

// Reads keywords with their values until the text ends and applies them to frame 0 and its region.
// Unknown words are passed over, and values are read even when there is no frame, so that the
// scanner stays in step.
bool CSprPack::LoadInfo(CScanner& scanner) {
    CSprite* frame = GetCheckAt(0);
    COrgSpr* region = frame ? frame->GetOrgSpr() : nullptr;
    for (;;) {
        scanner.GetToken(false);
        if (scanner.IsFinished()) break;
        const std::string token = scanner.TokenString();
        if (token == "duration") {
            m_fDuration = scanner.GetFloat();
        } else if (token == "rect") {
            CTRect<tagRECTI, int> rect;
            rect.left = scanner.GetNumber();
            rect.top = scanner.GetNumber();
            rect.right = scanner.GetNumber();
            rect.bottom = scanner.GetNumber();
            if (frame) frame->m_rect = rect;
        } else if (token == "size") {
            const int width = scanner.GetNumber();
            const int height = scanner.GetNumber();
            // Both numbers are checked before either is stored. The region may be shared, in which
            // case the new size shows in each frame that uses it; anchors are ratios and stay put,
            // so the pixel centre moves with the size.
            if (!COrgSpr::IsInRange(width) || !COrgSpr::IsInRange(height)) {
                LogPack(m_strName, "info size %d x %d is out of range: not applied", width, height);
            } else if (region) {
                region->m_nWidth = width;
                region->m_nHeight = height;
            }
        } else if (token == "anchor") {
            const float x = scanner.GetFloat();
            const float y = scanner.GetFloat();
            if (frame) frame->m_vAnchor = plat::core::Vec2(x, y);
        } else if (token == "height") {
            const int height = scanner.GetNumber();
            if (frame) frame->m_wHeight = static_cast<unsigned short>(height);
        }
    }
    return true;
}

// ---- CSprPack: loading and the cache ------------------------------------------------------------------

void CSprPack::StaticConstructor() {
    // This runs again before each cache access that may insert, so MakeCache has to leave existing
    // containers untouched.
    MakeCache(m_pMapSprPack, m_pMapLoadFailure);
}

// Only the cache's reference goes: a node still showing a pack keeps it until it lets go.
void CSprPack::StaticDestructor() {
    DropCache(m_pMapSprPack, m_pMapLoadFailure);
}

void CSprPack::RememberFailure(const std::string& key) {
    StaticConstructor();
    m_pMapLoadFailure->insert(key);
}

CSprPack* CSprPack::Load(const char* path, bool cache, bool rgba4444) {
    return Load_(path, false, cache, rgba4444);
}

CSprPack* CSprPack::LoadByThread(const char* path, bool cache, bool rgba4444) {
    return Load_(path, true, cache, rgba4444);
}

// With cache set, the reference from new belongs to the cache and the caller merely borrows the
// pack; without it the caller owns that reference and must release it. A failure is remembered
// under the key in both cases.
CSprPack* CSprPack::Load_(const char* path, bool byThread, bool cache, bool rgba4444) {
    if (!path) return nullptr;
    StaticConstructor();
    const std::string key = GetFileNameWithoutResourcePath(std::string(path));
    // The cache and the record of failures are consulted before the file is opened, and a known
    // entry is returned as it stands.
    if (auto known = KnownEntry(*m_pMapSprPack, *m_pMapLoadFailure, key, cache)) return *known;
    CResFile file;
    if (!file.Open(path, "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "CSprPack: %s does not open", path);
        RememberFailure(key);
        return nullptr;
    }
    CAr ar(&file, 1);
    auto* pack = new CSprPack(8);
    // The archive and its file are locals that end with this call, which is why a posted load
    // names the file by path.
    if (!pack->SerializeSheet(ar, byThread, rgba4444)) {
        CLogText::LogMobile(plat::core::kError, "CSprPack: %s is refused", path);
        pack->release();
        RememberFailure(key);
        return nullptr;
    }
    pack->m_strName = key;
    // The pack is stored only once it has been read successfully, so a refused file leaves no
    // entry in this map.
    if (cache) (*m_pMapSprPack)[key] = pack;
    return pack;
}

// Loads through the platform's file utilities and decodes the sheet before returning. The result
// is not cached and failures are not remembered, so each call reads the asset again and the caller
// owns the returned reference.
CSprPack* CSprPack::LoadAsset(const char* path, bool rgba4444) {
    if (!path) return nullptr;
    plat::files::Data data = plat::files::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        CLogText::LogMobile(plat::core::kWarn, "CSprPack: asset %s cannot be read", path);
        return nullptr;
    }
    CAr ar(data.data(), static_cast<unsigned>(data.size()), 1);
    auto* pack = new CSprPack(8);
    int version = 0;
    if (!pack->Read(ar, &version, true)) {
        CLogText::LogMobile(plat::core::kError, "CSprPack: asset %s is refused", path);
        pack->release();
        return nullptr;
    }
    pack->MakeIdxToSectionTable();
    pack->DecodeSheetHere(ar, version, rgba4444, true);
    pack->m_strName = path;
    return pack;
}

// Looks in the cache without loading. The pointer is borrowed, so a caller that keeps it must take
// its own reference.
CSprPack* CSprPack::FindSprPack(const std::string& name) {
    if (!m_pMapSprPack) return nullptr;
    auto found = m_pMapSprPack->find(name);
    return found != m_pMapSprPack->end() ? found->second : nullptr;
}

// On success the cache takes over the caller's reference without adding one; on false the name is
// already in use and the pack stays with the caller. The name is used as given, so Load finds the
// pack only if it matches the shortened path that Load_ forms.
bool CSprPack::AddCustomSprPack(const std::string& name, CSprPack* pack) {
    StaticConstructor();
    CSprPack*& slot = (*m_pMapSprPack)[name];
    if (slot) return false;
    slot = pack;
    return true;
}

// Does nothing while there is no cache; a null keep means that no names are excepted.
void CSprPack::ReleaseCached(const std::set<std::string>* keep) {
    if (m_pMapSprPack) ReleaseUnheldEntries(*m_pMapSprPack, keep);
}

void CSprPack::ReleaseUnusedSprPack() {
    ReleaseCached(nullptr);
}

void CSprPack::ReleaseAllSprPackWithoutExcludeVector(const std::set<std::string>& keep) {
    ReleaseCached(&keep);
}

void CSprPack::CreateLoadThread() {
    m_threadWorker.CreateThread(1);
}

// The worker is closed before its queue and placeholder are taken away, as it may still be using
// them until then.
void CSprPack::DeleteLoadThread() {
    m_threadWorker.Close();
    m_threadWorker.FreeQueue();
    m_threadWorker.ReleasePlaceholder();
}

void CSprPack::UpdateLoadThread() {
    m_threadWorker.UpdateMsgProcess(nullptr);
}
