#pragma once
#include <string>

#include "core/Geometry.h"
#include "core/Timer.h"
#include "platform/scene/node.h"
#include "render/Animation.h"
#include "render/ModelManager2D.h"
#include "world/VelocityInputs.h"

// Class types of world objects (GetClassType): the number the server's object records carry and the
// factory creates by.
enum EObjClassType {
    OBJTYPE_OBJ = 0,
    OBJTYPE_CTRL = 1,
    OBJTYPE_STRUCTURE = 2,
    OBJTYPE_CTRL_B = 3,
    OBJTYPE_ITEMRES = 4,
    OBJTYPE_MOVER = 5,
    OBJTYPE_USER = 6,
    OBJTYPE_QUEST_TARGET = 10,
    OBJTYPE_TRIGGER_CONTROLLER = 20,
};

constexpr int MAX_DIR = 16;
constexpr int NO_DIR = -1;

class CAIBase;
struct AIMSG;
class CAr;
class CModelNode;
class CMover2D;
class CShaderSprite;
class CShaderSpriteColor;
class CSprite;
class CSprPack;
class CZone2D;
namespace plat::scene {
class ParticleSystemQuad;
class Sprite;
}

// The base of every object that lives in a zone: an engine node with a world position (x east, z
// south, y the height), a model chosen by category, index and motion over the frames of a sprite pack,
// an optional AI object, and the virtual operations through which an object reads its server records,
// updates each frame, joins and leaves a zone and is destroyed.
//
// Destruction is deferred: SetDestroy marks the object and hands it to its zone's destroy list; the
// zone takes it out and drops its reference in the next deletion pass. The object's footprint (its
// frame rectangle moved to its position) is its area; a frame flagged for collision paints the area
// into the zone's collision map while the object stands in the zone.
class CObj2D : public plat::scene::Node {
public:
    explicit CObj2D(int classType = OBJTYPE_OBJ);
    CObj2D(const CVector3& position, int category, int index, int motion, int frame);
    ~CObj2D() override;
    CObj2D(const CObj2D&) = delete;
    CObj2D& operator=(const CObj2D&) = delete;

    // ---- records --------------------------------------------------------------------------------
    // Loading: i16 frame index, i16 x, i16 y, i16 z. Storing writes nothing.
    virtual void Serialize(CAr& ar);
    virtual void SerializeClient(CAr& ar) { Serialize(ar); }
    virtual void SerializeAround(CAr&) {}
    virtual void SerializeAroundName(CAr&, int) {}
    // One byte, the AI kind; a kind other than 0 and 255 sets the AI up.
    virtual void SerializeAIInterface(CAr& ar);
    // A copy of another object's state, through a round trip of its client record.
    void Copy(CObj2D* other);

    // ---- per frame ------------------------------------------------------------------------------
    virtual bool OnUpdate(float dt);
    virtual void UpdateNodeSprite();
    // A pack's animation advances and its frame is shown (nothing more without a frame or for a
    // section that does not play); then, whatever the model, a running fire is counted.
    virtual void UpdateAnimation(float dt);
    virtual void UpdateTarget() {}
    // An attribute of the object's set changed (movers refresh their speed).
    virtual void UpdateVelocity(int) {}

    // ---- registry and items ---------------------------------------------------------------------
    virtual void AddToGlobalId() {}
    virtual bool RemoveGlobalId() { return true; }
    // Asks the memory for the cache lines releasing the object reads, and changes nothing: a deletion
    // of many objects lets one go while the next one's lines come in.
    virtual void PrefetchRelease() const;

    // ---- classification -------------------------------------------------------------------------
    unsigned GetId() const { return m_dwId; }
    void SetId(unsigned id) {
        m_dwId = id;
        NoteSortKey();
    }
    int GetClassType() const { return m_nClassType; }
    void SetClassType(int type) {
        m_nClassType = type;
        CVelocityInputs::Touch();
        NoteSortKey();
    }
    bool IsClassType(int type) const { return m_nClassType == type; }
    int GetCategory() const { return m_wCategory; }
    int GetIndex() const { return m_wIndex; }
    int GetMotion() const { return m_wMotion; }
    // Types the model table gives the category (base type) and the model (type).
    // The catalogue's object type of the category. The rules ask it many times a frame: the answer is
    // kept until the category or the catalogue's labels change.
    [[gnu::always_inline]] virtual int GetBaseType() const {
        const BaseTypeCache& cache = m_baseTypeCache;
        if (cache.valid && cache.generation == CModelManager2D::GetLabelsGeneration() && cache.category == m_wCategory)
            return cache.type;
        return LookUpBaseType();
    }
    virtual int GetType() const;
    virtual bool IsPlayer() const { return false; }
    // The object as a mover, or null: what a type test of every frame asks without a cast's name
    // comparisons.
    virtual CMover2D* ToMover() { return nullptr; }
    virtual bool IsDeath() const { return false; }
    virtual bool IsLive() const { return true; }
    virtual bool IsPet() const { return false; }
    virtual int GetHandlingType() const { return 0; }
    virtual bool IsHandleable();
    virtual std::string GetName(bool) const { return std::string(); }

    // ---- model ----------------------------------------------------------------------------------
    virtual int SetCategory(int category, int index, int motion, float frame);
    virtual void SetIndex(int index, int motion, float frame) { SetCategory(m_wCategory, index, motion, frame); }
    virtual void SetMotion(int motion, float frame) { SetCategory(m_wCategory, m_wIndex, motion, frame); }
    virtual void SetFrameIndex(float frame);
    virtual int GetDirection() const { return m_animation.GetSection(); }
    virtual int DirToSection(int dir);
    // The pack of the look, and, while the object has no model node, the look's model nodes: the kind
    // of the model (1 a studio scene, 2 a skeleton, 0 a pack) and a child node for each of its files
    // (after the first for a pack), the first of which destroys the object when its animation ends.
    virtual CSprPack* LoadSprPack(int category, int index, int motion);
    CModelNode* GetModelNode() const { return m_pModelNode; }
    virtual void ApplySprite();
    // The current frame and pack; each loads the model again when it finds none yet.
    CSprite* GetSprite();
    CSprPack* GetSprPack();
    CSprite* GetCurrentSprite() const { return m_pSprite; }
    CAnimation& GetAnimation() { return m_animation; }
    float GetFrameIndex() const { return m_animation.GetFrame(); }
    // The section shown, the pack's section count and the frames of the section shown (0 without a
    // pack); the frame within the section shown.
    int GetSectionPos() const { return m_animation.GetSection(); }
    int GetSectionSize() const;
    int GetFrameSize() const;
    float GetFrame() const;
    // Shows the frame `frame` frames past the section's first; the section's last frame.
    void SetFrame(float frame);
    void SetLastFrame();
    // The play mode of the section shown (0 without a pack or section).
    int GetAniMethod() const;
    // Sets the animation's play status, except for a section that does not play (mode 0).
    void SetAniStatus(bool playing);
    bool IsAniStatus() const { return m_animation.IsStatus(); }
    bool IsAnimate() const { return m_animation.IsStatus(); }
    // The action and screen-shake marks of the frame the animation passed.
    int GetActionPoint() const { return m_animation.GetActionPoint(m_pSprPack); }
    int GetEarthQuakePoint() const { return m_animation.GetEarthQuakePoint(m_pSprite); }
    void InvalidateActionPoint() { m_animation.InvalidateActionPoint(); }
    // Shows a section: from its first frame; at a frame within it; of another motion (nothing for
    // motion 0; a motion that differs loads its pack, kept even when there is none); of another index
    // and motion. A section the pack does not have leaves the animation as it is. Each form ends in
    // CalcMotionSpeed, also when nothing was shown.
    void SetSectionPos(int section);
    void SetSectionPos(int section, float frame);
    void SetSectionPos(int section, int motion, float frame);
    void SetSectionPos(int section, int index, int motion, float frame);
    // The animation's speed for the motion shown; nothing for a plain object.
    virtual void CalcMotionSpeed() {}
    // The frame drawn and the area it covers at the position; without a frame, the position as a point.
    void SetSpriteInfo(CSprite* sprite);

    // ---- drawing --------------------------------------------------------------------------------
    // The node sprite: a colour shader sprite, a child of the object, that shows the current frame. It
    // is made on the first frame drawn (once the pack's sheet is there) and retextured when the frame
    // it shows changes.
    CShaderSpriteColor* GetNodeSprite() const { return m_pNodeSprite; }
    void ClearNodeSprite() { m_pNodeSprite = nullptr, m_pShownSprite = nullptr; }
    // Takes the node sprite off the object and forgets it.
    virtual void DestroyShader();
    // Puts the current frame on the node sprite (making it first); nothing for a model node.
    virtual void SetSpriteTexture(int frame);
    // Whether the node sprite shows the current frame of the sheet as it is, as the last frame gave it.
    bool IsFrameShown() const;
    // Picks the node sprite's program: outlines for the focused and the selected mover, the quest
    // target's outline, the tint; then the resting tint from the colour field.
    void SetShader();
    // Flashes the node sprite.
    virtual void SetHitEffect();
    // A fire burning on the object for 49 updates.
    void SetFireEffect();
    bool IsFireOn() const { return m_bFireOn; }
    virtual void CreateShadow() {}
    virtual void UpdateShadow() {}
    // The shadow's part of a frame whose picture stays: what may change without the picture.
    virtual void UpdateShadowOfShownFrame() {}
    // Whether the body draws from the object's own pack alone, so that the same frame of the same
    // sheet draws the same (a mover with part layers draws rows of packs that load later). Whatever
    // turns it false forgets the frame shown (ForgetShownFrame).
    virtual bool IsBodyOfOwnPack() const { return true; }
    void ForgetShownFrame() { m_pShownSprite = nullptr; }
    virtual void ApplyTexture(CShaderSprite* sprite, CSprPack* pack, CSprite* frame, float scale);
    virtual void ApplyTexture(plat::scene::Sprite* sprite, CSprPack* pack, CSprite* frame, float scale);
    // The drawn frame in client coordinates: the client point minus the frame centre, the frame's
    // source size. Empty without a frame.
    CRectI GetObjRect() const;
    // Whether the drawn frame meets a client-space rectangle; false without a zone or a frame.
    bool ObjInRect(const CRectF* rect) const;
    unsigned GetColor() const { return m_dwColor; }
    float GetScale() const { return m_fScale; }

    // ---- position and geometry ------------------------------------------------------------------
    const CVector3& GetPosition() const { return m_vPos; }
    // Refused (nothing changes) for a position outside the object's zone. Moves the object's field-grid
    // link and its collision footprint with it.
    void SetPosition(const CVector3& position);
    void SetPositionXYZ(float x, float y, float z) { SetPosition(CVector3(x, y, z)); }
    void SetZ(float z) { SetPosition(CVector3(m_vPos.x, m_vPos.y, z)); }
    // The position alone: no zone link, area or collision.
    void InitPosition(const CVector3& position) {
        m_vPos = position;
        NoteSortKey();
    }
    CPoint2 GetClientPoint() const;
    CVector3 GetBodyPtz() const;
    // The position plus the current frame's action offset (where a weapon's effect leaves); the
    // position without a frame.
    CVector3 GetActionPtz() const;
    // The area: the current frame's rectangle moved to the position.
    const CClipRect& GetPtArea() const { return m_rcArea; }
    // The current frame's rectangle (not moved); empty without a frame.
    CRectI GetArea() const;
    virtual CRectI GetAdjustArea() const;
    // The current frame's height; without a frame, the height set by SetHeight.
    int GetHeight() const;
    void SetHeight(int height) { m_nHeight = height; }
    int GetHeightMax() const { return static_cast<int>(m_vPos.y) + GetHeight(); }
    float GetRadius() const { return static_cast<float>(m_nSize) * 0.5f; }
    // The mean of the current frame's width and height.
    int GetSize() const { return m_nSize; }
    // The touch rectangle in client coordinates: the current frame's source size (swapped for a frame
    // stored rotated) and centre, scaled by the object's scale, placed at the client point and grown by
    // 16 on every side. Empty without a frame.
    virtual CRectF GetPickingRect() const;
    bool ObjIntersectRect(const CRectF* rect) const;
    // The area meets the rectangle and the heights [y, y + height) and [position y, height max) meet.
    bool ObjIntersectRect(const CRectF* rect, float y, int height) const;
    bool ObjIntersectObj(CObj2D* other) const;
    bool ObjIntersectVector3(const CVector3& point) const;
    // The point lies in the area and [point y, point y + height) meets [position y, height max).
    bool ObjIntersectVector3(const CVector3& point, int height) const;
    // The footprint touches a cell of the zone's cover map.
    bool IsCover() const;
    virtual int GetNameHeight() { return GetHeight() + 5; }

    // The engine node's position accessors take and answer world coordinates, so that actions moving
    // the node move the object: the 2D forms are (x, z) with the height set to 0, the 3D forms (x, y,
    // z). Where the node is drawn is UpdateNodeSprite's business (the base node's own position).
    using plat::scene::Node::getPosition;
    using plat::scene::Node::setPosition;
    void setPosition(const plat::core::Vec2& p) override { SetPosition(CVector3(p.x, 0, p.y)); }
    plat::core::Vec2 getPosition() const override { return {m_vPos.x, m_vPos.z}; }
    void setPositionX(float x) override { SetPosition(CVector3(x, 0, m_vPos.z)); }
    void setPositionY(float y) override { SetPosition(CVector3(m_vPos.x, 0, y)); }
    float getPositionX() const override { return m_vPos.x; }
    float getPositionY() const override { return m_vPos.z; }
    void setPosition3D(const plat::scene::Vec3& p) override { SetPosition(CVector3(p.x, p.y, p.z)); }
    plat::scene::Vec3 getPosition3D() const override { return {m_vPos.x, m_vPos.y, m_vPos.z}; }

    // ---- zone and life --------------------------------------------------------------------------
    CZone2D* GetZone() const { return m_pZone; }
    void SetField(CZone2D* zone) { m_pZone = zone; }
    void SetZone(CZone2D* zone) { m_pZone = zone; }
    virtual void DrawCollision(bool draw);
    virtual void OnJoinZone(CZone2D* zone);
    virtual void OnLeaveZone(CZone2D* zone, bool leave = true);
    virtual bool IsDestroy() const { return m_bDestroy; }
    virtual bool IsDestroying() const { return m_bDestroying; }
    void SetDestroy();
    // Fades the object and everything it carries out over `seconds` of its updates, then destroys
    // it; destroying meanwhile. Nothing for the player's own object.
    void SetFadeOutDestroy(float seconds);
    bool IsFadingOut() const { return m_fFadeOutTime > 0; }
    // One step of that fade.
    void UpdateFadeOut(float dt);

    // ---- AI -------------------------------------------------------------------------------------
    void SetAIInterface(int kind);
    void InitialAIInterface();
    int SendAIMessage(int message, int a, int b, CObj2D* from, CObj2D* to);
    // The record's type, both values and both objects, in the five-value form.
    int SendAIMessageWithAIMSG(const AIMSG* message);
    // At most one AI update per 0.5 s; controls run theirs every call.
    virtual void UpdateAI();
    CAIBase* GetAIBAse() const { return m_pAI; }
    int GetAIKind() const { return m_nAIKind; }

    // ---- per-cell chain of the zone's field grid ------------------------------------------------
    void InsPrevNode(CObj2D* obj);
    void InsNextNode(CObj2D* obj);
    void DelNode();
    CObj2D* GetNextNode() const { return m_pNextNode; }
    CObj2D* GetPrevNode() const { return m_pPrevNode; }

    // Shows the text in a speech balloon over the object for 8 s, in place of its last timed one; a
    // text past the characters a chat line may hold is cut to them.
    static constexpr size_t kMaxSpeechCharacters = 256;
    virtual void SpeechBallon(const char* text);
    // How far above the object's point its speech balloon stands.
    virtual int GetSpeechBallonHeight() { return 0; }
    // The last text shown over it.
    const std::string& GetSpeech() const { return m_strSpeech; }

    void SetAlwaysOnTopZOrder(bool on) {
        m_bAlwaysOnTop = on;
        NoteSortKey();
    }
    // A global z of -1 keeps the object's place in the draw order.
    void setGlobalZOrder(float z) override {
        plat::scene::Node::setGlobalZOrder(z);
        NoteSortKey();
    }
    // The draw order keeps the object's key (its top flag, position, category, class, id and global z)
    // while it hangs in the zone's object node; whatever changes one of them tells it here.
    void NoteSortKey() {
        if (m_nSortSlot >= 0) NoteSortKeyChanged();
    }
    // The key's place in the object node's array, while it has one (else -1).
    int GetSortSlot() const { return m_nSortSlot; }
    void SetSortSlot(int slot) { m_nSortSlot = slot; }
    bool IsAlwaysOnTopZOrder() const { return m_bAlwaysOnTop; }

    bool IsActiveObj() const { return m_pActiveObj == this; }
    void ApplyActiveObj() { m_pActiveObj = this; }
    static void ClearActiveObj() { m_pActiveObj = nullptr; }
    static CObj2D* GetActiveObj() { return m_pActiveObj; }

    // The player's own character; cleared when that object goes away.
    static CObj2D* m_pActiveObj;

protected:
    // The colour ApplySprite gives the look: the model table's (a control takes it through its
    // SetSpriteColor).
    virtual void ApplyModelColor();
    // UpdateAnimation's two steps: the playing animation's next frame, the fire's count.
    void PlayFrame(float dt);
    void UpdateFire();
    void InitVariable();
    void InitObj(const CVector3& position, int category, int index, int motion, int frame);
    void SetObj(const CVector3& position, int category, int index, int motion, int frame);

    // The fields every frame reads of every object, in the order of its cache lines. This first one
    // (the rest of the engine node's last line) is what the draw order sorts by and where the node
    // is placed, and what the rules ask of every object around.
    unsigned m_dwId = 0;
    CVector3 m_vPos;
    int m_nClassType;
    unsigned short m_wCategory = 0;
    unsigned short m_wIndex = 0;
    unsigned short m_wMotion = 0;
    bool m_bAlwaysOnTop = false;
    CZone2D* m_pZone = nullptr;
    // Then the model, the AI and the fade an update asks of a standing object (a peaceful mover's
    // rule asks the frame, the pack and the model kind whether it has a look).
    CSprite* m_pSprite = nullptr;
    CSprPack* m_pSprPack = nullptr;
    CShaderSpriteColor* m_pNodeSprite = nullptr; // a child of the object
    // The frame the body was last given while it showed, and its sheet's contents then: a playing
    // animation that stays on that frame gives the body nothing again. Null: the next frame gives it.
    CSprite* m_pShownSprite = nullptr;
    uint64_t m_nShownSheetVersion = 0;
    CAIBase* m_pAI = nullptr;
    int m_nModelKind = 0;
    // The first of the model nodes made for the look (a child of the object; its animation's end
    // destroys the object); null while none was made.
    CModelNode* m_pModelNode = nullptr;
    int m_nHeight = 0;
    int m_nSize = 0;
    float m_fFadeOutTime = 0;
    bool m_bDestroy = false;
    bool m_bDestroying = false;
    bool m_bFireOn = false;
    CAnimation m_animation;
    CTimer<float> m_timerAI;
    float m_fFadeOutLeft = 0;
    int m_nFireFrame = 0;
    CClipRect m_rcArea;
    double m_dFactor1 = 1.0;
    double m_dFactor2 = 1.0;
    unsigned m_dwColor = 0;
    float m_fScale = 1.0f;
    CObj2D* m_pPrevNode = nullptr;
    CObj2D* m_pNextNode = nullptr;
    int m_nAIKind = 0;
    int m_nSortSlot = -1;
    std::string m_strSpeech;
    plat::scene::ParticleSystemQuad* m_pFire = nullptr; // a child of the fire holder
    plat::scene::Sprite* m_pFireHolder = nullptr;       // a child of the object
    // The clock when InitVariable ran: the timers a derived object starts there share its one reading.
    double m_dInitTime = 0;

private:
    // The object type the catalogue gave the category, while the catalogue's labels stay the same.
    struct BaseTypeCache {
        bool valid = false;
        unsigned short category = 0;
        unsigned generation = 0;
        int type = 0;
    };
    mutable BaseTypeCache m_baseTypeCache;
    int LookUpBaseType() const;
    void NoteSortKeyChanged();
};
