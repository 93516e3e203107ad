#include "render/ShaderSprite.h"

#include "platform/scene/create.h"

int CShaderSprite::m_nCustomShaderCount = 0;

CShaderSprite* CShaderSprite::create() {
    return plat::scene::createWith<CShaderSprite>([](CShaderSprite* s) { return s->init(); });
}

void CShaderSprite::CreateCustomShader() {
    ++m_nCustomShaderCount;
}

std::string CShaderSprite::describe() const {
    return plat::scene::Sprite::describe() + " shader " + std::to_string(m_nShaderType);
}
