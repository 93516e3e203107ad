#pragma once
#include <vector>

#include "core/Geometry.h"
#include "platform/scene/layer.h"

class CAniSpritePack;
class CMover2D;

// Gold gained in the zone: a rising plus-signed number with the gold icon over the point where a
// mover stood, following that point as the view scrolls, gone 2.5 s after it started. Coins scatter
// around the point, more for more gold (one under 1,000, two under 100,000, else three), each with
// twinkling stars, a light sweeping across it and a last gold flash.
class CDropCoin : public plat::scene::Layer {
public:
    static constexpr float kTextDelay = 1.8f;
    static constexpr float kEndDelay = 0.7f;
    static constexpr const char* kDigits = "main_ui/character_status/mainui_number_image.png";
    static constexpr const char* kSigns = "main_ui/character_status/mainui_player_power_text_plusminus.png";
    static constexpr const char* kGoldIcon = "icon_gold.png";
    static constexpr const char* kCoinPack = "event/giant/gold_coin.bin";
    static constexpr const char* kStar = "event/giant/coin-light.png";
    static constexpr const char* kLightBar = "ui_m_skill_list_bar_light.png";
    static constexpr int kStarTag = 700;
    static constexpr int kSweepTag = 701;
    static constexpr int kFlashTag = 702;

    // How many coins the amount brings.
    static int CoinCount(int amount);

    static CDropCoin* create();
    ~CDropCoin() override;

    // Starts the effect for the amount over the mover; false, with nothing started, without a mover or
    // for a rate of 0 (the rate is not used otherwise, nor is the last flag).
    bool SetEffect(CMover2D* mover, int amount, float rate, bool extra);
    void OnTextAnimation();
    // The sparkles of a coin of size 0, 1 or 2 (the third and later coins are of size 2).
    void OnBlingStarAction(plat::scene::Node* coin, int size);
    void OnBlingBlingAction(plat::scene::Node* coin, int size);
    void OnBlingGoldAction(plat::scene::Node* coin);
    void OnEndAnimation();
    // Places the layer at the drop point's spot on screen.
    void OnUpdate(float dt);

    std::vector<CAniSpritePack*>& GetCoins() { return m_vecCoins; }
    plat::scene::Node* GetNumber() const { return m_pNumber; }
    const CVector3& GetDropPoint() const { return m_vDropPoint; }
    int GetAmount() const { return m_nAmount; }

private:
    int m_nAmount = 0;
    std::vector<CAniSpritePack*> m_vecCoins;
    CVector3 m_vDropPoint;
    plat::scene::Node* m_pNumber = nullptr;
};
