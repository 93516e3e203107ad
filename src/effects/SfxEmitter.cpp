/*
 * Spreads one effect over an area or along a line. The falling and grid emitters count pieces down
 * through EmitterPieces::Spawn and add each one to the zone as a new emitter of their own class,
 * with a count of 0 so that it spawns nothing further. The line emitter instead adds plain
 * animations as its own children. SetAction and SetEmitter both have to be called before the first
 * update, since the spawned pieces copy the values stored there. Attack, shake and shock wave hang
 * on the main flag, which spawned emitters have cleared. The fragment at the end is independent of
 * these and just lives out its timer.
 */
#include "effects/SfxEmitter.h"

#include <cmath>

#include "core/Random.h"
#include "platform/scene/actions.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "ui/ActionFactory.h"
#include "world/Ctrl2D.h"
#include "world/Zone2D.h"

namespace act = plat::scene;

namespace {

// Hands a piece to the zone; a piece the zone refuses is let go.
bool AddPiece(CZone2D* zone, CSfxMove* piece) {
    // After false the piece has been released and must not be touched, which is why callers set it
    // up further only on true.
    if (zone && zone->AddSfx(piece)) return true;
    piece->release();
    return false;
}

} // namespace

float EmitterPieces::Scale(bool atLeastOne) const {
    // The range is drawn in thousandths: 0.5 to 1.0 gives 500 steps, and a draw of 250 yields
    // 0.75. Equal limits give 0 steps, raised to 1 on request.
    int steps = static_cast<int>((scaleMax - scaleMin) * 1000);
    if (steps == 0 && atLeastOne) steps = 1;
    return scaleMin + static_cast<float>(CRandom::Random(steps)) / 1000.0f;
}

// ---- falling emitter -----------------------------------------------------------------------------

CSfxActionEmitter::CSfxActionEmitter(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& groundPoint,
                                     const CVector3& airPoint)
    : CSfxMove(effectId, 5, target, source, groundPoint, airPoint) {}

CSfxActionEmitter::~CSfxActionEmitter() {
    if (m_pMoveAction) m_pMoveAction->release();
}

void CSfxActionEmitter::SetAction(int ease, float fallSeconds, float rate) {
    // The start position is set before the move begins. The three values are kept as well because
    // SpawnPiece hands them to each piece.
    SetPosition(m_vSourcePoint);
    m_nEase = ease;
    m_fFallSeconds = fallSeconds;
    m_fRate = rate;
    RunMove(m_pMoveAction, fallSeconds, m_vTargetPoint, ease, rate, [this] { OnEnd(); });
}

void CSfxActionEmitter::SetEmitter(int count, float spread, float interval, float scaleMin, float scaleMax, bool impact,
                                   bool shake, bool shockWave) {
    m_bMain = true;
    m_bImpact = impact;
    // The 0 before the shake flag is the timer. Starting there, the first piece waits a full
    // interval: with 0.5 s and updates of 0.25 s it comes on the third update.
    m_pieces = EmitterPieces{count, spread, interval, scaleMin, scaleMax, 0, shake, shockWave};
}

void CSfxActionEmitter::SetSubEmitter(int count, float spread, float interval, float scaleMin, float scaleMax,
                                      bool impact, bool shake, bool shockWave) {
    SetEmitter(count, spread, interval, scaleMin, scaleMax, impact, shake, shockWave);
    // Has to follow SetEmitter, which sets the flag to true.
    m_bMain = false;
}

// Picks a random spot around the air point and puts the ground point straight below it at height
// 0, so pieces fall vertically even where the emitter itself moves at a slant.
void CSfxActionEmitter::SpawnPiece() {
    const EmitterPieces& p = m_pieces;
    // With a spread of 10 the range is 20, and a draw of 3 shifts the piece by 3 - 10 = -7.
    const int range = static_cast<int>(2 * p.spread);
    CVector3 air = m_vSourcePoint;
    air.x += static_cast<float>(CRandom::Random(range)) - p.spread;
    air.z += static_cast<float>(CRandom::Random(range)) - p.spread;
    const CVector3 ground(air.x, 0, air.z);
    auto* piece = new CSfxActionEmitter(GetIndex(), m_pTarget, m_pSource, ground, air);
    piece->SetAction(m_nEase, m_fFallSeconds, m_fRate);
    piece->SetSubEmitter(0, p.spread, p.interval, p.scaleMin, p.scaleMax, m_bImpact, p.shake, p.shockWave);
    piece->setScale(p.Scale(true));
    if (AddPiece(GetZone(), piece)) piece->setVisible(!IsHiddenPair());
}

bool CSfxActionEmitter::OnUpdate(float dt) {
    // The 1 limits an interval of 0 to one piece an update. With a real interval a long frame
    // catches up: a timer of 1.2 at 0.5 s releases two pieces and keeps 0.2.
    m_pieces.Spawn(dt, 1, [this] { SpawnPiece(); });
    return CSfxMove::OnUpdate(dt);
}

// Called by the sequence once the fall is over. Spawned pieces skip the attack and screen effects
// but still show their impact when that is enabled.
void CSfxActionEmitter::OnEnd() {
    if (m_bMain) {
        ApplySourceAttack();
        if (m_pieces.shake) ShakeScreen();
        if (m_pieces.shockWave) StartShockWave();
    }
    if (m_bImpact) AddImpact();
    // Landed: no more pieces come from it.
    m_pieces.left = 0;
    SetDestroy();
}

// ---- grid emitter --------------------------------------------------------------------------------

CSfxEmitter::CSfxEmitter(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& point)
    : CSfxMove(effectId, 5, target, source, point, point) {}

// Starts no move; the second and third values are only stored and passed on to the pieces.
void CSfxEmitter::SetAction(int ease, float second, float third) {
    SetPosition(m_vSourcePoint);
    m_nEase = ease;
    m_fSecond = second;
    m_fThird = third;
}

void CSfxEmitter::SetEmitter(bool main, int count, float spread, float interval, float scaleMin, float scaleMax,
                             bool randomDirection, bool shake, bool shockWave) {
    m_bMain = main;
    m_bRandomDirection = randomDirection;
    m_pieces = EmitterPieces{count, spread, interval, scaleMin, scaleMax, 0, shake, shockWave};
    // Spawned pieces come with a count of 0 and leave here, keeping their grid fields unchanged.
    if (count < 1) return;
    // The side is the largest whole number whose square fits the count, and the two loops correct
    // a root that was rounded the wrong way. A count of 10 gives side 3, so 9 cells.
    m_nGridSide = static_cast<int>(std::sqrt(static_cast<double>(count)));
    while (m_nGridSide * m_nGridSide > count) --m_nGridSide;
    while ((m_nGridSide + 1) * (m_nGridSide + 1) <= count) ++m_nGridSide;
    m_nGridCursor = 0;
}

void CSfxEmitter::SpawnPiece() {
    const int side = m_nGridSide > 0 ? m_nGridSide : 1;
    const int column = m_nGridCursor % side;
    const int row = m_nGridCursor / side;
    // The cursor wraps after the last cell, so with side 3 the tenth piece lands in the first cell
    // again. Cursor 5 stands for column 2, row 1.
    if (++m_nGridCursor >= side * side) m_nGridCursor = 0;
    const EmitterPieces& p = m_pieces;
    // Whole units: a spread of 10 and side 3 give 20 / 3 = 6. Column 2 with a draw of 4 then lies
    // 2 * 6 + 4 - 10 = 6 from the emitter's x.
    const int cell = static_cast<int>(2 * p.spread) / side;
    const CVector3 point(static_cast<float>(column * cell + CRandom::Random(cell)) - p.spread + m_vSourcePoint.x,
                         m_vSourcePoint.y,
                         static_cast<float>(row * cell + CRandom::Random(cell)) - p.spread + m_vSourcePoint.z);
    auto* piece = new CSfxEmitter(GetIndex(), m_pTarget, m_pSource, point);
    piece->SetAction(m_nEase, m_fSecond, m_fThird);
    piece->SetEmitter(false, 0, p.spread, p.interval, p.scaleMin, p.scaleMax, m_bRandomDirection, p.shake, p.shockWave);
    piece->setScale(p.Scale(false));
    if (AddPiece(GetZone(), piece) && m_bRandomDirection) piece->SetSectionPos(CRandom::Random(GetSectionSize()));
}

bool CSfxEmitter::OnUpdate(float dt) {
    // The action point is cleared as soon as it is seen; otherwise the next update would find it
    // again and repeat the attack.
    if (CSprPack* pack = GetSprPack(); pack && m_animation.GetActionPoint(pack) != -1) {
        m_animation.InvalidateActionPoint();
        OnEnd();
    }
    // Passing the remaining count means that an interval of 0 releases all the pieces in a single
    // update, unlike the falling emitter.
    m_pieces.Spawn(dt, m_pieces.left, [this] { SpawnPiece(); });
    return CSfxMove::OnUpdate(dt);
}

// Neither stops the spawning nor destroys the emitter, so pieces still due keep coming after the
// action point.
void CSfxEmitter::OnEnd() {
    if (!m_bMain) return;
    ApplySourceAttack();
    if (m_pieces.shake) ShakeScreen();
    if (m_pieces.shockWave) StartShockWave();
}

// ---- line emitter --------------------------------------------------------------------------------

CSfxForwardEmitter::CSfxForwardEmitter(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
                                       const CVector3& sourcePoint)
    : CSfxMove(effectId, 5, target, source, targetPoint, sourcePoint) {
    HideOwnSprite();
}

CSfxForwardEmitter::~CSfxForwardEmitter() {
    if (m_pMoveAction) m_pMoveAction->release();
}

void CSfxForwardEmitter::HideOwnSprite() {
    if (CShaderSpriteColor* sprite = GetNodeSprite()) sprite->setVisible(false);
}

void CSfxForwardEmitter::SetAction(int ease, float seconds, float rate) {
    SetPosition(m_vSourcePoint);
    m_nEase = ease;
    m_fDuration = seconds;
    m_fRate = rate;
    RunMove(m_pMoveAction, seconds, m_vTargetPoint, ease, rate, [this] { OnEnd(); });
    SetAlwaysOnTopZOrder(true);
}

void CSfxForwardEmitter::SetEmitter(int count, float, float width, float length, const CVector3&, float, bool impact,
                                    bool shake, bool) {
    m_bMain = true;
    m_nPiecesLeft = count;
    m_fWidth = width;
    m_fLength = length;
    m_bImpact = impact;
    m_bShake = shake;
    setVisible(false);
}

bool CSfxForwardEmitter::OnUpdate(float dt) {
    // Repeated on each update because the call in the constructor has no effect if the sprite does
    // not exist yet.
    HideOwnSprite();
    // Once the line is complete the emitter only waits for its last piece. The base class update
    // is not called on any path here.
    if (m_fProgress >= m_fLength || m_nPiecesLeft <= 0) return true;
    --m_nPiecesLeft;
    const int range = static_cast<int>(m_fWidth * 0.5f);
    const float x = m_bSideToggle ? static_cast<float>(CRandom::Random(range)) - m_fWidth * 0.2f
                                  : -(static_cast<float>(CRandom::Random(range)) + m_fWidth * 0.2f);
    m_bSideToggle = !m_bSideToggle;
    // If no animation can be made, the step still uses up a piece and moves the line forward, so
    // the line always comes to an end.
    CAniSpritePack* piece = CAniSpritePack::CreateWithSprPack(GetSprPack(), 0, false, true, true);
    if (piece) {
        piece->setPosition(x, m_fProgress);
        piece->setVisible(true);
        piece->Play();
        addChild(piece);
        piece->setVisible(!IsHiddenPair());
    }
    // The engine's ease-in of rate 0.1 over one frame, 35 units at its end.
    m_fProgress += 35.0f * std::pow(dt, 0.1f);
    // At 60 updates a second a step is about 35 * 0.664 = 23 units, so a length of 100 is covered
    // by the fifth piece if the count lasts that long.
    if (m_fProgress >= m_fLength || m_nPiecesLeft <= 0) {
        // The last piece's end destroys the emitter, which keeps the child animations alive until
        // then. With no last piece there is no end to wait for, so it goes at once.
        if (piece)
            piece->SetEndHandler(this, _OnEndEff);
        else
            SetDestroy();
        OnEnd();
    }
    return true;
}

void CSfxForwardEmitter::OnEnd() {
    if (m_bMain) {
        ApplySourceAttack();
        if (m_bShake) ShakeScreen();
    }
    if (m_bImpact) AddImpact();
}

// The pointer was passed to SetEndHandler as a CSfxForwardEmitter, so casting back to exactly that
// type is required.
void _OnEndEff(void* emitter, CAniSpritePack*) {
    if (emitter) static_cast<CSfxForwardEmitter*>(emitter)->OnEndEff();
}

// ---- fragment ------------------------------------------------------------------------------------

CSfxFragment::CSfxFragment(const CVector3& position, int category, int index, int motion, int frame, float lifeSeconds)
    : CObj2D(position, category, index, motion, frame), m_tmLife(lifeSeconds, false) {}

bool CSfxFragment::OnUpdate(float dt) {
    CObj2D::OnUpdate(dt);
    // The flag keeps the fade from being started again on each later update. A life of 3 s starts
    // fading at 2 s; a life under 1 s fades from the first update and ends before the fade is
    // complete.
    if (!m_bFading && m_tmLife.GetRemainingTime() <= 1.0) {
        m_bFading = true;
        if (CShaderSpriteColor* sprite = GetNodeSprite())
            sprite->runAction(act::FadeOut::create(1.0f));
        else
            runAction(act::FadeOut::create(1.0f));
    }
    if (m_tmLife.IsTimeOut()) SetDestroy();
    return true;
}
