/*
 * Builds and updates the picture of a card's figure inside a clipping node laid over the card's
 * image control. Attach must come first, since it stores the card and creates the clip node that
 * Show adds its sprites to. Show then makes a hidden animation pack, which supplies frame, scale
 * and position, and a visible sprite that copies them: a coloured one refreshed by the card's
 * scheduled update when owned, or a grey still otherwise. Remove undoes what Show built, while the
 * clip node stays for the next figure.
 */
#include "growth/CardFigure.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "ui/CheckControl.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

namespace {
constexpr int kModelType = 5, kModelMotion = 10, kFigureSection = 5;
// Names the scheduled update on the card; StopUpdate must pass the same key to cancel it.
constexpr const char* kUpdateKey = "CCardFigure::OnUpdate";
} // namespace

CCardFigure::~CCardFigure() {
    // Gives back the reference taken in Show. The sprites are children of the clip node and are
    // not released here.
    if (m_pSprPack) m_pSprPack->release();
}

plat::core::Size CCardFigure::ImageSize() const {
    if (!m_pCard) return plat::core::Size(0, 0);
    // The layout's rectangle: an image control made without a picture has no size of its own.
    if (const CPropWndCtrl* record = m_pCard->GetPropWndCtrlAt(m_nImageId))
        return plat::core::Size(static_cast<float>(record->m_rect.Width()),
                                static_cast<float>(record->m_rect.Height()));
    Node* image = m_pCard->GetNodeAt(static_cast<unsigned>(m_nImageId));
    return image ? image->getContentSize() : plat::core::Size(0, 0);
}

// `card` must not be null, and its layout must be in place, because the stencil and clip sizes are
// taken once here and do not follow a later resize.
void CCardFigure::Attach(CFrameLayer* card, int imageId) {
    m_pCard = card;
    m_nImageId = imageId;
    const plat::core::Size size = ImageSize();
    m_pStencil = plat::scene::DrawNode::create();
    if (m_pStencil)
        m_pStencil->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), plat::core::Color4F(1, 1, 1, 1));
    m_pClipNode = plat::scene::ClippingNode::create(m_pStencil);
    if (!m_pClipNode) return;
    m_pClipNode->setContentSize(size);
    m_pClipNode->setAnchorPoint(Vec2(0, 0));
    m_pClipNode->setPosition(Vec2(0, 0));
    // Order 1 draws the figure above the card's children at order 0.
    card->addChild(m_pClipNode, 1);
}

void CCardFigure::StopUpdate() {
    if (m_bAnimating && m_pCard) m_pCard->unschedule(kUpdateKey);
    m_bAnimating = false;
}

void CCardFigure::Remove() {
    for (Node** node : {reinterpret_cast<Node**>(&m_pAniPack), reinterpret_cast<Node**>(&m_pColorSprite),
                        reinterpret_cast<Node**>(&m_pGraySprite)}) {
        if (*node) (*node)->removeFromParentAndCleanup(true);
        *node = nullptr;
    }
    // The nodes made from the pack are taken down first, then the card's reference to it is
    // dropped.
    if (m_pSprPack) m_pSprPack->release();
    m_pSprPack = nullptr;
    // Forgets the last frame shown; otherwise a new sprite could be taken for one already up to
    // date and stay unset.
    m_colourShown = ColourShown{};
}

void CCardFigure::SetImage(const std::string& file) {
    auto* image = m_pCard ? m_pCard->Control<plat::scene::Sprite>(m_nImageId) : nullptr;
    if (!image) return;
    const std::string path = MakePath(file);
    // A missing picture keeps the one shown.
    if (!plat::files::FileUtils::getInstance()->isFileExist(path)) return;
    plat::gfx::Texture2D* texture = plat::gfx::TextureCache::getInstance()->addImage(path);
    if (!texture) return;
    image->setTexture(texture);
    // Shows the whole of the new picture, whatever its size.
    image->setTextureRect(plat::core::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    // The picture covers the control's rectangle from its lower-left corner, where the layout put it.
    image->setAnchorPoint(Vec2(0, 0));
}

void CCardFigure::SetColour(const Color3B& colour) {
    // The grey still is left out, so a tint does not change a card that is not owned.
    if (m_pAniPack) m_pAniPack->setColor(colour);
    if (m_pColorSprite) m_pColorSprite->setColor(colour);
}

void CCardFigure::Show(CSprPack* pack, int model, bool owned) {
    // The update is cancelled before the nodes and pack it works on are removed.
    StopUpdate();
    Remove();
    // The loader's reference is handed to the pool; the card keeps one of its own.
    pack->autorelease();
    // Balanced by the release in Remove or the destructor. `pack` must not be null.
    pack->retain();
    m_pSprPack = pack;
    const plat::core::Size size = ImageSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    m_pAniPack = CAniSpritePack::CreateWithSprPack(pack, 0.0f, true, false, true);
    if (m_pAniPack && m_pClipNode) {
        m_pClipNode->addChild(m_pAniPack);
        // The pack is set to a definite frame and stepped once before its sprite is read below for
        // size and centre.
        m_pAniPack->SetSectionWithFrame(kFigureSection, 0);
        m_pAniPack->OnUpdate(0.03f);
        // Hidden because it serves as the source of frame and placement; the colour sprite or the
        // grey still is what appears.
        m_pAniPack->setVisible(false);
    }
    m_pColorSprite = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(pack->GetTexture(), 0);
    if (m_pColorSprite && m_pClipNode) {
        m_pClipNode->addChild(m_pColorSprite);
        // A starting place; for an owned card ShowColourFrame moves the sprite to the animation's
        // position.
        m_pColorSprite->setPosition(Vec2(static_cast<float>(w / 2), 16));
    }
    CModelManager2D* models = CModelManager2D::GetInstance();
    // A colour of 0 leaves the shader as it was created. Otherwise the bytes are red, green, blue
    // from the top: 0xFF8040 gives 255, 128, 64.
    if (const unsigned colour = models ? models->GetColor(kModelType, model, kModelMotion) : 0;
        colour && m_pColorSprite) {
        m_pColorSprite->SetShader(1);
        m_pColorSprite->SetOriginColor(Color3B(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                               static_cast<uint8_t>(colour)));
    }
    CSprite* frame = m_pAniPack ? m_pAniPack->GetSprite() : nullptr;
    if (m_pAniPack && frame) {
        const float modelScale = models ? models->GetScale(kModelType, model, kModelMotion) : 1.0f;
        const plat::core::Rect region = frame->GetTextureRect();
        const int fw = static_cast<int>(region.size.width * modelScale),
                  fh = static_cast<int>(region.size.height * modelScale);
        // The figure is shrunk to fit but not enlarged. For a control of 100 x 120 and a frame
        // measuring 200 x 150, the factors are 0.5 and 0.8; the smaller one, 0.5, keeps the
        // proportions and fits both ways.
        float sx = 1.0f, sy = 1.0f;
        if (fw > 0 && w < fw) sx = static_cast<float>(w) / static_cast<float>(fw);
        if (fh > 0 && h < fh) sy = static_cast<float>(h) / static_cast<float>(fh);
        m_pAniPack->setScale(std::min(sx, sy));
        const int cy = frame->GetCenter().y;
        // Moves the figure by the distance between the frame's centre point and its middle. With h
        // 120, fh 80 and cy 50, y is 60 - (50 - 40) = 50.
        m_pAniPack->setPosition(Vec2(static_cast<float>(w / 2), static_cast<float>(h / 2 - (cy - fh / 2))));
    }
    if (owned) {
        if (m_pCard) m_pCard->schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
        m_bAnimating = true;
        // The first frame shows at once, not only from the next frame's update.
        if (m_pColorSprite && m_pAniPack) ShowColourFrame();
        return;
    }
    // From here on the card is not owned: no update is scheduled, and one frame is turned into a
    // still.
    if (!m_pAniPack || !frame || !m_pClipNode) return;
    const bool rotated = frame->GetOrgSpr() && frame->GetOrgSpr()->IsRotated();
    plat::scene::Sprite* still =
        plat::scene::Sprite::createWithTexture(pack->GetTexture(), frame->GetTextureRect(), rotated);
    if (still) {
        still->setAnchorPoint(frame->GetAnchor());
        // A frame stored turned in the sheet is turned back by -90 degrees. Its flip acts on the
        // turned picture, so a horizontal flip of the figure becomes a vertical one here.
        if (rotated) {
            still->setFlippedY(frame->IsFlipX());
            still->setRotation(-90);
        } else {
            still->setFlippedX(frame->IsFlipX());
        }
        m_pGraySprite = CFactoryControl::MakeSpriteGrayDark(still);
        // The grey sprite is the node that gets added, so it needs its own anchor, place, scale
        // and rotation; those of `still` are not relied on.
        if (m_pGraySprite) {
            m_pGraySprite->setAnchorPoint(frame->GetAnchor());
            m_pGraySprite->setPosition(m_pAniPack->getPosition());
            m_pGraySprite->setScale(m_pAniPack->getScale());
            if (rotated) m_pGraySprite->setRotation(-90);
            m_pClipNode->addChild(m_pGraySprite);
        }
    }
    // Keeps the coloured figure from showing together with the grey one.
    if (m_pColorSprite) m_pColorSprite->setVisible(false);
}

void CCardFigure::OnUpdate(float dt) {
    if (!m_pAniPack) return;
    m_pAniPack->OnUpdate(dt);
    // Switches the status back on if it is off after the step, so the animation is not left in
    // that state.
    if (!m_pAniPack->GetStatus()) m_pAniPack->SetStatus(true);
    if (m_pColorSprite && m_pSprPack) ShowColourFrame();
}

// Needs the animation, the colour sprite and the pack to exist; both callers check or set them
// beforehand.
void CCardFigure::ShowColourFrame() {
    CSprite* frame = m_pAniPack->GetSprite();
    const float scale = m_pAniPack->getScale();
    const Vec2& position = m_pAniPack->getPosition();
    const ColourShown now{frame, m_pSprPack->GetTexture(), scale, position};
    // The sprite thread may have put the decoded sheet in place of the placeholder since.
    if (now.frame == m_colourShown.frame && now.sheet == m_colourShown.sheet && now.scale == m_colourShown.scale &&
        now.position == m_colourShown.position)
        return;
    ApplyTextureWithSprPack(m_pColorSprite, m_pSprPack, frame, scale);
    m_pColorSprite->setPosition(position);
    // Remembered only if the sprite is visible and had a frame. Otherwise the record is emptied,
    // so the next update applies the frame again instead of skipping it.
    m_colourShown = m_pColorSprite->isVisible() && frame ? now : ColourShown{};
}

void CCardFigure::ShowSpares(int countId, int count, bool spent) {
    if (!m_pCard) return;
    const Color3B colour = spent ? Color3B(100, 100, 100) : Color3B(255, 255, 255);
    SetColour(colour);
    if (Node* image = m_pCard->Control<Node>(m_nImageId)) image->setColor(colour);
    auto* label = m_pCard->Control<CLabelControl>(countId);
    if (!label) return;
    // `spent` outranks the count: the label hides even when copies are left.
    if (spent) {
        label->setVisible(false);
    } else if (count >= 1) {
        label->SetString(std::to_string(count));
        label->setVisible(true);
    }
}

void CCardFigure::SetCheck(int checkId, bool on) {
    // A missing card or check box is ignored here, and GetCheck reports it as unchecked.
    if (auto* check = m_pCard ? m_pCard->Control<CCheckControl>(checkId) : nullptr) check->SetCheck(on);
}

bool CCardFigure::GetCheck(int checkId) const {
    auto* check = m_pCard ? m_pCard->Control<CCheckControl>(checkId) : nullptr;
    return check && check->GetCheck();
}

void CCardFigure::SetViewMode(int checkId, int countId) {
    if (!m_pCard) return;
    // A card to look at takes no touch: the control it lies on (a select button) does.
    m_pCard->FrameTouchBtnRemove();
    for (int id : {checkId, countId}) m_pCard->ShowControl(id, false);
    // Undoes the dimming that ShowSpares may have left on the figure.
    SetColour(Color3B(255, 255, 255));
}
