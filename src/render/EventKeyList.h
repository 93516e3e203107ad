#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace plat::scene {
class Node;
}

// The screen shake a key starts when playback reaches it.
struct stEventSceneCame {
    float fAmplitude = 0.0f;
    float fSpeed = 0.0f;
    int nType = 0;
    float fDuration = 0.0f; // seconds

    stEventSceneCame() = default;
    explicit stEventSceneCame(const stEventSceneCame* other) {
        if (other) *this = *other;
    }
};

// One key of an event-scene track: where the target node is, how it is turned, scaled and faded at
// the key's frame, how each vector channel travels to the next key, and what fires when playback
// reaches the key. The shake record is held by value, so copies of a key stay independent.
struct EVENTSCENEKEY {
    enum VEC3DATA { VEC3DATA_POS = 0, VEC3DATA_ROT = 1, VEC3DATA_SCALE = 2, VEC3DATA_MAX = 3 };
    // How a channel travels from this key to the next (the previous key's type is the one that counts).
    enum BlendType {
        BLEND_LINEAR = 0,
        BLEND_EASE_POWER = 1,   // s^power of the way
        BLEND_EASE_ROOT = 2,    // s^(1/power)
        BLEND_BEZIER = 3,       // through the run of Bezier keys around the key
        BLEND_BEZIER_POWER = 4, // the same on eased time
        BLEND_BEZIER_ROOT = 5,
        BLEND_NONE = 6, // the channel is not computed
        BLEND_HOLD = 7, // the previous key's value until the next key
    };
    enum GamecameraFocusType : int32_t { CAMERAFOCUS_NONE = 0 };
    // 1 stops the player's character, 4 and 5 switch auto-hunting on and off; others do nothing.
    enum PCMoveType : int32_t {
        PCMOVE_NONE = 0,
        PCMOVE_STOP = 1,
        PCMOVE_AUTOHUNT_ON = 4,
        PCMOVE_AUTOHUNT_OFF = 5,
    };

    int nFrame = -1;
    CVector3 vPos;
    CVector3 vRot; // degrees
    CVector3 vScale;
    int nOpacity = 255; // its low byte is applied
    bool bVisible = true;
    std::string strAniName;
    bool bRepeatAni = false;
    std::string strSoundName;
    std::string strCallbackName;
    int anBlendType[VEC3DATA_MAX] = {BLEND_BEZIER, BLEND_LINEAR, BLEND_LINEAR};
    float afBlendPower[VEC3DATA_MAX] = {1.5f, 1.5f, 1.5f};
    std::string strCameraFocusTag;
    int nReserved = 0;
    float fCameraFov = 60.0f; // blended between keys, not applied
    int nSceneEffect = 0;
    int nHudAlarm = 0;
    std::optional<stEventSceneCame> shake;
    GamecameraFocusType eCameraFocus = CAMERAFOCUS_NONE;
    PCMoveType ePCMoveType = PCMOVE_NONE;

    CVector3& Channel(int channel) {
        return channel == VEC3DATA_ROT ? vRot : channel == VEC3DATA_SCALE ? vScale : vPos;
    }
    const CVector3& Channel(int channel) const {
        return channel == VEC3DATA_ROT ? vRot : channel == VEC3DATA_SCALE ? vScale : vPos;
    }
    // Drops the shake record.
    void Release() { shake.reset(); }
};

class CEventKey : public EVENTSCENEKEY {
public:
    CEventKey() { Init(); }
    // Empty strings and zero numbers, then the record's values by the assignment below.
    explicit CEventKey(const EVENTSCENEKEY* record);
    CEventKey(const CEventKey&) = default;
    CEventKey& operator=(const CEventKey&) = default;
    // Takes position, rotation, scale, opacity, HUD alarm, camera focus, player move type and a copy of
    // the shake record; nothing else.
    CEventKey& operator=(const EVENTSCENEKEY& record);

    // The defaults of a key, with no source key.
    void Init();
    void InitPoints() {}

    // The key of the track a sampled key was taken from; null in the track's own keys.
    CEventKey* pSourceKey = nullptr;
};

// A keyframe track that moves one scene node: each frame the owner passes the playback time in frames
// and the whole frame of the previous call; the node takes the sample at that time and every key whose
// frame was passed since the previous call fires its events (sound, callback, screen shake, camera
// focus, player move), each key once, in frame order. The owner adds keys in ascending frame order.
// Main thread only.
class CEventKeyList {
public:
    explicit CEventKeyList(std::string name);
    ~CEventKeyList();
    CEventKeyList(const CEventKeyList&) = delete;
    CEventKeyList& operator=(const CEventKeyList&) = delete;

    // Takes the key; the frame argument is not used (the key's own counts).
    void AddEventKey(int frame, std::unique_ptr<CEventKey> key);
    void ReleaseAniKeyList();
    // The frame of the last key when there are at least two, else 0; kept as the maximum frame.
    int GetTotalEventFrame();
    int GetMaxFrame() const { return m_nMaxFrame; }

    // Samples the track at `t` (frames) into `out`: a key hit exactly, the blend of the keys around t,
    // the first key before the track starts, the last key during its own frame. False for t < 0, an
    // empty track and t past the last key's frame.
    bool GetXformData(CEventKey& out, float t);
    void TweenAniKey(CEventKey& out, const CEventKey& previous, const CEventKey& next, float t);
    void CalcDataByBlendType(CEventKey& out, const CEventKey& previous, const CEventKey& next, float t, int channel);
    static bool isBezier(int blendType) { return blendType >= 3 && blendType <= 5; }
    // The Bezier curve of the run of Bezier keys (for the channel) around `key`, at time t.
    CVector3 NBezier(int channel, float t, const CEventKey& key) const;
    // The Bezier polynomial of degree `degree` over keys first .. first + degree at u (0..1).
    CVector3 NBezier(int channel, double u, int first, int degree) const;

    // Applies the sample at t to the target node and fires the events of the keys passed since
    // `previousFrame`. The node argument is not used.
    void UpdateObjByXformData(plat::scene::Node* node, float t, int previousFrame);
    static void SetPCMoveType(int type, plat::scene::Node* node);
    static void SetGameCameraFocusNode(int, plat::scene::Node*) {}
    static void ParsingCommand(const std::string&) {}

    void SetTargetNode(plat::scene::Node* node) { m_pTargetNode = node; }
    plat::scene::Node* GetTargetNode() const { return m_pTargetNode; }
    const std::string& GetName() const { return m_strName; }
    CEventKey* GetCurrentKey() const { return m_pCurrentKey; }
    int GetKeyCount() const { return static_cast<int>(m_vecKeys.size()); }
    CEventKey* GetKey(int index) const;

private:
    void FireEvents(const CEventKey& key);

    std::vector<std::unique_ptr<CEventKey>> m_vecKeys;
    std::string m_strName;
    plat::scene::Node* m_pTargetNode = nullptr; // not owned
    CEventKey* m_pCurrentKey = nullptr;
    int m_nMaxFrame = 0;
};
