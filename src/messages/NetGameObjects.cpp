// The game connection's object records: the zone packet (264) and its sub-records that create, fill,
// command and remove the world objects around the player.
#include <set>

#include "combat/AIPlayer.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/PropItem.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "shell/ClientOption.h"
#include "shell/GuideService.h"
#include "world/Factory.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/LoadManager.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/WorldEffects.h"
#include "world/WorldInspector.h"
#include "world/Zone2D.h"
#include "world/ZoneRecordRun.h"

IMPLEMENT_REGISTERED_SLOT(PartyMemberSeenHook, s_pfnPartyMemberSeen, SetPartyMemberSeenHook)

namespace {

constexpr unsigned kPlayerFlag = 0x8000;
constexpr unsigned kRecordHead = 4; // u16 length, u16 sub-code
constexpr unsigned kIdBytes = 4;

CZone2D* ActiveZone() {
    CWorld* world = CWorld::m_pInstance;
    return world ? world->GetActZone() : nullptr;
}

bool IsMoverType(int classType) {
    return classType == OBJTYPE_MOVER || classType == OBJTYPE_USER;
}

constexpr int kSpawnSfx = 358, kPetSpawnSfx = 692, kSpawnSfxMotion = 3;

// The sounds the loading steps preload for the own character: those of every item record its class
// may use (the record's eight and the item's two).
void QueueClassSounds(int cls) {
    CPropItem* items = CPropItem::GetInstance();
    CLoadManager* loads = CLoadManager::GetInstance();
    if (!items || !loads) return;
    items->VisitRecords([cls, loads](const PropCtrl& record) {
        const auto& item = static_cast<const PropItem&>(record);
        if (item.reqClass1 != cls && item.reqClass2 != cls) return;
        for (unsigned short sound : item.soundIds)
            if (sound) loads->AddSoundId(sound);
        for (unsigned short sound : {item.sound1, item.sound2})
            if (sound) loads->AddSoundId(sound);
    });
}

// The sub-codes whose handlers take a null object for an unknown id (the damage results).
bool TakesNullObject(unsigned code) {
    return code == 830 || code == 853 || code == 778 || code == 850;
}

// How many zone packets are being read, one inside another's record. A record of a zone packet may not
// be a zone packet (or a join zone) itself: each level holds a record archive on the stack, and a
// server could nest them until the stack runs out.
unsigned g_zonePacketDepth = 0;

struct ZonePacketLevel {
    ZonePacketLevel() { ++g_zonePacketDepth; }
    ~ZonePacketLevel() { --g_zonePacketDepth; }
    ZonePacketLevel(const ZonePacketLevel&) = delete;
    ZonePacketLevel& operator=(const ZonePacketLevel&) = delete;
};

// Lets an object the zone did not take go.
void Discard(CObj2D* obj) {
    if (!obj) return;
    if (CObj2D::m_pActiveObj == obj) CObj2D::ClearActiveObj();
    obj->release();
}

} // namespace

void CNetGame::OnZonePacket(CAr& ar, CObj2D* obj) {
    if (g_zonePacketDepth > 0) {
        // The record that holds it is skipped whole; the outer packet reads on after it.
        CLogText::LogMobile(plat::core::kInfo, "game: a zone packet inside a zone packet's record: refused");
        return;
    }
    const ZonePacketLevel level;
    RegisterWorldObjectSource();
    if (ar.GetBytesLeft() < 2) {
        CLogText::LogMobile(plat::core::kInfo, "game: a zone packet without its record count: no objects");
        return;
    }
    const unsigned count = ar.GetWord();
    unsigned long id = 0;
    CObj2D* object = obj;
    // One guard serves every record: a short record throws it and is logged, the next reads on.
    CPacketException guard("zone record");
    // Each record is read through this archive pointed at its own frame, so nothing a record does can
    // move the next one. It is this call's own: a record may hold a zone packet of its own.
    CAr record(ar.GetCurBuffer(), 0, 1);
    // The handler of the last sub-code and its run form, while the code table stays as it was (records
    // of one kind usually come in a run).
    unsigned lastCode = ~0u;
    unsigned handlersGeneration = 0;
    CNetGameBase::NetTargetPair lastEntry;
    CNetGameBase::NetRunPair lastRun;
    const auto bind = [&](unsigned sub) {
        if (sub == lastCode && handlersGeneration == CNetGameBase::GetHandlersGeneration()) return;
        lastEntry = CNetGameBase::GetHandler(sub);
        lastRun = CNetGameBase::GetRunHandler(sub);
        lastCode = sub;
        handlersGeneration = CNetGameBase::GetHandlersGeneration();
    };
    for (unsigned n = 0; n < count; ++n) {
        const unsigned long long left = ar.GetBytesLeft();
        if (left < kRecordHead) {
            CLogText::LogMobile(plat::core::kInfo, "game: zone packet: record %u of %u is missing (%llu bytes left)",
                                n + 1, count, left);
            ar.RefuseRest();
            return;
        }
        unsigned char* start = ar.GetCurBuffer();
        const unsigned length = start[0] | (start[1] << 8);
        unsigned code = start[2] | (start[3] << 8);
        const bool player = (code & kPlayerFlag) != 0;
        const unsigned head = kRecordHead + (player ? 0 : kIdBytes);
        if (length < head || length > left) {
            CLogText::LogMobile(plat::core::kInfo,
                                "game: zone packet: record %u (sub-code %u) claims %u bytes, %llu are left", n + 1,
                                code & ~kPlayerFlag, length, left);
            ar.RefuseRest();
            return;
        }
        if ((code & ~kPlayerFlag) == 264 || (code & ~kPlayerFlag) == 265) {
            CLogText::LogMobile(plat::core::kInfo,
                                "game: zone packet: record %u is itself a zone packet (sub-code %u): skipped", n + 1,
                                code & ~kPlayerFlag);
            ar.SetOffset(static_cast<unsigned>(start - ar.GetBuffer()) + length);
            continue;
        }
        if (!player && code != 770 && code != 771 && code != 848) {
            // A handler with a run form reads this record and those of its code after it in one go;
            // what it leaves is read here as usual.
            bind(code);
            if (!lastRun.IsEmpty()) {
                CZoneRecordRun run(start, left, code, count - n, !TakesNullObject(code));
                lastRun.Call(run);
                if (const unsigned taken = run.GetTaken()) {
                    n += taken - 1;
                    id = run.GetLastId();
                    object = run.GetLastObject();
                    ar.SetOffset(static_cast<unsigned>(run.GetPosition() - ar.GetBuffer()));
                    continue;
                }
            }
        }
        record.InitLoading(start, length);
        record.SetException(&guard);
        try {
            record.GetWord();
            record.GetWord();
            if (player) {
                code &= ~kPlayerFlag;
                if (CUser2D* user = CUser2D::GetActiveUser()) {
                    id = user->GetId();
                    object = user;
                }
            } else {
                id = record.GetUnsigned();
                CIdMgr* ids = CIdMgr::m_pInstance;
                object = ids ? ids->GetObj(id) : nullptr;
            }
            switch (code) {
            case 770: OnSerializeClient(record, object, id); break;
            case 771: OnSerializeAround(record, object, id); break;
            case 848: OnSerializeSpawn(record, object, id); break;
            default: {
                bind(code);
                const CNetGameBase::NetTargetPair entry = lastEntry;
                if (entry.IsEmpty()) break;
                if (id != 0 && !object && !TakesNullObject(code)) break;
                entry.Call(record, object);
                break;
            }
            }
        } catch (CArException* e) {
            CLogText::LogMobile(plat::core::kInfo,
                                "game: zone packet: record %u (sub-code %u) of %u bytes is short (%s)", n + 1, code,
                                length, e->GetMessage());
        }
        ar.SetOffset(static_cast<unsigned>(start - ar.GetBuffer()) + length);
    }
}

// The object a creation record fills: none while the named one still lives in a zone.
static CObj2D* CreateForRecord(int classType, CObj2D* named, unsigned long id, bool destroyingCounts) {
    if (named && named->GetZone() && !named->IsDestroy() && !(destroyingCounts && named->IsDestroying()))
        return nullptr;
    CObj2D* created = CFactory::CreateObj(classType);
    if (!created) {
        CLogText::LogMobile(plat::core::kInfo, "game: object %lu of class type %d is not made: record skipped", id,
                            classType);
        return nullptr;
    }
    created->SetId(static_cast<unsigned>(id));
    return created;
}

void CNetGame::OnSerializeClient(CAr& ar, CObj2D* obj, unsigned long id) {
    // The player's own character is made by the join; outside it another login record would replace
    // the player the world and the windows hold.
    if (CUser2D* active = CUser2D::GetActiveUser(); active && !m_bJoinZoneReading && active->GetId() != id) {
        CLogText::LogMobile(plat::core::kInfo,
                            "game: a login record for %lu while the player %u is active and no join is read: refused",
                            id, active->GetId());
        return;
    }
    const int classType = ar.GetByte();
    CObj2D* created = CreateForRecord(classType, obj, id, false);
    if (!created) return;
    created->ApplyActiveObj();
    try {
        created->SerializeClient(ar);
    } catch (CArException*) {
        Discard(created);
        throw;
    }
    if (IsMoverType(classType)) static_cast<CMover2D*>(created)->AddAllItemId();
    // The player's own character runs the player AI from its entry on.
    created->SetAIInterface(CAIPlayer::kKind);
    CZone2D* zone = ActiveZone();
    if (!zone || !zone->AddObj(created)) {
        CLogText::LogMobile(plat::core::kInfo, "game: the player %lu is not taken by the zone: released", id);
        Discard(created);
        return;
    }
    if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find()) minimap->OnObjAdded(created);
    // The record's shortcut block is in: the skill panel shows it; the status bar shows the record's
    // hit points and the potions of its quick slots.
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) {
        panel->OnShortcutsRead();
        panel->OnRaceSkillStateChanged();
    }
    if (ICharacterBarListener* bar = CRegistered<ICharacterBarListener>::Find()) {
        bar->OnHpMpChanged();
        bar->OnShortcutsRead();
    }
    if (IQuickMenuListener* menu = CRegistered<IQuickMenuListener>::Find()) menu->OnPlayerArrived();
    if (IsMoverType(classType)) QueueClassSounds(static_cast<CMover2D*>(created)->GetClass());
    // A forced guide the last game left unfinished does not resume.
    GetGuideService().SetStartToFinish();
    CallOwnRecordChatHook();
    if (INetGameQuests* quests = CRegistered<INetGameQuests>::Find())
        if (auto* player = dynamic_cast<CUser2D*>(created)) quests->OnOwnRecord(player);
}

CObj2D* CNetGame::OnSerializeAround(CAr& ar, CObj2D* obj, unsigned long id) {
    // A known object read again gets its icon anew.
    if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find(); minimap && obj) minimap->OnObjRemoved(obj);
    const int classType = ar.GetByte();
    CObj2D* created = CreateForRecord(classType, obj, id, true);
    if (!created) return nullptr;
    CZone2D* zone = ActiveZone();
    try {
        created->SerializeAround(ar);
    } catch (CArException*) {
        Discard(created);
        throw;
    }
    if (!zone || !zone->AddObj(created)) {
        CLogText::LogMobile(plat::core::kInfo, "game: object %lu (class type %d) is not taken by the zone: released",
                            id, classType);
        Discard(created);
        return nullptr;
    }
    // In the zone from here on: the zone owns it, a short rest of the record leaves it as read.
    if (IsMoverType(classType)) {
        CMover2D* mover = static_cast<CMover2D*>(created);
        mover->GetCommand()->SerializeCommand(ar);
        mover->GetBuff()->ApplyEffectAll();
    }
    created->SerializeAroundName(ar, 0);
    // A mover (nearly every record) is a control without asking the type information.
    if (IsMoverType(classType))
        static_cast<CMover2D*>(created)->UpdateQuestTarget();
    else if (auto* ctrl = dynamic_cast<CCtrl2D*>(created))
        ctrl->UpdateQuestTarget();
    if (IsMoverType(classType) && !obj)
        if (CUser2D* user = CUser2D::GetActiveUser(); user && created->GetZone() && zone->IsBattleMatchInstance()) {
            CMover2D* mover = static_cast<CMover2D*>(created);
            if (mover->IsBattleMatchChar() || mover->IsMonster()) {
                user->SetDirection(1);
                mover->SetDirection(mover->VecToDir(user->GetPosition(), mover->GetPosition()));
            }
        }
    if (classType == OBJTYPE_ITEMRES) {
        CItemRes2D* item = static_cast<CItemRes2D*>(created);
        if (const PropItem* prop = item->GetPropItem(); prop && prop->itemKind == 37)
            item->SetZoneNumber(zone->GetZoneId());
    }
    // A party member coming into view is known by its object from now on.
    if (IsMoverType(classType) && s_pfnPartyMemberSeen && CUser2D::GetActiveUser())
        if (CMover2D* mover = static_cast<CMover2D*>(created); mover->IsPlayer())
            s_pfnPartyMemberSeen(mover->GetName(false), mover->GetId());
    if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find()) minimap->OnObjAdded(created);
    return created;
}

void CNetGame::OnSerializeSpawn(CAr& ar, CObj2D* obj, unsigned long id) {
    CObj2D* created = OnSerializeAround(ar, obj, id);
    if (!created) return;
    CClientOption* options = CClientOption::GetInstance();
    if (options && options->m_nVisibleEffect == 2)
        WorldEffects().AddInstantSfxWithSpi(ActiveZone(), created->IsPet() ? kPetSpawnSfx : kSpawnSfx, kSpawnSfxMotion,
                                            created->GetPosition());
}

void CNetGame::OnDeleteObj(CAr&, CObj2D* obj) {
    if (!obj) return;
    // The target bar lets the object go; the race skills aimed at it, or at what is in focus.
    const bool aimed = CZone2D::GetSelectObj() == obj || CZone2D::GetFocusObj() == obj;
    if (CZone2D::GetSelectObj() == obj) CHudEvents::ClearTarget();
    if (aimed)
        if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnRaceSkillStateChanged();
    if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find()) minimap->OnObjRemoved(obj);
    if (obj->GetZone()) {
        obj->RemoveGlobalId();
        obj->SetFadeOutDestroy(0.25f);
    } else if (obj->GetBaseType() != 4) {
        obj->SetDestroy();
    }
}

void CNetGame::OnCommand(CAr& ar, CObj2D* obj) {
    if (!obj || obj->GetBaseType() != 5 || !IsMoverType(obj->GetClassType())) {
        CLogText::LogMobile(plat::core::kInfo, "game: a command (530) for %s: not replayed",
                            obj ? "an object that is not a mover" : "an object that is not here");
        return;
    }
    CMoverCommand* command = static_cast<CMover2D*>(obj)->GetCommand();
    if (command->AddMsgAction(ar)) command->UpdateMsgAction(0);
}
