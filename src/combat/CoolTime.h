#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Timer.h"
#include "ui/BaseControl.h"

class CItem;
class UserPet;
struct PropItem;

namespace plat::core {
struct Vec2;
} // namespace plat::core

namespace plat::scene {
class Node;
class ProgressTimer;
class Sprite;
} // namespace plat::scene

// The timer of one cool-time group: runs out at its end time; the running flag is set by SetTimer and
// cleared by OnUpdate once the time is out.
class CCoolTimeIcon : public CTimer<double> {
public:
    void OnUpdate() {
        if (m_bRunning && IsTimeOut()) m_bRunning = false;
    }
    bool IsRunning() const { return m_bRunning; }
    void SetRunning(bool running) { m_bRunning = running; }

private:
    bool m_bRunning = false;
};

// The client's table of cool times by group (an item's group is its sub-kind; a skill's its group
// number; a negative group has none), and the clock-hand overlay that cool-time icons show.
class CCoolTime : public CBaseControl {
public:
    static constexpr int kOverlayTag = 51231;
    static constexpr int kLabelTag = 60000;
    static constexpr int kOverlayZOrder = 500;
    static constexpr uint8_t kCoolingOpacity = 200;
    static constexpr uint8_t kOverlayOpacity = 150;
    // A pet's remaining time shows from this many seconds on.
    static constexpr double kPetLabelSeconds = 10.0;
    // In the UI image directory: the picture of the plain overlay and the animation an overlay ends with.
    static constexpr const char* kOverlayPicture = "mainui_right_quick_skill_cooltime_image.png";
    static constexpr const char* kEndAnimation = "anisprite/c_skill_icon_respawn.bin";

    static CCoolTime* GetInstance();
    // The instance when one was made; never makes one.
    static CCoolTime* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();
    static void ClearInstance();

    // Does nothing: the timers are read where they are asked for.
    void OnUpdate(float) override {}

    void SetEnable(bool on) { m_bEnable = on; }
    bool IsEnable() const { return m_bEnable; }
    // Starts (seconds > 0) or ends (seconds <= 0, only an existing timer) the group's cool time.
    void SetTimer(int group, float seconds);
    bool IsTimeOut(int group) const;
    // Seconds left; 0 without a timer, negative once run out.
    double GetRemainingTime(int group) const;
    // The group's timer, or null.
    CCoolTimeIcon* GetTimer(int group) const;
    // The groups whose time runs now (each timer read once against the clock), into groups.
    void GetCoolingGroups(std::vector<int>& groups) const;
    void ClearAllTimer() { m_mapTimer.clear(); }

    // Draws or refreshes the overlay of one item icon while its group cools.
    void ItemCoolTimeUpdate(plat::scene::Node* iconNode, plat::scene::Sprite* iconSprite, const CItem* item,
                            bool showLabel, float scale, bool clickEffect);
    // The same for an item record (the skill bar's and the potion pane's icons carry no item).
    void ItemCoolTimeUpdate(plat::scene::Node* iconNode, plat::scene::Sprite* iconSprite, const PropItem* prop,
                            bool showLabel, float scale, bool clickEffect);
    // The same for a pet's own cool time on its icon sprite; the overlay, or null once the pet's cool
    // time has run out (or without a sprite or pet). The label shows only in the last 10 seconds.
    plat::scene::ProgressTimer* PetCoolTimeUpdate(plat::scene::Sprite* iconSprite, UserPet* pet, bool showLabel);
    plat::scene::ProgressTimer* MakeCoolTimeProgressSprite(plat::scene::Sprite* sprite, float seconds, float scale,
                                                           const plat::core::Vec2& position,
                                                           const plat::core::Vec2& anchor, float fromPercent,
                                                           float toPercent, bool respawnEffect);
    // The same sweep of the overlay picture from 100 % to 0, ending without the respawn animation.
    plat::scene::ProgressTimer* MakeCoolTimeProgress(float seconds, float scale, const plat::core::Vec2& position,
                                                     const plat::core::Vec2& anchor);
    // The sprite's picture in black at the overlay's opacity, anchored at (0, 0): what a sweep shows.
    static plat::scene::Sprite* MakeDarkCopy(plat::scene::Sprite* sprite);
    // Ends an overlay: the icon is opaque again and the overlay leaves it; with the effect, the respawn
    // animation plays once at the overlay's place in the icon.
    static void ProcessOver(plat::scene::Node* node, bool respawnEffect);

private:
    CCoolTime();
    // The sprite in a radial progress node (tag 51231) at the position, anchor and scale, running from one
    // percentage to the other over the seconds, then ProcessOver.
    static plat::scene::ProgressTimer* MakeSweep(plat::scene::Sprite* sprite, float seconds, float scale,
                                                 const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                                 float fromPercent, float toPercent, bool respawnEffect);
    // The icon's overlay, made on the first call while the time runs; the icon is dimmed meanwhile.
    plat::scene::Node* UpdateOverlay(plat::scene::Node* iconNode, plat::scene::Sprite* iconSprite, double remaining,
                                     float interval, float scale, bool endEffect);
    static void SetOverlayLabel(plat::scene::Node* overlay, double remaining, bool visible);
    ~CCoolTime() override;

    static CCoolTime* m_pInstance;
    std::unordered_map<int, std::unique_ptr<CCoolTimeIcon>> m_mapTimer;
    bool m_bEnable = true;
};
