/*
 * Builds and arranges parts of a battle screen: score digits, the player's character view, and
 * slides for sprites and labels. MakeBattleScoreVector creates five empty digit sprites on a
 * layer, and SetBattleScore later moves them and fills them with frames that GetSprite takes from
 * a pack. SetStartPos shifts a node aside, and the two action methods slide it back by the same
 * distance. The functions keep no state of their own, so the caller holds the sprites and passes
 * them in again.
 */
#include "hud/BattleFactory.h"

#include "controls/LabelControl.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "render/CharacterViews.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace {

// Each digit's offset from the layer's position, and from (x, y) when a score is shown.
constexpr int kMadeX[CBattleFactory::kDigits] = {90, 120, 150, 180, 210};
constexpr int kMadeY = 230;
constexpr int kShownX[CBattleFactory::kDigits] = {-142, -112, -82, -52, -22};
constexpr int kShownY[CBattleFactory::kDigits] = {15, 16, 16, 16, 16};

} // namespace

// The digits become children of the layer and the vector merely points to them, so it must not be
// used after they are gone. A null layer gives an empty vector, which SetBattleScore turns away by
// its size.
std::vector<plat::scene::Sprite*> CBattleFactory::MakeBattleScoreVector(CFrameLayer* layer) {
    std::vector<plat::scene::Sprite*> digits;
    if (!layer) return digits;
    const plat::core::Vec2 at = layer->getPosition();
    for (int k = 0; k < kDigits; ++k) {
        plat::scene::Sprite* digit = plat::scene::Sprite::create();
        digit->setPosition(at.x + static_cast<float>(kMadeX[k]), at.y + static_cast<float>(kMadeY));
        layer->addChild(digit);
        digits.push_back(digit);
    }
    return digits;
}

void CBattleFactory::SetBattleScore(int score, int x, int y, std::vector<plat::scene::Sprite*>& digits,
                                    CSprPack* pack) {
    if (digits.size() < static_cast<size_t>(kDigits)) return;
    for (int k = 0; k < kDigits; ++k)
        digits[static_cast<size_t>(k)]->setPosition(static_cast<float>(x + kShownX[k]),
                                                    static_cast<float>(y + kShownY[k]));
    // A score of -1 moves the digits but leaves their pictures and visibility unchanged.
    if (score == -1) return;
    // A negative score shows as its magnitude's last five digits.
    const long long value = score < 0 ? -static_cast<long long>(score) : score;
    // Splits the last five digits from left to right: 4078 gives 0, 4, 0, 7, 8, and 1234567 gives
    // 3, 4, 5, 6, 7.
    const int d[kDigits] = {static_cast<int>(value % 100000 / 10000), static_cast<int>(value % 10000 / 1000),
                            static_cast<int>(value % 1000 / 100), static_cast<int>(value % 100 / 10),
                            static_cast<int>(value % 10)};
    bool lead = true;
    for (int k = 0; k < kDigits; ++k) {
        plat::scene::Sprite* digit = digits[static_cast<size_t>(k)];
        // Stays true only while every digit so far is 0. For 4078 the first sprite is hidden, but
        // the 0 after the 4 is shown.
        lead = lead && d[k] == 0;
        digit->setVisible(!lead);
        if (lead) continue;
        // The sprite from GetSprite is just a carrier: its texture, rectangle, anchor and flip are
        // copied onto the digit already on the layer.
        if (plat::scene::Sprite* frame = GetSprite(pack, d[k])) {
            if (frame->getTexture()) digit->setTexture(frame->getTexture());
            digit->setTextureRect(frame->getTextureRect());
            digit->setAnchorPoint(frame->getAnchorPoint());
            digit->setFlippedX(frame->isFlippedX());
        }
    }
}

plat::scene::Sprite* CBattleFactory::GetSprite(CSprPack* pack, int index) {
    plat::scene::Sprite* sprite = plat::scene::Sprite::create();
    // A missing pack or an index outside its frames gives the blank sprite instead of null.
    if (!pack || index < 0 || index >= pack->GetFrameCount()) return sprite;
    CSprite* frame = pack->GetAt(index);
    if (!frame) return sprite;
    if (pack->GetTexture()) sprite->setTexture(pack->GetTexture());
    sprite->setTextureRect(frame->GetTextureRect());
    sprite->setVisible(true);
    sprite->setAnchorPoint(frame->GetAnchor());
    sprite->setFlippedX(frame->IsFlipX());
    return sprite;
}

// Returns null without a layer or an active player, so the caller has to test the result. The
// class and sex are set before the equipment is applied.
CCharShaderAniView* CBattleFactory::MakeCharacterAniView(CFrameLayer* layer) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!layer || !player) return nullptr;
    auto* view = new CCharShaderAniView();
    view->Initalize(layer);
    view->SetClassSex(player->GetClass(), player->GetSex());
    view->RemoveSprite();
    view->ApplyCharEquipment(player->GetContainer());
    const plat::core::Vec2 centre = g_uiResolution.GetCenter();
    // The view is placed relative to the screen centre, so it follows the resolution.
    view->SetEquipPosition(plat::core::Vec2(centre.x - 100, centre.y - 20));
    view->SetScale(0.7f);
    return view;
}

// Prepares a slide: a node at x 300 with dx 50 starts at 350, and an action with the same dx
// brings it back to 300. A negative dx starts it from the other side.
void CBattleFactory::SetStartPos(plat::scene::Node* node, bool visible, int dx) {
    if (!node) return;
    node->setVisible(visible);
    node->setPositionX(node->getPositionX() + static_cast<float>(dx));
}

void CBattleFactory::AddSpriteAction(plat::scene::Sprite* sprite, int dx, float seconds) {
    if (!sprite) return;
    sprite->setVisible(true);
    // The target is fixed from the position at the time of the call. A second call during a slide
    // would therefore measure from wherever the sprite is then, so set the start position first.
    sprite->runAction(plat::scene::MoveTo::create(
        seconds, plat::core::Vec2(sprite->getPositionX() - static_cast<float>(dx), sprite->getPositionY())));
}

// The same slide for a label, with the same sign of dx: a positive value moves it towards smaller
// x.
void CBattleFactory::AddLabelAction(CLabelControl* label, int dx, float seconds) {
    if (!label) return;
    label->setVisible(true);
    label->runAction(plat::scene::MoveTo::create(
        seconds, plat::core::Vec2(label->getPositionX() - static_cast<float>(dx), label->getPositionY())));
}
