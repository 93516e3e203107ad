#include "ui/Badge.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/create.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {
constexpr int kDefaultMaxCount = 99;
constexpr int kBadgeFont = 6;
} // namespace

CBadge* CBadge::create(const std::string& image, const Size& ownerSize, const Vec2& ratio, int flag, int maxCount) {
    if (maxCount <= 0) maxCount = kDefaultMaxCount;
    if (flag == 0) return nullptr;
    plat::scene::Sprite* picture =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, image), Vec2(0, 0), Vec2(0, 0));
    if (!picture || !picture->getTexture()) return nullptr;
    CBadge* badge = plat::scene::createWith<CBadge>(
        [picture](CBadge* b) { return b->initWithTexture(picture->getTexture(), picture->getTextureRect()); });
    if (!badge) return nullptr;
    badge->m_nMaxCount = maxCount;
    badge->m_sizeOwner = ownerSize;
    badge->m_nFlag = flag;
    badge->SetRatio(ratio);
    badge->setAnchorPoint(Vec2(0.5f, 0.5f));
    badge->setVisible(false);
    badge->CreateLabel();
    return badge;
}

CBadge* CBadge::createWithTexture(plat::gfx::Texture2D* texture) {
    if (!texture) return nullptr;
    return plat::scene::createWith<CBadge>(
        [texture](CBadge* b) { return b->initWithTexture(texture, b->getTextureRect()); });
}

void CBadge::CreateLabel() {
    if (m_pLabel) return;
    m_pLabel = CFactoryControl::MakeLabel("", Vec2(0, 0), kBadgeFont, 0, getContentSize(), 1, 1, true, true);
    if (m_pLabel) addChild(m_pLabel);
}

void CBadge::SetRatio(const Vec2& ratio) {
    setPosition(m_sizeOwner.width * ratio.x, m_sizeOwner.height - m_sizeOwner.height * ratio.y);
}

void CBadge::SetRatioX(float ratio) {
    setPositionX(m_sizeOwner.width * ratio);
}

void CBadge::SetRatioY(float ratio) {
    setPositionY(m_sizeOwner.height - m_sizeOwner.height * ratio);
}

void CBadge::SetCount(int n) {
    if (n > 0)
        setVisible(true);
    else
        StopAllAction();
    m_nCount = n;
}

void CBadge::SetString(const std::string& text) {
    if (text.empty()) {
        StopAllAction();
        return;
    }
    setVisible(true);
    if (m_pLabel) m_pLabel->setString(text);
}

void CBadge::StopAllAction() {
    setVisible(false);
    stopAllActions();
    if (m_pLabel) m_pLabel->stopAllActions();
}
