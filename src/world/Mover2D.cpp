/*
 * Runs a mover in the zone, from the data it is read from to what is drawn each frame.
 * SerializeAround fills the fields in the archive's order and ends in ApplyInit, which builds the
 * sprite, labels and floor ring from them. SetSectionWithDir is where motion, direction and sprite
 * pack meet, and the standing, walking and combat changes go through it. OnUpdate then drops lost
 * targets, runs the commands, moves the shadow and settles visibility and opacity. Owners and
 * targets are held by id and looked up when needed, so each lookup has to allow for finding
 * nothing.
 */
#include "world/Mover2D.h"
#include "world/HudEvents.h"

#include "world/ObjectEventHandler.h"

#include <algorithm>
#include <cmath>

#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "data/PropMisc.h"
#include "data/PropMover.h"
#include "data/Script.h"
#include "features/PropCharacterTitle.h"
#include "net/NetGameRequests.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/NodeSetters.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "ui/ActionFactory.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/Collision.h"
#include "world/IdMgr.h"
#include "world/NetMsgMovePosition.h"
#include "world/PlayerQuests.h"
#include "world/Trigger.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

// Directions count clockwise in steps of 22.5 degrees, so the eight compass points take the even
// numbers and the odd ones lie between them.
int NORTH = 0, NORTH_EAST = 2, EAST = 4, SOUTH_EAST = 6, SOUTH = 8, SOUTH_WEST = 10, WEST = 12, NORTH_WEST = 14;

const int CMover2D::m_eqipToRenderableTable[16] = {-1, -1, 0, -1, 1, -1, -1, -1, -1, -1, -1, 2, 3, 4, -1, 5};

namespace {

constexpr float kPi = 3.14159f;
constexpr int kNameLabelTag = 40;
constexpr int kGuildLabelTag = 42;

} // namespace

// ---- direction and angle helpers --------------------------------------------------------------------

float DirToAngle(int dir) {
    // East, 4, gives 90 degrees. A number outside the range gives 0, which is also the angle of
    // north.
    return dir >= 0 && dir < MAX_DIR ? static_cast<float>(dir) * 22.5f : 0.0f;
}

float GetAngleXZ(float x, float z) {
    // The angle is 0 towards -z and grows towards +x: (1, 0) gives about 90, (0, 1) gives 180 and
    // (-1, 0) about 270. The raw sum lies between about 180 and 540 before one turn is taken off.
    const float deg = std::atan2(x, z) * 180.0f / kPi;
    float a = (360.0f - deg) + 180.0f;
    if (a >= 360.0f) a -= 360.0f;
    if (a < 0.0f) a += 360.0f;
    return a;
}

float GetAngleXY(float x, float y) {
    const float l = std::sqrt(x * x + y * y);
    // A zero vector has no direction, and dividing by its length would put a NaN into the result.
    if (l == 0.0f) return 0.0f;
    // The dot product with (0, -1) gives the angle from -y, but acos only reaches 180 and cannot
    // tell left from right. A negative x is therefore mirrored: (1, 0) gives about 90 and (-1, 0)
    // about 270.
    const float d = std::acos(0.0f * x / l + (-1.0f) * y / l) * 180.0f / kPi;
    return x < 0 ? 360.0f - d : d;
}

CVector3 AngleToVector(float angle) {
    const float r = angle * kPi / 180.0f;
    // Uses the same convention as GetAngleXZ, so 0 points to -z and 90 to +x; the result has
    // length 1 and no height.
    return CVector3(std::sin(r), 0.0f, -std::cos(r));
}

void NormalizeVector2(float* x, float* y, int length) {
    const float l = std::sqrt(*x * *x + *y * *y);
    // A zero vector is left as it is, since it cannot be scaled. Otherwise the direction stays and
    // the length becomes the one asked for: (3, 4) with length 10 becomes (6, 8).
    if (l == 0.0f) return;
    *x = *x / l * static_cast<float>(length);
    *y = *y / l * static_cast<float>(length);
}

void NormalizeVector3(float* x, float* y, float* z, int length) {
    const float l = std::sqrt(*x * *x + *y * *y + *z * *z);
    // As in the two-component form, a zero vector comes back unchanged, so callers cannot count on
    // the result having the given length.
    if (l == 0.0f) return;
    *x = *x / l * static_cast<float>(length);
    *y = *y / l * static_cast<float>(length);
    *z = *z / l * static_cast<float>(length);
}

// ---- construction -----------------------------------------------------------------------------------

CMover2D::CMover2D(int classType) : CCtrl2D(classType) {
    // InitVariable writes OBJTYPE_MOVER into the class type, so the type passed in has to be
    // stored after it; the other way round a derived class would lose its own.
    InitVariable();
    m_nClassType = classType;
}

CMover2D::CMover2D(const CVector3& position, int classType, int category, int index, int contentType,
                   const char* characterKey)
    : CCtrl2D(classType) {
    // The category and index must be in place before InitProp looks up the mover's record, and
    // ApplyInit comes last because it draws from all that was set before it. The class type again
    // follows InitVariable, which overwrites it.
    InitObj(position, category, index, 0, 0);
    m_nPrimaryIndex = index;
    InitVariable();
    m_nClassType = classType;
    m_nContentType = contentType;
    if (characterKey) SetCharacterKey(characterKey);
    InitProp(true);
    ApplyInit();
}

CMover2D::~CMover2D() {
    Free();
}

void CMover2D::PrefetchRelease() const {
    CObj2D::PrefetchRelease();
    // Each member the destructors read or write: the control's strings, queues and trigger, then the
    // mover's own, in the order they lie.
    const void* const lines[] = {&m_buff,
                                 &m_strPrevId,
                                 &m_pendingHits,
                                 static_cast<const MoverMode*>(this),
                                 &m_vQuestIds,
                                 &m_pShadowNode,
                                 &m_pPartsMap,
                                 &m_attr,
                                 &m_command,
                                 &m_pWeaponTrack,
                                 &m_strName,
                                 &m_strGuildName,
                                 &m_fnMotionBlurEnd,
                                 &m_skill,
                                 &m_pathNode,
                                 &m_defaultItem,
                                 &m_container};
    // The second argument asks for the cache line in a state ready for writing. A prefetch is a
    // hint that changes no data, so a member left out of the list costs time but not correctness.
    for (const void* line : lines) __builtin_prefetch(line, 1);
}

void CMover2D::InitVariable() {
    m_nClassType = OBJTYPE_MOVER;
    // The control reaches its attributes through this pointer, which here leads to a member inside
    // the mover. The ownership flag is false because that member was not allocated on its own and
    // must not be deleted.
    m_pAttr = &m_attr;
    m_bOwnAttr = false;
    m_attr.SetOwner(this);
    m_command.SetMover(this);
    m_tmSlideCollision.StartAt(m_dInitTime, 1.0);
    NoteSortKey();
}

void CMover2D::Free() {
    if (m_pPartsMap) m_pPartsMap->DropAll();
    delete m_pPartsMap;
    m_pPartsMap = nullptr;
    if (m_pShadowNode) {
        // The mover holds a reference of its own to the shadow, so the node outlives its removal
        // from the parent and is given up by the release that follows. The pointer is then cleared
        // so that a second call does not release it again.
        m_pShadowNode->removeFromParent();
        m_pShadowNode->release();
        m_pShadowNode = nullptr;
    }
    DestroyFloorEffect();
    m_command.ClearAction();
    FreeWeaponTrack();
    m_container.Free();
    // The attribute pointer leaves with the mover: the control's destructor must not free it.
    m_pAttr = &CCtrl2D::m_attrCtrl;
}

PropMover* CMover2D::FindPropMover(int index) const {
    const unsigned generation = CPropCtrl::GetRecordsGeneration();
    CPropMover* table = CPropMover::GetInstance();
    if (!table) return nullptr;
    // The result is kept with the table, generation and index it was found for, so that a later
    // lookup can tell whether it still applies. Whatever the table returned is kept, a null
    // included; without a table the cache is left alone.
    m_propMoverCache = {table, generation, index, table->GetPropMover(index)};
    return m_propMoverCache.prop;
}

int CMover2D::GetClassRace() const {
    // Class 0 means no class, and the script is not asked for its race.
    return GetClass() != 0 ? CScript::GetRace(GetClass()) : 0;
}

bool CMover2D::IsBandit() const {
    if (!IsMonster()) return false;
    const PropMover* prop = GetPropMover(true);
    return prop && prop->race == 15;
}

CMover2D* CMover2D::GetMaster() const {
    // Id 0 means no owner. Any other id is looked up on each call instead of a pointer being kept,
    // and the cast is made only for the two class types that derive from the mover; for an owner
    // of another type the result is null.
    if (m_idOwner == 0) return nullptr;
    CIdMgr* ids = CIdMgr::m_pInstance;
    CObj2D* owner = ids ? ids->GetObj(m_idOwner) : nullptr;
    return owner && (owner->GetClassType() == OBJTYPE_MOVER || owner->GetClassType() == OBJTYPE_USER)
               ? static_cast<CMover2D*>(owner)
               : nullptr;
}

bool CMover2D::IsMyPet() const {
    CObj2D* active = CObj2D::m_pActiveObj;
    return IsPet() && active && m_idOwner == active->GetId();
}

bool CMover2D::IsMyAllServant() const {
    const int t = GetContentType();
    CObj2D* active = CObj2D::m_pActiveObj;
    return (t == CONTENT_SUMMON || t == CONTENT_PET || t == CONTENT_MERCENARY) && active &&
           m_idOwner == active->GetId();
}

bool CMover2D::IsMyParty() const {
    CUser2D* user = CUser2D::GetActiveUser();
    return IsPlayer() && user && user->IsSameParty(GetPartyId());
}

std::string CMover2D::GetName(bool withAlias) const {
    // The alias wins when asked for, then the mover's own name, then the name in its record;
    // without a record the name is empty.
    if (withAlias && !m_strAlias.empty()) return m_strAlias;
    if (!m_strName.empty()) return m_strName;
    const PropMover* prop = GetPropMover(true);
    return prop ? prop->name : std::string();
}

void CMover2D::SetName(const std::string& name) {
    m_strName = name;
}

void CMover2D::SetCharacterKey(const std::string& key) {
    m_strCharacterKey = key;
    // The key is kept in lower case, which is what lets GetNameColor compare it with lower-case
    // literals.
    MakeLower(m_strCharacterKey);
}

// ---- records ----------------------------------------------------------------------------------------

void CMover2D::InitProp(bool withCtrl) {
    // Without a record the item and mode fields keep the values they had.
    if (const PropMover* prop = GetPropMover(true)) {
        m_nDefaultItem = prop->itemIndex;
        m_bCombatMode = prop->combatMode;
        m_bPreemptiveStrike = prop->preemptiveStrike;
        m_defaultItem.SetItem(prop->itemIndex);
        m_defaultItem.SetItemNum(-2);
    }
    if (!IsPlayer()) {
        const bool equipment = IsMercenary() || IsBattleMatchChar();
        CBag* pack = equipment ? m_container.GetEquipment() : m_container.GetInventory();
        // InitProp runs again when the mover's data arrive, so the bag is resized only when its
        // size differs. The larger size covers the equipment slots read by number further down,
        // the highest being 21.
        if (pack->GetPackSize() != (equipment ? 25 : 20)) pack->SetPackSize(equipment ? 25 : 20, true);
        m_container.LinkingAllItem();
        m_container.AddItemId(pack, false);
    }
    if (withCtrl) CCtrl2D::InitProp(true);
}

void CMover2D::SetFloorEffect(int index) {
    // One pointer serves both the plain floor effect and the pet's, and whichever comes first
    // keeps it. To show another, DestroyFloorEffect has to run before.
    if (m_pFloorEffect || index <= 0) return;
    m_pFloorEffect = WorldEffects().CreateFloorEffect(this, index);
}

void CMover2D::DestroyFloorEffect() {
    if (m_pFloorEffect) WorldEffects().DestroyFloorEffect(m_pFloorEffect);
    m_pFloorEffect = nullptr;
}

void CMover2D::SetPetFloorEffect() {
    if (!m_pFloorEffect) m_pFloorEffect = WorldEffects().CreatePetFloorEffect(this);
}

void CMover2D::RunMotionBlurSchedule(float interval, std::function<void(float)> update,
                                     std::function<void(plat::scene::Node*)> end) {
    m_fnMotionBlurUpdate = std::move(update);
    // The flag mirrors whether an update function was given, so that the call made every frame
    // tests a bool. An empty update function is allowed: the scheduled ticks then leave
    // after-images instead.
    m_bMotionBlurOn = static_cast<bool>(m_fnMotionBlurUpdate);
    m_fnMotionBlurEnd = std::move(end);
    schedule([this](float dt) { OnUpdateMotionBlurEffect(dt); }, interval, kMotionBlurKey);
}

void CMover2D::OnUpdateMotionBlurEffect(float dt) {
    // This is called from two sides: by the schedule with the real time step, and by OnUpdate with
    // kMotionBlurFrameStep as a marker. An update function hears both. Without one, only a
    // scheduled tick leaves an after-image, and only for a player, so the images keep the spacing
    // of the interval and not of the frame rate.
    if (m_bMotionBlurOn)
        m_fnMotionBlurUpdate(dt);
    else if (dt != kMotionBlurFrameStep && IsPlayer())
        WorldEffects().AddAfterImage(this, 0);
}

void CMover2D::OnEndMotionBlurEffect(plat::scene::Node* node) {
    // The end function runs before anything is cleared, so it must not start a new blur itself:
    // the lines below would take that one down too.
    if (m_fnMotionBlurEnd) m_fnMotionBlurEnd(node);
    m_fnMotionBlurUpdate = nullptr;
    m_bMotionBlurOn = false;
    m_fnMotionBlurEnd = nullptr;
    unschedule(kMotionBlurKey);
}

void CMover2D::SerializeQuestInfo(CAr& ar) {
    const unsigned quests = ar.GetWord();
    // Each id is two bytes, a category and an index, which is the size the count is checked with
    // before the list is resized.
    if (quests > 0 && ar.CountFits(quests, 2, "mover", "quest ids", true)) {
        m_vQuestIds.resize(quests);
        for (QuestId& id : m_vQuestIds) {
            id.wCategory = ar.GetByte();
            id.wIndex = ar.GetByte();
        }
    }
    const unsigned visible = ar.GetByte();
    if (visible > 0) {
        // The default flag is in the data only when the count is above 0; with a count of 0 this
        // part ends here. Each entry is then four values long: category, index, lowest status and
        // visibility.
        m_bQuestVisible = ar.GetBool();
        if (!ar.CountFits(visible, 4, "mover", "quest visibility entries", true)) return;
        m_vQuestVisible.resize(visible);
        for (QuestVisible& entry : m_vQuestVisible) {
            entry.nCategory = ar.GetByte();
            entry.nIndex = ar.GetByte();
            entry.nMinStatus = ar.GetByte();
            entry.bVisible = ar.GetBool();
        }
    }
}

void CMover2D::SerializePlace(CAr& ar) {
    m_wCategory = ar.GetWord();
    m_wIndex = ar.GetWord();
    m_nPrimaryIndex = m_wIndex;
    const float x = ar.GetShort();
    const float z = ar.GetShort();
    // The place carries only x and z, so the height the mover has is kept. The sort key is noted
    // again because the position has changed.
    m_vPos = CVector3(x, m_vPos.y, z);
    NoteSortKey();
    // Only the motion number is set here; what is drawn follows when ApplyInit runs at the end of
    // SerializeAround.
    m_wMotion = MTI_STAND;
    m_nDir = ar.GetByte();
}

void CMover2D::ApplyClassWeapon() {
    if (GetClass() == 0) return;
    CPropMisc* misc = CPropMisc::GetInstance();
    // The class weapon replaces the default item that InitProp took from the record, so this has
    // to run after InitProp. Without a class or a weapon for it, the record's item stays.
    if (CItem* weapon = misc ? misc->GetDefaultWeaponItem(GetClass()) : nullptr) SetDefaultItem(weapon->GetIndex());
}

void CMover2D::SerializeAround(CAr& ar) {
    if (!ar.IsLoading()) return;
    // The data carry no field names, so each value must be read in exactly this order. The place
    // comes first because the category and index lead to the mover's record, which the bandit test
    // below needs, and the content type comes before the branches that tell the kinds apart.
    SerializePlace(ar);
    InitProp(true);
    SetContentType(ar.GetByte());
    if (IsPeaceful()) {
        m_nNpcFunction = ar.GetByte();
        m_nHandlingType = ar.GetByte();
    } else if (IsBandit() || IsCarriage()) {
        m_nBanditMark = ar.GetByte();
        if (const PropMover* prop = GetPropMover(true)) m_strName = prop->name;
    } else if (IsMonster()) {
        // The bool says whether trigger data follow. A trigger the mover already has is read into
        // again, not replaced.
        if (ar.GetBool()) {
            if (!m_pTrigger) m_pTrigger = new CTrigger;
            m_pTrigger->SerializeAround(ar);
        }
        m_nAgitSide = ar.GetByte();
    } else if (IsBattleMatchChar()) {
        m_strGuildName = ar.GetString();
        m_nGuildMark = ar.GetInt();
        m_nTitle = ar.GetWord();
        m_nTitleColor = static_cast<int>(ar.GetUnsigned());
        // Colour 0 means none was sent, and the colour of title 1 is used when the table has it.
        if (m_nTitleColor == 0) {
            CPropCharacterTitle* titles = CPropCharacterTitle::GetInstance();
            if (const PropTitleColor* title = titles ? titles->GetTitleColor(1) : nullptr)
                m_nTitleColor = static_cast<int>(title->color);
        }
        m_nTransFormId = ar.GetInt();
        SetTransFormInfo(m_nTransFormId, 3600, false);
    } else if (IsSiege()) {
        m_strSpriteKey = ar.GetString();
    } else if (IsFiveBattle()) {
        m_nFiveBattleTeam = ar.GetByte();
    } else {
        m_idOwner = ar.GetUnsigned();
        if (IsMercenary())
            m_container.SerializeAround(ar, GetPropMover(true) && GetPropMover(true)->partsModel);
        else
            SerializeAIInterface(ar);
    }
    const unsigned flags = ar.GetByte();
    // Three bits share one byte: a value of 5 turns on combat mode and pre-emptive strike and
    // leaves invincibility off. These values replace the two modes that InitProp took from the
    // record.
    m_bCombatMode = (flags & 1) != 0;
    m_byInvincible = (flags & 2) ? 1 : 0;
    m_bPreemptiveStrike = (flags & 4) != 0;
    // The sprite key keeps the key as received.
    m_strSpriteKey = ar.GetString();
    SetCharacterKey(m_strSpriteKey);
    m_attr.SerializeAround(ar);
    const PropMover* prop = GetPropMover(true);
    m_container.SerializeAround(ar, prop && prop->partsModel);
    m_buff.Serialize(ar);
    SerializeQuestInfo(ar);
    // The weapon is settled before ApplyInit, which hands the active item to SetMotionParam.
    // ApplyInit itself must stay last, since the sprite, labels and guild mark are made from the
    // fields read above.
    ApplyClassWeapon();
    ApplyInit();
}

void CMover2D::SerializeAroundName(CAr& ar, int) {
    m_strName = ar.GetString();
    const PropMover* prop = GetPropMover(true);
    // A monster whose record's name mode is 1 keeps the label it has.
    const bool keepLabel = IsMonster() && prop && prop->GetNameMode() == 1;
    // The new name is stored in either case and only the label may stay behind. ApplyInit can have
    // made the label before the name arrived, with the record's name on it, so it is set again
    // here.
    if (!keepLabel && m_pNameLabel) m_pNameLabel->setString(m_strName);
}

void CMover2D::Serialize(CAr& ar) {
    CCtrl2D::Serialize(ar);
    m_container.GetInventory()->SerializePack(ar);
    m_container.GetEquipment()->SerializePack(ar);
    // The fields written here and those read below must stay in the same order. The key is written
    // in its lower-case form, so after a round trip the sprite key is lower case as well.
    if (ar.IsStoring()) {
        ar.PutString(m_strName);
        ar.PutString(m_strCharacterKey);
        ar.PutBool(m_bSaveFlag);
        ar.PutBool(m_bCombatMode);
        ar.PutByte(static_cast<unsigned char>(m_nDir));
        return;
    }
    m_strName = ar.GetString();
    m_strSpriteKey = ar.GetString();
    SetCharacterKey(m_strSpriteKey);
    m_bSaveFlag = ar.GetBool();
    m_bCombatMode = ar.GetBool();
    m_nDir = ar.GetByte();
    ApplyInit();
}

void CMover2D::ApplyInit() {
    // This runs more than once in a mover's life, so the makers below return early when their part
    // already exists. The guild label comes before the guild mark because the mark is its child.
    m_attr.ApplyInit();
    if (!m_pPartsMap && IsPartsDrawn()) MakePartsMap();
    ApplySprite();
    SetMotionParam(GetActiveItem());
    MakeNameLabel();
    if (IsPlayerSimilar()) MakeGuildLabel();
    if (m_pGuildLabel) ApplyGuildMark();
    // The ring is tried before the pet's tier effect, and as both use the same pointer, a ring
    // that was made keeps the tier effect from being created.
    if (const int ring = GetFloorEffectIndex(); ring > 0) SetFloorEffect(ring);
    // A pet of a high tier shows its tier ring (the maker decides by the pet's record).
    if (IsPet()) SetPetFloorEffect();
}

// The mark of m_nGuildMark beside the guild label: none below 0; a sprite of the guild-mark pack (an
// index past its sprites leaves the mark as it was).
void CMover2D::ApplyGuildMark() {
    if (m_nGuildMark < 0) {
        // The parent owns the mark, so removing it may destroy it; the pointer has to be cleared
        // with it.
        if (m_pGuildMark) m_pGuildMark->removeFromParent();
        m_pGuildMark = nullptr;
        return;
    }
    CSprPack* pack = CSprPack::Load(MakePathWithDir(PrefixPath::gui, "ui_guild_mark.bin", true).c_str(), true, false);
    CSprite* frame = pack && m_nGuildMark < pack->GetFrameCount() ? pack->GetCheckAt(m_nGuildMark) : nullptr;
    if (frame && pack->GetTexture()) {
        // The sprite is made once and later only given another texture area. As a child of the
        // guild label it moves with it and is hidden with it.
        if (!m_pGuildMark) {
            m_pGuildMark = plat::scene::Sprite::create();
            if (m_pGuildMark) m_pGuildLabel->addChild(m_pGuildMark);
        }
        if (m_pGuildMark) {
            m_pGuildMark->setTexture(pack->GetTexture());
            m_pGuildMark->setTextureRect(frame->GetTextureRect());
            m_pGuildMark->setFlippedX(frame->IsFlipX());
        }
    }
    if (!m_pGuildMark) return;
    // The anchor is the mark's lower right corner, so it ends 2 units to the left of the label's
    // origin whatever its width.
    m_pGuildMark->setAnchorPoint(plat::core::Vec2(1, 0));
    m_pGuildMark->setPosition(plat::core::Vec2(-2, 0));
    m_pGuildMark->setScale(0.25f);
}

void CMover2D::ApplySprite() {
    CCtrl2D::ApplySprite();
    // The shadow hangs under the zone's ground node and not under the mover, which is why OnUpdate
    // has to move it and Free has to remove it. With no zone layer yet it stays without a parent,
    // and the next call tries again.
    if (m_pShadowNode && !m_pShadowNode->getParent())
        if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance())
            if (plat::scene::Node* ground = layer->GetBkgrNode()) ground->addChild(m_pShadowNode, 1);
}

void CMover2D::MakeNameLabel() {
    if (m_pNameLabel) return;
    m_pNameLabel =
        CFactoryControl::MakeLabel("", plat::core::Vec2(0, 0), 0, 18, plat::core::Vec2(0.5f, 0.5f), false, false);
    if (!m_pNameLabel) return;
    m_pNameLabel->enableOutline(plat::core::Color4B(80, 80, 80, 255), 1);
    addChild(m_pNameLabel, kNameLabelTag, kNameLabelTag);
    // The name over another player's pet is hidden, while the local player's own pet shows its
    // name.
    if (IsPet() && !IsMyPet()) m_pNameLabel->setVisible(false);
    int height = GetNameLabelHeight();
    // Monsters and pets differ in size, so the greatest height of their sprite is added to the
    // label's offset.
    if (IsMonster() || IsPet()) height += GetHeightMax();
    m_pNameLabel->setPosition(plat::core::Vec2(0, static_cast<float>(height)));
    m_pNameLabel->setString(GetName(true));
    m_pNameLabel->setColor(GetNameColor());
    m_pNameLabel->setAnchorPoint(plat::core::Vec2(0.5f, 0.0f));
}

void CMover2D::MakeGuildLabel() {
    if (m_pGuildLabel) return;
    m_pGuildLabel =
        CFactoryControl::MakeLabel("", plat::core::Vec2(0, 0), 0, 16, plat::core::Vec2(0.5f, 0.5f), false, false);
    if (!m_pGuildLabel) return;
    m_pGuildLabel->enableOutline(plat::core::Color4B(80, 80, 80, 255), 1);
    addChild(m_pGuildLabel, kGuildLabelTag, kGuildLabelTag);
    // The label starts empty and hidden; making it shows nothing yet.
    m_pGuildLabel->setVisible(false);
    m_pGuildLabel->setAnchorPoint(plat::core::Vec2(0.5f, 0.0f));
    m_pGuildLabel->setPosition(plat::core::Vec2(0, static_cast<float>(GetGuildLabelHeight())));
}

// ---- motion and modes ---------------------------------------------------------------------------------

void CMover2D::SetMotionParam(CItem*) {
    m_nToolMotion = 0;
    if (!IsDeath()) {
        const int section = m_nToolMotion + (m_bCombatMode ? MTI_STAND_COMBAT : MTI_STAND);
        SetSectionWithDir(m_nDir, section, 0);
        if (CSprPack* pack = m_pSprPack) {
            const SprSection* record = pack->GetSection(m_animation.GetSection());
            // The animation runs only when the section's play mode is not 0; with no section
            // record it stands still.
            m_animation.SetStatus(record && record->byPlayMode != 0);
        }
        return;
    }
    SetSectionWithDir(m_nDir, m_nToolMotion + MTI_DIE, 0);
    if (CSprPack* pack = m_pSprPack) {
        const int section = m_animation.GetSection();
        // The end index lies one past the last frame: a section from 40 to 48 gives 47. The lower
        // bound of 0 makes an empty section give its first index instead of the one before it. A
        // dead mover is thus shown at the end of its fall, with the animation stopped.
        const int last = pack->GetSectionBegin(section) +
                         std::max(0, pack->GetSectionEnd(section) - pack->GetSectionBegin(section) - 1);
        SetFrameIndex(static_cast<float>(last));
        m_animation.SetStatus(false);
    }
}

void CMover2D::SetCombatMode(bool on, bool send) {
    // A dead mover keeps its mode, and setting the mode it already has neither sends nor redraws
    // anything.
    if (m_bCombatMode == on || IsDeath()) return;
    m_bCombatMode = on;
    // Only the player's own mode is the server's to hear.
    if (send && IsActiveObj()) NetGame().SendCombatMode(on);
    // Outside a zone the mode is stored but no motion is changed.
    if (!m_pZone) return;
    if (IsMove()) {
        // The frame of -1 keeps the place in the stride, so a walking mover changes its stance
        // without starting the step again.
        SetSectionWithDir(m_nDir, m_nToolMotion + (on ? MTI_WALK_COMBAT : MTI_WALK), -1);
    } else if (m_pathNode.IsEmpty()) {
        // With a path still to follow the motion is left alone. Otherwise only these primary
        // action types are stopped; any other action goes on playing.
        const int action = m_command.GetPrimaryActionType();
        if (action == 7 || action == 9 || action == 0) m_command.DoStop();
    }
}

bool CMover2D::IsCancelableMotion() {
    if (m_attr.IsFreezing(false)) return false;
    const int motion = GetBaseMotion();
    // A motion past the walking ones counts only under primary action 4, while motions 23 to 27
    // count under any action. Both may be cut short only once their animation has stopped; a
    // frozen mover can never cancel.
    if ((motion > MTI_WALK_COMBAT && m_command.IsPrimaryAction(4)) || (motion >= 23 && motion <= 27))
        return !m_animation.GetStatus();
    return true;
}

void CMover2D::SetSectionWithDir(int dir, int motion, float frame) {
    m_nDir = dir;
    // A pack is loaded only when the motion changes. A negative motion, or the current one, turns
    // the mover within the pack it has.
    if (motion >= 0 && motion != m_wMotion) {
        m_wMotion = static_cast<unsigned short>(motion);
        m_pSprPack = LoadSprPack(m_wCategory, m_wIndex, m_wMotion);
    }
    // When the motion has no pack of its own, the general one is drawn. DirToSection looks only at
    // m_pSprPack, so the section is then 0 for every direction.
    CSprPack* pack = m_pSprPack ? m_pSprPack : GetSprPack();
    if (!pack) return;
    const int section = DirToSection(dir);
    // A frame of 0 or more counts from the start of the new section; a negative one carries over
    // the current distance: at frame 45 in a section that begins at 40, the new section starts 5
    // frames in. The result is held at 0 or above, as the beginning is looked up in the pack
    // chosen now, which may differ from the one the frame came from.
    const float offset =
        frame >= 0 ? frame
                   : m_animation.GetFrame() - static_cast<float>(pack->GetSectionBegin(m_animation.GetSection()));
    if (CSprite* sprite = m_animation.SetSectionWithFrame(pack, section, static_cast<int>(std::max(0.0f, offset)))) {
        SetSpriteInfo(sprite);
        SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
    }
}

void CMover2D::SetCharacter(int motion) {
    SetSectionWithDir(m_nDir, motion >= 0 ? motion : m_nToolMotion + MTI_STAND, 0);
}

void CMover2D::SetWalkMotion(int dir) {
    if (dir < 0) dir = m_nDir;
    // The -1 keeps the walk cycle going through a turn, where 0 would restart the step at every
    // change of direction.
    SetSectionWithDir(dir, m_nToolMotion + (m_bCombatMode ? MTI_WALK_COMBAT : MTI_WALK), -1);
}

// ---- direction --------------------------------------------------------------------------------------

int CMover2D::DirToSection(int dir) {
    CSprPack* pack = m_pSprPack;
    // Spreads the sixteen directions over the sections the pack has, rounding down: with 8
    // sections, directions 6 and 7 both give section 3.
    return pack ? dir * pack->GetSectionSize() / MAX_DIR : 0;
}

void CMover2D::SetDirection(int dir) {
    // NO_DIR is sorted out before the next line, so it leaves the direction as it is and does not
    // turn the mover north.
    if (!m_pSprPack || dir == NO_DIR) return;
    if (dir > 100) dir = 0;
    if (dir == m_nDir) return;
    m_nDir = dir;
    CSprPack* pack = m_pSprPack;
    // The distance into the old section is carried to the new one, so a turn does not restart the
    // motion.
    const int offset = static_cast<int>(m_animation.GetFrame()) - pack->GetSectionBegin(m_animation.GetSection());
    if (CSprite* sprite = m_animation.SetSectionWithFrame(pack, DirToSection(dir), std::max(0, offset))) {
        SetSpriteInfo(sprite);
        SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
    }
}

int CMover2D::VecToDir(const CVector3& v) const {
    // A pack with 8 sections gets one of the eight main directions, any other pack, or none, one
    // of sixteen. A result of -1 means the vector gave no direction, and the mover keeps facing as
    // it does.
    const int dir = m_pSprPack && m_pSprPack->GetSectionSize() == 8 ? CZone2D::VecToDir(v) : CZone2D::VecToDir16(v);
    return dir == -1 ? m_nDir : dir;
}

void CMover2D::SetDirToDst(const CVector3& point) {
    const CVector3 v = point - GetPosition();
    if (v.x == 0 && v.y == 0 && v.z == 0) return;
    SetDirection(VecToDir(v));
}

CPoint2 CMover2D::DirToVec(int dir, int length) {
    return CPoint2(CZone2D::DirToVec(dir, length));
}

void CMover2D::SetSeqRotation(int dir) {
    // Only the local player turns through the directions between; a vampire in a morph turns at once.
    if (!IsActiveObj() || (GetRace() == 1 && GetBuff()->IsMorph())) {
        SetDirection(dir);
        return;
    }
    // A turn still running is taken away first, or two of them would set the direction in turns.
    removeChildByName(kSeqRotationNode);
    const float current = DirToAngle(m_nDir), target = DirToAngle(dir);
    int diff = static_cast<int>(current - target);
    if (diff < 0) diff += 360;
    if (diff > 180) diff %= 180;
    // The larger the angle in diff, the longer the turn: 90 takes 0.04 seconds, 135 takes 0.066
    // and anything above 0.1. At 45 or less no node is made and the direction is set at once.
    const float duration = diff <= 45 ? 0.0f : diff <= 90 ? 0.04f : diff <= 135 ? 0.066f : 0.1f;
    if (duration == 0) {
        SetDirection(dir);
        return;
    }
    // An empty node turned from the current angle to the new one; each step of its turn sets the
    // direction nearest below its angle.
    plat::scene::Node* turn = plat::scene::Node::create();
    if (!turn) {
        SetDirection(dir);
        return;
    }
    turn->setName(kSeqRotationNode);
    turn->setRotation(current);
    addChild(turn);
    // The node removes itself when its turn is over. Its name is what lets the next call find it
    // when it is still running.
    turn->runAction(plat::scene::Sequence::create(CSeqMoverRotate::create(duration, target),
                                                  plat::scene::RemoveSelf::create(), nullptr));
}

void CMover2D::OnUpdateSeqRotation(float degrees) {
    // 100 degrees gives 4.44 and so direction 4. The remainder of a negative number is negative in
    // C++, so -45 degrees gives -2, and adding 16 makes it 14.
    int direction = static_cast<int>(16 * degrees / 360) % 16;
    if (direction < 0) direction += 16;
    if (m_pSprPack)
        SetDirection(direction);
    else
        m_nDir = direction;
}

// ---- items ------------------------------------------------------------------------------------------

CItem* CMover2D::GetActiveItem() {
    // Slot 15 counts as the weapon only when it holds an item of kind 8. In every other case the
    // default item is returned, so the result is never null.
    CItem* weapon = m_container.GetEquipment()->GetItemAt(15);
    if (weapon && weapon->GetIndex() != 0) {
        const PropItem* prop = weapon->GetProp();
        if (prop && prop->itemKind == 8) return weapon;
    }
    return &m_defaultItem;
}

PropItem* CMover2D::GetActiveItemProp() {
    CItem* item = GetActiveItem();
    return item ? item->GetProp() : nullptr;
}

CItem* CMover2D::GetActiveAssistant() {
    CItem* item = m_container.GetEquipment()->GetItemAt(21);
    // An item with index 0 is an empty slot and is treated like no item.
    return item && item->GetIndex() != 0 ? item : nullptr;
}

PropItem* CMover2D::GetActiveShieldProp() {
    CItem* item = GetActiveAssistant();
    return item ? item->GetProp() : nullptr;
}

void CMover2D::SetDefaultItem(int index) {
    m_nDefaultItem = index;
    m_defaultItem.SetItem(index);
}

int CMover2D::GetEquipEnhanceValue() {
    int sum = 0;
    CBag* equipment = m_container.GetEquipment();
    for (int i = 0; i < equipment->GetPackSize(); ++i)
        if (CItem* item = equipment->GetItemAt(i)) sum += item->GetEnhanceLevel();
    return sum;
}

// ---- labels -----------------------------------------------------------------------------------------

plat::core::Color3B CMover2D::GetNameColor() {
    using plat::core::Color3B;
    // The tests run from strongest to weakest, and the first that fits decides: death, then being
    // a servant, then hostility, then the siege sides.
    if (IsDeath()) return Color3B(160, 160, 160);
    if (IsServant()) {
        CIdMgr* ids = CIdMgr::m_pInstance;
        CObj2D* owner = ids ? ids->GetObj(m_idOwner) : nullptr;
        if (!owner || owner->GetClassType() != OBJTYPE_USER) return Color3B(240, 240, 240);
        CUser2D* player = static_cast<CUser2D*>(owner);
        Color3B colour = player->GetNameColor();
        // A servant takes its owner's colour, except that the owner's red is turned into the plain
        // one. A mercenary whose owner is in the local player's party gets the party colour over
        // either.
        if (colour.r == 230 && colour.g == 0 && colour.b == 18) colour = Color3B(240, 240, 240);
        CUser2D* user = CUser2D::GetActiveUser();
        if (IsMercenary() && user && user->IsSamePartyWithUser(player)) colour = Color3B(84, 181, 255);
        return colour;
    }
    if (m_bPreemptiveStrike) return Color3B(230, 0, 18);
    if (IsPeaceful()) return Color3B(240, 240, 240);
    CObj2D* active = CObj2D::m_pActiveObj;
    // A mover that is aiming at the local player gets the same red as one that strikes first.
    if (active && m_idTarget != 0 && m_idTarget == active->GetId()) return Color3B(230, 0, 18);
    if (m_pZone && m_pZone->IsSiege()) {
        if (m_strCharacterKey == "siege_def") return Color3B(255, 0, 0);
        if (m_strCharacterKey == "siege_atk") return Color3B(0, 0, 255);
    }
    return Color3B(240, 240, 240);
}

// ---- per frame --------------------------------------------------------------------------------------

bool CMover2D::OnUpdate(float dt) {
    // Servants and pets first: a servant of a hidden player is not updated at all this frame.
    if (IsServant() && !UpdateServantVisibility()) return true;
    // The target is checked before the commands run, so that no command of this frame works on a
    // target that is gone.
    UpdateTarget();
    UpdateQuestVisible();
    UpdateQuestMark();
    RenderMoverIcon(dt);
    // Movers that mark their own shape on the collision map may lift it here, and it is put back
    // after the steps below. Movement and the collision check in between then do not run into the
    // mover's own shape.
    DrawCollision(false);
    m_buff.Update();
    m_command.Update(dt);
    UpdateAnimation(dt);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the shadow follows the node, not the world position
    if (m_pShadowNode) SetPositionOf(m_pShadowNode, Node::getPosition());
    UpdateAI();
    UpdateSlideCollision();
    UpdateKnockbackSfx();
    DrawCollision(true);
    // The weapon's track is made unscheduled: the mover plays it while it runs.
    if (m_pPartsMap && m_pWeaponTrack && m_pWeaponTrack->IsStatus()) m_pWeaponTrack->OnUpdate(dt);
    if (m_nEventIcon != 0 && IsDeath()) m_nEventIcon = 0;
    UpdateOpacity();
    // The fixed step tells this call from the scheduled one, so it runs an update function but
    // leaves no after-image.
    OnUpdateMotionBlurEffect(kMotionBlurFrameStep);
    UpdateFadeOut(dt);
    Render(dt);
    return true;
}

bool CMover2D::UpdateServantVisibility() {
    // The owner counts only when it is a player.
    const CMover2D* master = GetSelfMaster();
    // When the master found is the mover itself, there is no separate owner, and the hiding
    // options do not apply.
    const CMover2D* owner = master != this && master->GetClassType() == OBJTYPE_USER ? master : nullptr;
    const CClientOption* options = CClientOption::m_pInstance;
    IWorldEffects& effects = WorldEffects();
    if (owner && options && options->IsPlayerHide(owner)) {
        // The floor effect and the shadow are not covered by the mover's own visibility, so each
        // is hidden separately.
        SetVisibleOf(this, false);
        if (m_pFloorEffect) effects.SetFloorEffectVisible(m_pFloorEffect, false);
        if (m_pShadowNode) SetVisibleOf(m_pShadowNode, false);
        return false;
    }
    if (m_pFloorEffect)
        effects.SetFloorEffectVisible(m_pFloorEffect,
                                      !(owner && options && options->IsPlayerEffectHide(nullptr, owner)));
    // Visibility is set anew every frame, so a changed option or a hidden owner takes effect on
    // the next one.
    SetVisibleOf(this, IsPet() ? IsPetShown() : true);
    return true;
}

bool CMover2D::IsPetShown() const {
    const CPropBlockWnd* blocks = CPropBlockWnd::m_pInstance;
    // The player's own pet depends on its own switch alone; the limit on pets and the owner's body
    // do not matter to it.
    if (IsMyPet()) return !blocks || blocks->m_bMyPetVisible;
    if (blocks && !blocks->m_bOtherPetsVisible) return false;
    const CMover2D* owner = GetMaster();
    const plat::scene::Node* body = owner ? owner->GetNodeSprite() : nullptr;
    // A pet is not shown without its owner: if the owner cannot be found, or its body is not
    // visible, the pet is hidden too.
    if (!body || !body->isVisible()) return false;
    // At most so many other pets are drawn a frame.
    CClientOption* options = CClientOption::m_pInstance;
    // The limit is asked last, so that pets already ruled out above are not put to it.
    return !options || options->IsRenderPetCount();
}

void CMover2D::UpdateTarget() {
    CCtrl2D::UpdateTarget();
    // A mover that is not alive gives up its destination and looks at no target.
    if (!IsLive()) {
        ClearDst();
        return;
    }
    if (m_idTarget == 0) return;
    CIdMgr* ids = CIdMgr::m_pInstance;
    CObj2D* target = ids ? ids->GetObj(m_idTarget) : nullptr;
    // A dead target stays while the blow or the skill aimed at it still plays.
    if (target && !target->IsDestroy() && (IsAttackMotion() || IsSkillMotion() || !target->IsDeath())) return;
    // The event goes out while the target id is still set. The target passed may be null, both
    // when the id no longer leads to an object and when the object is not a control.
    CObjectEventHandler::GetInstance()->OnLostTarget(this, dynamic_cast<CCtrl2D*>(target));
    m_command.ClearActionWithout(CAction::TYPE_MOVE);
    // If a move is left over, the mover walks on and only forgets its target. Otherwise it is
    // stopped, and its destination is cleared as well.
    if (m_command.GetActionCount() > 0) {
        m_idTarget = 0;
        return;
    }
    if (IsActiveObj())
        m_command.CmdStop(CVector3(-1.0f, -1.0f, -1.0f), -1);
    else
        m_command.DoStop();
    ClearDst();
}

void CMover2D::UpdateQuestVisible() {
    // The default visibility, unless an entry's quest reached the entry's status; a quest the player
    // does not hold (status -1) matches no entry, whatever its status. The last matching entry wins.
    if (IsPet() || IsPlayer() || m_vQuestVisible.empty()) return;
    IPlayerQuests& quests = PlayerQuests();
    bool visible = m_bQuestVisible;
    // With the entries (status 2, visible) and (status 5, hidden) for the same quest, status 3
    // shows the mover and status 5 hides it, since the later match overrides the earlier one. The
    // order of the entries therefore matters.
    for (const QuestVisible& entry : m_vQuestVisible) {
        const int status = quests.GetQuestStatus(QuestId(entry.nCategory, entry.nIndex));
        if (status != -1 && status >= entry.nMinStatus) visible = entry.bVisible;
    }
    setVisible(visible);
}

void CMover2D::UpdateSlideCollision() {
    // The check runs at most once a second, and only for a living mover that stands still.
    if (!IsStop() || !IsLive() || !m_tmSlideCollision.IsTimeOut()) return;
    m_tmSlideCollision.Set(1.0, false);
    // m_vSyncPos is the last position a request was sent for, so a mover stuck in one spot asks
    // once and not every second.
    if (!m_pZone || GetPosition() == m_vSyncPos) return;
    if (!m_pZone->GetCollision()->IsSandwichedCollision(CPoint3(GetPosition()), 1)) return;
    CNetMsgMovePosition::GetInstance()->SendRequireSyncPosition(this);
    m_vSyncPos = GetPosition();
}

void CMover2D::UpdateOpacity() {
    // A fade-out sets the opacity itself, and this step would undo it on every frame. Players are
    // left out altogether.
    if (IsPlayer() || IsFadingOut()) return;
    const bool cover = IsCover();
    SetOpacityOf(this, cover ? 140 : 255);
    const uint8_t shadow = cover ? 80 : 255;
    // The shadow's sprite and node are set separately, as the mover's own opacity does not reach
    // the node under the ground.
    if (m_pShadowSprite) SetOpacityOf(m_pShadowSprite, shadow);
    if (m_pShadowNode) SetOpacityOf(m_pShadowNode, shadow);
}

void CMover2D::DrawCollision(bool draw) {
    if (!m_pZone || !m_pSprite) return;
    const CClipRect& area = GetPtArea();
    if (m_pZone->IsAgitWar()) {
        CPropMover* movers = CPropMover::GetInstance();
        if (!movers || !movers->IsAgitCollisionMonster(GetIndex()) || !m_pSprite->IsCollision() || m_wCategory == 3)
            return;
        const CRectI rect(area.left, area.top, area.right, area.bottom);
        // The flag makes the marking happen once in life and the clearing once after death,
        // although this method is called twice a frame.
        if (draw && IsLive() && !m_bDrawCollision) {
            m_pZone->GetCollision()->DrawCollision(rect, 1, true);
            m_bDrawCollision = true;
        } else if (IsDeath() && m_bDrawCollision) {
            m_pZone->GetCollision()->DrawCollision(rect, 1, false);
            m_bDrawCollision = false;
        }
        // The first call of the frame hides the mover and the second shows it again, so it is
        // visible by the time Render runs.
        if (IsLive()) setVisible(draw);
        return;
    }
    // Here the shape is lifted and put back on every frame. A dead mover passes only with draw
    // false, so its shape is taken off and not drawn again.
    if (m_pZone->GetInstanceType() == 25 && GetKeptProp() && GetKeptProp()->ctrlKind == 43 && (IsLive() || !draw)) {
        const CRectF rect(static_cast<float>(area.left), static_cast<float>(area.top), static_cast<float>(area.right),
                          static_cast<float>(area.bottom));
        m_pZone->DrawCtrlCollision(rect, draw);
    }
}

void CMover2D::OnJoinZone(CZone2D* zone) {
    // The base joins the zone first, then the position is applied, and the target list hears of
    // the mover last, when both are done.
    CObj2D::OnJoinZone(zone);
    ApplySyncPosition();
    if (ITargetListListener* list = CRegistered<ITargetListListener>::Find()) list->OnMoverJoined(this);
}

void CMover2D::OnLeaveZone(CZone2D* zone, bool leaveFlag) {
    // Leaving runs the other way round: the list is told while the mover is still in the zone.
    if (ITargetListListener* list = CRegistered<ITargetListListener>::Find()) list->OnMoverLeft(this);
    CObj2D::OnLeaveZone(zone, leaveFlag);
}
