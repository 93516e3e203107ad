// The widget factory's animations, particles and special nodes.
#include <string>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/actions.h"
#include "platform/scene/animation.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite3d.h"
#include "platform/scene/sprite_batch_node.h"
#include "resource/SprPack.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "ui/BaseControl.h"
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/StudioNode.h"
#include "ui/TextureManager.h"

using plat::core::Color4F;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::ParticleSystem;
using plat::scene::Sprite;
namespace act = plat::scene;

namespace {

std::string UiPath(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// The stars both particle presets draw; a missing image leaves the system without a texture.
plat::gfx::Texture2D* StarsTexture() {
    const std::string path = UiPath("particles/stars.png");
    plat::gfx::Texture2D* stars = CreateGameTexture2D(path, CFactoryControl::kPixelFormat);
    if (!stars) CLogText::LogMobile(plat::core::kWarn, "particles: no image %s", path.c_str());
    return stars;
}

// The pack of an animated sprite, or null with a log line when it cannot be loaded or has no frames.
CSprPack* AnimationPack(const std::string& file, bool rgba4444) {
    CSprPack* pack = CSprPack::Load(file.c_str(), true, rgba4444);
    if (!pack) {
        CLogText::LogMobile(plat::core::kWarn, "animated sprite: the sprite pack %s cannot be loaded", file.c_str());
        return nullptr;
    }
    // Callers read frame 0 of the returned pack without a check of their own, so an empty pack has
    // to be turned away here.
    if (pack->GetFrameCount() == 0) {
        CLogText::LogMobile(plat::core::kWarn, "animated sprite: the sprite pack %s has no frames", file.c_str());
        return nullptr;
    }
    return pack;
}

// Runs every frame of the pack on the sprite, forever or once and then away from its parent.
void Animate(Sprite* sprite, CSprPack* pack, float delay, bool repeat) {
    act::Animation* animation = CreateAnimationWithSpritePack(pack, CFactoryControl::kPixelFormat);
    animation->setDelayPerUnit(delay);
    act::Animate* play = act::Animate::create(animation);
    // A sprite that plays once removes itself from its parent at the end, so a caller must not
    // hold on to the bare pointer past that point unless it retains the sprite.
    if (repeat)
        sprite->runAction(act::RepeatForever::create(play));
    else
        sprite->runAction(act::Sequence::create(play, act::RemoveSelf::create(true), nullptr));
}

// An engine sprite made straight from the file (the patcher's images lie outside the UI folder); an
// empty one, with a log line, when the file cannot be read.
Sprite* PatcherImage(const std::string& file) {
    Sprite* image = Sprite::create(file);
    if (image) return image;
    CLogText::LogMobile(plat::core::kWarn, "patcher popup: no image %s", file.c_str());
    return Sprite::create();
}

} // namespace

// --- sprite-pack animations ---------------------------------------------------------------------

Sprite* CFactoryControl::MakeAnimateSprite(const std::string& file, float delay, bool repeat, bool rgba4444) {
    // Returns null when the pack is missing or empty; otherwise the sprite is already animating,
    // but has no parent yet.
    CSprPack* pack = AnimationPack(file, rgba4444);
    if (!pack) return nullptr;
    Sprite* sprite = Sprite::create();
    // The sprite is created without an image, so it takes its size from the first frame; layout
    // code can then measure it before the animation has run.
    sprite->setContentSize(pack->GetAt(0)->GetTextureRect().size);
    Animate(sprite, pack, delay, repeat);
    return sprite;
}

// Differs from MakeAnimateSprite in where the first frame's size goes: it is handed back through
// size and not set on the sprite here. On failure size keeps the value the caller gave it.
Sprite* CFactoryControl::MakeAnimateSpriteEx(const std::string& file, float delay, bool repeat, Size& size,
                                             bool rgba4444) {
    CSprPack* pack = AnimationPack(file, rgba4444);
    if (!pack) return nullptr;
    Sprite* sprite = Sprite::create();
    size = pack->GetAt(0)->GetTextureRect().size;
    Animate(sprite, pack, delay, repeat);
    return sprite;
}

// --- batch nodes --------------------------------------------------------------------------------

plat::scene::SpriteBatchNode* CFactoryControl::MakeBatchNode(const std::string& path) {
    plat::gfx::Texture2D* texture = CreateGameTexture2D(path, kPixelFormat);
    if (!texture) {
        CLogText::LogMobile(plat::core::kWarn, "batch node: no image %s", path.c_str());
        return nullptr;
    }
    plat::scene::SpriteBatchNode* batch =
        plat::scene::SpriteBatchNode::createWithTexture(texture, plat::scene::SpriteBatchNode::kDefaultCapacity);
    if (!batch) return nullptr;
    // The node is given its texture's size explicitly, so that anchors and layout have real
    // dimensions to work with.
    batch->setContentSize(texture->getContentSize());
    batch->setAnchorPoint(Vec2(0, 0));
    return batch;
}

// The sprite is built on the batch's own texture, since a batch draws all its children with one
// texture. It comes back already added, so the caller must not add it to a parent again.
Sprite* CFactoryControl::MakeBatchNodeChild(plat::scene::SpriteBatchNode* batch, const Vec2& position,
                                            const Vec2& anchor) {
    if (!batch) return nullptr;
    Sprite* sprite = MakeSprite(batch->getTexture(), position, anchor);
    if (sprite) batch->addChild(sprite);
    return sprite;
}

// --- particles ----------------------------------------------------------------------------------

plat::scene::ParticleSystemQuad* CFactoryControl::MakeAroundMovingPaticle(Node* node, float duration, int count,
                                                                          float insetX, float insetY, int z) {
    if (!node) return nullptr;
    act::ParticleMeteor* trail = act::ParticleMeteor::createWithTotalParticles(count);
    if (!trail) return nullptr;
    trail->setAnchorPoint(Vec2(0.5f, 0.5f));
    trail->setPosition(0, 0);
    trail->setPosVar(Vec2(0, 0));
    // With no variance each star lasts exactly one second, which sets the tail's length: on a
    // 4-second lap it covers a quarter of the lap's time.
    trail->setLife(1);
    trail->setLifeVar(0);
    trail->setGravity(Vec2(0, 0));
    trail->setStartColor(Color4F(0.7f, 0.7f, 0.5f, 0.7f));
    trail->setStartSpin(0);
    trail->setStartSpinVar(0);
    trail->setEndSpin(0);
    trail->setEndSpinVar(3);
    trail->setStartSize(18);
    trail->setStartSizeVar(0);
    // Free: the stars stay where they were emitted while the emitter runs on.
    trail->setPositionType(ParticleSystem::PositionType::FREE);
    trail->setTexture(StarsTexture());
    node->addChild(trail, z);

    // The size is read once, so resizing the node later does not change the path. For a 200 by 100
    // node with insets 10 and 5 the points are (0, 0), (190, 5), (190, 95), (10, 95) and (0, 0).
    const Size& size = node->getContentSize();
    act::PointArray* path = act::PointArray::create(20);
    path->addControlPoint(Vec2(0, 0));
    path->addControlPoint(Vec2(size.width - insetX, insetY));
    path->addControlPoint(Vec2(size.width - insetX, size.height - insetY));
    path->addControlPoint(Vec2(insetX, size.height - insetY));
    path->addControlPoint(Vec2(0, 0));
    // The spline moves relative to where the trail stands when a lap begins. Because the path
    // starts and ends at (0, 0), a lap ends where it began and the repeats do not drift. The zero
    // is the spline's tension.
    trail->runAction(
        act::RepeatForever::create(act::Sequence::create(act::CardinalSplineBy::create(duration, path, 0), nullptr)));
    return trail;
}

plat::scene::ParticleSystemQuad* CFactoryControl::MakeExplosionPaticle(Node* parent) {
    if (!parent) return nullptr;
    act::ParticleExplosion* burst = act::ParticleExplosion::create();
    if (!burst) return nullptr;
    // The parent holds the burst until it removes itself: no reference of its own is taken.
    parent->addChild(burst);
    // A fixed point in the parent's coordinates, whatever the parent's size.
    burst->setPosition(40, 40);
    burst->setLife(0.3f);
    burst->setScale(0.7f);
    // Global order outranks the order of the node tree, so the burst is drawn over nodes with a
    // lower global order, even those outside this parent.
    burst->setGlobalZOrder(100);
    burst->setTexture(StarsTexture());
    // The variance works both ways: start alpha is nominally 0.8 plus or minus 0.5, so some stars
    // begin as faint as 0.3. End alpha is 0 without variance, so every star fades out completely.
    burst->setStartColor(Color4F(1, 1, 1, 0.8f));
    burst->setStartColorVar(Color4F(1, 1, 1, 0.5f));
    burst->setEndColor(Color4F(1, 1, 1, 0));
    burst->setEndColorVar(Color4F(1, 1, 1, 0));
    burst->setBlendAdditive(true);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}

// Takes a complete path and returns an effect that is already started but has no parent. Failure
// gives null without a log line from here.
FRKParticleNode3D* CFactoryControl::MakeForkParticle(const std::string& file, float scale) {
    FRKParticleNode3D* effect = FRKParticleNode3D::Create(file.c_str());
    if (!effect) return nullptr;
    effect->setCameraMask(1, true);
    effect->startParticleSystem();
    effect->Set3dMode(false);
    effect->setScale(scale);
    effect->setPosition3D(act::Vec3(0, 0, 0));
    return effect;
}

plat::scene::ParticleSystemQuad* CFactoryControl::MakeParticle(const std::string& file, const Vec2& position,
                                                               float scale) {
    plat::scene::ParticleSystemQuad* particles = plat::scene::ParticleSystemQuad::create(file);
    if (!particles) {
        CLogText::LogMobile(plat::core::kWarn, "particles: the file %s cannot be loaded", file.c_str());
        return nullptr;
    }
    // A system with a finite duration leaves its parent once its last particle is gone, so the
    // returned pointer should not be kept beyond that without a reference.
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(position);
    particles->setScale(scale);
    return particles;
}

// --- special nodes ------------------------------------------------------------------------------

namespace {

// Visits the whole tree, not just the models: a Sprite3D below a plain node is reached too. The
// node must not be null.
void Force2DQueue(Node* node) {
    if (auto* model = dynamic_cast<act::Sprite3D*>(node)) model->setForce2DQueue(true);
    for (Node* child : node->getChildren()) Force2DQueue(child);
}

} // namespace

// Draws the model into a texture the size of the UI and returns that texture's node, so the result
// behaves as a flat picture in the 2D scene. The model itself is not added to the tree, and it is
// drawn just this once.
plat::scene::RenderTexture* CFactoryControl::Make3dObject(const std::string& file, const Vec2& position) {
    act::Sprite3D* model = act::Sprite3D::create(file);
    if (!model) {
        CLogText::LogMobile(plat::core::kWarn, "3D object: the model %s cannot be loaded", file.c_str());
        return nullptr;
    }
    model->setPosition3D(act::Vec3(position.x, position.y, 0));
    // Puts the model and its parts in the 2D render queue, so they are drawn in sequence with the
    // rest of this pass and not in the separate 3D queue.
    Force2DQueue(model);

    const int width = static_cast<int>(g_uiResolution.GetWidth());
    const int height = static_cast<int>(g_uiResolution.GetHeight());
    // The depth buffer is needed for the nearer parts of the model to cover the farther ones.
    plat::scene::RenderTexture* target = plat::scene::RenderTexture::create(
        width, height, plat::gfx::PixelFormat::RGBA8888, plat::scene::RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    // Set ahead of the begin call, so that the pass draws with the matrices already in force
    // instead of ones fitted to the texture.
    target->setKeepMatrix(true);
    // Clears to transparent black, so what lies behind the picture shows around the model; depth 1
    // is the farthest value, which lets the first surface drawn at any point pass the depth test.
    target->beginWithClear(0, 0, 0, 0, 1, 0);
    model->visit();
    target->end();
    // The texture is drawn centred on its node, so half the size lines it up with the parent's
    // origin: a 1280 by 720 UI gives (640, 360).
    target->setPosition(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    return target;
}

// The holder is returned whatever becomes of the download, so a non-null result says nothing about
// the picture. The holder's own size is not set here.
Node* CFactoryControl::MakeImageUrl(const std::string& address, bool forceDownload, bool saveToCache,
                                    const std::string& fileName, RUNetPicDownLoadNode::Callback callback, int width,
                                    int height) {
    Node* holder = Node::create();
    holder->setPosition(0, 0);
    holder->setAnchorPoint(Vec2(0, 0));
    RUNetPicDownLoadNode* picture = RUNetPicDownLoadNode::create();
    picture->setPosition(0, 0);
    picture->setAnchorPoint(Vec2(0, 0));
    // Added before the request starts, so the picture already has its parent if the callback runs
    // early.
    holder->addChild(picture);
    picture->getDownloadPic(address, forceDownload, saveToCache, fileName, std::move(callback), width, height);
    return holder;
}

// Builds a message popup with up to two buttons. A tag above zero asks for its button; clicks
// reach the parent through OnCommand.
plat::scene::Layer* CFactoryControl::MakeAssetPopup(CBaseControl* parent, const std::string& message, int tag1,
                                                    int tag2, const std::string& caption1,
                                                    const std::string& caption2) {
    static const std::string kFolder = "updater/";
    static const std::string kFont = "font/kopubdotumbold.ttf";
    plat::scene::Layer* popup = plat::scene::Layer::create();
    popup->setPosition(0, 0);
    popup->setAnchorPoint(Vec2(0.5f, 0.5f));

    // Captures by reference, which is fine as it is called just within this function. The click
    // handler inside it outlives the call and therefore copies the parent pointer; a null parent
    // makes the button do nothing.
    auto makeButton = [&](int tag, const std::string& caption) {
        act::MenuItemSprite* item = act::MenuItemSprite::create(
            PatcherImage(kFolder + "butt_wifi_alarm_confirm_00.png"),
            PatcherImage(kFolder + "butt_wifi_alarm_confirm_01.png"),
            PatcherImage(kFolder + "butt_wifi_alarm_confirm_01.png"), [parent](plat::core::Ref* sender) {
                if (parent) parent->OnCommand(sender);
            });
        item->setTag(tag);
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(0, 0);
        // The item's size follows its normal image. If that image could not be read the size is
        // zero, and the caption is centred on the item's origin.
        const Size& size = item->getContentSize();
        if (CLabel* label = MakeLabel(caption, Vec2(size.width * 0.5f, size.height * 0.5f), kFont, 16, Vec2(0.5f, 0.5f),
                                      true, true))
            item->addChild(label);
        return item;
    };
    act::MenuItemSprite* first = makeButton(tag1, caption1);
    act::MenuItemSprite* second = makeButton(tag2, caption2);

    const Vec2 centre = g_uiResolution.GetCenter();
    Sprite* background = PatcherImage(kFolder + "ui_wifi_not_connect_alarm.png");
    background->setPosition(centre);
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Siblings with equal order are drawn in the order they were added, so the background has to
    // go in before the text and the menu.
    popup->addChild(background);
    // The text box is 340 wide and starts 170 left of the centre, so it is centred: with centre.x
    // at 640 it runs from 470 to 810.
    if (CLabel* text =
            MakeLabel(message, Vec2(centre.x - 170, centre.y - 30), kFont, 16, Size(340, 100), 1, 1, true, true))
        popup->addChild(text);

    // Item positions are lower left corners, as makeButton anchors at (0, 0). Buttons 108 wide
    // would sit evenly, from -120 to -12 and from 12 to 120 around the centre.
    if (tag1 > 0 && tag2 > 0) {
        first->setPosition(centre.x - 120, centre.y - 70);
        second->setPosition(centre.x + 12, centre.y - 70);
    } else if (tag1 > 0) {
        // A lone button is centred by moving it left by half its width: at centre.x 640 and width
        // 108 it starts at 586.
        first->setPosition(centre.x - first->getContentSize().width / 2, centre.y - 70);
        // Hidden, not left out, because both items are handed to the menu below.
        second->setVisible(false);
    }
    CMenuEx* menu = CMenuEx::create(first, second, nullptr);
    menu->setPosition(0, 0);
    menu->setAnchorPoint(Vec2(0, 0));
    popup->addChild(menu);
    popup->setLocalZOrder(900);
    return popup;
}

// Chooses the maker by kind and adds the UI folder to the file name here, since the particle
// makers take complete paths. An unknown kind or extension is logged and gives null, as does a
// maker that fails.
Node* CFactoryControl::MakeEffectAnimation(int kind, const std::string& file, const Vec2& position,
                                           const Vec2& anchor) {
    Node* effect = nullptr;
    switch (kind) {
    case 0: effect = GetFactorySprites().MakeAniSpritePackNode(UiPath(file), true, true); break;
    case 1: effect = CStudioNode::Create(UiPath(file)); break;
    case 3: {
        // Kind 3 is split by extension, dot included: "fx/spark.plist" goes to MakeParticle and a
        // ".psb" file to MakeForkParticle, both at scale 1.
        const std::string ext = GetFileExt(file);
        if (ext == ".psb")
            effect = MakeForkParticle(UiPath(file), 1.0f);
        else if (ext == ".plist")
            effect = MakeParticle(UiPath(file), Vec2(0, 0), 1.0f);
        else
            CLogText::LogMobile(plat::core::kWarn, "effect: no particle kind for %s", file.c_str());
        break;
    }
    default: CLogText::LogMobile(plat::core::kWarn, "effect: no effect kind %d (%s)", kind, file.c_str()); break;
    }
    // Placement is done once for all kinds and replaces the zero position that the particle makers
    // have already set.
    if (effect) {
        effect->setPosition(position);
        effect->setAnchorPoint(anchor);
    }
    return effect;
}
