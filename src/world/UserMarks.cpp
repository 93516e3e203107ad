// The player's marks around its name: the guild label with the guild's mark, the tier icon beside the
// name and the "WANTED" label of the tier war.
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/User2D.h"

namespace {

constexpr int kGuildLabelTag = 42;
const plat::core::Color4B kOutline(80, 80, 80, 255);

} // namespace

// Rebuilds what hangs on the guild name from the current guild fields. The label is created once
// and reused, while the mark is thrown away and made again on each call, so a changed mark number
// needs no comparison with the old one.
void CUser2D::UpdateGuildMark() {
    ++m_nGuildMarkUpdates;
    if (m_strUserGuildName.empty()) {
        if (m_pGuildLabel) m_pGuildLabel->removeFromParent();
        m_pGuildLabel = nullptr;
        // The mark is a child of the label and leaves the scene with it, so both pointers must be
        // cleared together or the mark's would outlive its node.
        m_pGuildMark = nullptr;
        return;
    }
    if (!m_pGuildLabel) {
        m_pGuildLabel =
            CFactoryControl::MakeLabel(" ", plat::core::Vec2(0, 0), 1, 16, plat::core::Vec2(0.5f, 0.5f), false, false);
        if (!m_pGuildLabel) return;
        m_pGuildLabel->enableOutline(kOutline, 1);
        addChild(m_pGuildLabel, kGuildLabelTag, kGuildLabelTag);
    }
    if (m_pGuildMark) {
        m_pGuildMark->removeFromParentAndCleanup(true);
        m_pGuildMark = nullptr;
    }
    m_pGuildLabel->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    m_pGuildLabel->setPosition(plat::core::Vec2(0, static_cast<float>(GetGuildLabelHeight())));
    m_pGuildLabel->setString(m_strUserGuildName);
    m_pGuildLabel->setVisible(true);

    // The name is already set and shown by now, so each early return from here on leaves the guild
    // name without a mark.
    CSprPack* pack = CSprPack::Load(MakePathWithDir(PrefixPath::gui, "ui_guild_mark.bin").c_str(), true, false);
    // The unsigned casts fold both range checks into one: a mark of -1 becomes 4294967295 and
    // fails like a number past the last frame.
    if (!pack || static_cast<unsigned>(m_nUserGuildMark) >= static_cast<unsigned>(pack->GetFrameCount())) return;
    CSprite* frame = pack->GetCheckAt(m_nUserGuildMark);
    if (!frame || !pack->GetTexture()) return;
    plat::scene::Sprite* mark = plat::scene::Sprite::createWithTexture(pack->GetTexture(), frame->GetTextureRect());
    if (!mark) return;
    if (frame->IsFlipX()) mark->setFlippedX(true);
    m_pGuildLabel->addChild(mark);
    // With the anchor at its lower right corner and x at -2, the mark ends 2 units left of the
    // label's origin and grows away from the text.
    mark->setAnchorPoint(plat::core::Vec2(1, 0));
    mark->setPosition(plat::core::Vec2(-2, 0));
    mark->setScale(0.25f);
    m_pGuildMark = mark;
}

// Numbers the icons in blocks of five per group: race 1, group 2, level 3 gives 2 * 5 + 3 = 13, so
// "icon/tier/sl_013.png". A level below 1 gives the empty string, which UpdateTierMark takes as no
// icon.
std::string CUser2D::TierMarkFile(int race, int group, int level) {
    if (level < 1) return "";
    return StringFormat(race == 1 ? "icon/tier/sl_%03d.png" : "icon/tier/va_%03d.png", group * 5 + level);
}

void CUser2D::UpdateTitle() {
    ++m_nTitleUpdates;
    UpdateTierMark();
}

void CUser2D::UpdateTierMark() {
    // The old icon goes before the conditions are tested, so a player who no longer qualifies ends
    // up with none.
    if (m_pTierMark) {
        m_pTierMark->removeFromParent();
        m_pTierMark = nullptr;
    }
    const std::string file = TierMarkFile(GetRace(), m_tierLevel.GetGroup(), m_tierLevel.GetLevel());
    if (file.empty() || !IsPlayerSimilar() || !m_pNameLabel) return;
    m_pTierMark = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file), plat::core::Vec2(-2, 2),
                                              plat::core::Vec2(1, 0));
    if (!m_pTierMark) return;
    m_pNameLabel->addChild(m_pTierMark);
    m_pTierMark->setScale(0.3f);
}

void CUser2D::UpdateWantedLabel() {
    if (!m_pWantedLabel) {
        m_pWantedLabel = CFactoryControl::MakeLabel(LocalText("WANTED"), plat::core::Vec2(0, 0), 1, 16,
                                                    plat::core::Vec2(0.5f, 0.5f), false, false);
        if (!m_pWantedLabel) return;
        m_pWantedLabel->enableOutline(kOutline, 1);
        addChild(m_pWantedLabel);
    }
    // The label is only prepared here and left hidden; RenderText decides when it shows. It can
    // share the guild label's height because RenderText hides the guild label in the case where it
    // shows this one.
    m_pWantedLabel->setVisible(false);
    m_pWantedLabel->setColor(plat::core::Color3B(230, 0, 18));
    m_pWantedLabel->setPosition(plat::core::Vec2(0, static_cast<float>(GetGuildLabelHeight())));
}
