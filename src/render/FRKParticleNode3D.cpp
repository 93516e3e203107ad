#include "render/FRKParticleNode3D.h"

#include "core/LogText.h"
#include "platform/scene/create.h"
#include "resource/ResFile.h"

FRKParticleNode3D* FRKParticleNode3D::Create(const char* file) {
    CResFile effect;
    if (!file || !effect.Open(file, "rb") || effect.GetLength() <= 0) {
        CLogText::LogMobile(5, "particle effect %s cannot be read", file ? file : "(null)");
        return nullptr;
    }
    return plat::scene::createWith<FRKParticleNode3D>([file](FRKParticleNode3D* node) {
        node->m_strFile = file;
        return node->init();
    });
}

std::string FRKParticleNode3D::describe() const {
    return "effect \"" + m_strFile + "\"" + (m_bStarted ? " started" : "") + (m_b3dMode ? " 3d" : " 2d");
}
