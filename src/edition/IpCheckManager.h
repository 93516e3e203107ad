#pragma once
#include "ui/BaseControl.h"

class CEvent;
namespace plat::core {
class Ref;
}

// The Vorn edition's check of the player's address against the addresses the publisher allows: an
// invisible node that asks the SDK layer for the check and ends the game once the player confirms a
// refusal. Nothing in the client creates it yet, no edition's SDK layer performs the check, and no
// popup is built from the refusal flag.
class CIpCheckManager : public CBaseControl {
    RTTI_DECLARE(CIpCheckManager)
public:
    // The button ids of the refusal popup that end the game.
    static constexpr int kQuitButton = 181818;
    static constexpr int kQuitButton2 = 191919;

    // A new node, initialised and autoreleased, which becomes the instance; null (and no instance) when
    // it cannot be made.
    static CIpCheckManager* create();
    static CIpCheckManager* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }

    // Schedules OnUpdate every frame.
    bool init() override;
    void OnUpdate(float dt) override { (void)dt; }

    // Only in the Vorn edition (publisher code 5): asks the SDK layer for the check.
    void SendCheckAllowIp();
    // A refusal asks for the refusal popup.
    void OnCheckAllowIp(bool allowed);
    void OpenBlockPopup() { m_bOpenBlockPopup = true; }
    bool IsOpenBlockPopup() const { return m_bOpenBlockPopup; }
    // The refusal popup's answer: the game ends.
    void OnResult(CEvent* event);
    // A button of the refusal popup: the two quit buttons end the game; any button clears the flag.
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    static CIpCheckManager* m_pInstance;

protected:
    CIpCheckManager() = default;
    ~CIpCheckManager() override;

private:
    bool m_bOpenBlockPopup = false;
};
