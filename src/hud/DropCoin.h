#pragma once
#include <vector>

#include "core/Geometry.h"
#include "platform/scene/layer.h"

class CAniSpritePack;
class CMover2D;

// Gold gained in the zone: a rising plus-signed number with the gold icon over the point where a
// mover stood, following that point as the view scrolls, gone 2.5 s after it started. Coin sprites
// put in its list scatter around the point and sparkle; nothing in the system fills the list, so only
// the number shows.
class CDropCoin : public plat::scene::Layer {
public:
    static constexpr float kTextDelay = 1.8f;
    static constexpr float kEndDelay = 0.7f;
    static constexpr const char* kDigits = "main_ui/character_status/mainui_number_image.png";
    static constexpr const char* kSigns = "main_ui/character_status/mainui_player_power_text_plusminus.png";
    static constexpr const char* kGoldIcon = "icon_gold.png";

    static CDropCoin* create();
    ~CDropCoin() override;

    // Starts the effect for the amount over the mover; false, with nothing started, without a mover or
    // for a rate of 0 (the rate is not used otherwise, nor is the last flag).
    bool SetEffect(CMover2D* mover, int amount, float rate, bool extra);
    void OnTextAnimation();
    void OnEndAnimation();
    // Places the layer at the drop point's spot on screen.
    void OnUpdate(float dt);

    std::vector<CAniSpritePack*>& GetCoins() { return m_vecCoins; }
    plat::scene::Node* GetNumber() const { return m_pNumber; }
    const CVector3& GetDropPoint() const { return m_vDropPoint; }

private:
    int m_nAmount = 0;
    std::vector<CAniSpritePack*> m_vecCoins;
    CVector3 m_vDropPoint;
    plat::scene::Node* m_pNumber = nullptr;
};
