#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "platform/scene/sprite.h"

class CLabel;

// The small marker a control shows near a corner to point the player at something new, with a label on
// top. It sits at a ratio of its owner's size (x from the owner's left edge, y from its top edge), centred
// there; a positive count or a text shows it, a count of 0 or less or an empty text hides it.
class CBadge : public plat::scene::Sprite {
public:
    // The badge image from the UI folder; null when the flag is 0 or the image cannot be had. A maximum
    // count of 0 or less is 99. Made hidden.
    static CBadge* create(const std::string& image, const plat::core::Size& ownerSize, const plat::core::Vec2& ratio,
                          int flag, int maxCount);
    // A badge on the texture, without a label or a size; null without a texture.
    static CBadge* createWithTexture(plat::gfx::Texture2D* texture);

    // The label in font 6 (its own size), centred in the badge, as a child; none when the language has
    // no font 6.
    void CreateLabel();
    void SetRatio(const plat::core::Vec2& ratio);
    void SetRatioX(float ratio);
    void SetRatioY(float ratio);
    // Shows the badge for n > 0, else StopAllAction; the label is left as it is.
    void SetCount(int n);
    int GetCount() const { return m_nCount; }
    // Shows the text on the badge; an empty text hides it.
    void SetString(const std::string& text);
    // Hides the badge and stops every action of it and of its label.
    void StopAllAction();
    void RunActionBlink(float) {}
    void RunStartActionBlink(float) {}

    int GetMaxCount() const { return m_nMaxCount; }
    int GetFlag() const { return m_nFlag; }
    CLabel* GetLabel() const { return m_pLabel; }

private:
    int m_nCount = 0;
    int m_nMaxCount = 0;
    int m_nFlag = 0;
    CLabel* m_pLabel = nullptr; // a child of the badge
    plat::core::Size m_sizeOwner;
};
