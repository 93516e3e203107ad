/*
 * Shows the automatic hunt's options on a settings page and writes each change back as it is made.
 * Initialize builds the layout, sets the radios and checks, hooks up the slider handlers and then
 * positions the sliders. After that, taps are routed by control id to small handlers, while slider
 * moves arrive through the value-changed callbacks. The helpers at the top reach the hunt's shared
 * record, so an edit here takes effect without an apply step. The destructor stores the search
 * range and sends the settings to the server.
 */
#include "menus/WndAutoHunting.h"

#include <algorithm>
#include <string>

#include "combat/AIAutoHunt.h"
#include "controls/LabelControl.h"
#include "controls/RadioControl.h"
#include "controls/SlideBar.h"
#include "core/LogText.h"
#include "messages/NetGame.h"
#include "shell/ClientOption.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndAutoHunting, CFrameLayer)

namespace {

// The two bits are switched together, while OnInit reads only kLowGradeFirst to pick the radio.
// Setting one without the other would let the page and the record disagree.
constexpr unsigned kPotionOrderBits = AutoHuntingInfo::kLowGradeFirst | AutoHuntingInfo::kLowGradeFirstPair;
constexpr const char* kRevivalKey = "RevivalAutoHunt";
constexpr const char* kRangeKey = "m_combatSearchRange";

AutoHuntingInfo& Options() {
    return *CAIAutoHunt::GetInstance()->GetAutoHuntingInfo();
}

bool HasBits(unsigned bits) {
    // True when at least one of the given bits is set, so a mask of several bits does not test
    // that all of them are.
    return (Options().m_dwFlags & bits) != 0;
}

void SetBits(unsigned bits, bool on) {
    CAIAutoHunt::GetInstance()->SetAutoHuntingFlag(bits, on);
}

// The radio of a search range; any range the options do not offer shows as "none".
int RangeRadio(int range) {
    // The inverse of OnButton_Range: 10 gives kRange10, while 0 or 12 gives kRangeOther. A new
    // range has to be added in both places.
    switch (range) {
    case 6: return CWndAutoHunting::kRange6;
    case 10: return CWndAutoHunting::kRange10;
    case 15: return CWndAutoHunting::kRange15;
    default: return CWndAutoHunting::kRangeOther;
    }
}

} // namespace

// The hunt is reached through its instance pointer here, not through Options(), so without a hunt
// its record is skipped while the option word is still sent.
CWndAutoHunting::~CWndAutoHunting() {
    if (CClientOption* options = CClientOption::GetInstance())
        options->SetForKey(kRangeKey, options->m_combatSearchRange);
    // The hunt's record goes first, then the option word the range travels with on the client side.
    if (CAIAutoHunt::m_pInstance) NetGame().SendAutoHuntSaveFlag(*CAIAutoHunt::m_pInstance->GetAutoHuntingInfo());
    g_NetGame.SendOption();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndAutoHunting::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The result is only returned at the end; the steps between run either way, which is why the
    // control lookups are tested for null.
    const bool built = CFrameLayer::Initialize(parent, value);
    OnInit();
    using Handler = plat::scene::Control::Handler;
    // Both handlers are attached before SetSliderBar moves the sliders, so those first moves
    // already pass through them.
    if (auto* hp = Control<CSlideBar>(kHpSlider))
        hp->SetEventTargetChangedValue(this, static_cast<Handler>(&CWndAutoHunting::OnHealPotionChanged),
                                       plat::scene::Control::EventType::VALUE_CHANGED);
    if (auto* mp = Control<CSlideBar>(kMpSlider))
        mp->SetEventTargetChangedValue(this, static_cast<Handler>(&CWndAutoHunting::OnManaPotionChanged),
                                       plat::scene::Control::EventType::VALUE_CHANGED);
    SetSliderBar();
    if (CUser2D* player = CUser2D::GetActiveUser(); player && player->GetRace() == 2)
        for (int id : {static_cast<int>(kMpSlider), static_cast<int>(kMpLabel), static_cast<int>(kMpFrame),
                       static_cast<int>(kMpMark)})
            ShowControl(id, false);
    return built;
}

// The leader is the id through which a whole radio group is found, and the second id is the button
// to check in it. The callers use 1686, 1691 and 1693 as leaders.
void CWndAutoHunting::CheckRadio(int leader, int id) {
    if (auto* group = Control<CRadioControl>(leader)) group->CheckBtnState(id);
}

void CWndAutoHunting::OnInit() {
    CheckRadio(kHighGradeFirst, HasBits(AutoHuntingInfo::kLowGradeFirst) ? kLowGradeFirst : kHighGradeFirst);
    CheckRadio(kQuestFirst, HasBits(AutoHuntingInfo::kQuestTargetsFirst) ? kQuestFirst : kQuestNotFirst);
    CClientOption* options = CClientOption::GetInstance();
    const struct {
        int id;
        bool checked;
    } checks[] = {{kCheckSettings, HasBits(AutoHuntingInfo::kSettingsCheck)},
                  {kCheckPlayers, HasBits(AutoHuntingInfo::kPlayersToo)},
                  {kCheckRevival, options && options->GetForKey(kRevivalKey, false)}};
    for (const auto& c : checks)
        if (CCheckControl* check = Control<CCheckControl>(c.id)) {
            check->SetCheck(c.checked);
            ShowOnOffCaption(check);
        }
    // Without client options the range counts as 0, which checks kRangeOther; the revival check
    // above likewise shows as off.
    CheckRadio(kRange6, RangeRadio(options ? options->m_combatSearchRange : 0));
}

void CWndAutoHunting::SetSliderBar() {
    AutoHuntingInfo& info = Options();
    // The value-changed handlers show the values too; a slider already at its value reports nothing, so
    // its label is set here.
    const struct {
        int slider, label;
        // A reference into the hunt's record, so whatever the loop or a slider handler writes is
        // seen by both. With 100 stored, moving the slider there makes its handler store 99, and
        // the label set afterwards reads 99 as well.
        int& value;
        const char* what;
    } bars[] = {{kHpSlider, kHpLabel, info.m_nHpPercent, "HP"}, {kMpSlider, kMpLabel, info.m_nMpPercent, "MP"}};
    for (const auto& b : bars) {
        // The server's record may hold what no slider shows: the page keeps what it shows.
        if (b.value < 0 || b.value > 100) {
            CLogText::LogMobile(plat::core::kInfo,
                                "auto-hunting: the %s potion percentage %d is out of 0-100, kept as %d", b.what,
                                b.value, std::clamp(b.value, 0, 100));
            // This corrects the record itself, not just the display: 130 becomes 100 and -5
            // becomes 0. It follows the log call, which prints the old value.
            b.value = std::clamp(b.value, 0, 100);
        }
        if (auto* slider = Control<CSlideBar>(b.slider)) slider->SetSliderValue(b.value);
        if (auto* label = Control<CLabelControl>(b.label)) label->SetString(std::to_string(b.value));
    }
}

int CWndAutoHunting::TakeSliderValue(int slider, int label) {
    auto* bar = Control<CSlideBar>(slider);
    // 0 is a valid percentage, so a missing slider is reported as -1 and the callers store only
    // values from 0 up.
    if (!bar) return -1;
    int value = bar->GetSliderValue();
    // Only the label and the returned value become 99; the slider itself stays at 100.
    if (value == 100) value = 99;
    if (auto* text = Control<CLabelControl>(label)) text->SetString(std::to_string(value));
    return value;
}

void CWndAutoHunting::OnHealPotionChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    if (const int value = TakeSliderValue(kHpSlider, kHpLabel); value >= 0) Options().m_nHpPercent = value;
}

void CWndAutoHunting::OnManaPotionChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    if (const int value = TakeSliderValue(kMpSlider, kMpLabel); value >= 0) Options().m_nMpPercent = value;
}

void CWndAutoHunting::OnButton_HighGradeFirst() {
    SetBits(kPotionOrderBits, false);
}

void CWndAutoHunting::OnButton_LowGradeFirst() {
    SetBits(kPotionOrderBits, true);
}

void CWndAutoHunting::OnButton_QuestFirst() {
    SetBits(AutoHuntingInfo::kQuestTargetsFirst, true);
}

void CWndAutoHunting::OnButton_QuestNotFirst() {
    SetBits(AutoHuntingInfo::kQuestTargetsFirst, false);
}

void CWndAutoHunting::OnCheck_Option(CEvent* event) {
    const int id = event->GetControlId();
    CCheckControl* check = Control<CCheckControl>(id);
    if (!check) return;
    // The revival choice belongs to the client's store, whereas the other two checks are bits in
    // the hunt's record.
    if (id == kCheckRevival) {
        if (CClientOption* options = CClientOption::GetInstance()) options->SetForKey(kRevivalKey, check->GetCheck());
    } else {
        // Any id other than kCheckSettings is taken as the players check. That holds because kTaps
        // sends only three ids here; a fourth check would need its own branch.
        SetBits(id == kCheckSettings ? AutoHuntingInfo::kSettingsCheck : AutoHuntingInfo::kPlayersToo,
                check->GetCheck());
    }
    ShowOnOffCaption(check);
}

void CWndAutoHunting::OnButton_Range(CEvent* event) {
    // The range reaches the user-default store when the page goes.
    const int id = event->GetControlId();
    // Ids outside the three fixed ranges store 0, so kRangeOther needs no case of its own.
    if (CClientOption* options = CClientOption::GetInstance())
        options->m_combatSearchRange = id == kRange6 ? 6 : id == kRange10 ? 10 : id == kRange15 ? 15 : 0;
}

bool CWndAutoHunting::OnControlEventHandler(CEvent* event) {
    // Controls that share a handler are told apart inside it by the event's id. The sliders have
    // no row, as their changes come through the callbacks set in Initialize.
    static const TapRow<CWndAutoHunting> kTaps[] = {
        {kHighGradeFirst, &CWndAutoHunting::OnButton_HighGradeFirst},
        {kLowGradeFirst, &CWndAutoHunting::OnButton_LowGradeFirst},
        {kQuestFirst, &CWndAutoHunting::OnButton_QuestFirst},
        {kQuestNotFirst, &CWndAutoHunting::OnButton_QuestNotFirst},
        {kCheckSettings, &CWndAutoHunting::OnCheck_Option},
        {kCheckPlayers, &CWndAutoHunting::OnCheck_Option},
        {kCheckRevival, &CWndAutoHunting::OnCheck_Option},
        {kRange6, &CWndAutoHunting::OnButton_Range},
        {kRange10, &CWndAutoHunting::OnButton_Range},
        {kRange15, &CWndAutoHunting::OnButton_Range},
        {kRangeOther, &CWndAutoHunting::OnButton_Range},
    };
    return DispatchTap(this, event, kTaps);
}

// ---- Installed by the floor list.
void InstallWndAutoHunting() {
    INSTALL_FRAME_WINDOW(CWndAutoHunting, CWndAutoHunting::kFrameId);
}
