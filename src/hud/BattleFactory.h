#pragma once
#include <vector>

class CCharShaderAniView;
class CFrameLayer;
class CLabelControl;
class CSprPack;
namespace plat::scene {
class Node;
class Sprite;
} // namespace plat::scene

// The building steps of a battle score display, with no state of their own: a five-digit score drawn
// with the frames 0-9 of a sprite pack (leading zeros hidden, only the last five digits of a larger
// score), a preview of the player in its equipment, and slide-in moves for sprites and labels.
class CBattleFactory {
public:
    static constexpr int kDigits = 5;

    // Five empty sprites added to the layer at its position plus (90 + 30 k, 230), ten-thousands first.
    static std::vector<plat::scene::Sprite*> MakeBattleScoreVector(CFrameLayer* layer);
    // Places the five digits about (x, y) and shows the score; -1 only places them.
    static void SetBattleScore(int score, int x, int y, std::vector<plat::scene::Sprite*>& digits, CSprPack* pack);
    // A new sprite of frame `index` of the pack; empty for a frame the pack does not have.
    static plat::scene::Sprite* GetSprite(CSprPack* pack, int index);
    // The player in its class, sex and equipment at the UI centre minus (100, 20), scaled 0.7; the
    // caller owns the view.
    static CCharShaderAniView* MakeCharacterAniView(CFrameLayer* layer);
    static void SetStartPos(plat::scene::Node* node, bool visible, int dx);
    static void AddSpriteAction(plat::scene::Sprite* sprite, int dx, float seconds);
    static void AddLabelAction(CLabelControl* label, int dx, float seconds);
};
