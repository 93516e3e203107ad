// The game server's answers to the item services: strengthening, sockets, gem synthesis,
// decomposition, option changes, another player's item for a chat link, sale, lock, expiry and the
// restore of destroyed items. The enhance window's answers go to its open tab (EnhanceReplies.h); the
// others hand their result to the feature's window, which the shop windows show once they are built;
// until then their result is read and logged.
#include <algorithm>
#include <limits>
#include <memory>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "item/Container.h"
#include "itemuse/EnhanceReplies.h"
#include "itemuse/NetMsgItem.h"
#include "net/NetGameNotice.h"
#include "ui/FrameLayer.h"
#include "world/Mover2D.h"

namespace {

CItem* PlayerItem(unsigned id) {
    CMover2D* player = CMover2D::GetActMover();
    return player ? player->GetItem(id) : nullptr;
}

IEnhanceReplies* g_pEnhanceReplies = nullptr;

// A body shorter than its message's layout: logged, and the message is dropped.
bool CutShort(CAr& ar, int code) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "item message %d: the body is cut short; it is dropped", code);
    return true;
}

} // namespace

void SetEnhanceReplies(IEnhanceReplies* replies) {
    g_pEnhanceReplies = replies;
}

IEnhanceReplies* GetEnhanceReplies() {
    return g_pEnhanceReplies;
}

void CNetMsgItem::OnEnhanceResult(CAr& ar, CObj2D*) {
    const int result = ar.GetWord();
    if (CutShort(ar, 946)) return;
    if (!CMover2D::GetActMover() || !g_pEnhanceReplies) {
        CLogText::LogMobile(plat::core::kInfo, "enhance result %d: no strengthening tab shows it", result);
        return;
    }
    g_pEnhanceReplies->OnEnhanceResult(static_cast<unsigned>(result));
}

void CNetMsgItem::OnIntoSocket(CAr& ar, CObj2D*) {
    const unsigned targetId = ar.GetUnsigned();
    const unsigned socketId = ar.GetUnsigned();
    const unsigned newId = ar.GetUnsigned();
    const int count = ar.GetWord();
    if (CutShort(ar, 567)) return;
    CItem* target = PlayerItem(targetId);
    CItem* gem = PlayerItem(socketId);
    if (!target || !gem) return;
    // The socket the gem goes into: the target's first empty child slot (0 when none is empty).
    int socket = 0;
    for (int i = 0; i < target->GetPackSize(); ++i)
        if (!target->GetItemAt(i)) {
            socket = i;
            break;
        }
    if (!target->AddSocket(gem, count, newId)) {
        CLogText::LogMobile(plat::core::kInfo, "into socket: item %u took nothing of item %u", targetId, socketId);
        return;
    }
    if (g_pEnhanceReplies) g_pEnhanceReplies->OnSocketEnchant(socket);
}

void CNetMsgItem::OnExtractSocket(CAr& ar, CObj2D*) {
    // Read only while the gem socket tab exists.
    if (!g_pEnhanceReplies || !g_pEnhanceReplies->IsSocketTabOpen()) return;
    const bool extracted = ar.GetBool();
    const int socket = ar.GetByte();
    if (CutShort(ar, 575)) return;
    g_pEnhanceReplies->OnExtractSocket(extracted, socket);
}

void CNetMsgItem::OnSocketPiercing(CAr& ar, CObj2D*) {
    const int socket = ar.GetByte();
    if (CutShort(ar, 363)) return;
    if (g_pEnhanceReplies) g_pEnhanceReplies->OnSocketPiercing(socket);
}

void CNetMsgItem::OnItemPiercingSocket(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    const int sockets = ar.GetByte();
    if (CutShort(ar, 844)) return;
    CItem* item = PlayerItem(id);
    if (!item) return;
    if (!item->PiercingSocket(sockets)) {
        CLogText::LogMobile(plat::core::kInfo, "socket piercing: item %u did not take %d sockets", id, sockets);
        return;
    }
    if (g_pEnhanceReplies) g_pEnhanceReplies->OnPiercingSocket(item);
}

void CNetMsgItem::OnGemSynthesis(CAr& ar, CObj2D*) {
    const unsigned index = ar.GetUnsigned();
    const bool success = ar.GetBool();
    if (CutShort(ar, 364)) return;
    if (!g_pEnhanceReplies) {
        CLogText::LogMobile(plat::core::kInfo, "gem synthesis %s: gem %u; no synthesis tab shows it",
                            success ? "succeeded" : "failed", index);
        return;
    }
    g_pEnhanceReplies->OnSocketSynthesis(success, static_cast<int>(index));
}

std::vector<ITEM_INDEX> CNetMsgItem::ReadDecomposed(CAr& ar) {
    ar.GetByte();
    const int n = ar.GetByte();
    std::vector<ITEM_INDEX> merged;
    if (ar.GetBytesLeft() < static_cast<unsigned long long>(n) * 9u)
        CLogText::LogMobile(plat::core::kInfo,
                            "item message 362: %d entries announced, %llu bytes carry fewer; the whole ones are read",
                            n, ar.GetBytesLeft());
    constexpr unsigned kEntryBytes = 9; // u32 index, u32 count, bool bound
    for (int i = 0; i < n && ar.GetBytesLeft() >= kEntryBytes; ++i) {
        const int index = static_cast<int>(ar.GetUnsigned());
        // A count is held within an int, and so is the sum of the entries of one item.
        const long long count = std::min<long long>(ar.GetUnsigned(), std::numeric_limits<int>::max());
        const bool bound = ar.GetBool();
        auto same = std::find_if(merged.begin(), merged.end(), [&](const ITEM_INDEX& entry) {
            return entry.m_nIndex == index && entry.m_bBound == bound;
        });
        if (same != merged.end())
            same->m_nCount =
                static_cast<int>(std::min<long long>(same->m_nCount + count, std::numeric_limits<int>::max()));
        else
            merged.push_back(ITEM_INDEX{index, static_cast<int>(count), bound, 0});
    }
    return merged;
}

void CNetMsgItem::OnDecomposingItem(CAr& ar, CObj2D*) {
    const std::vector<ITEM_INDEX> items = ReadDecomposed(ar);
    if (!g_pEnhanceReplies) {
        CLogText::LogMobile(plat::core::kInfo, "decomposition gave %zu kinds of items; no dismantling tab shows them",
                            items.size());
        return;
    }
    g_pEnhanceReplies->OnDisassembleResult(items);
}

void CNetMsgItem::OnItemOptionAdd(CAr& ar, CObj2D*) {
    ar.GetByte();
    ar.GetByte();
    ar.GetByte();
    ar.GetFloat();
}

void CNetMsgItem::OnItemOptionAddApply(CAr& ar, CObj2D*) {
    ar.GetBool();
}

void CNetMsgItem::OnItemOptionChange(CAr& ar, CObj2D*) {
    const int n = ar.GetByte();
    constexpr unsigned kEntryBytes = 8; // u8 not used, u8 attribute, u8 value type, u8 grade, f32 value
    if (ar.GetBytesLeft() < static_cast<unsigned long long>(n) * kEntryBytes)
        CLogText::LogMobile(plat::core::kInfo, "item message 1367: %d options announced, %llu bytes carry fewer", n,
                            ar.GetBytesLeft());
    for (int i = 0; i < n && ar.GetBytesLeft() >= kEntryBytes; ++i) {
        ar.GetByte(); // not used
        ar.GetByte(); // attribute
        ar.GetByte(); // value type
        ar.GetByte(); // grade
        ar.GetFloat();
    }
}

void CNetMsgItem::OnItemOptionChangeApply(CAr& ar, CObj2D*) {
    const bool applied = ar.GetBool();
    if (CutShort(ar, 1368)) return;
    if (g_pEnhanceReplies) g_pEnhanceReplies->OnOptionChange(applied);
}

void CNetMsgItem::OnItemToolTipInfo(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    if (result == 2) {
        auto linked = std::make_unique<CItem>();
        if (!linked->Serialize(ar)) {
            CLogText::LogMobile(plat::core::kWarn, "linked item: its record is cut short; nothing is shown");
            return;
        }
        if (auto show = GetHooks().pfnLinkedItem) show(std::move(linked));
        return;
    }
    netgame::ShowOkBox(
        LocalText(result == 0 ? "해당 아이템이 이미 제거 되었습니다." : "해당 캐릭터가 접속을 종료하였습니다."));
}

// 1371 in: bool (not read further). The sell tab clears what it had chosen.
void CNetMsgItem::OnItemSell(CAr& ar, CObj2D*) {
    ar.GetBool();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "sell answer: its body is cut short; ignored");
        return;
    }
    if (auto hook = GetHooks().pfnItemSold) hook();
}

void CNetMsgItem::OnItemLockFlag(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    const bool lock = ar.GetBool();
    if (CItem* item = PlayerItem(id); item && item->IsLock() != lock) item->SetLock(lock);
}

void CNetMsgItem::OnItemExpireTimeExtend(CAr& ar, CObj2D* obj) {
    const unsigned id = ar.GetUnsigned();
    const long long expiry = ar.GetInt64();
    CMover2D* player = CMover2D::GetActMover();
    if (!player || obj != player) return;
    if (CItem* item = player->GetItem(id)) item->SetExpireTime(expiry);
    if (auto views = GetHooks().pfnExpiryExtended) views();
}

void CNetMsgItem::OnItemRestoreList(CAr& ar, CObj2D*) {
    // The restore window reads the list itself.
    if (auto list = GetHooks().pfnItemRestoreList)
        list(ar);
    else
        CLogText::LogMobile(plat::core::kInfo, "restore list: no window to show it");
}

void CNetMsgItem::OnItemRestore(CAr& ar, CObj2D*) {
    if (ar.GetBool()) netgame::ShowNotice(LocalText("파괴된 아이템을 복구 완료하여 메일로 지급하였습니다."));
}

void CNetMsgItem::OnDealingSuccess(CAr& ar, CObj2D*) {
    ar.GetBool();
}

void CNetMsgItem::OnVendorItemList(CAr&, CObj2D*) {}
