#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/core/ref.h"
#include "render/FrameEvent3D.h"
#include "resource/SpriteThreadWorker.h"

class CAr;

namespace plat::gfx {
class Texture2D;
}

// The game's description of an animated 3D model: how long its animation runs, how it plays, and
// which frame events fire at which frame of which animation. The engine's 3D sprite draws the mesh from
// the ".c3b" file; the game appends its own block to that file and this class reads only the block
// (layout in Model3D.cpp).
//
// Models are loaded by path into a static cache keyed by the path without the resource root; a path
// whose file did not open is remembered and not tried again. The cache holds the creation reference
// of each model and hands it out without a new one: a caller that keeps a model retains it. Everything
// here runs on the main thread.
class CModel3D : public plat::core::Ref {
public:
    using FrameEventsMap = std::map<int, std::unique_ptr<FrameEvent3Ds>>;

    // The loader. The thread and sheet flags change nothing in the reading. With the block flag the
    // model data are the block appended to a ".c3b" (null when the file has none); without it they
    // start at the file's first byte. Null when the file does not open.
    static CModel3D* Load_(const char* path, bool byThread, bool cache, bool sheet, bool block);
    // Reads on the calling thread like Load.
    static CModel3D* LoadByThread(const char* path, bool cache, bool sheet, bool block);
    static CModel3D* Load(const char* path, bool cache, bool sheet);
    // Reads a model file with an image behind its data through the engine's file utilities (not the
    // packs), uncached; the model is named `path`. Null when the file cannot be read.
    static CModel3D* LoadAsset(const char* path, bool rgba4444);
    static void StaticConstructor();
    // Releases the cache's reference of every model and frees the cache and the failure set.
    static void StaticDestructor();
    static bool IsConstructed() { return m_pMapSprPack != nullptr; }
    static void CreateLoadThread();
    static void DeleteLoadThread();
    // Releases the cached models not named in `keep` that only the cache holds.
    static void ReleaseAllSprPackWithoutExcludeVector(const std::set<std::string>& keep);

    // Checks the tail of a ".c3b" (offset, 0x03 'T' 'R' 'A') and the "char" string at the offset.
    // Returns the offset and leaves the archive where the model data begin; 0 when a check fails.
    static int isPureC3B(CAr& ar);

    // With the header flag: the header word and the version, then the rest of a 3D model (versions 10
    // and later); the 2D form (9 and below) has nothing more.
    void Read(CAr& ar, bool header);
    void Read3DBin(CAr& ar, bool flag);
    void Read2DBin(CAr&) {}
    // Loading archives read the model data at their position; storing ones write nothing.
    void SerializeSheet(CAr& ar, bool byThread, bool sheet);
    // The same, then the archive's file is moved to the archive's position.
    void SerializeFlash(CAr& ar);
    // The model data, then u32 byte count and an encoded image that becomes the texture.
    void SerializeSheetAsset(CAr& ar, bool rgba4444);

    // The frame events of an animation; null for an index outside the animations.
    const FrameEventsMap* GetFrameEventsMap(int animation) const;
    FrameEvent3Ds* GetFrameEvents(int animation, int frame) const;
    int GetAnimationCount() const { return static_cast<int>(m_vecFrameEvents.size()); }
    // Hit events of animation 0 (files of version 107 and later).
    int GetHitEventsCount() const { return m_nHitCount; }
    float GetFramePer(float x) const { return m_nFrameFactor * x; }
    // A texture whose size is not the 8 x 8 placeholder's.
    bool IsLoadedTexture() const;
    int UpdateFrameSprite(int, void*) { return 0; }
    void Free();

    int GetVersion() const { return m_nVersion; }
    const std::string& GetName() const { return m_strName; }
    float GetLength() const { return m_fLength; }
    float GetSecondValue() const { return m_fSecond; }
    // 0 no movement, 1 repeat, 5 once (the numbering of the sprite animations' play modes).
    uint8_t GetPlayMethod() const { return m_byPlayMethod; }
    const CTRect<tagRECTI, int>& GetBounds() const { return m_rcBounds; }
    unsigned short GetTrailerValue() const { return m_wTrailerValue; }
    unsigned short GetTrailerPair(int i) const { return m_awTrailerPair[i & 1]; }
    const CVector3& GetTrailerVector() const { return m_vTrailer; }
    const CTRect<tagRECTF, float>& GetFloatBounds() const { return m_rcFloatBounds; }
    plat::gfx::Texture2D* GetTexture() const { return m_pTexture; }

    static std::map<std::string, CModel3D*>* m_pMapSprPack;
    static std::set<std::string>* m_pMapLoadFailure;
    static CSpriteThreadWorker m_threadWorker;

protected:
    CModel3D();
    ~CModel3D() override;

private:
    void ReadAnimationEvents(CAr& ar);
    void ReadSingleAnimationEvents(CAr& ar);
    void ReadTrailer(CAr& ar);

    plat::gfx::Texture2D* m_pTexture = nullptr;
    int m_nVersion = 0;
    std::string m_strName;
    short m_nFrameFactor = 16;
    CTRect<tagRECTI, int> m_rcBounds;
    unsigned short m_wTrailerValue = 0;
    std::vector<FrameEventsMap> m_vecFrameEvents;
    float m_fLength = 0.0f;
    float m_fSecond = 0.0f;
    uint8_t m_byPlayMethod = 0;
    unsigned short m_awTrailerPair[2] = {0xFFFF, 0xFFFF};
    CVector3 m_vTrailer;
    CTRect<tagRECTF, float> m_rcFloatBounds;
    int m_nHitCount = 0;
};

// A frame record of the 2D model form; nothing reads it.
struct CSprite3D {
    CPoint2 m_point;
    CVector3 m_vector;
    CTRect<tagRECTI, int> m_rect;
    short m_nValue = 0;
    uint8_t m_byA = 0;
    uint8_t m_byB = 0;
    bool m_bFlag0 : 1 = false;
    bool m_bFlag1 : 1 = true;
    bool m_bFlag2 : 1 = false;
    bool m_bFlag3 : 1 = false;
    bool m_bFlag4 : 1 = false;

    void SerializeFlash(CAr&) {}
    void Free() {}
};
