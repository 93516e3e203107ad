/*
 * Ties a particle kit effect to the life of a scene node. Create makes the effect first and the
 * node second, then passes ownership to the node, whose destructor ends it. State changes go to
 * the kit through the effect's handle and are mirrored in the node's own state, which filters out
 * repeated calls. Each update of a visible node counts life down, handles the end of the effect
 * and hands the kit a fresh matrix; drawing relies on the matrix handed over last.
 */
#include "shell/FRKParticleNode3D.h"

#include <cmath>
#include <new>

#include "core/LogText.h"
#include "core/StringUtil.h"
#include "platform/files/file_utils.h"
#include "platform/fork/fork_sdk.h"
#include "platform/scene/camera.h"
#include "resource/ResFile.h"
#include "shell/FrkISDK.h"

using namespace plat::fork;

FRKParticleNode3D* FRKParticleNode3D::Create(const char* file) {
    if (!file || !*file) return nullptr;
    if (!CResFile::IsMapResFileExist(file) && !plat::files::FileUtils::getInstance()->isFileExist(file)) {
        CLogText::LogMobile(plat::core::kWarn, "particle effect %s cannot be read", file);
        return nullptr;
    }
    frkiParticleEffect* effect = frkiParticleEffect::Create(file, nullptr, FrkISDK::_frkparticlesystem);
    if (!effect) {
        CLogText::LogMobile(plat::core::kWarn, "particle effect %s: the particle kit cannot make it", file);
        return nullptr;
    }
    auto* node = new (std::nothrow) FRKParticleNode3D();
    if (!node || !node->init()) {
        // The node does not own the effect yet, so releasing the node leaves the effect alone and
        // it has to be ended here. As in the destructor, Destroy comes before delete.
        if (node) node->release();
        effect->Destroy();
        delete effect;
        return nullptr;
    }
    node->m_pEffect = effect;
    node->m_strFile = file;
    node->scheduleUpdate();
    frkPEffectSetState(effect->GetHandle(), kEffectActive, false);
    // autorelease only defers the release, so the node can still be used below; a caller that
    // wants to keep it must retain it or add it to a parent.
    node->autorelease();
    node->m_fLife = frkPEffectGetMaxLife(effect->GetHandle());
    return node;
}

FRKParticleNode3D::~FRKParticleNode3D() {
    m_callback = nullptr;
    if (m_pEffect) {
        m_pEffect->Destroy();
        delete m_pEffect;
    }
}

void FRKParticleNode3D::Start() {
    setVisible(true);
    // Stop only hides the node and leaves the state running, so on a later Start this call returns
    // at once and the restart below does the replaying.
    startParticleSystem();
    if (!m_pEffect) return;
    // update has been counting this down, so each replay needs the full life again.
    m_fLife = frkPEffectGetMaxLife(m_pEffect->GetHandle());
    frkPEffectRestart(m_pEffect->GetHandle());
    for (int i = 0; i < m_pEffect->GetNumEmitters(); ++i) m_pEffect->GetEmitter(i)->SetFirstRender();
}

void FRKParticleNode3D::Stop() {
    setVisible(false);
}

void FRKParticleNode3D::startParticleSystem() {
    if (m_nState == STATE_RUNNING) return;
    if (m_pEffect) frkPEffectSetState(m_pEffect->GetHandle(), kEffectActive, true);
    m_nState = STATE_RUNNING;
}

void FRKParticleNode3D::stopParticleSystem() {
    if (m_nState == STATE_STOPPED) return;
    if (m_pEffect) frkPEffectSetState(m_pEffect->GetHandle(), kEffectStopped, true);
    m_nState = STATE_STOPPED;
}

void FRKParticleNode3D::pauseParticleSystem() {
    if (m_nState != STATE_RUNNING) return;
    if (m_pEffect) frkPEffectSetState(m_pEffect->GetHandle(), kEffectPaused, true);
    m_nState = STATE_PAUSED;
}

void FRKParticleNode3D::resumeParticleSystem() {
    // Only a paused effect resumes; on a stopped one this does nothing, and startParticleSystem is
    // the way back.
    if (m_nState != STATE_PAUSED) return;
    if (m_pEffect) frkPEffectSetState(m_pEffect->GetHandle(), kEffectPaused, false);
    m_nState = STATE_RUNNING;
}

// Switches the kit's active flag only: m_nState keeps its value, so GetState does not show the
// change.
void FRKParticleNode3D::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (m_pEffect) frkPEffectSetState(m_pEffect->GetHandle(), kEffectActive, enabled);
}

void FRKParticleNode3D::Set3dMode(bool on) {
    m_b3dMode = on;
    if (!m_pEffect) return;
    for (int i = 0; i < m_pEffect->GetNumEmitters(); ++i) m_pEffect->GetEmitter(i)->Set3dMode(on);
}

void FRKParticleNode3D::setScale(float scale) {
    Node::setScale(scale);
    if (m_pEffect) frkPEffectSetScale(m_pEffect->GetHandle(), scale);
}

plat::scene::Mat4 FRKParticleNode3D::EffectMatrix() const {
    // The kit scales the effect by the node's scale (frkPEffectSetScale); a matrix with that scale in it
    // as well would scale the effect twice. The node has no content size, so its own scale is the
    // innermost factor of its transform.
    plat::scene::Mat4 world = getNodeToWorldTransform3D();
    const float sx = getScaleX(), sy = getScaleY();
    // Example: a node scaled by 2 is multiplied by 0.5, which cancels its own scale and leaves its
    // parents' in place. A scale of 0, or one so small that its reciprocal overflows to infinity,
    // cannot be divided out, so the matrix stays as it is.
    if (sx != 0 && sy != 0 && std::isfinite(1 / sx) && std::isfinite(1 / sy))
        world = world * plat::scene::Mat4::scaling(plat::scene::Vec3(1 / sx, 1 / sy, 1));
    return world;
}

void FRKParticleNode3D::HandMatrix(const plat::scene::Mat4& matrix) {
    if (m_pEffect) frkPEffectSetMatrix(m_pEffect->GetHandle(), matrix.m);
}

void FRKParticleNode3D::setPosition3D(const plat::scene::Vec3& position) {
    // The matrix must be read before the base class moves the node. Under an unmoved parent, going
    // from x 0 to x 10 hands the kit 0 now and 10 at the next update; a hidden node skips update,
    // so the kit keeps the old place until it is shown.
    const plat::scene::Mat4 taken = EffectMatrix();
    Node::setPosition3D(position);
    HandMatrix(taken); // the next update hands over the new place
}

void FRKParticleNode3D::setRotation3D(const plat::scene::Vec3& degrees) {
    const plat::scene::Mat4 taken = EffectMatrix();
    Node::setRotation3D(degrees);
    HandMatrix(taken);
}

void FRKParticleNode3D::update(float dt) {
    if (!isVisible() || !m_pEffect) return;
    m_fLife -= dt;
    if (m_fLife <= 0 && !frkPEffectIsAlive(m_pEffect->GetHandle())) {
        if (m_callback) {
            Stop();
            // The callback is moved out and the member cleared before the call, so it runs once,
            // and a callback that sets a new one through SetCallFunc does not destroy itself while
            // running or have its replacement wiped.
            std::function<void()> callback = std::move(m_callback);
            m_callback = nullptr;
            plat::scene::KeepAlive keep(this); // the callback may remove the node
            callback();
        }
        if (m_bAutoRemove) {
            // Removal can drop the last reference to this node, so no member may be touched after
            // it; hence the return.
            removeFromParentAndCleanup(true);
            return;
        }
    }
    HandMatrix(EffectMatrix());
}

// The transform argument is ignored, because the effect is placed by the matrix already handed to
// the kit.
void FRKParticleNode3D::draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform&, uint32_t) {
    if (FrkISDK* sdk = FrkISDK::GetInstance())
        sdk->DrawEffect(m_pEffect, renderer, plat::scene::Camera::getVisitingCamera());
}

// Gives a line such as: effect "fx.psb" running 3d t=1.5 life=0.5 emitters=2 particles=40. The
// life is left out from 1e30 upwards.
std::string FRKParticleNode3D::describe() const {
    // Indexed by m_nState, so the order must follow the STATE_ values 0, 1 and 2.
    static const char* const kStates[] = {"stopped", "running", "paused"};
    std::string text = "effect \"" + m_strFile + "\" " + kStates[m_nState] + (m_b3dMode ? " 3d" : " 2d");
    if (m_pEffect) {
        const frkPEffect* handle = const_cast<frkiParticleEffect*>(m_pEffect)->GetHandle();
        text += StringFormat(" t=%g", static_cast<double>(handle->time));
        if (m_fLife < 1e30f) text += StringFormat(" life=%g", static_cast<double>(m_fLife));
        int particles = 0;
        for (int i = 0; i < m_pEffect->GetNumEmitters(); ++i) particles += m_pEffect->GetEmitter(i)->GetParticleCount();
        text += StringFormat(" emitters=%d particles=%d", m_pEffect->GetNumEmitters(), particles);
    }
    if (!m_bAutoRemove) text += " stays";
    return text;
}
