/*
 * Fills the arena windows' controls with pictures, class icons, captions and the player's figure,
 * and plays their sounds. The functions keep no state, and a missing control, picture, player or
 * sound player makes them do nothing or return null.
 */
#include "pvp/ArenaWindowParts.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "item/Container.h"
#include "itemwindows/CharacterFigure.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "pvp/BattleMatchMgr.h"
#include "shell/SoundPlayer.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace arena {

// The sprite made from the path only lends its texture and rectangle. Both are copied, so the
// control does not show the new texture through a rectangle meant for its old one.
void TakePicture(CFrameLayer* window, int id, const std::string& path) {
    auto* image = window->Control<plat::scene::Sprite>(id);
    if (!image) return;
    plat::scene::Sprite* picture = CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (!picture || !picture->getTexture()) return;
    image->setTexture(picture->getTexture());
    image->setTextureRect(picture->getTextureRect());
}

void TakeClassIcon(CFrameLayer* window, int id, int cls, int promotion) {
    TakePicture(window, id, CScript::GetClassSpriteName(cls, promotion));
}

std::string LevelAndName(const BattleUserInfo& info) {
    // Level 45 and the name Hero give "Lv.45 Hero".
    return "Lv." + std::to_string(info.m_nLevel) + " " + info.m_strName;
}

plat::spine::SkeletonAnimation* MakePlayerFigure(const char* owner) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return nullptr;
    plat::spine::SkeletonAnimation* figure = MakeCharacterFigure(player->GetClass(), player->GetPromotion(), owner);
    // A player without a container still gets a figure, with null passed as its equipment.
    if (figure) WearEnhanceSkin(figure, player->GetContainer() ? player->GetContainer()->GetEquipment() : nullptr);
    return figure;
}

void PlayOnce(const char* sound) {
    if (CSoundPlayer* player = CSoundPlayer::GetInstance()) player->PlayWithFileName(sound, 1.0f, false);
}

} // namespace arena
