#pragma once
#include "platform/core/geometry.h"
#include "platform/scene/sprite.h"

namespace plat::gfx {
class SpriteFrame;
}

// A sprite drawn with one of the game's custom shader programs, chosen by type (7 grey scale, 10 dark
// grey scale, 0 the engine's standard program). The programs themselves are made once at start-up
// (CreateCustomShader). So far the sprite keeps the type it was given (the recording renderer draws
// every sprite alike; the dump shows the type) and the copies of the applied sprite-pack frame's anchor
// point, flip flag and rotated flag that its drawing reads.
class CShaderSprite : public plat::scene::Sprite {
public:
    static CShaderSprite* create();

    static void CreateCustomShader();
    // How many times the programs were made.
    static int GetCustomShaderCount() { return m_nCustomShaderCount; }

    virtual void SetShader(int type) { m_nShaderType = type; }
    int GetShaderType() const { return m_nShaderType; }

    std::string describe() const override;

    // Written by ApplyTextureWithSprPack (ui/NodeHelper.h).
    plat::core::Vec2 m_vSprAnchor;
    bool m_bSprFlip = false;
    bool m_bSprRotated = false;

private:
    int m_nShaderType = 0;
    static int m_nCustomShaderCount;
};

// The grey-scale shader sprite.
class CShaderSpriteGrayScale : public CShaderSprite {};

// Makes shader sprites of a kind over a sprite frame: null without a frame or a texture. The int is
// accepted for the callers' sake.
template <class T> class CShaderSpriteCreator {
public:
    static T* createSpriteWithFrame(plat::gfx::SpriteFrame* frame, int) {
        if (!frame) return nullptr;
        T* sprite = new T();
        if (!sprite->initWithSpriteFrame(frame)) {
            sprite->release();
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }
};
