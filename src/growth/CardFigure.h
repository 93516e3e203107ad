#pragma once
#include <string>

#include "platform/core/geometry.h"

class CAniSpritePack;
class CFrameLayer;
class CShaderSprite;
class CShaderSpriteColor;
class CSprite;
class CSprPack;
namespace plat::scene {
class ClippingNode;
class DrawNode;
} // namespace plat::scene

// The figure of a pet or transform card: a sprite-pack animation clipped to the card's image control,
// drawn through a colour shader sprite while the card is owned (the card's update advances it), or
// as a dark grey still of its first frame when it is not. The card's image control takes the card's
// background pictures.
class CCardFigure {
public:
    // The clipping node over the image control, added to the card (call after the card's layout).
    void Attach(CFrameLayer* card, int imageId);
    ~CCardFigure();

    // The figure of the pack (drawn as `model` of the sprite catalogue's card motion), animated when
    // owned. The pack's reference is the card's from here.
    void Show(CSprPack* pack, int model, bool owned);
    void Remove();
    // The image control takes the picture; a missing picture keeps the one shown.
    void SetImage(const std::string& file);
    void SetColour(const plat::core::Color3B& colour);
    void StopUpdate();
    void OnUpdate(float dt);
    plat::core::Size ImageSize() const;
    // The spare copies: with `spent` the figure and image dim and the count label hides; otherwise both
    // are white and the label shows the count from 1 (a count of 0 leaves it as it is).
    void ShowSpares(int countId, int count, bool spent);
    // The card's check box.
    void SetCheck(int checkId, bool on);
    bool GetCheck(int checkId) const;
    // Display only: the card takes no touch, check box and count hidden, the figure white.
    void SetViewMode(int checkId, int countId);

    CAniSpritePack* GetAnimation() const { return m_pAniPack; }
    CShaderSpriteColor* GetColorSprite() const { return m_pColorSprite; }
    bool IsGray() const { return m_pGraySprite != nullptr; }
    bool IsAnimating() const { return m_bAnimating; }
    plat::scene::ClippingNode* GetClipNode() const { return m_pClipNode; }
    plat::scene::DrawNode* GetStencil() const { return m_pStencil; }

private:
    // Puts the animation's frame, sheet, scale and place on the colour sprite, unless it shows them
    // already.
    void ShowColourFrame();

    CFrameLayer* m_pCard = nullptr;
    int m_nImageId = 0;
    CAniSpritePack* m_pAniPack = nullptr;         // a child of the clipping node
    CSprPack* m_pSprPack = nullptr;               // one reference while shown
    CShaderSprite* m_pGraySprite = nullptr;       // a child of the clipping node
    CShaderSpriteColor* m_pColorSprite = nullptr; // a child of the clipping node
    plat::scene::ClippingNode* m_pClipNode = nullptr;
    plat::scene::DrawNode* m_pStencil = nullptr;
    bool m_bAnimating = false;
    // What the colour sprite was last given while shown (a hidden sprite takes nothing): most updates
    // show the same frame again, and then it is not set again.
    struct ColourShown {
        const CSprite* frame = nullptr;
        const void* sheet = nullptr;
        float scale = 0;
        plat::core::Vec2 position;
    } m_colourShown;
};
