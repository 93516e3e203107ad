#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "world/HitDisplay.h"
#include "world/WorldEffects.h"

namespace plat::scene {
class GLProgramState;
class Node;
class Sprite;
} // namespace plat::scene

class CMover2D;
class CSprite;
class CSprPack;

// One floating number or label: where it stands, how it moves and fades, and its node.
//
// The elements lie side by side in blocks. A damage number's frame reads and writes only the
// element's first cache line (up to m_pos's x and y), and reaches its node only to hand it a value
// that changed.
struct alignas(64) HitElem {
    // How the frame's update moves the element: 0 by the general rules; else kMoveDirect with the bits
    // of what stays fixed while it moves that way (see CHitEffect::MoveDamageNumber).
    static constexpr uint8_t kMoveDirect = 1;
    static constexpr uint8_t kMoveDown = 2;       // m_down
    static constexpr uint8_t kMovePlayerSide = 4; // red or blue: the player's own numbers
    static constexpr uint8_t kMoveCritical = 8;   // kCriticalFlag
    static constexpr uint8_t kMoveHit = 16;       // kind HIT (else DAMAGE_CRYSTAL)
    static constexpr uint8_t kMoveSpeed22 = 32;   // m_queuedReleased or m_gainReleased
    static constexpr uint8_t kMoveReleased = 64;  // any of the three released flags
    // Which of the usual kinds of direct motion the element is (valid while m_move is set): those
    // take the shortest path through the frame.
    static constexpr uint8_t kKindOther = 0, kKindFall = 1, kKindRise = 2, kKindRiseCritical = 3, kKindRest = 4,
                             kKindRestCritical = 5; // a rise at rest: kKindRise + 2

    // ---- the first cache line ----------------------------------------------------------------
    bool m_use = false; // live; a free element is taken by the next Add
    uint8_t m_move = 0;
    bool m_plainDigits = false; // the flashing digits were turned into plain images
    // What the node shows, as the direct update last set it (valid while m_move is set): the update
    // compares with these instead of asking the node.
    uint8_t m_shownOpacity = 255;
    bool m_shownVisible = false;
    bool m_shownAnchorTop = false; // the anchor is (0, 1)
    uint8_t m_moveFade = 0;        // m_fadeSpeed, while m_move is set
    uint8_t m_moveKind = 0;        // kKind*
    float m_alpha = 1;
    float m_offsetY = 0;
    float m_step = 1; // rising: the step counter; falling: the fall per frame; circling: vertical radius
    float m_shownScale = 1;
    double m_startTime = 0;              // application time at creation
    plat::scene::Node* m_node = nullptr; // retained while the element holds it
    float m_shownX = 0, m_shownY = 0;
    float m_shownHeight = 0; // the node's content height
    int m_limitY = -60;      // the rise height, or the fall depth when negative
    CVector3 m_pos;          // anchor in zone-layer coordinates (x right, y up), fixed at creation
    // ---- the rest ----------------------------------------------------------------------------
    bool m_down = false; // falling mode
    bool m_onOther = false;
    bool m_abilityQueued = false;
    bool m_abilityReleased = false;
    bool m_queued = false;
    bool m_queuedReleased = false;
    bool m_gain = false;
    bool m_gainReleased = false;
    int m_type = 0;       // CHitEffect::MISS ... DEBUFF_BLOOD_DRAIN
    uint32_t m_flags = 0; // the hit's attack-result flags; kCriticalFlag marks a critical hit
    uint32_t m_color = 0; // 0xRRGGBB: picks a set of digit images
    float m_moveX = 0;    // sideways step per frame (falling) or horizontal radius (circling)
    float m_offsetX = 0;
    float m_limitX = 0;   // where the falling mode stops moving sideways
    int m_fadeSpeed = 1;  // alpha lost per second while falling or circling
    float m_angle = 0;    // radians on the recovery circle
    int m_index = -1;     // place in the pool
    uint32_t m_value = 0; // the number shown
    int m_subValue = 0;   // the upper, smaller number of a two-line damage number; 0 for none
    std::string m_text;   // m_value in decimal
    // The node of the element's last damage number, kept (retained, out of the scene) once freed, so
    // that the next number of the same form takes it over instead of building one; see ReuseSpare.
    plat::scene::Node* m_spare = nullptr;
    int m_spareForm = 0;
    unsigned m_spareGeneration = 0; // the program cache's generation when the spare was kept
    int m_nodeForm = 0;             // the form m_node was built in; 0 for a node that is never taken over
    // Where the spare's images lay when it was kept: their memory is asked for ahead of the next
    // number (the addresses are never followed, only fetched).
    static constexpr int kSpareHints = 6;
    const void* m_spareHints[kSpareHints] = {};
};

// The floating numbers and labels of combat and of the player's income: damage dealt and taken,
// misses, gains and losses of the currencies. Each request takes an element of a bounded pool (the
// first free one) and builds its node from the images of "interface/hit_effect.bin"; once a frame the
// zone layer's OnUpdate moves, scales and fades every live element by its kind and frees it once it
// has faded out. The gain line (experience, gold, badges, sapphires), the ability line and the queued
// line show one element at a time: the next waits, hidden, until its owner has risen far enough.
//
// Image pack layout: a colour set is 15 images from its base (GetColorImage): base+0..9 the digits,
// +10 the critical mark, +11 the miss label, +12 plus, +13 minus. Bases: 0 white (and any other
// colour), 15 red, 30 blue, 45 yellow, 60 green, 75 the red ability set. Further images: 70 the
// experience label, 90+n the label of ability n, 126 coin, 127 badge, 129 sapphire, 162 crystal,
// 163 stun, 164 blood drain.
//
// Main thread only. The front layer (CFrontEffect) is a second instance whose overrides of the
// virtual operations place its numbers in the enhance window instead.
class CHitEffect {
public:
    enum {
        MISS = 0,
        CRITICAL = 1,
        EXP = 2,
        HIT = 3,
        RECOVERY = 4,
        ABILITY = 5,
        COIN = 6,
        BADGE = 7,
        SOUL = 8,
        SAPPHIRE = 10,
        PETPOINT = 11,
        DAMAGE_CRYSTAL = 12,
        DEBUFF_ANTIMOVE = IWorldEffects::kDebuffAntiMove,
        DEBUFF_STUN = IWorldEffects::kDebuffStun,
        DEBUFF_BLOOD_DRAIN = IWorldEffects::kDebuffBloodDrain,
    };
    static constexpr uint32_t HITCOLOR_WHITE = CHitDisplay::HITCOLOR_WHITE;
    static constexpr uint32_t HITCOLOR_YELLOW = CHitDisplay::HITCOLOR_YELLOW;
    static constexpr uint32_t HITCOLOR_RED = CHitDisplay::HITCOLOR_RED;
    static constexpr uint32_t HITCOLOR_BLUE = CHitDisplay::HITCOLOR_BLUE;
    static constexpr uint32_t HITCOLOR_GREEN = CHitDisplay::HITCOLOR_GREEN;
    static constexpr int TAG_TOP_DAMAGE_CRYSTAL_EFFECT = 201;
    static constexpr uint32_t kCriticalFlag = 4;
    static constexpr int kImageCount = 15;
    // Elements alive at once; a request past them is refused (logged once a burst). A fight shows a few
    // dozen; the bound keeps a flood of hit messages from growing the pool without end.
    static constexpr int kMaxElems = 2048;
    // Numbers made between two frames: a flood of hit messages in one receive would build them all in
    // one frame and hold it. The rest of such a burst is dropped and counted in one log line.
    static constexpr int kMaxMadePerFrame = 1024;
    static constexpr const char* kPackName = "hit_effect.bin";

    static CHitEffect* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    CHitEffect();
    CHitEffect(const CHitEffect&) = delete;
    CHitEffect& operator=(const CHitEffect&) = delete;

    // ---- requests (positions are world positions) ------------------------------------------------
    virtual void Add(const CVector3& pos, int type, uint32_t value, bool onOther, uint32_t flags, uint32_t color,
                     bool abilityQueued, bool queued, int subValue, bool onZoneLayer);
    void AddCoin(const CVector3& pos, uint32_t value, uint32_t color);
    void AddBadge(const CVector3& pos, uint32_t value, uint32_t color);
    void AddSoul(const CVector3& pos, uint32_t value, uint32_t color);
    void AddSapphire(const CVector3& pos, uint32_t value, uint32_t color);
    void AddPetPoint(const CVector3& pos, uint32_t value, uint32_t color);
    // onOther: the attacker is not the player's own character (the label rises; else it falls).
    void AddMiss(const CVector3& pos, bool onOther, uint32_t color, bool queued, bool unused = false);
    // onOther: the hit object is not the player's own character. Nothing for a value below 1 read as a
    // signed number.
    void AddHit(const CVector3& pos, uint32_t value, bool onOther, uint32_t flags, uint32_t color, bool queued,
                int subValue, bool onZoneLayer);
    void AddCrystalDamage(const CVector3& pos, uint32_t value, bool onOther, uint32_t flags, uint32_t color,
                          bool unused1 = false, int unused2 = 0, bool unused3 = false);
    // These numbers are not shown in this system.
    void AddAbility(const CVector3&, unsigned, unsigned, unsigned) {}
    void AddExp(const CVector3&, int, unsigned) {}
    void AddCritical(const CVector3&, bool, unsigned, bool, bool) {}
    void AddDebuff(const CVector3&, int) {}
    void AddRecovery(const CVector3&, unsigned, bool, unsigned, unsigned) {}
    // The potion effect over the player (not an element of the pool).
    void RecoveryEffect(bool isMp);

    // ---- per frame ---------------------------------------------------------------------------------
    void OnUpdate(float dt, CMover2D* activeUser);
    void RenderEffect(HitElem* elem, const CVector3& pos, float dt, int speed, int limit, float fade);
    virtual void UpdateElem(int x, int y, HitElem* elem);
    void ActionBottomToRise(HitElem* elem, int x, int y, float startScale, float restScale, float popScale,
                            float endTime);
    void ActionRightToRise(HitElem* elem, int x, int y, float startScale, float restScale, float popScale);
    virtual void EraseDamageMsg(HitElem* elem);
    // Frees every element (the nodes belong to the scene being torn down) and the three lines.
    void Clear();

    // ---- nodes -------------------------------------------------------------------------------------
    virtual bool AddLayer(plat::scene::Node* node);
    void MakeNode(HitElem* elem);
    int GetColorImage(uint32_t color) const;
    // Makes the plain image `index` into *sprite; leaves it empty for an index outside the pack.
    virtual void SetNodeSprite(int index, plat::scene::Sprite** sprite);
    virtual plat::scene::Sprite* SetShaderSprite(int index);
    void AppendNumberToNode(int base, const std::string& text, plat::scene::Node* node, float scale, bool withSign,
                            bool top);
    void AppendHitNumberToNode(int base, const std::string& text, plat::scene::Node* node, float scale, bool top);
    static void ApplyNodeContents(plat::scene::Node* node);
    static void ApplyNodeContents(plat::scene::Node* node, int dx, int dy);

    // ---- helpers -----------------------------------------------------------------------------------
    static int SumSequenceNum(int n);
    static int SumSequenceNumMinus(int n);
    static int GetMyUpPosX();
    static int GetMyUpPosY();
    static int GetMyDownPosY();
    static int GetMyDownPosX();

    // ---- state -------------------------------------------------------------------------------------
    const std::vector<HitElem*>& GetElems() const { return m_elems; }
    int LiveCount() const;
    int GetAbilitySlot() const { return m_abilitySlot; }
    int GetQueuedSlot() const { return m_queuedSlot; }
    int GetGainSlot() const { return m_gainSlot; }
    static CSprPack* GetSprPack() { return m_hitEffectSprPack; }

    // Destroys every element and gives up the shared image pack.
    virtual ~CHitEffect();

protected:
    // The world position in zone-layer coordinates.
    static CVector3 ToZoneLayer(const CVector3& pos);
    void PlaceByKind(HitElem* elem, CVector3& pos, int random);
    // The free element with the lowest index, or a new one; null when the pool is full.
    HitElem* TakeFreeElem();
    void AddImage(int index, plat::scene::Node* node, plat::scene::Sprite** made = nullptr);
    // Whether freed damage numbers keep their nodes for the next number of the same form (a layer that
    // makes its images in its own way says no).
    virtual bool KeepsSpareNodes() const { return true; }
    // Whether the layer's own UpdateElem decides how its numbers are placed; when it does, its damage
    // numbers are not moved by the direct path below.
    virtual bool OverridesElemUpdate() const { return false; }
    // Sets m_move for a damage number (kind HIT or DAMAGE_CRYSTAL, on no line, with a node) that the
    // direct update can move, with what its node shows now; false, m_move left 0, for one it cannot.
    static bool TakeDirect(HitElem* elem);
    // One frame of an element with m_move set, as RenderEffect, UpdateElem and ActionBottomToRise move
    // it, on the element's first cache line. The result says what its node is to show anew (kShow*;
    // the m_shown fields hold the values).
    // With kKnown set (see the definition), the number's node is set here and the result is for
    // nothing but the reader.
    template <uint8_t kKnown> uint8_t MoveDamageNumber(HitElem* elem, float dt, double now);
    template <bool kCritical> void MoveRestingNumber(HitElem* elem, float dt, double now);
    // MoveDamageNumber<kKnown> out of the walk's line, for the rarer moments of a kind.
    template <uint8_t kKnown> void MoveKnownNumber(HitElem* elem, float dt, double now);
    template <bool kCritical> void MoveRisingNumber(HitElem* elem, float dt, double now);
    void MoveFallingNumber(HitElem* elem, float dt);
    // The motion bits of the usual kinds.
    static constexpr uint8_t kFall = HitElem::kMoveDirect | HitElem::kMoveDown | HitElem::kMovePlayerSide;
    static constexpr uint8_t kRise = HitElem::kMoveDirect | HitElem::kMoveHit;
    static constexpr uint8_t kRiseCritical = kRise | HitElem::kMoveCritical;
    // Beside a kind's bits in MoveDamageNumber's argument: its first direct frame (nothing of its node
    // is known yet).
    static constexpr uint8_t kFirstFrame = 128;
    // One frame of a live element by the general rules of its kind and line.
    void MoveByRules(HitElem* elem, float dt, double now);
    // The frame of the damage numbers of m_firstNodes, which take the direct path from it when they can.
    void MoveFirstFrames(float dt, double now);
    // Hands the element's node what `show` marks (kShow*), from the m_shown fields.
    void ShowNode(HitElem* elem, uint8_t show);
    template <uint8_t kCan> void ShowSprite(HitElem* elem, uint8_t show);
    // Hands the nodes of m_pendingNodes what the frame's walk marked for them.
    void ShowPending();
    static constexpr uint8_t kShowVisible = 1, kShowPosition = 2, kShowScale = 4, kShowOpacity = 8, kShowAnchorTop = 16,
                             kShowPlainDigits = 32;
    // The flash is over: the node's flashing digits become the pack's plain images. `allDigits`: every
    // child is known to be a colour sprite (a node of a form of flashing digits). `standard`: the
    // standard program's state once looked up, kept across the numbers of one frame (null: not yet).
    void TurnDigitsPlain(plat::scene::Node* node, bool allDigits = false,
                         plat::scene::GLProgramState** standard = nullptr);
    // The form of the node a damage number is built in: one line of digits (after a minus sign on the
    // player's side) of one colour set, in flashing or plain images. 0 for every other number.
    int NodeFormOf(const HitElem* elem) const;
    // Takes over the element's spare node when it has the form the element needs: every image shows
    // what a newly built node would show, in the state the build leaves it. False (the spare released)
    // otherwise.
    bool ReuseSpare(HitElem* elem);
    void DropSpare(HitElem* elem);
    // Asks for the memory of the spare node the next Add takes over (a burst of numbers finds it there).
    void PrefetchNextSpare() const;
    double Now() const;
    // The pack's image `index`; null, logged once a pack, for an index outside it (or no pack).
    CSprite* ImageAt(int index);

    int m_abilitySlot = -1;
    int m_queuedSlot = -1;
    int m_gainSlot = -1;
    int m_imageCount = kImageCount;
    std::vector<HitElem*> m_elems; // into m_blocks
    static constexpr size_t kBlockElems = 64;
    std::vector<std::unique_ptr<HitElem[]>> m_blocks;
    // Indices of the free elements, kept as a min-heap: the first free element is at the front.
    std::vector<int> m_freeHeap;
    bool m_bFullLogged = false;
    // Numbers made since the last frame, and those dropped past kMaxMadePerFrame.
    int m_nMadeThisFrame = 0;
    int m_nDroppedThisFrame = 0;
    // Elements waiting for or holding a line (gain, ability or queued); the frame's walk for the lines'
    // next owners is skipped while there are none.
    int m_nOnLines = 0;
    // The application time of the frame being updated (read once a frame), or 0 outside OnUpdate.
    double m_dFrameTime = 0;
    // The elements the frame's walk marked for their nodes (kept between frames for its storage).
    std::vector<std::pair<HitElem*, uint8_t>> m_pendingNodes;
    // The damage numbers whose node the walk has not read yet (kept between frames for its storage).
    std::vector<HitElem*> m_firstNodes;
    // Of the marked ones, those whose digits turn plain this frame.
    std::vector<HitElem*> m_plainingNodes;

    static CSprPack* m_hitEffectSprPack;

public:
    static CHitEffect* m_pInstance;
};
