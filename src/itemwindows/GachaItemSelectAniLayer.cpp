/*
 * Plays the reveal of drawn items: a cube holding face-down cards is filmed by a camera of its own
 * into a frame buffer, whose picture a sprite shows; then the real cards appear and are flipped by
 * touch. Init builds the camera and has to come before PlayResultAni, which hands that camera to
 * the key list and creates the cards hidden. Update moves the clock and ends in EndShow, which
 * removes the cube and shows the cards. Flips are counted through SetBtnVisible, and
 * CheckAllOpened lets the owner window confirm once the count reaches the number of cards.
 */
#include "itemwindows/GachaItemSelectAniLayer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include <tinyxml.h>

#include "core/LogText.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropItem.h"
#include "features/PropTransform.h"
#include "item/Item.h"
#include "itemwindows/GachaSprite3d.h"
#include "itemwindows/ItemPopups.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/actions.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"
#include "render/EventKeyList.h"
#include "resource/ResFile.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "world/ZoneLayer2D.h"

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Vec3;

namespace {

constexpr int kItemKindTransformCard = 62;
constexpr int kItemKindPet = 55;
// The camera file nests "camera" elements; deeper than this is no file of ours.
constexpr int kMaxCameraDepth = 16;

// Places for a show of several cards, before CardPosition lowers them by 80. The last one listed,
// at z 150, stands nearer to the resting camera than the others, which lie at z 0.
const Vec3 kSlots[CGachaItemSelectAniLayer::kCards] = {
    {70, 90, 0},   {-70, 90, 0}, {130, 80, 0}, {-130, 80, 0}, {-30, -20, 0}, {30, -20, 0},
    {-90, -10, 0}, {90, -10, 0}, {150, 0, 0},  {-150, 0, 0},  {0, 80, 150},
};

std::string ModelPath(const std::string& file) {
    return MakePathWithDir("model", file);
}

// A mesh index the model does not have is passed over, so a model with fewer meshes keeps its own
// textures.
void TextureMesh(CGachaSprite3d* card, size_t mesh, const std::string& path) {
    if (mesh < card->getMeshCount()) card->setMeshTexture(mesh, path);
}

// The UI area's letterbox offsets and scale, as the show's camera is placed by them.
Vec2 Margins() {
    return Vec2(static_cast<float>(g_uiResolution.GetPosWidth()), static_cast<float>(g_uiResolution.GetPosHeight()));
}

// A rate of zero or less becomes 1. With a rate of 0 the resting camera of EndShow would sit
// exactly on the point it looks at.
float ScaleRate() {
    const double rate = g_uiResolution.GetScaleRate();
    return rate > 0 ? static_cast<float>(rate) : 1.0f;
}

// The fallback serves both for an attribute that is absent and for one whose text is not a number.
int IntAttribute(TiXmlElement* element, const char* name, int fallback) {
    int value = fallback;
    return element->QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : fallback;
}

float FloatAttribute(TiXmlElement* element, const char* name, float fallback) {
    float value = fallback;
    return element->QueryFloatAttribute(name, &value) == TIXML_SUCCESS ? value : fallback;
}

// Case does not matter: "TRUE", "1" and "Yes" all read as true. A word outside both lists gives
// the fallback, not false.
bool BoolAttribute(TiXmlElement* element, const char* name, bool fallback) {
    const char* text = element->Attribute(name);
    if (!text) return fallback;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "1" || lower == "yes") return true;
    if (lower == "false" || lower == "0" || lower == "no") return false;
    return fallback;
}

// A kind of interpolation the key list knows; another is logged and read as the default.
int BlendAttribute(TiXmlElement* element, const char* name, int fallback) {
    const int kind = IntAttribute(element, name, fallback);
    if (kind >= EVENTSCENEKEY::BLEND_LINEAR && kind <= EVENTSCENEKEY::BLEND_HOLD) return kind;
    CLogText::LogMobile(plat::core::kInfo, "gacha show: camera key %s %d is no interpolation; %d taken", name, kind,
                        fallback);
    return fallback;
}

// An absent attribute comes back from the parser as a null pointer, which std::string must not be
// built from; it becomes an empty text here.
std::string TextAttribute(TiXmlElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return text ? std::string(text) : std::string();
}

} // namespace

// Reads a resource (pack or file) into the document; false when it does not open (a text that does not
// parse still answers true, with the document's error set).
bool LoadRes_XML(TiXmlDocument* doc, const char* path, TiXmlEncoding encoding) {
    if (!doc || !path) return false;
    CResFile file;
    if (!file.Open(path, "rb")) return false;
    const int length = file.GetLength();
    if (length < 0) return false;
    // One byte more than the file, because the parser reads up to a terminating zero. The
    // terminator goes behind the bytes really read: with a length of 100 and 60 read, it is put at
    // index 60. The clamp keeps the index inside the buffer if the read answers a negative number.
    // An empty file is parsed as an empty text.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int read = length > 0 ? file.Read(buffer.data(), static_cast<unsigned>(length)) : 0;
    buffer[static_cast<size_t>(std::clamp(read, 0, length))] = '\0';
    doc->Parse(buffer.data(), nullptr, encoding);
    return true;
}

// The layer is handed out autoreleased, so it needs a parent or a retain to stay alive; Init gives
// it one by adding it to the owner.
CGachaItemSelectAniLayer* CGachaItemSelectAniLayer::create() {
    auto* layer = new (std::nothrow) CGachaItemSelectAniLayer;
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

IMPLEMENT_REGISTERED_SLOT(CGachaItemSelectAniLayer::RedrawGetHook, s_pfnRedrawGet,
                          CGachaItemSelectAniLayer::SetRedrawGetHook)
IMPLEMENT_REGISTERED_SLOT(CGachaItemSelectAniLayer::RedrawSetHook, s_pfnRedrawSet,
                          CGachaItemSelectAniLayer::SetRedrawSetHook)

// A new show starts without the redraw offer of an earlier one.
CGachaItemSelectAniLayer::CGachaItemSelectAniLayer() {
    SetRedraw(false);
}

// With a setter hook the flag lives behind the hook and m_bRedraw stays untouched. The getter
// chooses its source by its own hook, so the two have to be installed as a pair, or writing and
// reading would work on different values.
void CGachaItemSelectAniLayer::SetRedraw(bool on) {
    if (s_pfnRedrawSet)
        s_pfnRedrawSet(on);
    else
        m_bRedraw = on;
}

bool CGachaItemSelectAniLayer::GetRedraw() const {
    return s_pfnRedrawGet ? s_pfnRedrawGet() : m_bRedraw;
}

CGachaItemSelectAniLayer::~CGachaItemSelectAniLayer() {
    if (m_nFirstSoundId >= 0) plat::media::AudioEngine::stop(m_nFirstSoundId);
    // The camera normally hangs under the zone, which can outlive this layer, so it is taken out
    // there by hand. When the layer itself is the parent, the camera goes with the layer's other
    // children. The release answers the retain in Init.
    if (m_pCamera) {
        if (m_pCamera->getParent() && m_pCamera->getParent() != this) m_pCamera->removeFromParentAndCleanup(true);
        m_pCamera->release();
    }
    if (m_pFrameBuffer) m_pFrameBuffer->release();
    // The particle kit draws with the engine's own camera again, not the show's.
    if (FrkISDK* kit = FrkISDK::PeekInstance())
        if (plat::scene::Camera* camera = plat::scene::Camera::getDefaultCamera()) kit->SetDrawCamera(camera);
}

void CGachaItemSelectAniLayer::Init(CWndItemSelectResultWindow* owner) {
    setTouchMode(TouchMode::ONE_BY_ONE);
    // Touches are not swallowed and onTouchBegan answers false, so the controls around the cards
    // still receive them.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    m_pOwner = owner;
    if (owner) owner->addChild(this, 0);

    const auto width = static_cast<unsigned>(kTargetWidth), height = static_cast<unsigned>(kTargetHeight);
    m_pFrameBuffer = plat::scene::FrameBuffer::create(10, width, height);
    // Without a frame buffer Init stops before the camera is made, which is why Update, EndShow
    // and PickCard test m_pCamera first.
    if (!m_pFrameBuffer) return;
    m_pFrameBuffer->retain();
    m_pFrameBuffer->attachRenderTarget(
        plat::scene::RenderTarget::create(width, height, plat::gfx::PixelFormat::RGB888));
    m_pFrameBuffer->attachDepthStencilTarget(plat::scene::RenderTargetDepthStencil::create(width, height));

    if (plat::gfx::Texture2D* picture = m_pFrameBuffer->getTexture()) {
        m_pResultSprite = plat::scene::Sprite::createWithTexture(picture);
        m_pResultSprite->setAnchorPoint(Vec2(0, 0));
        // The frame buffer's picture is turned over vertically for display, then stretched from
        // the target's size to the design size.
        m_pResultSprite->setFlippedY(true);
        addChild(m_pResultSprite, 5);
        m_pResultSprite->setScaleX(kDesignWidth / kTargetWidth);
        m_pResultSprite->setScaleY(kDesignHeight / kTargetHeight);
    }

    m_pCamera = plat::scene::Camera::createPerspective(25, kTargetWidth / kTargetHeight, 10, 80000);
    m_pCamera->retain();
    // The camera draws the nodes whose mask holds this flag. Cube, cards and particles therefore
    // get kCameraMask, which has to include USER8, or they would be absent from the picture.
    m_pCamera->setCameraFlag(plat::scene::CameraFlag::USER8);
    m_pCamera->setFrameBufferObject(m_pFrameBuffer);
    Node* zone = CZoneLayer2D::GetInstance();
    // Without a zone (a window opened before the field) the layer carries the camera itself.
    if (!zone) zone = this;
    // A camera left under this name by an earlier show is removed first, so that two of them do
    // not film the same nodes. A layer still holding the old one keeps a valid pointer through its
    // own retain.
    if (Node* old = zone->getChildByName(kCameraName)) old->removeFromParentAndCleanup(true);
    m_pCamera->setName(kCameraName);
    zone->addChild(m_pCamera);

    FRKParticleNode3D* particle =
        FRKParticleNode3D::Create(MakePathWithDir("interface/_particle", "s_equip_select_cube_1_12.psb").c_str());
    // A missing effect costs the show nothing else, since the camera and the picture are already
    // in place.
    if (!particle) return;
    particle->Start();
    addChild(particle, 0, kCubeParticleTag);
    particle->setScale(18);
    particle->setPosition3D(Vec3(0, 0, -300));
    particle->setCameraMask(kCameraMask, true);
}

// A single card stands alone in front, at z 220. With several, slot 0 goes from (70, 90, 0) to
// (70, 10, 0), and a slot out of range takes the nearest valid place.
Vec3 CGachaItemSelectAniLayer::CardPosition(int slot, int count) {
    if (count == 1) return Vec3(0, -30, 220);
    const Vec3& p = kSlots[std::clamp(slot, 0, kCards - 1)];
    return Vec3(p.x, p.y - 80, p.z);
}

void CGachaItemSelectAniLayer::PlayResultAni(CWndItemSelectResultWindow* owner, const std::list<int>& itemIndices) {
    // m_bStarted is set at the end of this method and nothing here clears it, so one layer plays
    // one show. Further results need a new layer.
    if (m_bStarted) {
        CLogText::LogMobile(plat::core::kInfo, "gacha show: a show plays already; the new results are not shown");
        return;
    }
    m_pOwner = owner;
    std::vector<int> indices(itemIndices.begin(), itemIndices.end());
    // The card array and the table of places hold kCards entries, so the surplus is cut off before
    // anything is indexed by it.
    if (indices.size() > static_cast<size_t>(kCards)) {
        CLogText::LogMobile(plat::core::kInfo, "gacha show: %zu results, the first %d shown", indices.size(), kCards);
        indices.resize(kCards);
    }

    CGachaSprite3d* cube = CGachaSprite3d::create(ModelPath(kCubeModel));
    if (cube) {
        cube->setPosition3D(Vec3(0, 0, 0));
        cube->setRotation3D(Vec3(0, 0, 0));
        addChild(cube, 0, kCubeTag);
        for (size_t i = 0; i < indices.size(); ++i) {
            CGachaSprite3d* inside = CGachaSprite3d::create(ModelPath(kCardModel));
            if (!inside) continue;
            if (inside->getMeshCount() > 0) inside->setMeshVisible(0, false);
            TextureMesh(inside, 1, MakePath("model/gui/card01_back.png"));
            TextureMesh(inside, 2, MakePath("model/gui/card01_back.png"));
            inside->setRotation3D(Vec3(90, 0, 0));
            char box[24];
            std::snprintf(box, sizeof box, "Box%03zu", i + 1);
            if (Node* attach = cube->getAttachNode(box)) attach->addChild(inside);
        }
        // Set after the cards are attached, because the mask is handed down to the children
        // present at the time of the call.
        cube->setCameraMask(kCameraMask, true);
    }
    // The list and its target have to exist before ReadCameraAni, which adds the keys to it. The
    // opened count is likewise reset ahead of the card loop, since the loop raises it for cards
    // without a model.
    m_pCameraKeys = std::make_unique<CEventKeyList>("camera");
    m_pCameraKeys->SetTargetNode(m_pCamera);
    m_nCardCount = static_cast<int>(indices.size());
    m_nOpenedCount = 0;
    if (cube) cube->PlayAnimation(kCubeAnimation, false);
    ReadCameraAni(ModelPath(kCameraFile));

    for (int j = 0; j < m_nCardCount; ++j) {
        CGachaSprite3d* card = CGachaSprite3d::create(ModelPath(kCardModel));
        if (!card) {
            // Nothing to flip: the card counts as shown, so that the result can still be confirmed.
            CLogText::LogMobile(plat::core::kInfo, "gacha show: card %d has no model; counted as shown", j);
            ++m_nOpenedCount;
            continue;
        }
        card->setPosition3D(CardPosition(j, m_nCardCount));
        card->setRotation3D(Vec3(0, 0, 0));
        addChild(card, 0);
        const int index = indices[static_cast<size_t>(j)];
        // This item lives for one pass of the loop, so the pointer given to CreateCardInfo must
        // not be kept after the call. An index without a property record is shown with grade 1 and
        // icon 1.
        CItem item(index);
        const PropItem* prop = item.GetProp();
        card->SetGrade(prop ? prop->grade : 1);
        // A transform card finds its model in the transform table by item id, a pet in its own
        // property record. For other kinds no mover index is set.
        if (prop && prop->itemKind == kItemKindTransformCard) {
            if (const PropTransform* transform =
                    CPropTransform::GetInstance()->GetPropTransformItemId(static_cast<unsigned>(index)))
                card->SetMoverIndex(static_cast<int>(transform->modelIndex));
        } else if (prop && prop->itemKind == kItemKindPet) {
            card->SetMoverIndex(prop->GetSummonObjectIndex());
        }
        const std::string icon = MakePath(StringFormat("interface/icon/item/%d.png", prop ? prop->GetIconNumber() : 1));
        card->CreateCardInfo(j, &item);
        card->SetItemId(static_cast<unsigned long>(index));
        TextureMesh(card, 0, icon);
        // Mesh 0 carries the item icon and starts hidden. onTouchBegan reads its visibility as the
        // sign that the card has been flipped.
        if (card->getMeshCount() > 0) card->setMeshVisible(0, false);
        TextureMesh(card, 1, MakePath("model/gui/card01_front.png"));
        TextureMesh(card, 2, MakePath("model/gui/card01_back.png"));
        m_apCards[j] = card;
        card->setCameraMask(kCameraMask, true);
        // The card waits unseen behind the cube's flight until EndShow shows it.
        card->SetVisible(false);
    }
    m_bStarted = true;
    // One card has no flight to wait for. The clock jumps past the end, so the next Update that
    // runs the show goes straight to EndShow.
    if (m_nCardCount == 1) AniSkip();
}

// The flash hangs on the owner window, and its tag tells the callers that one is running already.
// The long form takes 0.8 + 0.3 + 0.8 seconds and is started one second before the end, so the
// screen is fully white from about 0.8 to 1.1 seconds, just when the cube is exchanged for the
// cards. The short form starts white and fades for 1.5 seconds. RemoveSelf frees the tag at the
// end of either.
void CGachaItemSelectAniLayer::AddFlash(bool fadeInFirst) {
    if (!m_pOwner) return;
    auto* flash = plat::scene::LayerColor::create(plat::core::Color4B(255, 255, 255, 255));
    flash->setScale(10);
    flash->setLocalZOrder(10);
    m_pOwner->addChild(flash, 10, kFlashTag);
    if (fadeInFirst) {
        flash->setOpacity(0);
        flash->runAction(plat::scene::Sequence::create(
            plat::scene::FadeIn::create(0.8f), plat::scene::DelayTime::create(0.3f), plat::scene::FadeOut::create(0.8f),
            plat::scene::RemoveSelf::create(true), nullptr));
    } else {
        flash->runAction(plat::scene::Sequence::create(plat::scene::FadeOut::create(1.5f),
                                                       plat::scene::RemoveSelf::create(true), nullptr));
    }
}

void CGachaItemSelectAniLayer::Update(float dt) {
    if (!m_bPlaying || !m_bStarted) return;
    // The value -1 marks the first frame: it starts the sound and does not count its dt, which
    // covers time before the show began.
    if (m_nLastKeyFrame == -1) {
        m_nFirstSoundId =
            CSoundPlayer::GetInstance()->Play3dWithFileName("sound_direct_gacha_01.mp3", CVector3(), 1.0f, false);
        m_nLastKeyFrame = 0;
    } else {
        m_fElapsed += dt;
    }
    // Holds through the whole last second, hence the test by tag. The flash outlasts that second,
    // so no second one is added.
    if (m_fElapsed >= m_fDuration - 1 && m_pOwner && !m_pOwner->getChildByTag(kFlashTag)) AddFlash(true);
    if (m_fElapsed >= m_fDuration) {
        EndShow();
        return;
    }
    if (!m_pCameraKeys || !m_pCamera) return;
    const float frame = m_fElapsed * kKeyFramesPerSecond;
    const bool keyed =
        m_pCameraKeys->GetKeyCount() > 0 && frame <= static_cast<float>(m_pCameraKeys->GetTotalEventFrame());
    // The key list gets the frame of the previous call along with the new one, so m_nLastKeyFrame
    // is stored after this call and not before.
    m_pCameraKeys->UpdateObjByXformData(m_pCamera, frame, m_nLastKeyFrame);
    m_nLastKeyFrame = static_cast<int>(frame);
    // Only a sample of the keys is in design units: scaling the camera's place again on the frames past
    // the last key would carry it further away on every frame of a scaled screen.
    if (keyed) {
        const Vec2 margin = Margins();
        const Vec3 at = m_pCamera->getPosition3D();
        const float rate = ScaleRate();
        // Turns design units into screen units. With a rate of 1.5 and margins of (0, 40), a key
        // at (100, 50, 480) puts the camera at (150, 115, 720).
        m_pCamera->setPosition3D(Vec3(at.x * rate + margin.x, at.y * rate + margin.y, at.z * rate));
    }
}

// Swaps the flight for the cards on the table. m_bPlaying has to be cleared before the closing
// CheckAllOpened, which refuses while the show plays; the same flag is what lets onTouchBegan
// accept touches.
void CGachaItemSelectAniLayer::EndShow() {
    m_fElapsed = m_fDuration;
    m_bPlaying = false;
    if (Node* cube = getChildByTag(kCubeTag)) cube->removeFromParentAndCleanup(true);
    for (CGachaSprite3d* card : m_apCards)
        if (card) card->SetVisible(true);
    if (m_pCamera) {
        const Vec2 margin = Margins();
        // The resting place looks straight at the plane z = 0 from 480 design units away, so a
        // rate of 1.5 gives z 720.
        m_pCamera->setPosition3D(Vec3(margin.x, margin.y, ScaleRate() * 480));
        m_pCamera->lookAt(Vec3(margin.x, margin.y, 0), Vec3(0, 1, 0));
    }
    if (m_pOwner) m_pOwner->ShowOpenAllBTN();
    if (Node* particle = getChildByTag(kCubeParticleTag)) particle->removeFromParentAndCleanup(true);
    if (FRKParticleNode3D* background =
            FRKParticleNode3D::Create(MakePathWithDir("interface/_particle", "card_bg_particle.psb").c_str())) {
        background->Start();
        addChild(background);
        background->setScale(18);
        background->setPosition3D(Vec3(0, 0, -300));
        background->setCameraMask(kCameraMask, true);
    }
    if (m_nFirstSoundId >= 0) plat::media::AudioEngine::stop(m_nFirstSoundId);
    // Forgetting the id keeps the destructor from stopping a sound that this show no longer owns.
    m_nFirstSoundId = -1;
    CSoundPlayer::GetInstance()->Play3dWithFileName("sound_direct_gacha_02.mp3", CVector3(), 1.0f, false);
    // Needed when no card got a model: they were all counted in PlayResultAni, and no flip will
    // follow to set off the check.
    CheckAllOpened();
}

// Moves the clock only; the cleanup is left to EndShow on a later Update. Because the short flash
// already carries the tag, Update does not add the long one on top.
void CGachaItemSelectAniLayer::AniSkip() {
    m_fElapsed = m_fDuration + 1;
    if (m_pOwner && !m_pOwner->getChildByTag(kFlashTag)) AddFlash(false);
    if (Node* particle = getChildByTag(kCubeParticleTag)) particle->removeFromParentAndCleanup(true);
}

void CGachaItemSelectAniLayer::OpenAll() {
    for (CGachaSprite3d* card : m_apCards)
        if (card) card->PlayTouchAnimation();
}

// Each call with true counts as one more card shown, so it has to come once per card. A call with
// false changes nothing.
void CGachaItemSelectAniLayer::SetBtnVisible(bool visible) {
    if (!visible) return;
    ++m_nOpenedCount;
    CheckAllOpened();
}

void CGachaItemSelectAniLayer::CheckAllOpened() {
    // With ten cards of which one has no model, the count starts at 1 and nine flips bring it to
    // 10. Flips reported during the show are kept and judged by EndShow. An empty result never
    // confirms, and m_bConfirmed keeps the owner from being told twice.
    if (m_bConfirmed || m_bPlaying || m_nCardCount == 0 || m_nOpenedCount < m_nCardCount) return;
    m_bConfirmed = true;
    if (m_pOwner) m_pOwner->OnShowYesBTN();
}

CGachaSprite3d* CGachaItemSelectAniLayer::GetCard(int slot) const {
    return slot >= 0 && slot < kCards ? m_apCards[slot] : nullptr;
}

// A slot without a model counts as opened, in step with the count kept by PlayResultAni.
bool CGachaItemSelectAniLayer::IsOpened(int slot) const {
    if (slot < 0 || slot >= m_nCardCount) return false;
    return !m_apCards[slot] || m_apCards[slot]->IsFlipReported();
}

// The offer needs a result of grade 5 or higher, opened or not; grade 4 is not enough. The flag
// itself then decides.
bool CGachaItemSelectAniLayer::IsShowRedrawBtn() const {
    for (int i = 0; i < m_nCardCount; ++i)
        if (m_apCards[i] && m_apCards[i]->GetGrade() > 4) return GetRedraw();
    return false;
}

// Returns the slot under a point of the view, or -1. The letterbox is taken off first: in a 1280 x
// 720 window with margins of (0, 40), the viewport is 1280 x 640 and a y of 100 becomes 60. The
// point is then unprojected at depth 0 and depth 1, and the line through both is the ray. Where
// boxes overlap, the lowest slot wins, not the nearest card.
int CGachaItemSelectAniLayer::PickCard(const Vec2& viewPoint) const {
    if (!m_pCamera) return -1;
    const Vec2 margin = Margins();
    const Vec2 point(viewPoint.x - margin.x, viewPoint.y - margin.y);
    const plat::core::Size win = plat::scene::Director::getInstance()->getWinSize();
    const plat::core::Size viewport(win.width - 2 * margin.x, win.height - 2 * margin.y);
    const Vec3 nearPoint = m_pCamera->unproject(viewport, Vec3(point.x, point.y, 0));
    const Vec3 farPoint = m_pCamera->unproject(viewport, Vec3(point.x, point.y, 1));
    const plat::scene::Ray ray(nearPoint, farPoint - nearPoint);
    for (int slot = 0; slot < kCards; ++slot) {
        CGachaSprite3d* card = m_apCards[slot];
        if (card && ray.intersects(card->getAABB(true))) return slot;
    }
    return -1;
}

bool CGachaItemSelectAniLayer::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) {
    if (m_bPlaying || !touch) return false;
    const int slot = PickCard(touch->getLocationInView());
    if (slot < 0) return false;
    CGachaSprite3d* card = m_apCards[slot];
    const plat::scene::ModelMesh* face = card->getMeshByIndex(0);
    // A flipped card shows its tooltip, an unflipped one is turned. PickCard tests the box around
    // the whole card and returns just the slot, so the ray is built again here to test the icon
    // mesh alone; its box is in the card's own space, hence the transform. A touch beside the icon
    // does nothing.
    if (face && face->visible) {
        const Vec2 margin = Margins();
        const Vec2 view = touch->getLocationInView();
        const plat::core::Size win = plat::scene::Director::getInstance()->getWinSize();
        const plat::core::Size viewport(win.width - 2 * margin.x, win.height - 2 * margin.y);
        const Vec3 nearPoint = m_pCamera->unproject(viewport, Vec3(view.x - margin.x, view.y - margin.y, 0));
        const Vec3 farPoint = m_pCamera->unproject(viewport, Vec3(view.x - margin.x, view.y - margin.y, 1));
        const plat::scene::Ray ray(nearPoint, farPoint - nearPoint);
        if (ray.intersects(face->box, card->getNodeToWorldTransform3D())) card->ShowTooltip(m_pOwner);
    } else if (!face || !face->visible) {
        card->PlayTouchAnimation();
    }
    return false;
}

bool CGachaItemSelectAniLayer::ReadCameraAni(const std::string& path) {
    // The resource names are lower case; the root in front of them is the device's and stays as it is.
    const std::string root = MakePath("");
    std::string lower = path;
    // With a root of "/Data/App/", the path "/Data/App/Model/Cam.XML" becomes
    // "/Data/App/model/cam.xml". A path that does not begin with the root is lowered from its
    // first letter.
    const size_t from = !root.empty() && lower.compare(0, root.size(), root) == 0 ? root.size() : 0;
    std::transform(lower.begin() + static_cast<long>(from), lower.end(), lower.begin() + static_cast<long>(from),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    TiXmlDocument doc;
    if (!LoadRes_XML(&doc, lower.c_str(), TIXML_DEFAULT_ENCODING)) {
        CLogText::LogMobile(plat::core::kInfo, "gacha show: the camera file %s does not open; the camera stays",
                            lower.c_str());
        // The caller goes on regardless: without keys Update leaves the scaling out and the show
        // still runs its full time.
        return false;
    }
    return ReadCameraAniWithXMLDoc(doc);
}

bool CGachaItemSelectAniLayer::ReadCameraAniWithXMLDoc(TiXmlDocument& doc) {
    if (!m_pCameraKeys) m_pCameraKeys = std::make_unique<CEventKeyList>("camera");
    TiXmlElement* root = doc.FirstChildElement();
    // A missing root is the one failure reported. A document whose root holds no usable key still
    // answers true.
    if (!root) {
        CLogText::LogMobile(plat::core::kInfo, "gacha show: the camera file has no root element (%s)", doc.ErrorDesc());
        return false;
    }
    ReadCameraAni(root, 0);
    return true;
}

// Collects the keys from all levels into one list, in the order of the document. The name of the
// root is not checked. The root counts as depth 0, so elements down to depth 16 are read and those
// at 17 skipped, which bounds the recursion.
void CGachaItemSelectAniLayer::ReadCameraAni(TiXmlElement* element, int depth) {
    if (!element || !m_pCameraKeys) return;
    if (depth > kMaxCameraDepth) {
        CLogText::LogMobile(plat::core::kInfo, "gacha show: camera elements nested deeper than %d are skipped",
                            kMaxCameraDepth);
        return;
    }
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->ValueStr();
        if (name == "camera") {
            ReadCameraAni(child, depth + 1);
        } else if (name == "EventNode") {
            auto key = std::make_unique<CEventKey>();
            ReadEventNode(child, key.get());
            // Copied out because the key is moved away in the same call that needs its frame.
            const int frame = key->nFrame;
            // The key list samples its keys in order of their frames: one going back is no key of it.
            const int count = m_pCameraKeys->GetKeyCount();
            // Equal frames are accepted: after a key at 30, another at 30 is added while one at 20
            // is skipped.
            if (count > 0 && frame < m_pCameraKeys->GetKey(count - 1)->nFrame) {
                CLogText::LogMobile(plat::core::kInfo,
                                    "gacha show: camera key at frame %d comes after frame %d; skipped", frame,
                                    m_pCameraKeys->GetKey(count - 1)->nFrame);
                continue;
            }
            m_pCameraKeys->AddEventKey(frame, std::move(key));
        }
    }
}

// Fills one key. Absent places, rotations and scales read as 0, opacity as 255 and the field of
// view as 60, while an absent frame leaves the key's own initial value.
void CGachaItemSelectAniLayer::ReadEventNode(TiXmlElement* element, CEventKey* key) {
    if (!element || !key) return;
    key->nFrame = IntAttribute(element, "frame", key->nFrame);
    key->vPos = CVector3(FloatAttribute(element, "posX", 0), FloatAttribute(element, "posY", 0),
                         FloatAttribute(element, "posZ", 0));
    key->vRot = CVector3(FloatAttribute(element, "rotX", 0), FloatAttribute(element, "rotY", 0),
                         FloatAttribute(element, "rotZ", 0));
    key->vScale = CVector3(FloatAttribute(element, "scaleX", 0), FloatAttribute(element, "scaleY", 0),
                           FloatAttribute(element, "scaleZ", 0));
    key->nOpacity = IntAttribute(element, "opacity", 255);
    key->bRepeatAni = BoolAttribute(element, "repeatAniType", false);
    // An absent position blend takes kind 3, while rotation and scale take kind 0; the same values
    // replace a kind the list does not know.
    key->anBlendType[EVENTSCENEKEY::VEC3DATA_POS] = BlendAttribute(element, "blendPos", 3);
    key->anBlendType[EVENTSCENEKEY::VEC3DATA_ROT] = BlendAttribute(element, "blendRot", 0);
    key->anBlendType[EVENTSCENEKEY::VEC3DATA_SCALE] = BlendAttribute(element, "blendScale", 0);
    key->bVisible = BoolAttribute(element, "visible", true);
    key->nSceneEffect = IntAttribute(element, "sceneEffect", 0);
    key->fCameraFov = FloatAttribute(element, "camerafov", 60);
    key->nHudAlarm = IntAttribute(element, "hudAlarm", 0);
    key->eCameraFocus = static_cast<EVENTSCENEKEY::GamecameraFocusType>(IntAttribute(element, "camerafocus", 0));
    key->ePCMoveType = static_cast<EVENTSCENEKEY::PCMoveType>(IntAttribute(element, "pc_movertype", 0));
    key->strAniName = TextAttribute(element, "aniName");
    key->strSoundName = TextAttribute(element, "soundName");
    key->strCallbackName = TextAttribute(element, "callbackName");
    key->strCameraFocusTag = TextAttribute(element, "cameraFocusTag");
}
