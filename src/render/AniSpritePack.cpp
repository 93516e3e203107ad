#include "render/AniSpritePack.h"

#include <cstdio>
#include <typeinfo>
#include <utility>

#include "core/AppTimer.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/blend.h"
#include "render/AnimationLoop.h"
#include "resource/SprPack.h"

CAniSpritePack* CAniSpritePack::create() {
    return plat::core::createAutoreleased<CAniSpritePack>();
}

CAniSpritePack* CAniSpritePack::CreateWithFileName(const std::string& fileName, float, bool repeat, bool scheduler,
                                                   bool rgba4444) {
    CSprPack* pack = CSprPack::Load(fileName.c_str(), true, rgba4444);
    return CreateWithSprPack(pack, 0, repeat, scheduler, false);
}

CAniSpritePack* CAniSpritePack::CreateWithSprPack(CSprPack* pack, float, bool repeat, bool scheduler, bool) {
    CAniSpritePack* node = create();
    if (node && !node->InitWithSprPack(pack, repeat, scheduler)) return nullptr;
    return node;
}

bool CAniSpritePack::init() {
    return Sprite::init();
}

// The sprite's own initialisation comes first (create): it resets the size and blend function that the
// pack's first frame gives here.
bool CAniSpritePack::InitWithSprPack(CSprPack* pack, bool repeat, bool scheduler) {
    SetSpritePack(pack);
    SetRepeat(repeat);
    SetScheduler(scheduler);
    Play();
    if (CSprite* first = pack ? pack->GetCheckAt(0) : nullptr) {
        setContentSize(first->GetTextureRect().size);
        setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        if (first->m_byBlend != 0) SetBlend(true);
    }
    return true;
}

CAniSpritePack::~CAniSpritePack() {
    // The node's schedules and actions go with the node itself.
    if (m_pSprPack) m_pSprPack->release();
}

bool CAniSpritePack::HoldPack(CSprPack* pack) {
    if (pack == m_pSprPack) return false;
    m_bKept = false; // a frame of the pack let go
    if (pack) pack->retain();
    if (m_pSprPack) m_pSprPack->release();
    m_pSprPack = pack;
    return true;
}

void CAniSpritePack::SetSpritePack(CSprPack* pack) {
    if (HoldPack(pack)) m_pCurSprite = pack ? pack->GetCheckAt(0) : nullptr;
}

bool CAniSpritePack::Load(const std::string& fileName, bool) {
    return LoadWithFullFileName(MakePath(fileName));
}

bool CAniSpritePack::LoadWithFullFileName(const std::string& path) {
    // The frame shown stays until the next update picks one of the new pack; a frame of the pack let
    // go could be freed with it, so it is not kept.
    if (HoldPack(CSprPack::Load(path.c_str(), true, true))) m_pCurSprite = nullptr;
    return m_pSprPack != nullptr;
}

void CAniSpritePack::Play() {
    SetStatus(true);
    setVisible(true);
}

void CAniSpritePack::Reset() {
    Set(0.0f, false, 0, false);
    m_pCurSprite = nullptr;
    setVisible(false);
}

void CAniSpritePack::SetSectionWithFrame(int section, int frame) {
    m_pCurSprite = CAnimation::SetSectionWithFrame(m_pSprPack, section, frame);
}

bool CAniSpritePack::IsDelay() const {
    return AppTimer::GetAppTime(true) <= GetDelay();
}

void CAniSpritePack::SetScheduler(bool scheduler) {
    m_bScheduler = scheduler;
    if (scheduler && !getScheduler()->hasUpdate(this)) scheduleUpdate();
}

void CAniSpritePack::SetEndHandler(void* userData, EndHandler handler) {
    m_pUserData = userData;
    m_fnEndHandler = std::move(handler);
}

void CAniSpritePack::OnEndAnimation(CAnimation*) {
    if (m_fnEndHandler) m_fnEndHandler(m_pUserData, this);
}

void CAniSpritePack::OnEndPlay() {
    m_bEnd = true;
    if (m_bScheduler && !m_bEndReference) {
        m_bEndReference = true;
        retain();
    }
    // The handler may let the node go: an update that is advancing it keeps it until it is done.
    if (m_bAdvancing && !m_bAdvanceReference) {
        m_bAdvanceReference = true;
        retain();
    }
    if (m_fnEndHandler) m_fnEndHandler(m_pUserData, this);
}

// The helpers of the updates are inline: they run for every node on every frame.
inline CSprite* CAniSpritePack::Advance(float elapsed) {
    m_bAdvancing = true;
    CSprite* frame = CAnimation::Play(m_pSprPack, elapsed);
    m_bAdvancing = false;
    return frame;
}

inline void CAniSpritePack::ReleaseAdvanceReference() {
    if (std::exchange(m_bAdvanceReference, false)) release();
}

bool CAniSpritePack::StepKeptLoop(float elapsed, CSprite*& frame) {
    int end = 0;
    if (!PlayLoopToEnd(*m_pSprPack, elapsed, frame, end)) return false;
    // The frame and the rest of its section are kept when the pack has them all.
    if (frame && m_fFrame >= 0.0f && m_fFrame < static_cast<float>(end) && m_pSprPack->GetCheckAt(end - 1)) {
        m_bKept = true;
        m_pKeptFrame = frame;
        m_nKeptIndex = static_cast<int>(m_fFrame);
        m_fKeptUntil = static_cast<float>(m_nKeptIndex + 1);
        m_fKeptEnd = static_cast<float>(end);
    }
    return true;
}

inline bool CAniSpritePack::AdvanceLoop(float elapsed) {
    CSprite* frame = nullptr;
    if (!StepInKeptSection(elapsed, frame) && !StepKeptLoop(elapsed, frame)) return false;
    m_pCurSprite = frame;
    if (frame) ShowFrame(frame);
    return true;
}

void CAniSpritePack::UpdateStep(float elapsed) {
    CSprite* frame = nullptr;
    if (!m_pSprPack) return;
    if (StepKeptLoop(elapsed, frame)) {
        m_pCurSprite = frame;
        if (frame) ShowFrame(frame);
        return;
    }
    m_pCurSprite = Advance(elapsed);
    if (m_pCurSprite && GetStatus()) ShowFrame(m_pCurSprite);
    ReleaseAdvanceReference(); // last: it may free the node
}

void CAniSpritePack::update(float elapsed) {
    if (m_pSprPack && (m_bEnd || !AdvanceLoop(elapsed))) UpdateAny(elapsed);
}

void CAniSpritePack::UpdateAny(float elapsed) {
    if (!m_bEnd) m_pCurSprite = Advance(elapsed);
    if (m_bEnd) {
        HandleScheduledEnd();
    } else if (m_pCurSprite && GetStatus()) {
        // A repeat interval hides the node while it pauses between repetitions.
        if (GetRepeatInterval() > 0.0) setVisible(!IsDelay());
        ShowFrame(m_pCurSprite);
    }
    ReleaseAdvanceReference();
}

void CAniSpritePack::HandleScheduledEnd() {
    retain(); // leaving the parent may drop the last reference but this one
    const bool heldForEnd = std::exchange(m_bEndReference, false);
    if (m_bEndStopFrame)
        unscheduleUpdate();
    else
        removeFromParentAndCleanup(true);
    if (heldForEnd) release();
    release();
}

void CAniSpritePack::cleanup() {
    Sprite::cleanup();
    // The update that would give the end reference back is gone with the schedules. The pool returns
    // it at the end of the frame: the caller may still be using the node.
    if (std::exchange(m_bEndReference, false)) autorelease();
}

void CAniSpritePack::ApplyFrame(const CSprite* frame) {
    plat::gfx::Texture2D* texture = m_pSprPack->GetTexture();
    if (getTexture() != texture) setTexture(texture);
    // The sprite's own rectangle and size, without the virtual setters: this node's overrides only
    // forget the frame shown, which is set again below.
    showTextureRect(frame->GetTextureRect());
    // Only what differs is set: the same anchor or turn again would rebuild the transform for nothing.
    if (!(getAnchorPoint() == frame->GetAnchor())) setAnchorPoint(frame->GetAnchor());
    // A region stored turned in the sheet is turned back by the node; its x axis is then the
    // picture's y axis, so the flip goes there.
    const bool flip = frame->IsFlipX();
    const COrgSpr* region = frame->GetOrgSpr();
    const bool turned = region && region->IsRotated();
    if (isFlippedX() != (!turned && flip)) setFlippedX(!turned && flip);
    if (isFlippedY() != (turned && flip)) setFlippedY(turned && flip);
    const float rotation = turned ? -90.0f : 0.0f;
    if (getRotationSkewX() != rotation || getRotationSkewY() != rotation) setRotation(rotation);
    if (m_bBlend) {
        if (const CSprite* first = m_pSprPack->GetCheckAt(0)) setBlendFunc(first->GetBlendFunc());
    }
    m_pShownSprite = frame;
    m_pShownTexture = m_pSprPack->GetTexture();
}

bool CAniSpritePack::recordLeafDraw(plat::scene::LeafDraw& out) const {
    // A class of its own may draw otherwise.
    return typeid(*this) == typeid(CAniSpritePack) && recordSpriteDraw(out);
}

std::string CAniSpritePack::describe() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, " pack=%s section=%d frame=%g%s%s",
                  m_pSprPack ? m_pSprPack->GetName().c_str() : "none", GetSection(), GetFrame(),
                  GetStatus() ? " playing" : "", m_bEnd ? " ended" : "");
    return Sprite::describe() + buf;
}
