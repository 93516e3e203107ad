/*
 * Handles the treasure hunt's messages: map information feeds CTreasureMapMgr, a reward clears it,
 * and a find by another player puts an effect on that player. The map message holds two nested
 * optional parts, so flags and record have to be read in wire order. When it carries a zone map,
 * the block is stepped over and the screen is rearranged: the alarm button appears while the menu
 * and the inventory close. That same button sends the request for the map information.
 */
#include "dungeon/NetMsgTreasureMap.h"

#include "core/Ar.h"
#include "dungeon/TreasureMapMgr.h"
#include "itemwindows/CharacterInven.h"
#include "menus/WndAlramField.h"
#include "menus/WndMainMenu.h"
#include "net/NetGameBase.h"
#include "world/User2D.h"

namespace {
CNetMsgTreasureMap s_handler;
} // namespace

CNetMsgTreasureMap* CNetMsgTreasureMap::GetInstance() {
    return &s_handler;
}

void CNetMsgTreasureMap::AddMessage() {
    // 2914 is only sent and 2915 only arrives; 2912 and 2913 go both ways.
    static const CNetGameBase::HandlerRow<CNetMsgTreasureMap> kTable[] = {
        {2912, &CNetMsgTreasureMap::OnTreasureMapInfo},
        {2913, &CNetMsgTreasureMap::OnTreasureMapReward},
        {2915, &CNetMsgTreasureMap::OnTreasureMapAroundReward},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgTreasureMap::SendTreasureMapInfo() {
    SendRequest(GetNetManager(), 2912);
}

void CNetMsgTreasureMap::SendTreasureMapReward() {
    SendRequest(GetNetManager(), 2913);
}

void CNetMsgTreasureMap::SendTreasureMapReplace() {
    SendRequest(GetNetManager(), 2914);
}

void CNetMsgTreasureMap::SkipZoneMap(CAr& ar) {
    // Every count is walked by reads: a count past the bytes left ends at the read failure.
    (void)ar.GetWord();
    // Counts the entries that follow, each of variable length, so the block cannot be jumped in
    // one step.
    const unsigned entries = ar.GetWord();
    for (unsigned i = 0; i < entries; ++i) {
        // Kept because it decides the tail of the entry; the other fields are read just to
        // advance.
        const int kind = ar.GetByte();
        (void)ar.GetByte();
        (void)ar.GetString();
        (void)ar.GetWord();
        (void)ar.GetWord();
        // Only kinds 5 and 21 have extra fields. For kind 5 with two quests the tail is 1 + 2 x 8
        // + 2 = 19 bytes; missing it would shift each later entry.
        if (kind == 5) {
            const unsigned quests = ar.GetByte();
            for (unsigned q = 0; q < quests; ++q) {
                (void)ar.GetInt();
                (void)ar.GetInt();
            }
            (void)ar.GetByte();
            (void)ar.GetByte();
        } else if (kind == 21) {
            (void)ar.GetByte();
            (void)ar.GetWord();
            (void)ar.GetBool();
        }
    }
    (void)ar.GetShort();
    (void)ar.GetByte();
    (void)ar.GetInt();
    (void)ar.GetShort();
    (void)ar.GetShort();
    // Each place is a string and three 16-bit values, so this list too must be walked item by
    // item.
    const unsigned places = ar.GetByte();
    for (unsigned i = 0; i < places; ++i) {
        (void)ar.GetString();
        (void)ar.GetShort();
        (void)ar.GetShort();
        (void)ar.GetShort();
    }
    const unsigned values = ar.GetWord();
    for (unsigned i = 0; i < values; ++i) (void)ar.GetWord();
}

void CNetMsgTreasureMap::OnTreasureMapInfo(CAr& ar, CObj2D*) {
    const bool more = ar.GetBool();
    // The record lies between the two flags, so this call has to stay after the first read and
    // before the second.
    if (CTreasureMapMgr* hunt = CTreasureMapMgr::GetInstance()) hunt->SerializeClient(ar);
    // The second flag is present only when the first is true; the short circuit keeps it from
    // being read otherwise. The record has been taken in by now, so leaving here skips only the
    // map block and the window changes.
    if (!more || !ar.GetBool()) return;
    SkipZoneMap(ar);
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleTreasureMapBtn(true);
    if (CWndMainMenu* menu = CWndMainMenu::GetInstance()) menu->MenuClose();
    if (CWndCharacterInven* inventory = CWndCharacterInven::GetInstance()) inventory->Delete();
}

void CNetMsgTreasureMap::OnTreasureMapReward(CAr& ar, CObj2D*) {
    // The rewards are read past and not shown from here; the hunt is cleared even when the count
    // is 0.
    const unsigned rewards = ar.GetByte();
    for (unsigned i = 0; i < rewards; ++i) {
        (void)ar.GetUnsigned();
        (void)ar.GetWord();
    }
    if (CTreasureMapMgr* hunt = CTreasureMapMgr::GetInstance()) hunt->Clear();
}

void CNetMsgTreasureMap::OnTreasureMapAroundReward(CAr&, CObj2D* obj) {
    // A static_cast does not check the object, so the class type is tested first; a null or a
    // non-user object gets no effect.
    if (obj && obj->GetClassType() == OBJTYPE_USER) static_cast<CUser2D*>(obj)->AddTreasureEffect();
}

// ---- Installed by the floor list.
void InstallNetMsgTreasureMap() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgTreasureMap>(290);
    // The alarm list's treasure-map button asks for the map.
    CWndAlramField::SetTreasureMapTap([] { CNetMsgTreasureMap::GetInstance()->SendTreasureMapInfo(); });
}
