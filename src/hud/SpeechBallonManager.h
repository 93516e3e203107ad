#pragma once
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Timer.h"
#include "platform/scene/node.h"

class CLabel;
class CObj2D;
class CZone2D;
namespace plat::scene {
class Scale9Sprite;
class Sprite;
} // namespace plat::scene

// A text bubble over a world object: a nine-slice bubble sized to its text with a margin, and an arrow
// under it that points at the object. It keeps its object referenced while it lives.
class CSpeechBallon : public plat::scene::Node {
public:
    static constexpr int kArrowTag = 10;
    static constexpr int kArrowZOrder = 1;

    static CSpeechBallon* create();

    // Arms the balloon for the object: timed when `seconds` is not 0 (its lifetime the whole seconds),
    // placed by the manager from the next frame, not yet shown.
    void Set(CObj2D* obj, float seconds);
    // Starts the lifetime again.
    void SetTime();
    // Whether the manager places the balloon at all.
    void SetVisible(bool on) { m_bVisibleFlag = on; }
    // Marks it removed and takes it off the scene; the manager forgets it at its next sweep.
    void Remove();
    bool IsTimeOut() const { return m_bTimed && m_timer.IsTimeOut(); }
    // As IsTimeOut, against a clock reading already taken (a sweep over every balloon reads it once).
    bool IsTimeOutAt(double now) const { return m_bTimed && now >= m_timer.GetEndTime(); }
    // Where the balloon's top-left corner stands over its object, in top-down zone coordinates: the
    // object's point on screen, raised by the bubble's height.
    CPoint2 GetRectPoint(CZone2D* zone) const;

    CObj2D* GetObj() const { return m_pObj; }
    plat::scene::Scale9Sprite* GetBackground() const { return m_pBackground; }
    plat::scene::Sprite* GetArrow() const { return m_pArrow; }
    bool IsTimed() const { return m_bTimed; }
    bool IsRemoved() const { return m_bRemoved; }
    bool IsVisibleFlag() const { return m_bVisibleFlag; }
    bool IsShowOnce() const { return m_bShowOnce; }
    int GetLifeTime() const { return m_nLifeTime; }

    ~CSpeechBallon() override;

private:
    friend class CSpeechBallonManager;
    CObj2D* m_pObj = nullptr; // retained
    CTimer<double> m_timer;
    plat::scene::Scale9Sprite* m_pBackground = nullptr;
    plat::scene::Sprite* m_pArrow = nullptr;
    bool m_bTimed = false;
    bool m_bRemoved = false;
    int m_nLifeTime = 0;
    bool m_bVisibleFlag = false;
    bool m_bShowOnce = false;
};

// Every speech balloon of the zone: builds a balloon for a text, places the live ones over their
// objects once a frame, keeps them inside the visible area (pinned to its nearest edge once shown) and
// drops them when they expire, when their object goes or when the zone changes. A dropped balloon
// leaves a free slot that the next balloon takes before the list grows.
class CSpeechBallonManager {
public:
    static constexpr float kSpeechSeconds = 8.0f;
    static constexpr int kFontSize = 30;
    static constexpr int kMargin = 24;
    static constexpr int kWrapWidth = 300;
    static constexpr unsigned kLineLength = 50;
    static constexpr int kHiddenByTag = 101; // an object carrying a child of this tag shows no balloon

    static CSpeechBallonManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    int AddText(CObj2D* obj, const char* text, float seconds, bool timed) {
        return AddWithOption(obj, text, 0, 0, seconds, timed);
    }
    // Builds and shows a balloon of the text over the object (a timed one takes the place of the
    // object's timed balloon). Nothing without a text, an object or a zone to show it in. Returns 0.
    int AddWithOption(CObj2D* obj, const char* text, int, int, float seconds, bool timed);
    // A node holding the text's label: laid out in a box of `width`, or with a line feed every 50
    // characters when the width is 0; its size is the label's.
    plat::scene::Node* GetTextLabelNewApi(const std::string& text, int width);
    CSpeechBallon* AddSpeechBallon(CSpeechBallon* ballon, bool replace);

    // The frame's sweep and placement (the zone layer's update).
    void OnUpdate(float dt, CZone2D* zone);
    void DeleteExpireMessage();
    void DeleteAllMessage();
    void DeleteMessage(CObj2D* obj);
    void RemoveWithBallon(CSpeechBallon* ballon);
    // Takes slot i out of the list, and its balloon off the scene.
    void RemoveWithIndex(int i);
    bool IsMessage(CObj2D* obj) const;
    void FreeMessage();

    const std::vector<CSpeechBallon*>& GetBallons() const { return m_vecBallon; }

    ~CSpeechBallonManager();

    static CSpeechBallonManager* m_pInstance; // null until the first GetInstance

    // Puts the emoji of a balloon's text into its label; the chat (social/) registers it.
    using EmojiHook = void (*)(const std::string& text, CLabel* label, plat::scene::Node* parent, float scale);
    static void SetEmojiHook(EmojiHook hook);
    static EmojiHook GetEmojiHook();

private:
    CSpeechBallonManager() = default;
    // Takes slot i's balloon off the scene, releases it and nulls the slot.
    void Drop(size_t i);
    void Place(CSpeechBallon* ballon, CZone2D* zone, const CRectI& area);
    // Whether the sweep drops the balloon: its object went, it was removed, or its time is out.
    static bool IsExpired(const CSpeechBallon* ballon, double now);

    std::vector<CSpeechBallon*> m_vecBallon; // each non-null slot holds one reference
};
