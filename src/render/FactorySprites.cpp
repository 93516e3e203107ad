/*
 * Makes the sprite nodes that the widget factory asks for through IFactorySprites. Most makers
 * load a sprite pack, from a path or as an asset, and wrap it in an animated node; the grey one
 * starts from a sprite that already exists. A pack or node that cannot be made gives null, so
 * callers must check the result. InstallFactorySprites has to run before these makers can be
 * reached through the factory.
 */
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "ui/FactoryNodes.h"

using plat::core::Vec2;

namespace {

// The widget factory's makers of the sprite nodes of this floor.
struct CFactorySpritesMakers final : IFactorySprites {
    CAniSpritePack* MakeAniSpritePack(const std::string& path, float delay, bool repeat, bool scheduled,
                                      bool rgba4444) override {
        CSprPack* pack = CSprPack::Load(path.c_str(), true, rgba4444);
        if (!pack) return nullptr;
        return CAniSpritePack::CreateWithSprPack(pack, delay, repeat, scheduled, rgba4444);
    }

    // The delay is ignored here, unlike in MakeAniSpritePack, which passes it on to the node.
    CAniSpritePack* MakeAniSpritePackAsset(const std::string& path, float, bool repeat, bool scheduled,
                                           bool rgba4444) override {
        CSprPack* pack = CSprPack::LoadAsset(path.c_str(), rgba4444);
        if (!pack) return nullptr;
        CAniSpritePack* node = CAniSpritePack::create();
        if (!node) {
            // No node has taken the pack yet, so the reference from LoadAsset is given back here.
            pack->release();
            return nullptr;
        }
        node->SetSpritePack(pack);
        pack->release(); // the node holds its own reference
        node->SetRepeat(repeat);
        node->SetScheduler(scheduled);
        node->Play();
        // The pack is still valid after the release above because the node holds it. A pack
        // without a first sprite leaves the content size unchanged.
        if (CSprite* first = pack->GetCheckAt(0)) node->setContentSize(first->GetTextureRect().size);
        return node;
    }

    CShaderSpriteAni* MakeShaderSpriteAni(const std::string& path, float, bool, bool autoUpdate,
                                          bool rgba4444) override {
        CSprPack* pack = CSprPack::Load(path.c_str(), true, rgba4444);
        if (!pack) return nullptr;
        CShaderSpriteAni* sprite = CShaderSpriteAni::create();
        if (!sprite) return nullptr;
        sprite->SetSpritePack(pack);
        sprite->SetAutoUpdate(autoUpdate);
        sprite->Play();
        sprite->InitShader();
        sprite->SetBackgroundNotification();
        return sprite;
    }

    plat::scene::Node* MakeAniSpritePackNode(const std::string& path, bool rgba4444, bool play) override {
        // The node is built repeating and scheduled whatever `play` says; false only takes the
        // update away afterwards.
        CAniSpritePack* pack = MakeAniSpritePack(path, 0, true, true, rgba4444);
        if (pack && !play) pack->unscheduleUpdate(); // stays on its first frame
        return pack;
    }

    // The source sprite must not be null, since its frame is read at once. Only the frame is taken
    // over, not the sprite's position or anchor.
    CShaderSprite* MakeSpriteGray(plat::scene::Sprite* sprite, int shader) override {
        CShaderSprite* grey =
            CShaderSpriteCreator<CShaderSpriteGrayScale>::createSpriteWithFrame(sprite->getSpriteFrame(), 0);
        if (!grey) return nullptr;
        grey->setAnchorPoint(Vec2(0, 0));
        grey->setPosition(0, 0);
        grey->SetShader(shader);
        return grey;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallFactorySprites() {
    {
        // Static, because the factory is given only a pointer; installing again passes the same
        // object.
        static CFactorySpritesMakers makers;
        SetFactorySprites(&makers);
    }
}
