/*
 * Reads a whole effect file into memory, builds the node from those bytes, and ties the node's
 * visibility to its playback.
 */
#include "render/FRKParticleNode3D.h"

#include "core/LogText.h"
#include "platform/scene/create.h"
#include "resource/ResFile.h"

FRKParticleNode3D* FRKParticleNode3D::Create(const char* file) {
    CResFile effect;
    const int length = file && effect.Open(file, "rb") ? effect.GetLength() : 0;
    // A null path, a file that does not open and an empty file all give length 0 and end here.
    if (length <= 0) {
        CLogText::LogMobile(5, "particle effect %s cannot be read", file ? file : "(null)");
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    const int read = effect.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    // A short read keeps only the bytes that arrived; a failed one passes an empty string on to
    // initWithData.
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return plat::scene::createWith<FRKParticleNode3D>(
        [&](FRKParticleNode3D* node) { return node->initWithData(file, bytes, 1.0f); });
}

void FRKParticleNode3D::Start() {
    setVisible(true);
    play();
}

void FRKParticleNode3D::Stop() {
    setVisible(false);
    halt();
}

std::string FRKParticleNode3D::describe() const {
    return "effect \"" + getFile() + "\"" + (IsStarted() ? " started" : "") + (Is3dMode() ? " 3d" : " 2d") + " " +
           kitState();
}
