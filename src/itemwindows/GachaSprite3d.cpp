/*
 * Turns a model into a card that is built face down, flipped once and then shown with its item's
 * details. The grade, item id and mover index are set first, because CreateCardInfo picks its
 * files and parts by them and leaves all but the card's back hidden. A flip goes from
 * PlayTouchAnimation through PlayAnimation to InitEventScene, which schedules OnUpdateEvent; that
 * walks the event frames tick by tick until the clock passes the model's length. EndFlip then
 * reveals the details, which also starts the dissolve of the back, and tells the show. Retained
 * engine objects are released in the destructor, while child nodes are left to the scene tree.
 */
#include "itemwindows/GachaSprite3d.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/PropTransform.h"
#include "item/Item.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemTooltip.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/actions.h"
#include "platform/scene/animate3d.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/CharacterViews.h"
#include "render/FrameEvent3D.h"
#include "render/Model3D.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Vec3;

namespace {

constexpr float kFramesPerSecond = 30;
// Keeps the frame arithmetic finite: 3600 seconds at 30 frames is 108000, which fits an int and
// bounds the event loop whatever length a model file gives.
constexpr float kMaxEventSeconds = 3600;
constexpr const char* kBone = "Bone001";
constexpr int kItemKindTransformCard = 62;

// The dissolve of the card's back: the noise decides where the picture is gone already, with a red rim
// along the edge that is going.
const char* const kErosionFragment = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float ErosionFactor;
uniform sampler2D u_ErosionTex;
void main() {
    vec4 color = texture2D(CC_Texture0, v_texCoord);
    vec4 noise = texture2D(u_ErosionTex, v_texCoord);
    float s = 0.43 * (noise.r + noise.g + noise.b);
    float intensity = clamp(0.5 * abs(2.0 * (s + 1.0) - 1.0), 0.0, 1.0);
    float f = ErosionFactor > 1.0 ? 0.0 : ErosionFactor;
    if (intensity < f) discard;
    if (intensity - 0.01 < f) color.r += pow(color.r, intensity) * 3.0;
    gl_FragColor = clamp(color, 0.0, 1.0);
}
)";

plat::gfx::Texture2D* CachedTexture(const std::string& path) {
    return plat::gfx::TextureCache::getInstance()->addImage(path);
}

// Gives null when the texture is missing, so callers test the sprite and the card goes without
// that picture.
plat::scene::Sprite* SpriteOf(const std::string& path) {
    plat::gfx::Texture2D* texture = CachedTexture(path);
    return texture ? plat::scene::Sprite::createWithTexture(texture) : nullptr;
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character. A
// name of four three-byte characters is 12 bytes long but counts as 4.
size_t Utf8Chars(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Restart(FRKParticleNode3D* effect) {
    effect->Stop();
    effect->Start();
}

} // namespace

// The word also becomes part of an effect's file name in CreateParticleGrade, so changing what it
// returns changes which file is asked for.
std::string GetItemGradeColorString(int grade) {
    switch (grade) {
    case 3: return LocalText("green");
    case 4: return LocalText("blue");
    case 5: return LocalText("purple");
    case 6: return LocalText("orange");
    case 7: return LocalText("red");
    default: return LocalText("white");
    }
}

// The transform handed down by the parent is ignored; the node works out its own world transform
// instead.
void CGachaChildSprite3d::draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform&, uint32_t flags) {
    Sprite3D::draw(renderer, getNodeToWorldTransform3D(), flags);
}

// The card comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it. A card whose model fails is deleted directly, as it has not been handed to autorelease yet.
CGachaSprite3d* CGachaSprite3d::create(const std::string& modelPath) {
    auto* card = new (std::nothrow) CGachaSprite3d;
    if (!card) return nullptr;
    if (!card->initWithFile(modelPath)) {
        CLogText::LogMobile(plat::core::kInfo, "gacha card: the model %s cannot be loaded", modelPath.c_str());
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CGachaSprite3d::~CGachaSprite3d() {
    // The tooltip holds a plain pointer to this card's item, and the item dies with the members
    // after this body. The tooltip is closed here first, but only if it shows this very item and
    // not another card's.
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        tooltip && m_pTooltipItem && tooltip->GetItem() == m_pTooltipItem.get())
        tooltip->Delete();
    unschedule(&CGachaSprite3d::OnUpdateEvent);
    unschedule(&CGachaSprite3d::OnUpdateErosion);
    if (m_pErosionState) m_pErosionState->release();
    if (m_pEventModel) m_pEventModel->release();
    if (m_pCurrentAnimation) m_pCurrentAnimation->release();
    // These are stops whose delay had not run out; the delayed callback would otherwise have given
    // back the reference.
    for (plat::scene::Action* stopping : m_vecStopping) stopping->release();
}

// Call it once, after SetGrade and SetMoverIndex; a second call would build another plate beside
// the first. A null item is allowed and gives an empty name in the default colour and no class
// pictures.
void CGachaSprite3d::CreateCardInfo(int cardIndex, CItem* item) {
    m_pInfoPlate = Node::create();
    // A model without the bone still gets its plate, on the card itself, but the plate then does
    // not follow the bone's motion.
    if (Node* bone = getAttachNode(kBone))
        bone->addChild(m_pInfoPlate, 10);
    else
        addChild(m_pInfoPlate, 10);
    m_pInfoPlate->setRotation3D(Vec3(-90, 180, 0));
    m_nCardIndex = cardIndex;

    // A positive index puts a figure on the card and zero puts the grade animation there; the two
    // never stand together.
    if (m_nMoverIndex > 0) {
        m_pMoverFigure = CAniSpriteMoverUI::create();
        if (m_pMoverFigure) {
            m_pMoverFigure->init(5, m_nMoverIndex, 10);
            m_pInfoPlate->addChild(m_pMoverFigure, 0);
            m_pMoverFigure->setScale(0.29f);
            m_pMoverFigure->setPosition3D(Vec3(0, 28, 0.3f));
            m_pMoverFigure->setVisible(false);
        }
    }

    m_pBackOverlay = SpriteOf(MakePath("model/gui/card01_back.png"));
    if (m_pBackOverlay) {
        plat::scene::GLProgram* program = plat::scene::GLProgram::createWithByteArrays(
            plat::scene::ccPositionTextureColor_noMVP_vert, kErosionFragment);
        if (program) {
            // The card has a state of its own, so its factor moves without touching other cards.
            // It is retained because OnUpdateErosion writes to it apart from the overlay that uses
            // it.
            m_pErosionState = plat::scene::GLProgramState::create(program);
            m_pErosionState->retain();
            m_pBackOverlay->setGLProgramState(m_pErosionState);
            const int noise = CRandom::Random(3);
            if (plat::gfx::Texture2D* tex = CachedTexture(MakePath(StringFormat("sprite/pkm/erosion%d.png", noise))))
                m_pErosionState->setUniformTexture("u_ErosionTex", tex);
            m_pErosionState->setUniformFloat("ErosionFactor", m_fErosionFactor);
        } else {
            CLogText::LogMobile(plat::core::kInfo, "gacha card: the erosion program is not built; the back stays");
        }
        m_pBackOverlay->setScale(0.154f);
        m_pBackOverlay->setPosition3D(Vec3(0, 33.7f, 0.4f));
        m_pInfoPlate->addChild(m_pBackOverlay, 1);
    }

    m_pOutlineParticle = CreateForkParticle3d(StringFormat("s_card_outline_grade%d.psb", m_nGrade), kBone);

    m_pGradeAnimation = CFactoryControl::MakeAniSpritePack(
        MakePathWithDir(PrefixPath::gui, StringFormat("anisprite/s_card_result_item_grade%d.bin", m_nGrade)), 0, true,
        true, false);
    if (m_nGrade > 3) {
        CAniSpritePack* glow = CFactoryControl::MakeAniSpritePack(
            MakePathWithDir(PrefixPath::gui, "anisprite/s_card_glow.bin"), 0, false, true, false);
        if (glow) {
            // The holder sits on the card and not on the plate, and is found again by its tag, so
            // a glow joins a holder that already exists.
            Node* holder = getChildByTag(kGlowTag);
            if (!holder) {
                holder = Node::create();
                holder->setPosition3D(Vec3(0, 33.5f, 1));
                holder->setScale(0.152f);
                addChild(holder, 10, kGlowTag);
            }
            holder->addChild(glow);
            m_pGlowHolder = holder;
            holder->setVisible(false);
        }
    }
    if (m_pOutlineParticle) {
        m_pOutlineParticle->setScale(0.4f);
        // The outline hangs on the bone, outside the turned plate, so the height along the card is
        // z here: 33.6 corresponds to the back overlay's 33.7 in y on the plate.
        m_pOutlineParticle->setPosition3D(Vec3(0, 1, 33.6f));
        m_pOutlineParticle->setVisible(false);
    }
    if (m_pGradeAnimation && m_nMoverIndex == 0) {
        m_pGradeAnimation->setPosition3D(Vec3(0, 33.8f, 1));
        m_pGradeAnimation->setScale(0.152f);
        m_pInfoPlate->addChild(m_pGradeAnimation);
        m_pGradeAnimation->setVisible(false);
    } else {
        m_pGradeAnimation = nullptr; // made but not used: the pet figure stands there
    }

    m_pGradeBadge = SpriteOf(MakePath(StringFormat("interface/cashshop/gacha/grade_%d.png", m_nGrade)));
    if (m_pGradeBadge) {
        m_pGradeBadge->setScale(0.19f);
        m_pGradeBadge->setPosition3D(Vec3(-15, 20, 0.3f));
        m_pInfoPlate->addChild(m_pGradeBadge);
        m_pGradeBadge->setVisible(false);
    }

    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (prop && prop->itemKind == kItemKindTransformCard && m_pGradeBadge) {
        if (const PropTransform* card =
                CPropTransform::GetInstance()->GetPropTransformItemId(static_cast<unsigned>(item->GetIndex()))) {
            std::vector<plat::scene::Sprite*> classes;
            for (int cls : card->classes) {
                // The first zero ends the list of classes.
                if (cls == 0) break;
                if (plat::scene::Sprite* picture =
                        SpriteOf(MakePath("interface/" + CScript::GetTransformCardClassFileName(cls)))) {
                    picture->setAnchorPoint(Vec2(0, 0));
                    m_pGradeBadge->addChild(picture);
                    classes.push_back(picture);
                }
            }
            static constexpr float kStart[] = {0, 190, 155, 120};
            // The more pictures there are, the further left the row starts, in the badge's own
            // coordinates; four or more start where three do. Two pictures 40 wide stand at 155
            // and 195. Each is moved by its own width, so an even row needs pictures of equal
            // width.
            const float start = kStart[std::min<size_t>(classes.size(), 3)];
            for (size_t k = 0; k < classes.size(); ++k)
                classes[k]->setPosition(
                    Vec2(start + static_cast<float>(k) * classes[k]->getTextureRect().getMaxX(), 15));
        }
    }

    const std::string name = item ? item->GetName(true) : std::string();
    m_pNameLabel = CFactoryControl::MakeLabel(name, Vec2(0, 0), 1, 23, Vec2(0.5f, 0.5f), false, false);
    if (m_pNameLabel) {
        if (prop) m_pNameLabel->setColor(CColorDefs::GetTextColor(prop->grade));
        m_pInfoPlate->addChild(m_pNameLabel);
        m_pNameLabel->setPosition3D(Vec3(0, 7.5f, 0.3f));
        // Long names are drawn smaller to fit the card. Characters are counted, not bytes, so a
        // short name in a multi-byte script keeps the larger size.
        m_pNameLabel->setScale(Utf8Chars(name) >= 12 ? 0.15f : 0.17f);
        m_pNameLabel->setVisible(false);
    }
}

bool CGachaSprite3d::PlayAnimation(const std::string& name, bool loop) {
    plat::scene::Animation3D* animation = plat::scene::Animation3D::create(MakePath("model/" + name));
    if (!animation) return false;
    // The current animation is retained, so an equal pointer really means the same animation. It
    // stays current after it has ended, so asking for it again also returns false.
    if (animation == m_pCurrentAnimation) return false;
    // Must come before the new action gets its tag, or the search by tag could find the new action
    // instead of the old one.
    StopEventActions();
    auto* animate = plat::scene::Animate3D::create(animation);
    if (!animate) return false;
    animate->setQuality(plat::scene::Animate3DQuality::QUALITY_HIGH);
    plat::scene::Action* action = animate;
    if (loop)
        action = plat::scene::RepeatForever::create(animate);
    else
        action = plat::scene::Repeat::create(animate, 1);
    action->setTag(kRunningTag);
    runAction(action);
    // A step of no time gets the action under way before this returns, so the long jump in
    // PlayTouchAnimation lands on an action that has already begun.
    action->step(0);
    animation->retain();
    if (m_pCurrentAnimation) m_pCurrentAnimation->release();
    m_pCurrentAnimation = animation;
    m_bLooping = loop;
    InitEventScene(name);
    return true;
}

// The old animation is not cut off: it runs on for the transition time so that the next one can
// blend in, and a delayed callback then stops it.
void CGachaSprite3d::StopEventActions() {
    plat::scene::Action* running = getActionByTag(kRunningTag);
    if (!running) return;
    // Held until it is stopped, or until the card goes first (the delayed stop then never runs).
    running->retain();
    // With the other tag it is no longer found as the running action, so a second call cannot
    // queue it again.
    running->setTag(kStoppingTag);
    m_vecStopping.push_back(running);
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(plat::scene::Animate3D::getTransitionTime()),
                                            plat::scene::CallFunc::create([this, running] {
                                                auto it =
                                                    std::find(m_vecStopping.begin(), m_vecStopping.end(), running);
                                                if (it == m_vecStopping.end()) return;
                                                // Leaves the list before its release, so the
                                                // destructor cannot release it a second time.
                                                m_vecStopping.erase(it);
                                                stopAction(running);
                                                running->release();
                                            }),
                                            nullptr));
}

void CGachaSprite3d::InitEventScene(const std::string& name) {
    // The length is tested first, because size() - 4 would wrap around for a shorter name. A name
    // that is no .c3b file has its frame events switched off, while its animation still plays.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".c3b") != 0) {
        unschedule(&CGachaSprite3d::OnUpdateEvent);
        return;
    }
    if (m_pEventModel) m_pEventModel->release();
    m_pEventModel = CModel3D::LoadByThread(MakePathWithDir("model", name).c_str(), true, true, true);
    if (m_pEventModel) m_pEventModel->retain();
    schedule(&CGachaSprite3d::OnUpdateEvent);
    // A clock at zero makes OnUpdateEvent start from frame -1, so events on frame 0 are played
    // too.
    m_fEventTime = 0;
}

void CGachaSprite3d::PlayTouchAnimation() {
    if (m_bReported) return;
    // A second touch during the flip ends here: the flip is already the current animation,
    // PlayAnimation returns false, and the flag set by the first touch keeps EndFlip from running
    // early.
    if (!PlayAnimation(kFlipAnimation, false)) {
        // Without its flip the card would stay face down and the show could never be confirmed.
        if (!m_bTouchAnimationPlayed) {
            CLogText::LogMobile(plat::core::kInfo, "gacha card %d: the flip %s cannot play; shown at once",
                                m_nCardIndex, kFlipAnimation);
            m_bTouchAnimationPlayed = true;
            EndFlip();
        }
        return;
    }
    m_bTouchAnimationPlayed = true;
    // Grades up to 3 skip the show of the flip. The action jumps to its end and the event clock to
    // 999, so for a flip of 2 seconds the next tick starts past frame 60, plays no events and goes
    // straight to EndFlip.
    if (m_nGrade <= 3) {
        if (plat::scene::Action* running = getActionByTag(kRunningTag)) running->step(990);
        m_fEventTime = 999;
    }
}

void CGachaSprite3d::OnUpdateEvent(float dt) {
    if (!m_pEventModel) {
        // The flip's events are lost, not the flip: the card shows what it is and reports.
        CLogText::LogMobile(plat::core::kInfo, "gacha card %d: the flip's event model did not load", m_nCardIndex);
        unschedule(&CGachaSprite3d::OnUpdateEvent);
        if (m_bTouchAnimationPlayed) EndFlip();
        return;
    }
    // The model file gives the length: one that is no number of seconds an animation can last is none.
    const float given = m_pEventModel->GetLength();
    const float length = std::isfinite(given) ? std::clamp(given, 0.0f, kMaxEventSeconds) : 0.0f;
    // Frames are played from the one after the last tick up to the present one, so a slow tick
    // drops none and a fast one repeats none. Going from 0.11 to 0.19 seconds plays frames 4 and
    // 5.
    const int from = m_fEventTime <= 0 ? -1 : static_cast<int>(m_fEventTime * kFramesPerSecond);
    m_fEventTime += dt;
    const int to = static_cast<int>(std::min(m_fEventTime, length) * kFramesPerSecond);
    for (int frame = from + 1; frame <= to; ++frame) {
        FrameEvent3Ds* events = m_pEventModel->GetFrameEvents(0, frame);
        if (!events) continue;
        if (auto* sound = events->Get<FrameEvent3D_Sound>())
            CSoundPlayer::GetInstance()->Play3dWithFileName(sound->m_strSound, CVector3(), 1.0f, false);
        if (auto* sfx = events->Get<FrameEvent3D_SFX>()) {
            for (const AttachedSfx& entry : sfx->m_vecSfx) {
                if (entry.nSkip != 0) continue;
                std::string file = entry.strEffect;
                // The model names its effects for grade 1 and the card puts in its own: at grade
                // 5, x_grade_1.psb becomes x_grade_5.psb. Other names are used as they are.
                const size_t at = file.find("_grade_1.psb");
                if (at != std::string::npos) file = file.substr(0, at) + "_grade_" + std::to_string(m_nGrade) + ".psb";
                if (FRKParticleNode3D* effect = CreateForkParticle3d(file, entry.strAttachNode)) {
                    effect->setPosition3D(Vec3(entry.fX, entry.fY, entry.fZ));
                    effect->setScale(entry.fScale);
                }
            }
        }
    }
    if (m_fEventTime > length) {
        if (m_bLooping) {
            // Keeps the overshoot so the loop stays in time: 2.03 seconds into a length of 2 goes
            // on at 0.03.
            m_fEventTime -= length;
            return;
        }
        unschedule(&CGachaSprite3d::OnUpdateEvent);
        // Only a card that was touched reports; another animation played once simply ends.
        if (m_bTouchAnimationPlayed) EndFlip();
    }
}

void CGachaSprite3d::EndFlip() {
    if (m_bReported) return;
    // Set before the show is told, so a show that asks IsFlipReported during the call already gets
    // true for this card.
    m_bReported = true;
    SetInfoVisible(true);
    if (CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::GetInstance())
        if (CGachaItemSelectAniLayer* show = window->GetCGachaLayer()) show->SetBtnVisible(true);
}

void CGachaSprite3d::OnUpdateErosion(float dt) {
    if (!m_pErosionState) {
        unschedule(&CGachaSprite3d::OnUpdateErosion);
        return;
    }
    // The back loses a pixel once the factor passes that pixel's noise value, 0.43 times the sum
    // of its three channels plus 0.5, at most 1. Channels of 0.2 give 0.758, which a factor rising
    // by 0.1 a second from 0.57 reaches after about 1.9 seconds.
    m_fErosionFactor = static_cast<float>(static_cast<double>(m_fErosionFactor) + static_cast<double>(dt) * 0.1);
    m_pErosionState->setUniformFloat("ErosionFactor", m_fErosionFactor);
    // The overlay has to be hidden here, after about 4.2 seconds. Pixels with a noise value of 1
    // would never go by themselves, and the shader takes a factor above 1 as 0, which would bring
    // the whole back into view again.
    if (m_fErosionFactor > 0.99f) {
        unschedule(&CGachaSprite3d::OnUpdateErosion);
        if (m_pBackOverlay) m_pBackOverlay->setVisible(false);
    }
}

FRKParticleNode3D* CGachaSprite3d::CreateForkParticle3d(const std::string& file, const std::string& attach) {
    FRKParticleNode3D* effect = FRKParticleNode3D::Create(MakePathWithDir("interface/_particle", file).c_str());
    if (!effect) return nullptr;
    // This is the flag of the show's own camera, set on the children as well; without it that
    // camera would not draw the effect.
    effect->setCameraMask(256, true);
    effect->Start();
    // An empty or unknown node name puts the effect on the card itself, so it is shown in either
    // case.
    Node* parent = attach.empty() ? nullptr : getAttachNode(attach);
    (parent ? parent : this)->addChild(effect, 1);
    return effect;
}

// Showing does more than hiding: each call with true adds a new set of grade effects and starts
// the dissolve, and hiding undoes neither. EndFlip's guard keeps it to one such call per flip.
void CGachaSprite3d::SetInfoVisible(bool visible) {
    if (m_pNameLabel) m_pNameLabel->setVisible(visible);
    // Mesh 0 is switched only on cards without a figure; the count is tested first because a model
    // may have no mesh.
    if (m_nMoverIndex == 0 && getMeshCount() > 0) setMeshVisible(0, visible);
    for (Node* node : {static_cast<Node*>(m_pMoverFigure), static_cast<Node*>(m_pGradeBadge),
                       static_cast<Node*>(m_pOutlineParticle), m_pGlowHolder, static_cast<Node*>(m_pGradeAnimation)})
        if (node) node->setVisible(visible);
    if (!visible) return;
    CreateParticleGrade();
    schedule(&CGachaSprite3d::OnUpdateErosion);
}

// The effects hang on the bone, so z is the height along the card and the small differences in y
// set them apart in depth. One that cannot be made is skipped and the others still appear.
void CGachaSprite3d::CreateParticleGrade() {
    struct Effect {
        std::string file;
        Vec3 position;
        bool turned;
        float scale;
        bool twoD;
    };
    const Effect effects[] = {
        {StringFormat("s_card_particle_grade%d.psb", m_nGrade), Vec3(0, 10, 35), true, 0.45f, true},
        {"bg_transform_" + GetItemGradeColorString(m_nGrade) + ".psb", Vec3(0, 0.6f, 35), false, 0.15f, false},
        {"s_card_click_.psb", Vec3(0, 0.1f, 35), true, 0.3f, true},
        {"s_card_result_white.psb", Vec3(0, 0.45f, 33.7f), true, 0.096f, true},
        {"s_card_result_flare.psb", Vec3(0, 0.41f, 35), true, 0.3f, true},
    };
    for (size_t i = 0; i < std::size(effects); ++i) {
        const Effect& e = effects[i];
        FRKParticleNode3D* effect = CreateForkParticle3d(e.file, kBone);
        if (!effect) continue;
        Restart(effect);
        effect->setPosition3D(e.position);
        if (e.turned) effect->setRotation3D(Vec3(-90, 180, 0));
        effect->setScale(e.scale);
        if (e.twoD)
            effect->Set3dMode(false);
        else
            effect->update(2.0f);
        // Only the first effect is remembered, for SetVisible to switch along with the card.
        if (i == 0) m_pGradeParticle = effect;
    }
}

// Differs from the engine's setVisible in switching the grade effect's own flag too;
// CreateParticleGrade has to have run for there to be one.
void CGachaSprite3d::SetVisible(bool visible) {
    setVisible(visible);
    if (m_pGradeParticle) m_pGradeParticle->setVisible(visible);
}

void CGachaSprite3d::ShowTooltip(CFrameLayer* window) {
    // The item is made from the id alone, so SetItemId must come first. The card owns it because
    // the tooltip keeps pointing to it after this returns.
    m_pTooltipItem = std::make_unique<CItem>(static_cast<int>(m_dwItemId));
    CWndItemTooltip::OpenWindow(12, m_pTooltipItem.get(), window, nullptr, nullptr);
}
