/*
 * Loads the look of a world object, keeps its frame, area, collision footprint and sort key in
 * step, and draws the frame through a child sprite. ApplySprite loads the pack and picks the
 * frame, SetSpriteInfo turns the frame and position into the area, and SetSpriteTexture hands the
 * frame to the child. OnUpdate then plays frames and runs the fade, while UpdateNodeSprite places
 * the node on the screen. The steps depend on their order: frame, colour and scale must be set
 * before the texture, and a painted footprint must be erased before the area moves. Destruction is
 * a mark made by SetDestroy, with the release left to the zone.
 */
#include "world/Obj2D.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "platform/core/prefetch.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/Resolution.h"
#include "ui/NodeHelper.h"
#include "ui/TextureManager.h"
#include "world/AIBase.h"
#include "world/Collision.h"
#include "world/Factory.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

CObj2D* CObj2D::m_pActiveObj = nullptr;

C96BitArray CUser2D::m_guideStart;
C96BitArray CUser2D::m_guideFinish;
std::set<uint64_t> CUser2D::m_setAttackedMeUsers;

namespace {

constexpr float kAIInterval = 0.5f;
// A kind of -1 written as one byte reads back as 255, so the reader has to treat 255 as no AI.
constexpr int kNoAI = 255;
// A fire burns this many updates after it started.
constexpr int kFireUpdates = 48;
constexpr int kFireZ = 10;

} // namespace

CObj2D::CObj2D(int classType) : m_nClassType(classType) {
    InitVariable();
    m_nClassType = classType;
}

// Virtual calls made during construction reach CObj2D's own versions, so a derived class's
// ApplySprite or LoadSprPack takes no part in the look loaded here.
CObj2D::CObj2D(const CVector3& position, int category, int index, int motion, int frame) : m_nClassType(0) {
    InitVariable();
    InitObj(position, category, index, motion, frame);
}

CObj2D::~CObj2D() {
    if (m_pActiveObj == this) m_pActiveObj = nullptr;
    if (m_pZone) m_pZone->CheckObj(this);
    delete m_pAI;
    m_pAI = nullptr;
    // The chain holds plain pointers, so the neighbours are joined to each other before this
    // object's memory goes.
    DelNode();
}

void CObj2D::NoteSortKeyChanged() {
    CZoneObjectNode::NoteKey(this);
}

void CObj2D::SpeechBallon(const char* text) {
    // Null is taken as an empty speech, which still replaces the last one and still reaches the
    // listener.
    m_strSpeech = text ? text : "";
    // A balloon shows what a chat line may hold: a longer speech (the server's) is cut on a character's
    // edge, so that laying it out cannot hold a frame.
    size_t characters = 0, cut = 0;
    // Each pass takes one UTF-8 character: its first byte, then the bytes of the form 10xxxxxx
    // that continue it. For the bytes 61 C3 A9, cut goes 0, 1, 3 while characters goes 0, 1, 2. A
    // speech of 300 ASCII letters stops at cut 256 and loses its last 44 bytes.
    while (cut < m_strSpeech.size() && characters < kMaxSpeechCharacters) {
        ++cut;
        while (cut < m_strSpeech.size() && (static_cast<unsigned char>(m_strSpeech[cut]) & 0xC0) == 0x80) ++cut;
        ++characters;
    }
    if (cut < m_strSpeech.size()) {
        CLogText::LogMobile(plat::core::kInfo, "speech: %zu bytes over object %u cut to %zu characters",
                            m_strSpeech.size(), GetId(), kMaxSpeechCharacters);
        m_strSpeech.resize(cut);
    }
    // The listener is given a pointer into m_strSpeech, so the text has to be cut before this
    // call. Without a listener the speech is still kept for GetSpeech.
    if (ISpeechListener* speech = CRegistered<ISpeechListener>::Find()) speech->OnSpeech(this, m_strSpeech.c_str());
}

// Clears the id, look, zone and AI, but leaves the class type, the child nodes, the chain links,
// the fade and the fire as they are. The zone pointer is simply dropped and the zone is not told.
void CObj2D::InitVariable() {
    m_dwId = 0;
    m_vPos = CVector3();
    m_rcArea = CClipRect();
    m_wCategory = m_wIndex = m_wMotion = 0;
    m_animation.Set(0.0f, true, 0, false);
    m_pSprite = nullptr;
    m_pSprPack = nullptr;
    m_nModelKind = 0;
    m_bDestroy = m_bDestroying = false;
    m_pZone = nullptr;
    m_dInitTime = AppTimer::GetCurrentAppTime();
    m_timerAI.StartAt(m_dInitTime, kAIInterval);
    m_dFactor1 = m_dFactor2 = 1.0;
    m_dwColor = 0;
    m_fScale = 1.0f;
    m_nSize = 0;
    // Deleting here relies on m_pAI being null or owned, which its member initialiser guarantees
    // for the first call from a constructor.
    delete m_pAI;
    m_pAI = nullptr;
    m_nAIKind = 0;
    m_bAlwaysOnTop = false;
    // Noted last, once the id, position, category and top flag that make up the key have their new
    // values.
    NoteSortKey();
}

// Position and frame are stored before ApplySprite, which picks the sprite and section by the
// frame and moves the area to the position. The model numbers keep 16 bits, so 65537 would become
// 1.
void CObj2D::InitObj(const CVector3& position, int category, int index, int motion, int frame) {
    m_vPos = position;
    m_wCategory = static_cast<unsigned short>(category);
    m_wIndex = static_cast<unsigned short>(index);
    m_wMotion = static_cast<unsigned short>(motion);
    m_animation.Set(static_cast<float>(frame), true, 0, false);
    NoteSortKey();
    ApplySprite();
}

// Gives an existing object a new look from a cleared state. The id, zone and AI go with the old
// state and have to be set again afterwards where they are needed.
void CObj2D::SetObj(const CVector3& position, int category, int index, int motion, int frame) {
    InitVariable();
    InitObj(position, category, index, motion, frame);
}

void CObj2D::Serialize(CAr& ar) {
    if (ar.IsStoring()) return;
    const short frame = ar.GetShort();
    const short x = ar.GetShort();
    const short y = ar.GetShort();
    const short z = ar.GetShort();
    // Written straight to the field: the zone link, the area and the collision footprint stay
    // where they were, unlike in SetPosition.
    m_vPos = CVector3(x, y, z);
    NoteSortKey();
    m_animation.SetFrame(frame);
}

void CObj2D::SerializeAIInterface(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutByte(static_cast<unsigned char>(m_nAIKind & 0xFF));
        return;
    }
    // The kind is remembered even when it is 0 or 255. In those two cases an AI object already
    // attached is left in place.
    m_nAIKind = ar.GetByte();
    if (m_nAIKind != 0 && m_nAIKind != kNoAI) SetAIInterface(m_nAIKind);
}

void CObj2D::Copy(CObj2D* other) {
    if (!other) return;
    CAr ar;
    other->SerializeClient(ar);
    ar.SetMode(1);
    SerializeClient(ar);
}

// The fade comes last because its final step marks the object destroyed. The answer stays true
// even in that update.
bool CObj2D::OnUpdate(float dt) {
    UpdateTarget();
    UpdateAnimation(dt);
    UpdateFadeOut(dt);
    return true;
}

void CObj2D::UpdateFadeOut(float dt) {
    // A fade time of 0 means that no fade runs, and this test also keeps the division below from
    // dividing by zero.
    if (m_fFadeOutTime <= 0 || m_bDestroy) return;
    m_fFadeOutLeft -= dt;
    // Zero or less ends here, so the conversion to a byte below never sees a negative value. With
    // a fade of 2 s and 0.5 s left, the opacity is 255 * 0.5 / 2 = 63.75, cut to 63.
    if (m_fFadeOutLeft <= 0) {
        setOpacity(0);
        SetDestroy();
    } else {
        setOpacity(static_cast<uint8_t>(255.0f * m_fFadeOutLeft / m_fFadeOutTime));
    }
}

void CObj2D::SetFadeOutDestroy(float seconds) {
    if (m_bDestroy || IsActiveObj()) return;
    // The labels, the body and whatever else the object carries fade with it.
    SetCascadeOpacityEnabledUntilEndNode(this, true);
    if (seconds <= 0) {
        SetDestroy();
        return;
    }
    m_bDestroying = true;
    // A call during a running fade starts the countdown afresh with the new length.
    m_fFadeOutTime = m_fFadeOutLeft = seconds;
}

// The node stands at (client x, zone view height - client y): client y grows downwards, the engine's
// y upwards.
void CObj2D::UpdateNodeSprite() {
    if (!m_pZone) return;
    const CVector2 client = m_pZone->FieldToClient(m_vPos);
    // With a zone view 600 high, client y 150 becomes node y 450. The calls below are qualified
    // with Node because the object's own setPosition goes through SetPosition and would move it in
    // the world.
    const plat::core::Vec2 point(client.x, static_cast<float>(RES_ZONE.height) - client.y);
    // A standing object's node keeps its transform and its place in the parent's draws.
    if (Node::getPosition() != point) Node::setPosition(point);
}

void CObj2D::UpdateAnimation(float dt) {
    // A model node draws itself: only its fire is counted here.
    if (m_nModelKind == 0) {
        if (!m_pSprite || !m_pSprPack) return;
        // A sheet the sprite thread decoded since the last draw (or the first one at all) is shown even
        // by a still frame.
        if (!m_pNodeSprite || m_pNodeSprite->getTexture() != m_pSprPack->GetTexture())
            SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
        const SprSection* section = m_pSprPack->GetSection(m_animation.GetSection());
        if (!section || section->byPlayMode == 0) return;
        PlayFrame(dt);
    }
    UpdateFire();
}

void CObj2D::PlayFrame(float dt) {
    if (m_animation.IsStatus()) {
        if (CSprite* frame = m_animation.Play(m_pSprPack, dt)) {
            // Comes before IsFrameShown, which compares the current frame with the one last given
            // to the body.
            SetSpriteInfo(frame);
            // A standing object's animation mostly stays on its frame for a few draws: the body, the
            // shadow's copy and their quads keep what they were given.
            if (IsFrameShown()) {
                UpdateShadowOfShownFrame();
                // Focus, selection, attack target and tint can change while the picture stays, so
                // the program is picked again even for a frame already shown.
                SetShader();
            } else {
                SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
            }
        }
    }
}

void CObj2D::UpdateFire() {
    if (!m_bFireOn) return;
    // The count is tested before it grows: 49 calls take it from 0 to 49, and the 50th finds 49 >
    // 48 and puts the fire out. The holder stays for the next fire.
    if (m_nFireFrame > kFireUpdates && m_pFire) {
        // Gives back the reference SetFireEffect took. The holder's own reference goes when its
        // children are removed below.
        m_pFire->release();
        m_pFire = nullptr;
        if (m_pFireHolder) m_pFireHolder->removeAllChildrenWithCleanup(true);
        m_bFireOn = false;
        m_nFireFrame = 0;
    }
    ++m_nFireFrame;
}

// ---- drawing ------------------------------------------------------------------------------------------

void CObj2D::SetSpriteTexture(int) {
    // Draws m_pSprite, not the frame number passed in, so callers put the frame in place with
    // SetSpriteInfo first.
    if (m_nModelKind != 0) return;
    if (!m_pSprite) {
        // The base ApplySprite calls back into this method, but only once m_pSprite is set. The
        // nested call therefore skips this branch and the recursion stays one level deep.
        ApplySprite();
        if (!m_pSprite) return;
    }
    if (!m_pSprPack) return;
    if (!m_pNodeSprite) {
        m_pNodeSprite = CShaderSpriteColor::createSpriteWithTexture(m_pSprPack->GetTexture(), 0);
        if (!m_pNodeSprite) return; // the sheet is not there yet: the next frame tries again
        addChild(m_pNodeSprite);
        m_pNodeSprite->setAnchorPoint(m_pSprite->GetAnchor());
        m_pNodeSprite->setScale(m_fScale);
        CreateShadow();
    }
    ApplyTexture(m_pNodeSprite, m_pSprPack, m_pSprite, m_fScale);
    UpdateShadow();
    // An invisible body is given nothing: it takes its frame once it shows.
    const bool shown = m_pSprite && m_pNodeSprite->isVisible() && IsBodyOfOwnPack();
    // Null for a hidden body makes IsFrameShown answer false, so a playing animation keeps handing
    // over its frame until the body is visible.
    m_pShownSprite = shown ? m_pSprite : nullptr;
    m_nShownSheetVersion = shown && m_pSprPack->GetTexture() ? m_pSprPack->GetTexture()->getContentVersion() : 0;
    SetShader();
}

// A false answer costs only another hand-over of the frame. The content version is compared
// besides the pointer because a texture can receive new contents while the object stays the same.
bool CObj2D::IsFrameShown() const {
    if (!m_pShownSprite || m_pShownSprite != m_pSprite || !m_pNodeSprite || !m_pSprPack) return false;
    const plat::gfx::Texture2D* sheet = m_pSprPack->GetTexture();
    return sheet && m_pNodeSprite->getTexture() == sheet && sheet->getContentVersion() == m_nShownSheetVersion &&
           m_pNodeSprite->isVisible();
}

void CObj2D::ApplyTexture(CShaderSprite* sprite, CSprPack* pack, CSprite* frame, float scale) {
    ApplyTextureWithSprPack(sprite, pack, frame, scale);
}

void CObj2D::ApplyTexture(plat::scene::Sprite* sprite, CSprPack* pack, CSprite* frame, float scale) {
    ApplyTextureWithSprPack(sprite, pack, frame, scale);
}

void CObj2D::SetShader() {
    if (!m_pNodeSprite || (m_nClassType != OBJTYPE_MOVER && m_nClassType != OBJTYPE_USER)) return;
    // The cast rests on the class type tested above. An object that carries one of these two
    // numbers without being a CMover2D would be read as something it is not.
    auto* mover = static_cast<CMover2D*>(this);
    if (!mover->GetDrawOutLineShader()) return;
    // A running hit flash keeps a program that draws its colour until it ends, whatever frame comes.
    const bool tinted = m_dwColor != 0 || m_pNodeSprite->IsOriginColorFixed() || m_pNodeSprite->IsHitEffect();
    const bool focused = CZone2D::GetFocusObj() == this;
    const bool selected = CZone2D::GetSelectObj() == static_cast<const plat::scene::Node*>(this);
    // Selection wins over focus, and both win over the quest target's look. Programs come in
    // pairs, the even one plain and the odd one tinted: 0 and 1 without an outline, 2 and 3 for a
    // quest target, 4 and 5 for a focused or selected mover. A selected mover with a colour thus
    // gets program 5.
    if (focused && !selected) {
        m_pNodeSprite->SetShader(tinted ? 5 : 4);
        m_pNodeSprite->m_nOutlineColorIndex = 2;
    } else if (selected) {
        m_pNodeSprite->SetShader(tinted ? 5 : 4);
        CMover2D* player = CMover2D::GetActiveMover();
        // The red outline marks the player's first attack target while the player is in combat mode.
        const bool target = player && player->IsCombatMode() &&
                            player->GetCommand()->GetFirstAttackTarget() == static_cast<CCtrl2D*>(mover);
        m_pNodeSprite->m_nOutlineColorIndex = target ? 1 : 0;
    } else if (IsLive() && mover->IsQuestTarget()) {
        m_pNodeSprite->SetShader(tinted ? 3 : 2);
    } else {
        m_pNodeSprite->SetShader(tinted ? 1 : 0);
    }
    // The colour holds red, green and blue from the high byte down: 0xFF8040 gives 255, 128, 64. A
    // value of 0 means no tint, and a colour that is fixed on the sprite is not overwritten.
    if (m_dwColor != 0 && !m_pNodeSprite->IsOriginColorFixed())
        m_pNodeSprite->SetOriginColor(
            plat::core::Color3B((m_dwColor >> 16) & 0xFF, (m_dwColor >> 8) & 0xFF, m_dwColor & 0xFF));
}

void CObj2D::SetHitEffect() {
    if (m_pNodeSprite) m_pNodeSprite->SetHitEffect();
}

void CObj2D::DestroyShader() {
    if (!m_pNodeSprite) return;
    m_pNodeSprite->removeFromParentAndCleanup(true);
    // With the pointer null, the next SetSpriteTexture makes a new sprite and a new shadow instead
    // of using the removed one.
    m_pNodeSprite = nullptr;
    m_pShownSprite = nullptr;
}

void CObj2D::SetFireEffect() {
    if (!m_pFireHolder) {
        m_pFireHolder = plat::scene::Sprite::create();
        if (!m_pFireHolder) return;
        m_pFireHolder->setPosition(plat::core::Vec2(0, 0));
        m_pFireHolder->setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        addChild(m_pFireHolder);
    }
    // A fire still burning is replaced, not joined by a second one: the member's reference and the
    // holder's are both dropped.
    if (m_pFire) {
        m_pFire->release();
        m_pFire = nullptr;
        m_pFireHolder->removeAllChildrenWithCleanup(true);
    }
    plat::scene::ParticleFire* fire = plat::scene::ParticleFire::create();
    if (!fire) return;
    // The member keeps a reference of its own beside the holder's, so m_pFire stays valid until it
    // is released explicitly.
    fire->retain();
    m_pFire = fire;
    fire->setTexture(CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "particles/fire.png", true), 8));
    m_pFireHolder->addChild(fire, kFireZ);
    fire->setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    fire->setPosition(plat::core::Vec2(0, 20));
    fire->setPosVar(plat::core::Vec2(0, 20));
    fire->setDuration(-1);
    fire->setSpeed(80);
    fire->setSpeedVar(20);
    // Starting again from 0 gives a renewed fire its full run, however long the last one had
    // burned.
    m_nFireFrame = 0;
    m_bFireOn = true;
}

// The object's scale is not applied here, unlike in GetPickingRect. With client point (100, 200),
// centre (20, 50) and a 40 by 60 region, the rectangle runs from (80, 150) to (120, 210).
CRectI CObj2D::GetObjRect() const {
    const COrgSpr* region = m_pSprite ? m_pSprite->GetOrgSpr() : nullptr;
    if (!region) return CRectI();
    const CPoint2 p = GetClientPoint();
    const CPoint2 centre = m_pSprite->GetCenter();
    const int left = p.x - centre.x, top = p.y - centre.y;
    return CRectI(left, top, left + region->m_nWidth, top + region->m_nHeight);
}

bool CObj2D::ObjInRect(const CRectF* rect) const {
    if (!rect || !m_pZone || !m_pSprite) return false;
    const CRectI drawn = GetObjRect();
    // The comparisons include the edges, so rectangles that merely touch count as meeting.
    return drawn.left <= rect->right && rect->left <= drawn.right && drawn.top <= rect->bottom &&
           rect->top <= drawn.bottom;
}

int CObj2D::LookUpBaseType() const {
    // The generation is read before the type. Should the labels change between the two, the cache
    // holds the older generation and the next GetBaseType looks the type up again.
    const unsigned generation = CModelManager2D::GetLabelsGeneration();
    m_baseTypeCache = {true, m_wCategory, generation, prj.GetObjType(m_wCategory, -1)};
    return m_baseTypeCache.type;
}

int CObj2D::GetType() const {
    return prj.GetObjType(m_wCategory, m_wIndex);
}

bool CObj2D::IsHandleable() {
    // GetSprPack may load the model as a side effect, which is why this test is not const.
    return GetSprPack() && GetHandlingType() != 0;
}

CSprPack* CObj2D::LoadSprPack(int category, int index, int motion) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return nullptr;
    CSprPack* pack = models->LoadSprPackByThread(category, index, motion, -1, -1);
    if (pack) {
        const CSprite* first = pack->GetCheckAt(0);
        if (first && first->m_wHeight == 0) setGlobalZOrder(-1.0f);
    }
    // Runs even when no pack was found, since a look may consist of model nodes alone. Once the
    // first node exists, later calls leave the nodes and the model kind unchanged.
    if (!m_pModelNode) {
        const std::string name = models->GetFullName(category, index, motion, -1, -1);
        m_nModelKind = name.find(".csb") != std::string::npos ? 1 : name.find(".json") != std::string::npos ? 2 : 0;
        // The nodes are the object's children: none outlives the object its end handler names.
        m_pModelNode = WorldEffects().AddModelNodes(this, category, index, motion, GetDirection(), m_nModelKind == 0,
                                                    nullptr, [this] { SetDestroy(); });
    }
    return pack;
}

void CObj2D::ApplySprite() {
    m_pSprPack = LoadSprPack(m_wCategory, m_wIndex, m_wMotion);
    if (!m_pSprPack) {
        // Without a pack or a frame the area shrinks to the standing point, so no rectangle of an
        // earlier look remains.
        SetSpriteInfo(nullptr);
        return;
    }
    m_pSprite = m_pSprPack->GetCheckAt(static_cast<int>(m_animation.GetFrame()));
    if (!m_pSprite) {
        SetSpriteInfo(nullptr);
        return;
    }
    // Colour and scale are fetched before SetSpriteTexture below, which passes the scale to the
    // node sprite and ends in SetShader, where the colour is read.
    ApplyModelColor();
    if (CModelManager2D* models = CModelManager2D::GetInstance())
        m_fScale = models->GetScale(m_wCategory, m_wIndex, m_wMotion);
    // The frame number counts through the whole pack, so the section is derived from it and not
    // chosen separately.
    m_animation.SetSection(m_pSprPack->IdxToSection(static_cast<int>(m_animation.GetFrame())));
    SetSpriteInfo(m_pSprite);
    SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
}

void CObj2D::ApplyModelColor() {
    if (CModelManager2D* models = CModelManager2D::GetInstance())
        m_dwColor = models->GetColor(m_wCategory, m_wIndex, m_wMotion);
}

CSprite* CObj2D::GetSprite() {
    if (!m_pSprite) ApplySprite();
    return m_pSprite;
}

CSprPack* CObj2D::GetSprPack() {
    if (!m_pSprPack) ApplySprite();
    return m_pSprPack;
}

void CObj2D::SetSpriteInfo(CSprite* sprite) {
    m_pSprite = sprite;
    if (!sprite) {
        // Without a frame the area is the point it stands on, so that rectangle searches around the
        // object still meet it.
        const int x = static_cast<int>(m_vPos.x), z = static_cast<int>(m_vPos.z);
        // m_nSize is not touched in this case and keeps the value of the last frame.
        m_rcArea = CClipRect(x, z, x, z);
        return;
    }
    // The area is a copy moved to the position, so it has to be made again whenever the position
    // or the frame changes. A frame 40 wide and 20 high gives a size of 30.
    m_rcArea = CClipRect(sprite->m_rect.left, sprite->m_rect.top, sprite->m_rect.right, sprite->m_rect.bottom);
    m_rcArea.OffsetRect(m_vPos);
    m_nSize = (m_rcArea.Width() + m_rcArea.Height()) / 2;
}

int CObj2D::SetCategory(int category, int index, int motion, float frame) {
    // The base type is that of the category held before the change: an object with a type other
    // than 0 refuses and keeps everything.
    if (GetBaseType() != 0) return 0;
    m_wCategory = static_cast<unsigned short>(category);
    NoteSortKey();
    // Zero or a negative value for index, motion or frame means to keep the present one.
    if (index > 0) m_wIndex = static_cast<unsigned short>(index);
    if (motion > 0) m_wMotion = static_cast<unsigned short>(motion);
    if (frame > 0) m_animation.SetFrame(frame);
    CSprPack* pack = LoadSprPack(m_wCategory, m_wIndex, m_wMotion);
    // On failure the numbers above are already the new ones, while the old pack and frame stay in
    // use.
    if (!pack) return 0;
    m_pSprPack = pack;
    m_pSprite = pack->GetCheckAt(static_cast<int>(m_animation.GetFrame()));
    if (m_pSprite) SetSpriteInfo(m_pSprite);
    return 1;
}

void CObj2D::SetFrameIndex(float frame) {
    m_animation.SetFrame(frame);
    if (!m_pSprPack) {
        m_pSprite = nullptr;
        return;
    }
    CSprite* sprite = m_pSprPack->GetCheckAt(static_cast<int>(frame));
    if (!sprite) return;
    m_animation.SetSection(m_pSprPack->IdxToSection(static_cast<int>(frame)));
    SetSpriteInfo(sprite);
    SetSpriteTexture(static_cast<int>(frame));
}

int CObj2D::GetSectionSize() const {
    return m_pSprPack ? m_pSprPack->GetSectionSize() : 0;
}

int CObj2D::GetFrameSize() const {
    return m_pSprPack ? m_pSprPack->GetFrameSize(m_animation.GetSection()) : 0;
}

// Turns the pack-wide number into one within the section: frame 26 in a section that begins at 24
// gives 2. SetFrame does the reverse.
float CObj2D::GetFrame() const {
    const int begin = m_pSprPack ? m_pSprPack->GetSectionBegin(m_animation.GetSection()) : 0;
    return m_animation.GetFrame() - static_cast<float>(begin);
}

void CObj2D::SetFrame(float frame) {
    const int begin = m_pSprPack ? m_pSprPack->GetSectionBegin(m_animation.GetSection()) : 0;
    SetFrameIndex(static_cast<float>(begin) + frame);
}

void CObj2D::SetLastFrame() {
    const int begin = m_pSprPack ? m_pSprPack->GetSectionBegin(m_animation.GetSection()) : 0;
    // For a section that begins at 24 and has 8 frames this is 24 + 8 - 1 = 31.
    SetFrameIndex(static_cast<float>(begin + GetFrameSize() - 1));
}

int CObj2D::GetAniMethod() const {
    const SprSection* section = m_pSprPack ? m_pSprPack->GetSection(m_animation.GetSection()) : nullptr;
    return section ? section->byPlayMode : 0;
}

void CObj2D::SetAniStatus(bool playing) {
    if (GetAniMethod() != 0) m_animation.SetStatus(playing);
}

void CObj2D::SetSectionPos(int section) {
    if (m_animation.SetSectionWithFrame(m_pSprPack, section, 0)) {
        m_animation.SetBack(false);
        SetFrameIndex(static_cast<float>(m_pSprPack->GetSectionBegin(m_animation.GetSection())));
        SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
    }
    CalcMotionSpeed();
}

void CObj2D::SetSectionPos(int section, float frame) {
    if (m_animation.SetSectionWithFrame(m_pSprPack, section, static_cast<int>(frame))) {
        // Clears the back flag that the section shown before may have left.
        m_animation.SetBack(false);
        SetFrame(frame);
    }
    CalcMotionSpeed();
}

void CObj2D::SetSectionPos(int section, int motion, float frame) {
    SetSectionPos(section, m_wIndex, motion, frame);
}

void CObj2D::SetSectionPos(int section, int index, int motion, float frame) {
    if (motion == 0) return;
    if (index != m_wIndex || motion != m_wMotion)
        m_pSprPack = LoadSprPack(m_wCategory, index, motion); // kept even when there is none
    if (!m_pSprPack) return;
    // Stored only once there is a pack, so that after a failed load the next call with the same
    // numbers still sees a difference and loads again.
    m_wIndex = static_cast<unsigned short>(index);
    m_wMotion = static_cast<unsigned short>(motion);
    SetSectionPos(section, frame);
}

int CObj2D::DirToSection(int dir) {
    CSprPack* pack = GetSprPack();
    // Scales 16 directions to the pack's sections in whole numbers: with 8 sections, direction 5
    // gives 5 * 8 / 16 = 2. NO_DIR gives 0 with 8 sections, as the division truncates towards
    // zero, but -1 with 16.
    return pack ? dir * pack->GetSectionSize() / MAX_DIR : 0;
}

void CObj2D::SetPosition(const CVector3& position) {
    if (m_pZone && !m_pZone->PtInField(position)) return;
    if (m_pZone && (position.x != m_vPos.x || position.z != m_vPos.z)) {
        // Link and old footprint are handled while m_vPos and m_rcArea still describe the old
        // place. The footprint is painted again at the end, after SetSpriteInfo has moved the
        // area.
        m_pZone->ReplaceLink(this, position, m_vPos);
        DrawCollision(false);
    }
    const bool moved = position.x != m_vPos.x || position.z != m_vPos.z;
    m_vPos = position;
    if (moved) NoteSortKey(); // the key holds x and z alone
    SetSpriteInfo(m_pSprite);
    if (m_pSprite && m_pZone) DrawCollision(true);
}

CPoint2 CObj2D::GetClientPoint() const {
    return m_pZone ? CPoint2(m_pZone->FieldToClient(m_vPos)) : CPoint2();
}

CVector3 CObj2D::GetBodyPtz() const {
    // The half height is a whole number: a height of 75 raises the point by 37.
    return CVector3(m_vPos.x, m_vPos.y + static_cast<float>(GetHeight() / 2), m_vPos.z);
}

CVector3 CObj2D::GetActionPtz() const {
    if (!m_pSprite) return m_vPos;
    return CVector3(m_vPos.x + m_pSprite->m_fPosX, m_vPos.y + m_pSprite->m_fPosY, m_vPos.z + m_pSprite->m_fPosZ);
}

CRectI CObj2D::GetArea() const {
    return m_pSprite ? m_pSprite->m_rect : CRectI();
}

CRectI CObj2D::GetAdjustArea() const {
    if (!m_pSprite) return CRectI();
    CRectI area = m_pSprite->m_rect;
    area.DeflateRect(6, 6);
    return area;
}

int CObj2D::GetHeight() const {
    return m_pSprite ? m_pSprite->m_wHeight : m_nHeight;
}

CRectF CObj2D::GetPickingRect() const {
    const COrgSpr* region = m_pSprite ? m_pSprite->GetOrgSpr() : nullptr;
    if (!region) return CRectF();
    const CPoint2 p = GetClientPoint();
    const CPoint2 centre = m_pSprite->GetCenter();
    int width = region->m_nWidth, height = region->m_nHeight;
    // Only the size is swapped; the centre is used as the frame gives it.
    if (region->IsRotated()) std::swap(width, height);
    width = static_cast<int>(static_cast<float>(width) * m_fScale);
    height = static_cast<int>(static_cast<float>(height) * m_fScale);
    const float left = static_cast<float>(p.x) - static_cast<float>(centre.x) * m_fScale;
    const float top = static_cast<float>(p.y) - static_cast<float>(centre.y) * m_fScale;
    CRectF rect(left, top, left + static_cast<float>(width), top + static_cast<float>(height));
    // Example: client point (100, 200), centre (20, 30), region 40 by 60 and scale 0.5 give (90,
    // 185) to (110, 215), which grows to (74, 169) to (126, 231).
    rect.InflateRect(16, 16);
    return rect;
}

bool CObj2D::ObjIntersectRect(const CRectF* rect) const {
    return rect && m_rcArea.RectIntersectRect(*static_cast<const tagRECTF*>(rect));
}

namespace {

// Two heights [bottom, top) and [otherBottom, otherTop) share a point.
bool HeightsMeet(float bottom, float top, float otherBottom, float otherTop) {
    // Strict on both sides: [0, 50) and [50, 80) do not meet, so an object standing exactly on
    // another's top is clear of it. A range of height 0 strictly inside the other still counts as
    // meeting.
    return bottom < otherTop && otherBottom < top;
}

} // namespace

bool CObj2D::ObjIntersectRect(const CRectF* rect, float y, int height) const {
    // GetHeightMax drops the fraction of the object's y: at y 10.7 with height 50 the top is 60,
    // not 60.7.
    return ObjIntersectRect(rect) &&
           HeightsMeet(y, y + static_cast<float>(height), m_vPos.y, static_cast<float>(GetHeightMax()));
}

bool CObj2D::ObjIntersectVector3(const CVector3& point, int height) const {
    return m_rcArea.PtInRect(CPoint3(point)) &&
           HeightsMeet(point.y, point.y + static_cast<float>(height), m_vPos.y, static_cast<float>(GetHeightMax()));
}

bool CObj2D::ObjIntersectObj(CObj2D* other) const {
    if (!other || !m_rcArea.RectIntersectRect(other->m_rcArea)) return false;
    return HeightsMeet(m_vPos.y, static_cast<float>(GetHeightMax()), other->m_vPos.y,
                       static_cast<float>(other->GetHeightMax()));
}

bool CObj2D::ObjIntersectVector3(const CVector3& point) const {
    return m_rcArea.PtInRect(CPoint3(point)) && m_vPos.y <= point.y && point.y < static_cast<float>(GetHeightMax());
}

bool CObj2D::IsCover() const {
    if (!m_pZone || !m_pSprite) return false;
    const CBitArray& cover = m_pZone->GetCoverBits();
    const int width = m_pZone->GetLgGridSize().cx;
    if (width <= 0) return false;
    CRectI r = GetAdjustArea();
    r.OffsetRect(static_cast<int>(m_vPos.x), static_cast<int>(m_vPos.z));
    // Cells are 24 units wide. The left and top edges round down and the right and bottom ones up:
    // 30 to 75 covers cells 1 to 3, and 30 to 72 covers cells 1 and 2.
    const int left = r.left / 24, top = r.top / 24;
    const int right = r.right / 24 + (r.right % 24 ? 1 : 0);
    const int bottom = r.bottom / 24 + (r.bottom % 24 ? 1 : 0);
    // At least one cell is tested, even for a small frame whose area the 6-unit deflation has
    // shrunk to nothing.
    const int w = std::max(right - left, 1), h = std::max(bottom - top, 1);
    for (int row = top; row < top + h; ++row)
        for (int column = left; column < left + w; ++column)
            if (column >= 0 && column < width && row >= 0 && cover.GetAt(row * width + column)) return true;
    return false;
}

void CObj2D::DrawCollision(bool draw) {
    // Painting and erasing both use m_rcArea as it stands at the call, so an erase matches only
    // while the area is the one that was painted. Objects of category 3 paint nothing.
    if (!m_pSprite || !m_pSprite->IsCollision() || m_wCategory == 3 || !m_pZone) return;
    m_pZone->GetCollision()->DrawCollision(CRectI(m_rcArea), 1, draw);
}

void CObj2D::OnJoinZone(CZone2D* zone) {
    // The zone has to be set first, as UpdateNodeSprite does nothing without one. The AI is told
    // last, when look and place are ready.
    SetField(zone);
    ApplySprite();
    UpdateNodeSprite();
    SendAIMessage(kAIMsgJoinZone, 0, 0, nullptr, nullptr);
}

void CObj2D::OnLeaveZone(CZone2D*, bool) {
    // Only the AI is told here; m_pZone keeps its value.
    SendAIMessage(kAIMsgLeaveZone, 0, 0, nullptr, nullptr);
}

void CObj2D::PrefetchRelease() const {
    // The engine node's lines (its references, children and hooks' state) up to the object's id.
    plat::core::prefetchBytes<true>(
        this, static_cast<size_t>(reinterpret_cast<const char*>(&m_dwId + 1) - reinterpret_cast<const char*>(this)));
    // These fields lie past the range above and are read when the object is released: the AI to
    // delete, the chain links to close and the string to free. The argument 1 asks for the lines
    // for writing.
    __builtin_prefetch(&m_pAI, 1);
    __builtin_prefetch(&m_pNextNode, 1);
    __builtin_prefetch(&m_strSpeech, 1);
}

void CObj2D::SetDestroy() {
    // The fade, the end of a model animation and other callers may each ask for destruction. This
    // test keeps the object from entering the zone's destroy list twice.
    if (m_bDestroy) return;
    RemoveGlobalId();
    m_bDestroy = true;
    // An object without a zone is marked, but no list takes it up here.
    if (m_pZone) m_pZone->AddDestroyArray(this);
    // The ring under the object goes with it (only movers carry one).
    if (CMover2D* mover = ToMover()) mover->DestroyFloorEffect();
}

void CObj2D::SetAIInterface(int kind) {
    // The old AI object is freed at once, so a call made from inside one of its own methods would
    // leave that method running on freed memory.
    delete m_pAI;
    m_pAI = CFactory::CreateAIInterface(kind, this);
    m_nAIKind = kind;
}

void CObj2D::InitialAIInterface() {
    // Only -1 is skipped here; kind 0 still goes to the factory.
    if (m_nAIKind != -1) SetAIInterface(m_nAIKind);
}

int CObj2D::SendAIMessage(int message, int a, int b, CObj2D* from, CObj2D* to) {
    return m_pAI ? m_pAI->SendAIMessage(message, a, b, from, to) : 0;
}

int CObj2D::SendAIMessageWithAIMSG(const AIMSG* message) {
    if (!message) return 0;
    return SendAIMessage(static_cast<int>(message->dwMessage), static_cast<int>(message->dwParam1),
                         static_cast<int>(message->dwParam2), message->pObj1, message->pObj2);
}

void CObj2D::UpdateAI() {
    // Without an AI object the tick has nothing to run: the clock is not read.
    if (!m_pAI || !m_timerAI.IsTimeOut()) return;
    m_timerAI.Set(kAIInterval, false);
    if (m_pAI) m_pAI->Update();
}

void CObj2D::InsPrevNode(CObj2D* obj) {
    if (!obj || obj == this) return;
    // Unlinking first closes the old chain and also updates this object's own links if obj is
    // already its neighbour. In the chain A, B, C, inserting B before C first makes A the
    // predecessor of C, then puts B back between them.
    obj->DelNode();
    obj->m_pNextNode = this;
    obj->m_pPrevNode = m_pPrevNode;
    if (m_pPrevNode) m_pPrevNode->m_pNextNode = obj;
    m_pPrevNode = obj;
}

void CObj2D::InsNextNode(CObj2D* obj) {
    if (!obj || obj == this) return;
    // As in InsPrevNode, obj leaves its old chain before m_pNextNode is read, since that pointer
    // may be obj itself.
    obj->DelNode();
    obj->m_pPrevNode = this;
    obj->m_pNextNode = m_pNextNode;
    if (m_pNextNode) m_pNextNode->m_pPrevNode = obj;
    m_pNextNode = obj;
}

// Does nothing to an object that is not linked, so it may be called repeatedly. A holder of the
// chain's first node is not told and has to move its own pointer.
void CObj2D::DelNode() {
    if (m_pPrevNode) m_pPrevNode->m_pNextNode = m_pNextNode;
    if (m_pNextNode) m_pNextNode->m_pPrevNode = m_pPrevNode;
    m_pPrevNode = m_pNextNode = nullptr;
}
