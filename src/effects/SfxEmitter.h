#pragma once
#include "core/Timer.h"
#include "effects/SfxMove.h"

class CAniSpritePack;

// Effect emitters: one effect id made into an area or a line. The main emitter carries the attack (the
// source plays its pending results once, with the effect id) and may shake the screen or start a shock
// wave; the pieces it spawns are copies marked as not main. Emitters keep their source and target to
// the end without testing them: the attack goes through the source as held.

// The pieces an emitter still spawns and how: their count, the spread around the emitter, the
// interval between them, the scale range, and the timer by which they fall due.
struct EmitterPieces {
    int left = 0;
    float spread = 10.0f;
    float interval = 0.5f;
    float scaleMin = 0.5f;
    float scaleMax = 1.0f;
    float timer = 0;
    bool shake = false;
    bool shockWave = false;

    // One update: with pieces left, spawns those due (all `dueAtOnce` with an interval of 0, else one
    // an interval of the timer), then the timer moves on by dt.
    template <class F> void Spawn(float dt, int dueAtOnce, F spawn) {
        if (left <= 0) return;
        if (timer >= interval || interval == 0) {
            const int due = interval == 0 ? dueAtOnce : static_cast<int>(timer / interval);
            for (int i = 0; i < due && left > 0; ++i, --left) spawn();
            timer -= interval * static_cast<float>(due);
        }
        timer += dt;
    }
    // A piece's scale: the minimum plus a random thousandth step of the range (at least one step to
    // draw from with `atLeastOne`).
    float Scale(bool atLeastOne) const;
};

// Drops the effect from the air point onto the ground point, and rains further falling pieces around
// the air point until it lands.
class CSfxActionEmitter : public CSfxMove {
public:
    CSfxActionEmitter(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& groundPoint,
                      const CVector3& airPoint);
    ~CSfxActionEmitter() override;

    // Places the emitter at the air point and drops it to the ground over `fallSeconds`, eased in (0) or
    // out (1) by `rate`, else plain.
    void SetAction(int ease, float fallSeconds, float rate) override;
    void SetEmitter(int count, float spread, float interval, float scaleMin, float scaleMax, bool impact, bool shake,
                    bool shockWave);
    // The same for a piece: not main.
    void SetSubEmitter(int count, float spread, float interval, float scaleMin, float scaleMax, bool impact, bool shake,
                       bool shockWave);
    bool OnUpdate(float dt) override;
    // The landing.
    void OnEnd();

    bool IsMain() const { return m_bMain; }
    int GetPiecesLeft() const { return m_pieces.left; }
    float GetFallSeconds() const { return m_fFallSeconds; }

private:
    void SpawnPiece();

    CMoveToVector3* m_pMoveAction = nullptr; // one reference held
    int m_nEase = 0;
    float m_fFallSeconds = 0;
    float m_fRate = 0;
    bool m_bMain = true;
    bool m_bImpact = true;
    EmitterPieces m_pieces;
};

// Plays the effect at a point and scatters further pieces over a square grid around it (cells of
// twice the spread divided by the grid side, each piece at a random spot of its cell).
class CSfxEmitter : public CSfxMove {
public:
    CSfxEmitter(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& point);

    // Places the emitter at its point and keeps the three values for its pieces (no movement).
    void SetAction(int ease, float second, float third) override;
    // A count of 1 or more makes the grid side its integer square root (the cursor back to 0).
    void SetEmitter(bool main, int count, float spread, float interval, float scaleMin, float scaleMax,
                    bool randomDirection, bool shake, bool shockWave);
    bool OnUpdate(float dt) override;
    // The action point of its animation.
    void OnEnd();

    bool IsMain() const { return m_bMain; }
    int GetPiecesLeft() const { return m_pieces.left; }
    int GetGridSide() const { return m_nGridSide; }
    int GetGridCursor() const { return m_nGridCursor; }

private:
    void SpawnPiece();

    int m_nEase = 0;
    float m_fSecond = 0;
    float m_fThird = 0;
    bool m_bMain = true;
    bool m_bRandomDirection = true;
    EmitterPieces m_pieces;
    int m_nGridSide = 0;
    int m_nGridCursor = 0;
};

// Lays a line of animated pieces of its own pack forward from its position, left and right of its axis
// in turn; its own sprite is never seen. It ends when the last piece's animation ends.
class CSfxForwardEmitter : public CSfxMove {
public:
    CSfxForwardEmitter(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
                       const CVector3& sourcePoint);
    ~CSfxForwardEmitter() override;

    // Places the emitter at the source point, moves it to the target point over `seconds` (eased in 0,
    // out 1, else plain) and draws it above the zone's objects.
    void SetAction(int ease, float seconds, float rate) override;
    // Hides the emitter (and its pieces) until a caller shows it.
    void SetEmitter(int count, float unused, float width, float length, const CVector3& unusedScale, float unusedValue,
                    bool impact, bool shake, bool unusedShockWave);
    bool OnUpdate(float dt) override;
    void OnEnd();
    void OnEndEff() { SetDestroy(); }

    int GetPiecesLeft() const { return m_nPiecesLeft; }
    float GetProgress() const { return m_fProgress; }
    float GetWidth() const { return m_fWidth; }
    float GetLength() const { return m_fLength; }

private:
    void HideOwnSprite();

    CMoveToVector3* m_pMoveAction = nullptr; // one reference held
    int m_nEase = 0;
    float m_fDuration = 0;
    float m_fRate = 0;
    bool m_bMain = true;
    int m_nPiecesLeft = 0;
    float m_fWidth = 0;
    float m_fLength = 0;
    bool m_bImpact = true;
    bool m_bShake = false;
    float m_fProgress = 0;
    bool m_bSideToggle = false;
};

// The end handler of a line emitter's last piece; a null emitter is ignored.
void _OnEndEff(void* emitter, CAniSpritePack* piece);

// A free sprite fragment of a model that lives for its life time, fading out over its last second.
class CSfxFragment : public CObj2D {
public:
    CSfxFragment(const CVector3& position, int category, int index, int motion, int frame, float lifeSeconds);

    bool OnUpdate(float dt) override;
    bool IsFading() const { return m_bFading; }
    double GetRemainingTime() const { return m_tmLife.GetRemainingTime(); }

private:
    CTimer<double> m_tmLife;
    bool m_bFading = false;
};
