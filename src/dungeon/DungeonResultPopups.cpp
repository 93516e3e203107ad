/*
 * Fills the two popups shown at the end of a dungeon run and sends the requests their buttons
 * stand for. A result comes either as plain values or as the rest of a message in a CAr; zone and
 * amounts are shown first, then the rewards become CItem objects in the grid. Both special-dungeon
 * fills go through ReadAmounts, which has to run first because it leaves the archive at the first
 * reward pair. The result kind stored by a fill later decides which leave request is sent.
 */
#include "dungeon/DungeonResultPopups.h"

#include "controls/LabelControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/World.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainDungeonResultPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainDungeonResultPopup2, CFrameLayer)

namespace {

// 9 is two 4-byte amounts plus the one-byte reward count; 8 is a 4-byte item index plus a 4-byte
// item count.
constexpr unsigned kAmountsBytes = 9, kRewardBytes = 8;
constexpr int kTooltipKind = 12;

// Shared by both popups, whose layouts use the same control ids. An amount control that the layout
// lacks is skipped.
void ShowAmounts(CFrameLayer* popup, int zone, int amount1, int amount2) {
    CWorld* world = CWorld::m_pInstance;
    popup->SetControlText<CLabelControl>(1410,
                                         world ? world->GetZoneNameString(static_cast<unsigned>(zone)) : std::string());
    const std::pair<int, int> amounts[] = {{1278, amount1}, {1293, amount2}};
    // A negative amount is sign-extended on the way to 64 bits, so -1 reaches the control as a
    // value with all 64 bits set.
    for (const auto& [id, amount] : amounts)
        if (auto* control = popup->Control<CGoldControl>(id))
            control->SetValue(static_cast<uint64_t>(static_cast<int64_t>(amount)));
}

// The amounts and the reward count of a special-dungeon result; false, logged and the rest refused, when
// they are cut.
bool ReadAmounts(CAr& ar, int& amount1, int& amount2, unsigned& rewards) {
    // Nothing is assigned on this path, so the zeros the callers start with are what the popup
    // then shows.
    if (ar.GetBytesLeft() < kAmountsBytes) {
        CLogText::LogMobile(plat::core::kInfo, "dungeon result: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kAmountsBytes);
        ar.RefuseRest();
        return false;
    }
    amount1 = ar.GetInt();
    amount2 = ar.GetInt();
    rewards = ar.GetByte();
    return ar.CountFits(rewards, kRewardBytes, "dungeon result", "rewards", true);
}

} // namespace

// ---- the clear result ---------------------------------------------------------------------------------

CWndMainDungeonResultPopup::~CWndMainDungeonResultPopup() {
    if (m_pGrid) m_pGrid->ClearInventory(true, true);
    // Only the registered popup clears the pointer; one destroyed after another took its place
    // leaves the newer one registered.
    if (m_pInstance == this) ClearInstance();
    // The re-create question must not stay open without its popup. The key check spares an alert
    // that some other window opened.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kRecreateKey)) box->Delete();
}

bool CWndMainDungeonResultPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pGrid = Control<CInventoryControl>(kGrid);
    // Has to be taken before a fill runs, because both fills overwrite the grid's position and
    // compute it from this value.
    if (m_pGrid) m_fGridX = m_pGrid->getPositionX();
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->PlayWithFileName("sound_dungeon_clear.mp3", 1.0f, false);
    return built;
}

void CWndMainDungeonResultPopup::ShowZoneAndAmounts(int zone, int amount1, int amount2) {
    ShowAmounts(this, zone, amount1, amount2);
}

// Shows one reward in a one-slot grid. The dungeon zone is not stored here; the re-create button
// that would need it is hidden below.
void CWndMainDungeonResultPopup::InitPunitiveForceResult(int zone, int amount1, int amount2, int itemIndex,
                                                         int itemCount) {
    m_nResultKind = kKindPunitiveForce;
    ShowZoneAndAmounts(zone, amount1, amount2);
    if (m_pGrid) {
        m_pGrid->MakeBagItem(0, 1, 1, 1, false, false);
        m_pGrid->SetSlotBarVisible(false);
        m_pGrid->ClearInventory(true, false);
        auto* item = new (std::nothrow) CItem(itemIndex);
        // If the allocation fails, the grid is still laid out and shown, just without the item.
        if (item) {
            const int key = static_cast<int>(m_pGrid->GetBagMap().size());
            item->SetItemNum(itemCount);
            item->SetId(static_cast<unsigned>(key));
            m_pGrid->PushItemAt(item, key);
        }
        m_pGrid->UpdateStatus();
        m_pGrid->setVisible(true);
        m_pGrid->setPositionX(m_fGridX + kPunitiveShift);
    }
    ShowControl(kHidden, false);
    ShowControl(kRecreate, false);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->PlayWithFileName("sound_direct_dungeon_clear.mp3", 1.0f, false);
}

void CWndMainDungeonResultPopup::InitSpecialResult(int zone, CAr& ar) {
    // Stored before the body is read, so leave and re-create work even when the amounts turn out
    // to be cut.
    m_nDungeonZone = zone;
    m_nResultKind = kKindSpecial;
    int amount1 = 0, amount2 = 0;
    unsigned rewards = 0;
    const bool read = ReadAmounts(ar, amount1, amount2, rewards);
    ShowZoneAndAmounts(zone, amount1, amount2);
    ShowControl(kHidden, false);
    ShowControl(kRecreate, true);
    if (!m_pGrid) return;
    // Zone and amounts stay on show; only the grid goes. The kind and the buttons were set above,
    // so returning here loses nothing.
    if (!read || rewards == 0) {
        m_pGrid->setVisible(false);
        return;
    }
    m_pGrid->MakeBagItem(0, static_cast<int>(rewards), 1, 1, false, false);
    m_pGrid->SetSlotBarVisible(false);
    m_pGrid->ClearInventory(true, false);
    for (unsigned i = 0; i < rewards; ++i) {
        // Both numbers are read before the allocation is tested, so skipping an item still leaves
        // the archive at the next pair.
        const int index = ar.GetInt();
        const int count = ar.GetInt();
        auto* item = new (std::nothrow) CItem(index);
        if (!item) continue;
        // Numbered by what the bag holds rather than by i, so a skipped item leaves no gap: from
        // an empty bag, if i = 1 fails, i = 2 gets key 1. The same number is the item id that
        // OnShortcutClick looks up.
        const int key = static_cast<int>(m_pGrid->GetBagMap().size());
        item->SetItemNum(count);
        item->SetId(static_cast<unsigned>(key));
        m_pGrid->PushItemAt(item, key);
    }
    m_pGrid->UpdateStatus();
    // Two rewards give (6 - 2) * 45 = 180, six give 0, and eight give -90, so longer rows move the
    // other way.
    m_pGrid->setPositionX(m_fGridX + GridShift(static_cast<int>(rewards)));
}

bool CWndMainDungeonResultPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainDungeonResultPopup> kTaps[] = {
        {kLeave, &CWndMainDungeonResultPopup::OnButton_Leave},
        {kRecreate, &CWndMainDungeonResultPopup::OnButton_Recreate},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    // True for every non-null event, including one that matches neither row of the table.
    return true;
}

// With no result filled in yet the kind is still none: no request is sent and the popup just
// closes.
void CWndMainDungeonResultPopup::OnButton_Leave() {
    if (m_nResultKind == kKindPunitiveForce)
        CNetMsgPunitiveForce::GetInstance()->SendPunitiveForceGameOut();
    else if (m_nResultKind == kKindSpecial)
        CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonOut();
    Delete();
}

void CWndMainDungeonResultPopup::OnButton_Recreate() {
    // The zone is 0 until a special-dungeon result has been filled in, and then there is nothing
    // to make again.
    if (m_nDungeonZone <= 0) return;
    // Copied so that the answer callback holds the number itself and never touches the popup.
    const int zone = m_nDungeonZone;
    CWndAlert* box = CWndAlert::OpenWindow(
        "던전 재생성은 혼자만 입장이 가능합니다.\n공개방이 아니므로 타 유저가 입장할 수 없습니다.\n재생성을 하시겠습니까?",
        3, [zone](CEvent* answer) {
            if (answer && answer->GetEventValue() == CWndAlert::ANSWER_YES)
                CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonEnter(zone, false, {});
        });
    if (box) box->SetKey(kRecreateKey);
}

void CWndMainDungeonResultPopup::OnShortcutClick(plat::core::Ref*, int, int id) {
    if (!m_pGrid) return;
    CItem* item = m_pGrid->GetItemId(static_cast<unsigned>(id));
    if (!item) return;
    if (CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(kTooltipKind, item, this, nullptr, nullptr)) {
        // Centres the tooltip by its own size: on a UI 1280 wide, a tooltip 400 wide gets x = 640
        // - 200 = 440.
        const plat::core::Size size = tooltip->getContentSize();
        tooltip->setPosition(static_cast<float>(RES_UI.width / 2) - size.width / 2,
                             static_cast<float>(RES_UI.height / 2) - size.height / 2);
    }
}

// ---- the other result ---------------------------------------------------------------------------------

CWndMainDungeonResultPopup2::~CWndMainDungeonResultPopup2() {
    if (m_pInstance == this) ClearInstance();
}

void CWndMainDungeonResultPopup2::InitSpecialResult(int zone, CAr& ar) {
    int amount1 = 0, amount2 = 0;
    unsigned rewards = 0;
    const bool read = ReadAmounts(ar, amount1, amount2, rewards);
    ShowAmounts(this, zone, amount1, amount2);
    // Consumes 8 bytes per reward to leave the archive behind the list; after a failed ReadAmounts
    // nothing more is read.
    for (unsigned i = 0; read && i < rewards; ++i) {
        ar.GetInt();
        ar.GetInt();
    }
}

bool CWndMainDungeonResultPopup2::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    if (event->GetControlId() == kLeave) {
        // This popup has only the special-dungeon fill, so no result kind needs checking.
        CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonOut();
        Delete();
    }
    return true;
}

// ---- Installed by the floor list.
void InstallDungeonResultPopups() {
    INSTALL_FRAME_WINDOW(CWndMainDungeonResultPopup, CWndMainDungeonResultPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainDungeonResultPopup2, CWndMainDungeonResultPopup2::kFrameId);
}
