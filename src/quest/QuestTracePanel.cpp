/*
 * Builds one row of the quest tracker and turns a touch on it into the next step for that quest.
 * The row keeps only a quest id and looks up the held quest and its record again in each method,
 * so a refresh shows the current state. A build or refresh empties the line lists, appends title,
 * state and sub-mission lines in display order, and ends with a single LayoutLines call that sizes
 * the row and stacks them. A touch runs through OnButtonClick and OnTouchedPanel to NowMove, which
 * checks that the player may act, then through MoveToQuest to SetSelectNav, which opens a window,
 * sends a command or asks the server for a route.
 */
#include "quest/QuestTracePanel.h"

#include <algorithm>
#include <cstdio>

#include "combat/AIAutoCollect.h"
#include "combat/ReservedTrigger.h"
#include "controls/ScrollMenu.h"
#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "data/PropSubQuestSummary.h"
#include "data/Script.h"
#include "item/Container.h"
#include "net/NetGameRequests.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "quest/NetMsgQuest.h"
#include "quest/Quest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"
#include "render/AniSpritePack.h"
#include "shell/GuideService.h"
#include "shell/SystemNotice.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

using plat::core::Color3B;
using plat::core::Vec2;

namespace {

std::string Gui(const char* file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

std::string Cut(const std::string& text, unsigned length = CQuestTracePanel::kCutLength) {
    return CScript::StringCut(text, length);
}

// Null both when there is no manager and when the quest is not held, so callers treat the two
// alike. Fetch it again in each method rather than storing it, since the quest can be removed
// between calls.
CQuest* HeldQuest(const QuestId& id) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    return quests ? quests->FindQuest(id) : nullptr;
}

// Null when the quest table is absent; callers test the result before reading any field.
PROPQUEST* QuestRecord(const QuestId& id) {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->GetQuest(id) : nullptr;
}

// A label of the rows: font 1 at the size, at (0, 0), anchored at its lower-left corner.
CLabel* MakeRowLabel(const std::string& text, float size) {
    return CFactoryControl::MakeLabel(text, Vec2(0, 0), 1, size, Vec2(0, 0), true, true);
}

} // namespace

// The row comes back autoreleased, so a caller that keeps it must add it to a parent or retain it.
CQuestTracePanel* CQuestTracePanel::create() {
    return plat::core::createAutoreleased<CQuestTracePanel>();
}

// The id (-1, -1) and number -1 stand for a row with no quest yet; MakeQuestTracePanel or
// UpdateStatusHud fills them in.
bool CQuestTracePanel::init() {
    if (!CBaseControl::init()) return false;
    setTag(GetFrameId());
    m_questId = QuestId(-1, -1);
    m_nNumber = -1;
    return true;
}

// Has no effect before MakeSelectBar has made the menu, and the priority is not remembered here,
// so set it after the row is built.
void CQuestTracePanel::setTouchPriority(int priority) {
    if (m_pMenu) m_pMenu->setTouchPriority(priority);
}

// ---- lines ---------------------------------------------------------------------------------------------

void CQuestTracePanel::ClearLines() {
    // Lines are hidden, not removed: they stay children so that AddLine can find them by tag and
    // reuse them. Only nodes in the list are hidden, so a line added with listed false stays
    // visible.
    for (plat::scene::Node* node : m_vecLineNodes) node->setVisible(false);
    m_vecLineNodes.clear();
    m_vecLines.clear();
    m_nTotalHeight = 0;
}

void CQuestTracePanel::AddTotalHeight(const plat::scene::Node* node) {
    const float height = node ? node->getContentSize().height : 0.0f;
    m_nTotalHeight = static_cast<int>(static_cast<float>(m_nTotalHeight) + height + static_cast<float>(kLinePitch));
}

// Reuses the child with this tag if it is a label, else makes a new one. The size counts only when
// a label is made, and a null colour leaves a reused label in the colour it last had. An unlisted
// line adds to the height but is not stacked by LayoutLines. The text is listed even if no label
// could be made, so the two lists can differ in length.
CLabel* CQuestTracePanel::AddLine(const std::string& text, int tag, float size, const Color3B* colour, bool listed) {
    // A negative tag means the line has no key: it is not looked up, and a new label is made on
    // each call.
    CLabel* label = tag >= 0 ? dynamic_cast<CLabel*>(getChildByTag(tag)) : nullptr;
    if (label) {
        label->setVisible(true);
        label->setString(text);
    } else if ((label = MakeRowLabel(text, size))) {
        addChild(label, 1, tag);
    }
    // Measured after the text is set, so a reused label counts with its new height.
    AddTotalHeight(label);
    if (label && colour) label->SetColor(*colour);
    if (listed) {
        m_vecLines.push_back(text);
        if (label) m_vecLineNodes.push_back(label);
    }
    return label;
}

// The title is reused through m_pTitle instead of a tag. Call it before the first AddLine, because
// lines are stacked in the order they are listed.
CLabel* CQuestTracePanel::SetTitle(const std::string& text) {
    if (m_pTitle) {
        m_pTitle->setVisible(true);
        m_pTitle->setString(text);
    } else if ((m_pTitle = MakeRowLabel(text, kTitleSize))) {
        addChild(m_pTitle, 1);
    }
    AddTotalHeight(m_pTitle);
    m_vecLines.push_back(text);
    if (m_pTitle) m_vecLineNodes.push_back(m_pTitle);
    return m_pTitle;
}

// Reaches only the lines listed at present; nodes that are not labels are skipped.
void CQuestTracePanel::SetLinesColour(const Color3B& colour) {
    for (plat::scene::Node* node : m_vecLineNodes)
        if (auto* label = dynamic_cast<CLabel*>(node)) label->SetColor(colour);
}

// The bar and its menu are made once, so later calls only set the touch effect. It has to run
// before the title is fitted, the row laid out or the badge placed, as all three measure the bar.
void CQuestTracePanel::MakeSelectBar(bool touchEffect) {
    if (!m_pSelectBar) {
        const std::string bar = Gui(kSelectBarImage);
        m_pSelectBar = CFactoryControl::MakeButton(this, bar, bar, bar, Vec2(0, 0), kSelectBarId, Vec2(0, 0));
        // The bar's menu is bound to the tracker's scroll control, so only a row in view takes a touch.
        CQuestHUD* hud = CQuestHUD::GetInstance();
        if (m_pSelectBar &&
            (m_pMenu = CScrollMenu::MakeItemMenu(m_pSelectBar, hud ? hud->GetScrollControl() : nullptr))) {
            m_pMenu->setPosition(0, 0);
            m_pMenu->setAnchorPoint(Vec2(0, 0));
            // Order -1 draws the bar behind the labels, which are added at order 1.
            addChild(m_pMenu, -1);
        }
    }
    if (touchEffect) SetTouchEffect(3, kTouchParticle);
}

// Call it once after each ClearLines, because it changes the running total: n lines have n - 1
// gaps, so the last pitch comes off. Three lines of 20 with a pitch of 4 add up to 72 and become
// 68, before extraHeight and the margin.
void CQuestTracePanel::LayoutLines(int extraHeight) {
    m_nTotalHeight = m_nTotalHeight - kLinePitch + extraHeight;
    const float height = static_cast<float>(m_nTotalHeight + kVerticalMargin);
    float width = 0;
    if (m_pSelectBar) {
        const plat::core::Size& bar = m_pSelectBar->getContentSize();
        // The content size ignores scaling, so the scale is worked out afresh each time and does
        // not build up over refreshes: a bar 40 high in a row of 80 gets 2 every time. The test
        // avoids dividing by zero.
        if (bar.height > 0) m_pSelectBar->setScaleY(height / bar.height);
        width = bar.width * m_pSelectBar->getScaleX();
    }
    setContentSize(plat::core::Size(width, height));
    AutoAlignNodeVertical(m_vecLineNodes, Vec2(10, static_cast<float>(kVerticalMargin / 2)), kLinePitch);
}

// ---- the quest row ---------------------------------------------------------------------------------

void CQuestTracePanel::MakeFittedTitle(const std::string& title) {
    // Without a bar to measure, 300 is taken as the room.
    const float room = m_pSelectBar ? m_pSelectBar->getContentSize().width : 300.0f;
    CLabel* label = MakeRowLabel(title, kTitleSize);
    std::string shown = title;
    // Tries the whole title, then the cut at kCutLength, then the one at kShortTitleLength,
    // stopping at the first that fits. The last is kept even if it is still too wide.
    for (unsigned length : {kCutLength, kShortTitleLength}) {
        if (!label || label->getContentSize().width <= room) break;
        shown = Cut(title, length);
        label = MakeRowLabel(shown, kTitleSize);
    }
    m_pTitle = label;
    if (m_pTitle) addChild(m_pTitle, 1);
    AddTotalHeight(m_pTitle);
    m_vecLines.push_back(shown);
    if (m_pTitle) m_vecLineNodes.push_back(m_pTitle);
}

// Kind 0 shows the quest's progress, 1 an offer to accept, 2 the level still to be reached;
// another kind gets just the title and any sub-mission. The id must be stored first, since
// MakeStateLines and MakeSubQuest look the quest up through m_questId.
void CQuestTracePanel::MakeQuestTracePanel(const QuestId& id, int number, int kind) {
    m_nKind = kind;
    m_questId = id;
    m_nNumber = number;
    ClearLines();
    const PROPQUEST* record = QuestRecord(id);
    CQuest* held = HeldQuest(id);
    MakeSelectBar(true);
    CPropQuest* table = CPropQuest::GetInstance();
    if (record && table) MakeFittedTitle(table->MakeTitle(id));
    if (record && (kind == 1 || kind == 2)) {
        if (m_pTitle) m_pTitle->SetColor(kOfferTitle);
        const std::string line =
            kind == 1 ? LocalText("이곳을 터치해 퀘스트 수락") : LocalText("%d 레벨을 달성하세요", record->sMinLevel);
        AddLine(line, -1, kLineSize, &kOfferLine);
    } else if (kind == 0) {
        MakeStateLines(record);
    }
    MakeSubQuest(record);
    LayoutLines();
    if (held && held->IsSucceed()) MakeCompleteEffect();
}

// Refreshes a built row in place, reusing its bar, title and tagged labels. The state lines are
// made whatever kind the row was built as, so an offer row shows progress once its quest is
// accepted.
void CQuestTracePanel::UpdateStatusHud(const QuestId& id, int number) {
    m_questId = id;
    m_nNumber = number;
    const PROPQUEST* record = QuestRecord(id);
    CQuest* held = HeldQuest(id);
    ClearLines();
    CPropQuest* table = CPropQuest::GetInstance();
    // A refresh cuts the title to 30 without fitting it; its colour stays (a green title stays green).
    if (record && table) {
        const std::string title = Cut(table->MakeTitle(id));
        if (m_pTitle) {
            m_pTitle->setVisible(true);
            m_pTitle->setString(title);
            m_vecLineNodes.push_back(m_pTitle);
        }
        AddTotalHeight(m_pTitle);
        m_vecLines.push_back(title);
    }
    MakeStateLines(record);
    MakeSubQuest(record);
    LayoutLines();
    if (held && held->IsSucceed()) MakeCompleteEffect();
}

// Picks one of three forms. The finished case is tested first, because a finished quest without
// end conditions would otherwise get the talk line. A quest that is not held falls through to the
// counts, with its kills shown as 0.
void CQuestTracePanel::MakeStateLines(const PROPQUEST* record) {
    if (!record) return;
    CQuest* held = HeldQuest(m_questId);
    if (held && held->IsSucceed()) {
        MakeQuestReturn(*record);
        if (m_pTitle) m_pTitle->SetColor(kGreen);
        return;
    }
    // A quest with nothing to count shows whom to talk to, unless it has a summary link; then it
    // goes on to the lines below, where its subject text can appear.
    if (held && record->IsEmptyEndCondition(true) && record->bySummaryLink == 0) {
        MakeEmptyConditionQuest(*record);
        return;
    }
    MakeQuestKillNumText(*record);
    MakeQuestConditionItem(*record);
    MakeSubject(*record, true);
}

// One flag on the record chooses the table for the kill targets and the sub-mission target alike.
// An unknown id gives an empty name, so the line still appears with its counts.
std::string CQuestTracePanel::GetTargetName(const PROPQUEST& record, int id) {
    CPropCtrl* table = record.bTargetsAreObjects ? static_cast<CPropCtrl*>(CPropCtrl::GetInstance())
                                                 : static_cast<CPropCtrl*>(CPropMover::GetInstance());
    const PropCtrl* prop = table ? table->GetPropCtrl(id) : nullptr;
    return prop ? prop->GetNameString() : std::string();
}

void CQuestTracePanel::MakeQuestKillNumText(const PROPQUEST& record) {
    const CQuest* held = HeldQuest(m_questId);
    // The count comes from data, so it is held to the array's capacity before indexing.
    const int targets = std::min<int>(record.packKillTargets.wCount, OBJPACK::kCapacity);
    for (int j = 0; j < targets; ++j) {
        const OBJNUM& target = record.packKillTargets.aEntry[j];
        // Counts past the goal stay as the server gives them: 7 of 5 shows 7 / 5.
        const int count = held && held->GetKillCount(j) > 0 ? held->GetKillCount(j) : 0;
        char text[160];
        std::snprintf(text, sizeof text, "%d / %d  %s", count, target.wCount,
                      GetTargetName(record, target.wIndex).c_str());
        // The tag carries the target's index, so a refresh rewrites the same label for the same
        // target.
        AddLine(Cut(text), kKillTag + j, kLineSize, &kGrey);
    }
}

void CQuestTracePanel::MakeQuestConditionItem(const PROPQUEST& record) {
    CUser2D* player = CUser2D::GetActiveUser();
    const int job = player ? player->GetClass() : 0;
    CPropItem* items = CPropItem::GetInstance();
    for (int slot = 0; slot < kQuestClassCount; ++slot) {
        // Slot 0 applies to every job and the other slots to one job each: a player of job 3 sees
        // slots 0 and 3. With no player the job is 0, which leaves slot 0 alone.
        if (slot != 0 && slot != job) continue;
        const OBJPACK& pack = record.aGatherItems[slot];
        const int count = std::min<int>(pack.wCount, OBJPACK::kCapacity);
        // Duplicates are tracked per slot, so an item named in both slots gets a line in each.
        std::vector<int> listed;
        for (int j = 0; j < count; ++j) {
            const OBJNUM& entry = pack.aEntry[j];
            const PropItem* item = items ? items->GetPropItem(entry.wIndex) : nullptr;
            // A missing item ends the slot's list; an item listed already is not listed again.
            if (!item) break;
            if (std::find(listed.begin(), listed.end(), entry.wIndex) != listed.end()) continue;
            listed.push_back(entry.wIndex);
            const int have = player ? player->GetContainer()->SumItemNum(entry.wIndex, true, false, false) : 0;
            char text[160];
            // Unlike the kill counts, the number held stops at the goal: 12 of 10 shows 10 / 10.
            std::snprintf(text, sizeof text, "%d / %d %s", std::min<int>(have, entry.wCount), entry.wCount,
                          item->GetNameString().c_str());
            // Each slot keys its own lines, apart from the kill lines and the other slot's.
            AddLine(Cut(text), kItemTag + slot * OBJPACK::kCapacity + j, kLineSize, &kGrey);
            // A quest that gathers wakes the collecting up again.
            if (CAIAutoCollect* collect = CAIAutoCollect::GetInstance()) collect->SetState(1);
        }
    }
}

void CQuestTracePanel::MakeSubject(const PROPQUEST& record, bool cut) {
    if (record.strTargetText.empty()) return;
    AddLine(cut ? Cut(record.strTargetText) : record.strTargetText, kSubjectTag, kLineSize, &kGrey);
}

// A kind without a case here yields the bare heading. Only kind 1 names a target, and only if the
// name is found.
std::string CQuestTracePanel::GetSubQuestText(const PROPQUEST* record) {
    if (!record) return std::string();
    std::string text = LocalText("[추가임무]");
    switch (record->nSubMission) {
    case 1: {
        text += LocalText("추가 사냥");
        const std::string target = GetTargetName(*record, record->nSubMissionTarget);
        if (!target.empty()) text += " " + target;
        break;
    }
    case 4: text += LocalText("평타로만 사냥"); break;
    case 6: text += LocalText("죽지 않음"); break;
    default: break;
    }
    return text;
}

// The suffix follows the sub-mission's state: 3 of 10 in progress adds " (3/10)", and success or
// failure adds its own mark. A quest not held, or a goal of 0 while in progress, adds no count.
// Success alone turns the line green.
void CQuestTracePanel::MakeSubQuest(const PROPQUEST* record) {
    if (!record || record->nSubMission <= 0) return;
    std::string text = GetSubQuestText(record);
    const CQuest* held = HeldQuest(m_questId);
    bool met = false;
    if (held && held->IsSubActivity() && record->nSubMissionValue > 0) {
        char counts[48];
        std::snprintf(counts, sizeof counts, " (%d/%d)", held->GetSubProgress(), record->nSubMissionValue);
        text += counts;
    } else if (held && held->IsSubComplete()) {
        text += " " + LocalText("[성공]");
        met = true;
    } else if (held && held->IsSubFailure()) {
        text += " " + LocalText("[실패]");
    }
    AddLine(text, kSubQuestTag, kLineSize, met ? &kGreen : &kGrey);
}

void CQuestTracePanel::MakeQuestReturn(const PROPQUEST& record) {
    std::string text = LocalText("완료");
    // With an end value of 0 the line names the person to return to; with any other value it says
    // only that the quest is done.
    if (record.nEndValue == 0) {
        // Nobody to return to: the badge alone says it is done.
        if (record.strEndTargetName.empty()) return;
        text += ": " + record.strEndTargetName;
    }
    AddLine(text, kReturnTag, kLineSize, &kGreen);
}

void CQuestTracePanel::MakeEmptyConditionQuest(const PROPQUEST& record) {
    const std::string& npc = record.strEndTargetName;
    const std::string text = record.HasFlag(QUESTFLAG_DELIVER_ITEMS) ? LocalText("%s에게 전달하기", npc.c_str())
                                                                     : npc + LocalText("와(과) 대화하기");
    // The Korean particle after a name depends on the name's last sound, so the text is written
    // with both forms, 와(과), and passed through ChangeHangulPostPosition. The null colour leaves
    // the label's colour alone.
    AddLine(ChangeHangulPostPosition(text, false), kTalkTag, kLineSize, nullptr);
}

void CQuestTracePanel::MakeCompleteEffect() {
    // Each refresh of a finished quest calls this, so an existing badge ends it at once. Without a
    // bar there is nothing to place the badge against.
    if (!m_pSelectBar || m_pBadge) return;
    m_pBadge = CFactoryControl::MakeSprite(Gui(kBadgeImage), Vec2(0, 0), Vec2(0, 0));
    if (!m_pBadge) return;
    // The badge overhangs the bar's right edge by 15: a bar 300 wide and a badge 60 wide give x =
    // 255, so the badge ends at 315.
    m_pBadge->setPosition(m_pSelectBar->getContentSize().width - m_pBadge->getContentSize().width + 15, -10);
    addChild(m_pBadge, kBadgeZOrder);
}

// The effect's tag on the bar doubles as the record that it is showing, so selecting a selected
// row does not restart the animation.
void CQuestTracePanel::HudSelected(bool on) {
    m_bSelected = on;
    if (!m_pSelectBar) return;
    if (!on) {
        if (m_pSelectBar->getChildByTag(kSelectEffectTag)) m_pSelectBar->removeChildByTag(kSelectEffectTag, true);
        return;
    }
    if (m_pSelectBar->getChildByTag(kSelectEffectTag)) return;
    CAniSpritePack* effect = CFactoryControl::MakeAniSpritePack(Gui(kSelectEffectPack), 0.2f, true, true, true);
    if (!effect) return;
    // The effect becomes a child of the bar and takes on its scale, so it is fitted to the
    // unscaled size. With a bar 40 high scaled by 2, the effect is made 40 high and appears 80
    // high; fitting it to the row's height would scale it twice.
    const plat::core::Size bar = m_pSelectBar->getContentSize();
    const plat::core::Size own = effect->getContentSize();
    if (own.width > 0) effect->setScaleX(bar.width / own.width);
    if (own.height > 0) effect->setScaleY(bar.height / own.height);
    effect->setAnchorPoint(Vec2(0, 1));
    effect->setPosition(0, bar.height);
    // Starts transparent, or the effect would show at full strength before the fade begins.
    effect->setOpacity(0);
    effect->runAction(plat::scene::FadeIn::create(1.0f));
    m_pSelectBar->addChild(effect, 0, kSelectEffectTag);
}

void CQuestTracePanel::ShowCompleteEffect() {
    // Set before the effect is made, so it counts as shown even if the sprite could not be
    // created.
    m_bCompleteShown = true;
    const std::string pack = Gui("anisprite/eff_quest_trace_complete.bin");
    plat::scene::Sprite* effect = CFactoryControl::MakeAnimateSprite(pack, 0.1f, false, true);
    if (!effect) return;
    effect->setName(kCompleteEffectName);
    effect->setAnchorPoint(Vec2(0, 0.5f));
    effect->setPosition(0, GetRowHeight() * 0.5f);
    // Order 0 lies between the bar at -1 and the labels at 1, so the text stays readable.
    addChild(effect, 0);
}

// ---- touches ---------------------------------------------------------------------------------------

void CQuestTracePanel::OnButtonClick(plat::core::Ref*, int tag) {
    if (tag != kSelectBarId) return;
    if (GetGuideService().IsGuideTargetTypeZone()) return;
    const PROPQUEST* record = QuestRecord(m_questId);
    // Rows of another class leave this null, which skips the zone checks and goes straight to
    // OnTouchedPanel.
    const CQuest* held = GetRowClass() == RowClass::Quest ? HeldQuest(m_questId) : nullptr;
    CUser2D* player = CUser2D::GetActiveUser();
    if (record && held && player && record->HasFlag(QUESTFLAG_B)) {
        const bool free = record->HasFlag(QUESTFLAG_C);
        const int here = player->GetZoneIdNormal();
        const int target = record->GetMoveZoneId(1);
        const int end = record->GetMoveZoneId(2);
        // In progress, the target zone counts; once finished, the end zone does. Zone 0 means none
        // is set. With the player in zone 5, target 7 and end 5, the popup comes while the quest
        // is in progress, but a finished one is handled as a plain touch. A quest that can be
        // handed in remotely needs no move to its end zone.
        if (held->IsActivity() && target != 0 && target != here) return FlashMovePopUp(free);
        if (held->IsSucceed() && end != 0 && end != here && !record->HasFlag(QUESTFLAG_REMOTE_END))
            return FlashMovePopUp(free);
    }
    OnTouchedPanel();
}

void CQuestTracePanel::FlashMovePopUp(bool free) {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    // FlashMove is not told which quest it is for, so the bot must be given it first.
    bot->SetNavQuest(m_questId.GetCategory(), m_questId.GetIndex());
    bot->FlashMove(free);
}

void CQuestTracePanel::OnTouchedPanel() {
    CUser2D* player = CUser2D::GetActiveUser();
    // Moves at once only if the player's motion can be cancelled and no command is waiting for the
    // server; otherwise, or with no player, the move is reserved for this row.
    if (player && player->IsCancelableMotion() && !player->GetCommand()->IsWaitingServerResponseCommand())
        NowMove();
    else
        CRTQuestTraceMove::Reserve(this);
}

void CQuestTracePanel::OnReservedMove(const QuestId& id) {
    CQuestManager* quests = CQuestManager::m_pInstance;
    // The quest may have gone while the move was waiting, so a row that checks its quest moves
    // only if the status is not 0. GetQuestStatus gives 0 for a quest without a status too. The
    // check uses the id passed in, while NowMove acts on m_questId.
    if (!IsQuestCheck() || (quests && quests->GetQuestStatus(id) != 0)) NowMove();
}

// A held quest needs a living player; one not held must meet its begin conditions, level included,
// or a notice is shown and nothing moves.
void CQuestTracePanel::NowMove() {
    CUser2D* player = CUser2D::GetActiveUser();
    const PROPQUEST* record = QuestRecord(m_questId);
    if (!player || !record) return;
    if (const CQuest* held = HeldQuest(m_questId)) {
        if (player->IsDeath()) return;
        // A quest done in a window of its own opens that window.
        if (!held->IsSucceed() && record->sFrameLink > 0) {
            if (CRootLayer* root = CRootLayer::PeekInstance()) root->FrameLinkForScript(record->sFrameLink);
            return;
        }
    } else if (CQuestManager* quests = CQuestManager::GetInstance();
               !quests->IsBeginCondition(player, m_questId, true)) {
        ShowSystemNotice(LocalText("%d 레벨을 달성하세요", record->sMinLevel), Color3B(255, 255, 128), 6,
                         Color3B(0, 0, 0), true, 3.0f, false);
        return;
    }
    CPropQuest* table = CPropQuest::GetInstance();
    if (!table->IsPromotionQuest(m_questId.GetCategory())) return MoveToQuest();
    // A promotion quest leaves a phasing zone first, asking the player there.
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return;
    // Copied for the callback, which must not capture the row: a rebuild may have destroyed it
    // before the answer comes.
    const QuestId id = m_questId;
    CEvent event;
    info->MoveToZone(
        [id](CEvent* answer) {
            // No answer, or any answer but yes, leaves the player in the zone and starts no
            // navigation.
            if (!answer || answer->GetEventValue() != CWndAlert::ANSWER_YES) return;
            if (CUserAddInfo* addInfo = CUserAddInfo::GetInstance()) addInfo->PhasingStatusOutZone();
            // The answer may come after a rebuild: the row is found again by its quest.
            CQuestHUD* hud = CQuestHUD::GetInstance();
            if (!hud) return;
            for (CQuestTracePanel* row : hud->GetQuestRows())
                if (row->IsSameQuest(id)) return row->MoveToQuest();
        },
        &event);
}

void CQuestTracePanel::MoveToQuest() {
    retain(); // the navigation may rebuild the tracker
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->SetAutoMove(false);
    // Clearing the bot's quest first matters: SetSelectNav stops early for a quest in progress
    // that the bot already follows, so without this a second touch on the same row would not ask
    // for the way again.
    bot->ClearNavQuest();
    bot->ClearNavNode();
    SetSelectNav(true);
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->NextGuideControl(nullptr, false);
    // Must stay last, as the row may be destroyed here and no member can be used afterwards.
    release();
}

// With navigate false it only brings a hidden bar back, hiding the badge as it does so.
void CQuestTracePanel::SetSelectNav(bool navigate) {
    if (m_pSelectBar && !m_pSelectBar->isVisible()) {
        m_pSelectBar->setVisible(true);
        if (m_pBadge) m_pBadge->setVisible(false);
    }
    if (!navigate) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    const CQuest* held = HeldQuest(m_questId);
    const PROPQUEST* record = QuestRecord(m_questId);
    CPropQuest* table = CPropQuest::GetInstance();
    const QuestId id = m_questId;
    // Captures by reference, which holds because it is called only within this method. The state
    // sent is 1 for a quest in progress and 2 for one to hand in; a quest not held sends 0 in its
    // own branch below.
    auto askTheWay = [&](int state) {
        bot->SetAutoMoveTraceQuest(true);
        NetGame().SendNavTargetWithQuest(id, state);
        bot->SetAutoHunt(false);
        bot->SetAutoCollect(false);
    };
    if (!held) {
        bot->ClearNavNode();
        bot->SetNavQuest(id);
        bot->SetAutoMoveTraceQuest(true);
        // A quest accepted from the tracker is accepted, not walked to.
        if (record && record->HasFlag(QUESTFLAG_REMOTE_BEGIN)) {
            // The tracker is given the quest before the command goes out, and only when there are
            // begin dialogues to show.
            if (!record->vecBeginDialogues.empty())
                if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SetRemoteQuest(id);
            CNetMsgQuest::GetInstance()->SendQuestCommand(1, false, id.GetCategory(), id.GetIndex());
            return;
        }
        NetGame().SendNavTargetWithQuest(id, 0);
        bot->SetAutoHunt(false);
        bot->SetAutoCollect(false);
        return;
    }
    if (table && table->IsGeneralQuest(id.GetCategory()) && held->IsActivity()) {
        // A side quest done in a window: that window, on its tab.
        const CPropSubQuestSummary* summaries = CPropSubQuestSummary::GetInstance();
        const PropSubQuestSummary* summary =
            record && summaries ? summaries->GetPropSubQuestSummary(record->bySummaryLink) : nullptr;
        // With a summary the touch ends here, even if no window opened; without one it goes on to
        // navigation.
        if (summary) {
            const std::string name = CFrameLayerFinder::FindClass(summary->wFrameId);
            CRootLayer* root = CRootLayer::PeekInstance();
            CFrameLayer* window = name.empty() || !root ? nullptr : root->OpenUIFrame(name.c_str(), 0, true, true);
            if (window && summary->nTabId > 0) {
                window->OnButtonClickFunc(summary->nTabId);
                window->SelectTab(summary->nTabId);
            }
            return;
        }
    }
    // A quest with no end conditions has nothing left to do but hand in, so it is sent as 2 even
    // while in progress. If it also has a summary link, no route is asked for, finished or not.
    int state = held->IsSucceed() ? 2 : 1;
    if (record && record->IsEmptyEndCondition(true)) {
        if (record->bySummaryLink != 0) return;
        state = 2;
    }
    // Avoids asking again for a route already being followed. State 2 is let through, so a quest
    // that has just been finished gets its new destination.
    if (state == 1 && bot->IsSameNavQuest(id)) return;
    bot->ClearNavNode();
    bot->SetNavQuest(id);
    // A quest handed in from afar opens its popup instead of a walk.
    if (state == 2 && record && record->HasFlag(QUESTFLAG_REMOTE_END)) {
        // Without end dialogues the popup opens directly; with them the tracker is given the quest
        // first, and the record says whether the popup opens as the end of the talk.
        if (record->vecEndDialogues.empty()) {
            QuestWindows().OpenQuestPopup(id, false);
        } else {
            const bool end = record->IsEndRemoteTalk();
            if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SetRemoteQuest(id);
            QuestWindows().OpenQuestPopup(id, end);
        }
        return;
    }
    askTheWay(state);
}
