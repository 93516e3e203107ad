/*
 * Shows the timed overlays of a zone's introduction and reports back when the curtain part is
 * over. Each overlay is a node whose action sequence does the timing, so the text, the curtain and
 * the picture need no further calls and take themselves away at the end. The arrow and the finger
 * blink without end and are therefore held in members until they are stopped or the layer goes.
 * The curtain's sequences call FinishIntro and FinishIntroEnd, which let the sequence queue go on;
 * the first also brings the HUD back.
 */
#include "guide/ZoneIntroEffect.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "guide/SequenceEventManager.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndSubMenu.h"
#include "platform/scene/actions.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

namespace act = plat::scene;
using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CZoneIntroEffect, CFrameLayer, nullptr, &CZoneIntroEffect::ClearInstance)
CZoneIntroEffect* CZoneIntroEffect::m_pInstance = nullptr;

namespace {

constexpr int kLabelFont = 1;
const plat::core::Color3B kWhite(255, 255, 255);

// A time of the caller's: never below 0, never a NaN handed to an action.
float Seconds(float value) {
    // A test for value > 0 alone would let +infinity through, hence isfinite: -2, NaN and infinity
    // all give 0, while 1.5 stays 1.5.
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

Vec2 HudCentre() {
    return Vec2(RES_HUD.width / 2.0f, RES_HUD.height / 2.0f);
}

float HudWidth() {
    return static_cast<float>(RES_HUD.width);
}

act::ActionInterval* Blink() {
    // One blink lasts 2 s and starts with the fade-in, which suits labels that MakeLabel leaves
    // clear.
    return act::RepeatForever::create(act::Sequence::create({act::FadeIn::create(1.0f), act::FadeOut::create(1.0f)}));
}

// A white label of the box, clear; hAlign / vAlign 0 left / top, 1 centre, 2 right / bottom.
CLabel* MakeLabel(const std::string& text, const Vec2& position, float size, const Size& box, int hAlign, int vAlign) {
    CLabel* label = CFactoryControl::MakeLabel(text, position, kLabelFont, size, box, hAlign, vAlign, false, false);
    if (!label) return nullptr;
    label->setColor(kWhite);
    // The callers fade the label in, some after a delay; an opaque label would show during that
    // delay and then jump to clear.
    label->setOpacity(0);
    return label;
}

} // namespace

CZoneIntroEffect* CZoneIntroEffect::create() {
    auto* layer = new (std::nothrow) CZoneIntroEffect;
    if (!layer) return nullptr;
    if (!layer->init() || !layer->Initialize(nullptr, 0)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    // Replaces whatever layer was current before; only a fully set-up layer gets here, so a failed
    // create leaves the old instance in place.
    m_pInstance = layer;
    return layer;
}

// The finger hangs on the quick menu's button and not on this layer, so it has to be taken off by
// hand or it would stay on the menu after the layer is gone. The arrow and the labels are children
// and go with the layer.
CZoneIntroEffect::~CZoneIntroEffect() {
    if (m_pFingerSprite) {
        m_pFingerSprite->stopAllActions();
        m_pFingerSprite->removeFromParentAndCleanup(true);
        m_pFingerSprite->release();
    }
    // A newer layer may already be the current one; destroying an older layer must not clear that
    // pointer.
    if (m_pInstance == this) ClearInstance();
}

bool CZoneIntroEffect::Initialize(plat::scene::Node*, unsigned long) {
    // The parent and id arguments are ignored; the id comes from the virtual GetFrameId.
    SetFrameId(static_cast<unsigned>(GetFrameId()));
    return true;
}

void CZoneIntroEffect::AddArrowEffect(float, int direction) {
    if (m_pArrow) return;
    // A direction outside 0 to 7 falls back to 0, so the name built below has one of eight
    // numbers: 3 gives "03", 9 gives "00".
    if (direction < 0 || direction > 7) direction = 0;
    char name[40];
    std::snprintf(name, sizeof name, "eff_direction_arrow_%02d.png", direction);
    const Vec2 centre = HudCentre();
    const Vec2 at = direction == 0 ? Vec2(centre.x + 150, centre.y + 80) : Vec2(centre.x, centre.y + 150);
    m_pArrow = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, name, true), at, Vec2(0.5f, 0.5f));
    if (m_pArrow) {
        addChild(m_pArrow);
        m_pArrow->setVisible(false);
    }
    // The label can be there already when an earlier call made it but failed to make the sprite;
    // this call has then only tried the sprite again.
    if (m_pArrowLabel) return;
    m_pArrowLabel =
        MakeLabel(LocalText("이쪽으로 이동하세요"), Vec2(centre.x, centre.y + 40), 25, Size(HudWidth() / 2, 30), 1, 0);
    if (!m_pArrowLabel) return;
    m_pArrowLabel->setVisible(false);
    addChild(m_pArrowLabel);
    m_pArrowLabel->runAction(Blink());
}

void CZoneIntroEffect::StopArrow() {
    // The casts give both pointers the common type that the braced list needs. Clearing the
    // members afterwards lets AddArrowEffect build a new pair.
    for (plat::scene::Node* node :
         {static_cast<plat::scene::Node*>(m_pArrow), static_cast<plat::scene::Node*>(m_pArrowLabel)}) {
        if (!node) continue;
        node->stopAllActions();
        node->removeFromParentAndCleanup(true);
    }
    m_pArrow = nullptr;
    m_pArrowLabel = nullptr;
}

plat::scene::Node* CZoneIntroEffect::AddFingerSprite() {
    // An existing finger is returned as it stands: its button is chosen once, and not again until
    // RemoveFingerSprite has cleared the member.
    if (m_pFingerSprite) return m_pFingerSprite;
    m_pFingerSprite = CFactoryControl::MakeAnimateSprite(
        MakePathWithDir(PrefixPath::gui, "anisprite/ui_questcomplete_finger.bin", true), 0.2f, true, false);
    if (!m_pFingerSprite) return nullptr;
    // Keeps the member valid whatever becomes of the parent, since the sprite is added to a button
    // of another window or to nothing. RemoveFingerSprite and the destructor each give this
    // reference back.
    m_pFingerSprite->retain();
    m_pFingerSprite->setPosition(Vec2(0, 0));
    if (CLabel* hint =
            MakeLabel(LocalText("자동전투를 시작하세요"), Vec2(-75, 75), 25, Size(HudWidth() / 2, 25), 1, 1)) {
        // The hint is the finger's child, so it moves with the finger and is removed with it.
        m_pFingerSprite->addChild(hint);
        hint->runAction(Blink());
    }
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) {
        // The full hunt's button (control 53), else the half hunt's (49), whichever shows.
        plat::scene::Node* button = nullptr;
        for (CWndConvenientMenu::HuntButton state : {CWndConvenientMenu::HUNT_FULL, CWndConvenientMenu::HUNT_HALF}) {
            plat::scene::Node* candidate = menu->GetHuntButton(state);
            if (candidate && candidate->isVisible()) {
                button = candidate;
                break;
            }
        }
        if (button) {
            const Size size = button->getContentSize();
            // Measured from the button's own size: on a button of 120 x 100 the finger sits at
            // (80, 40).
            m_pFingerSprite->setPosition(Vec2(size.width / 1.5f, size.height / 2.5f));
            button->addChild(m_pFingerSprite);
        }
    }
    return m_pFingerSprite;
}

void CZoneIntroEffect::RemoveFingerSprite() {
    if (!m_pFingerSprite) return;
    m_pFingerSprite->stopAllActions();
    m_pFingerSprite->removeFromParentAndCleanup(true);
    // Balances the retain in AddFingerSprite and comes last, because it may destroy the sprite.
    m_pFingerSprite->release();
    m_pFingerSprite = nullptr;
}

// No pointer to the label is kept, so a second call within the 2.5 s adds another label in the
// same place and does not replace the first.
void CZoneIntroEffect::AddText(const std::string& text) {
    CLabel* label = MakeLabel(text, Vec2(0, HudCentre().y), 30, Size(HudWidth(), 40), 0, 2);
    if (!label) return;
    addChild(label);
    label->runAction(act::Sequence::create({act::FadeIn::create(0.5f), act::DelayTime::create(1.5f),
                                            act::FadeOut::create(0.5f), act::RemoveSelf::create(true)}));
}

plat::scene::Node* CZoneIntroEffect::MakeCurtain(const plat::core::Color4B& colour) {
    auto* curtain = plat::scene::LayerColor::create(colour, 2000, 1000);
    if (!curtain) return nullptr;
    curtain->setPosition(Vec2(-200, -200));
    // This overrides the alpha of the colour passed to create, which is why the callers give
    // colour.a again as the target of their FadeTo.
    curtain->setOpacity(0);
    addChild(curtain, kCurtainZ);
    return curtain;
}

void CZoneIntroEffect::IntroSetCurtain(float delay, float fade, float hold, const plat::core::Color4B& colour,
                                       const std::string& text1, const std::string& text2, bool finishEarly,
                                       bool fadeIn, bool fadeOut) {
    delay = Seconds(delay), fade = Seconds(fade), hold = Seconds(hold);
    std::vector<std::string> lines;
    for (const std::string* text : {&text1, &text2})
        if (!text->empty()) lines.push_back(*text);
    const bool two = lines.size() == 2;
    const float gap = two ? Seconds(hold - fade) : 0.0f;

    if (plat::scene::Node* curtain = MakeCurtain(colour)) {
        std::vector<act::FiniteTimeAction*> steps{act::DelayTime::create(delay),
                                                  act::FadeTo::create(fadeIn ? fade : 0, colour.a)};
        // Without a fade-in the curtain stands at full strength through the lines' own fades and
        // 0.5 s more: in the example above it lasts until 8.0 s, while the text ends at 7.5 s.
        const float middle = hold + gap + (fadeIn ? 0 : 2 * fade + 0.5f);
        if (finishEarly) {
            // Splits the same wait so that the queue is released 0.5 s before the curtain starts
            // to clear. A middle below 0.5 s is stretched to 0.5 s by the clamp.
            steps.push_back(act::DelayTime::create(Seconds(middle - 0.5f)));
            steps.push_back(act::CallFunc::create([this] { FinishIntroEnd(); }));
            steps.push_back(act::DelayTime::create(0.5f));
        } else {
            steps.push_back(act::DelayTime::create(middle));
        }
        // The curtain fades out only if it also faded in; otherwise it drops to clear in one step.
        steps.push_back(act::FadeTo::create(fadeOut && fadeIn ? fade : 0, 0));
        steps.push_back(act::RemoveSelf::create(true));
        curtain->runAction(act::Sequence::create(steps));
    }

    const Vec2 centre = HudCentre();
    // With a HUD height of 720 a single line sits at y 330, and two lines at 360 and 325. An odd
    // height gives a half unit, which trunc cuts off.
    const float top = std::trunc(centre.y - 30 + (two ? 30 : 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        CLabel* label =
            MakeLabel(lines[i], Vec2(0, top - 35.0f * static_cast<float>(i)), 30, Size(HudWidth(), 95), 0, 2);
        if (!label) continue;
        addChild(label, kCurtainZ);
        std::vector<act::FiniteTimeAction*> steps{
            act::DelayTime::create(delay + (i == 1 ? gap : 0)),
            act::FadeIn::create(fade),
            act::DelayTime::create(Seconds(hold - 0.3f + (i == 0 ? gap : 0))),
            act::FadeOut::create(fade + 0.3f),
        };
        // Only the last line carries the call, so it runs once for two lines and not at all when
        // both texts are empty. It stands before RemoveSelf, which takes away the label running
        // this sequence.
        if (i + 1 == lines.size()) steps.push_back(act::CallFunc::create([this] { FinishIntro(); }));
        steps.push_back(act::RemoveSelf::create(true));
        label->runAction(act::Sequence::create(steps));
    }
}

// The same timing as a curtain with one line, the picture taking the line's place; fadeFlag
// governs both the fade-in and the fade-out.
void CZoneIntroEffect::IntroSetCurtainImage(float delay, float fade, float hold, const plat::core::Color4B& colour,
                                            const std::string& image, bool fadeFlag) {
    delay = Seconds(delay), fade = Seconds(fade), hold = Seconds(hold);
    if (plat::scene::Node* curtain = MakeCurtain(colour)) {
        curtain->runAction(act::Sequence::create({
            act::DelayTime::create(delay),
            act::FadeTo::create(fadeFlag ? fade : 0, colour.a),
            act::DelayTime::create((fadeFlag ? 0 : 2 * fade + 0.5f) + hold),
            act::FadeTo::create(fadeFlag ? fade : 0, 0),
            act::RemoveSelf::create(true),
        }));
    }
    plat::scene::Sprite* picture = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, "cutscene/" + image, true), HudCentre(), Vec2(0.5f, 0.5f));
    if (!picture) return;
    picture->setOpacity(0);
    addChild(picture, kCurtainZ);
    picture->runAction(act::Sequence::create({
        act::DelayTime::create(delay),
        act::FadeIn::create(fade),
        act::DelayTime::create(Seconds(hold - 0.3f)),
        act::FadeOut::create(fade + 0.3f),
        act::CallFunc::create([this] { FinishIntro(); }),
        act::RemoveSelf::create(true),
    }));
}

void CZoneIntroEffect::FinishIntro() {
    CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
    // Without the quick menu nothing is done, and the queue's waiting flag is left as it was.
    if (!menu) return;
    menu->SetVisibleUI(true);
    if (CSequenceEventManager* sequence = CSequenceEventManager::GetInstance()) sequence->OnDelayComplete(nullptr);
    if (CWndSubMenu* sub = CWndSubMenu::GetInstance()) sub->setVisible(false);
}

// The early release: it ends the queue's wait but leaves the HUD and the sub menu alone.
// FinishIntro still follows from the last line and clears the flag again, which does no harm if it
// is already clear.
void CZoneIntroEffect::FinishIntroEnd() {
    if (!CWndConvenientMenu::GetInstance()) return;
    if (CSequenceEventManager* sequence = CSequenceEventManager::GetInstance()) sequence->OnDelayComplete(nullptr);
}

// ---- Installed by the floor list.
void InstallZoneIntroEffect() {
    INSTALL_RTTI_CLASS(CZoneIntroEffect);
}
