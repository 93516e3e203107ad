#pragma once
#include "platform/scene/actions.h"

// A fade to nothing that starts from a chosen opacity instead of the node's own: at progress t the
// node's opacity is start x (1 - t), truncated, never below 0. The start is 255 until SetOpacity.
class CCustomFadeOut : public plat::scene::FadeOut {
public:
    // Null when it cannot be made.
    static CCustomFadeOut* create(float duration);
    // The start opacity, clamped to 0..255.
    void SetOpacity(int opacity);
    int GetOpacity() const { return m_nOpacity; }

    CCustomFadeOut* clone() const override;
    void update(float t) override;

private:
    int m_nOpacity = 255;
};
