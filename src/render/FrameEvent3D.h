#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One particle effect that a frame event attaches to a 3D model: the effect file (looked up under
// "interface/_particle"), the model's attachment node it follows (the model itself when the model has
// no node of that name), its offset from that node and its scale. The effect is made only while the
// skip flag is 0. A plain value.
struct AttachedSfx {
    std::string strEffect;
    std::string strAttachNode;
    std::string strThird;  // written by newer files, not used
    std::string strFourth; // never filled by the reader
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    float fScale = 1.0f;
    int nSkip = 0;
    int nExtra = 0; // written by newer files, not used

    bool operator==(const AttachedSfx&) const = default;
};

// Something that happens at a frame of a 3D model's animation. The kind numbers are also the slots of
// an event set.
class FrameEvent3D {
public:
    enum eType : int32_t {
        TYPE_NONE = -1,
        TYPE_HIT = 0,
        TYPE_CAMERA = 1,
        TYPE_SOUND = 2,
        TYPE_TEXT = 3,
        TYPE_SFX = 4,
        TYPE_TRAIL = 5,
        TYPE_EFFECT = 6,
        TYPE_COUNT = 7,
    };

    virtual ~FrameEvent3D() = default;
    eType GetType() const { return m_eType; }
    // Copies the kind and every field of an event of the same class; false (nothing copied) for another
    // class or null.
    virtual bool Copy(const FrameEvent3D* other) = 0;

protected:
    explicit FrameEvent3D(eType type) : m_eType(type) {}
    FrameEvent3D(const FrameEvent3D&) = default;
    FrameEvent3D& operator=(const FrameEvent3D&) = default;

    eType m_eType = TYPE_NONE;
};

// The fields each kind carries; the file gives them meaning beyond what is read here.
template <class Self, FrameEvent3D::eType Kind> class FrameEvent3DOf : public FrameEvent3D {
public:
    static constexpr eType kKind = Kind;

    FrameEvent3DOf() : FrameEvent3D(Kind) {}
    bool Copy(const FrameEvent3D* other) override {
        const Self* same = dynamic_cast<const Self*>(other);
        if (!same) return false;
        *static_cast<Self*>(this) = *same;
        return true;
    }
};

class FrameEvent3D_Hit : public FrameEvent3DOf<FrameEvent3D_Hit, FrameEvent3D::TYPE_HIT> {
public:
    bool m_bHit = true;
    float m_fValue = 0.05f;
};

class FrameEvent3D_Camera : public FrameEvent3DOf<FrameEvent3D_Camera, FrameEvent3D::TYPE_CAMERA> {
public:
    float m_fA = 0.0f;
    float m_fB = 0.0f;
    int m_nValue = 0; // a signed 16-bit file value
    float m_fC = 0.0f;
    float m_fD = 0.0f;
    float m_fE = 0.0f;
    float m_fF = 0.0f;
    float m_fG = 0.0f;
    bool m_bFlag = false;
};

class FrameEvent3D_Sound : public FrameEvent3DOf<FrameEvent3D_Sound, FrameEvent3D::TYPE_SOUND> {
public:
    std::string m_strSound; // file under the sound folder
};

class FrameEvent3D_Text : public FrameEvent3DOf<FrameEvent3D_Text, FrameEvent3D::TYPE_TEXT> {
public:
    std::string m_strText;
};

class FrameEvent3D_SFX : public FrameEvent3DOf<FrameEvent3D_SFX, FrameEvent3D::TYPE_SFX> {
public:
    std::vector<AttachedSfx> m_vecSfx;
};

class FrameEvent3D_Trail : public FrameEvent3DOf<FrameEvent3D_Trail, FrameEvent3D::TYPE_TRAIL> {
public:
    uint8_t m_byValue = 0;
};

class FrameEvent3D_Effect : public FrameEvent3DOf<FrameEvent3D_Effect, FrameEvent3D::TYPE_EFFECT> {
public:
    uint8_t m_byValue = 0;
};

// The events of one frame: at most one of each kind, in the slot of its kind number. The set owns
// them. Kind numbers outside 0..6 name no slot: they add, clear and find nothing.
class FrameEvent3Ds {
public:
    FrameEvent3Ds() = default;
    FrameEvent3Ds(const FrameEvent3Ds&) = delete;
    FrameEvent3Ds& operator=(const FrameEvent3Ds&) = delete;

    // A new event of the kind with its initial values; null for a number outside 0..6.
    static std::unique_ptr<FrameEvent3D> CreateFrameEvent3D(int type);
    // The event in the kind's slot, made first when the slot is empty; null outside 0..6.
    FrameEvent3D* AddFrameEvent3D(int type);
    void ClearFrameEvent3D(int type);
    bool IsFrameEvent3D(int type) const { return GetFrameEvent3D(type) != nullptr; }
    FrameEvent3D* GetFrameEvent3D(int type) const;
    // The number of slots, not of events.
    int GetFrameEvent3DCount() const { return static_cast<int>(m_events.size()); }

    // The same, typed: FrameEvent3D_Sound and the other kinds.
    template <class Event> Event* Add() { return static_cast<Event*>(AddFrameEvent3D(Event::kKind)); }
    template <class Event> Event* Get() const { return static_cast<Event*>(GetFrameEvent3D(Event::kKind)); }

private:
    std::array<std::unique_ptr<FrameEvent3D>, FrameEvent3D::TYPE_COUNT> m_events;
};
