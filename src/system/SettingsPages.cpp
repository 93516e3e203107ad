/*
 * Runs the pages of the settings window: each shows client options on its controls and turns a
 * click or a slider move back into an option change. Tables of (value, radio) rows serve both
 * directions, so showing a choice and taking it stay in step. On the game, graphics and interface
 * pages a click tries the radio tables first, and what is left goes to a tap table of check and
 * button handlers. The options object is the state all pages share. It changes in memory at once,
 * while several pages store their keys or rebuild the scene in their destructors, so closing a
 * page is part of its work.
 */
#include "system/SettingsPages.h"

#include <new>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "controls/SlideBar.h"
#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "effects/EnvironmentalEff.h"
#include "features/PropGameNotice.h"
#include "growth/PetManager.h"
#include "maps/GameNoticeMng.h"
#include "messages/NetGame.h"
#include "platform/scene/control_slider.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "system/WndNoticeSystem.h"
#include "system/WndSystem.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "world/Mover2D.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneRenderer.h"

FRAME_INSTANCE_IMPLEMENT(CWndSystemTarget, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemSystemGamesetting, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemSystemGraphicsetting, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemSystemSoundsetting, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemSystemUisetting, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemSystemUisettingPanel, CFrameLayer)

namespace {

// Dereferences without a test, so the options object must exist while a page is in use. The
// destructors that store options test the pointer themselves, because they may run after it is
// gone.
CClientOption& Options() {
    return *CClientOption::GetInstance();
}

// The check shows `on` and its "On"/"Off" caption.
void ShowCheck(CFrameLayer* page, int id, bool on) {
    if (CCheckControl* check = page->Control<CCheckControl>(id)) {
        check->SetCheck(on);
        CWndSystem::UpdateCheckControlString(check);
    }
}

// The check's state, its caption brought in line; false without the check.
bool TakeCheck(CFrameLayer* page, int id) {
    // Callers store the result as the new setting, so the control must already have toggled when
    // its event arrives.
    CCheckControl* check = page->Control<CCheckControl>(id);
    if (!check) return false;
    CWndSystem::UpdateCheckControlString(check);
    return check->GetCheck();
}

// A group is reached through its leader, the one radio that carries the CRadioControl; `id` is the
// member to light.
void SelectRadio(CFrameLayer* page, int leader, int id) {
    if (auto* group = page->Control<CRadioControl>(leader)) group->CheckBtnState(id);
}

// The radio of a value in a group's table of (value, radio); 0 for a value the group does not offer.
struct Choice {
    int value, radio;
};
// Zero can mean "not offered" because no table here holds a control id of 0.
template <size_t N> int RadioOf(const Choice (&choices)[N], int value) {
    for (const Choice& c : choices)
        if (c.value == value) return c.radio;
    return 0;
}
// Gives back the row rather than its value, since 0 is a real value in several tables
// (kRefuseNone, kLow, kAlarmNone) and could not be told from "not in this group".
template <size_t N> const Choice* ChoiceOfRadio(const Choice (&choices)[N], int radio) {
    for (const Choice& c : choices)
        if (c.radio == radio) return &c;
    return nullptr;
}
// The first row of every table must be the group's leader, whatever its value, because
// choices[0].radio is used to find the group. A value without a row leaves the group as it was: a
// sleep time of 120 matches none of 60, 300 and 600, so no radio is touched.
template <size_t N> void SelectValue(CFrameLayer* page, const Choice (&choices)[N], int value) {
    if (const int radio = RadioOf(choices, value)) SelectRadio(page, choices[0].radio, radio);
}

void Toast(const char* key, plat::core::Color3B colour) {
    CWndNoticeSystem::OpenWindow(LocalText(key), colour, 6, plat::core::Color3B(0, 0, 0), true, 2.0f, false);
}

} // namespace

// --- targeting ------------------------------------------------------------------------------------

namespace {
// Ties each check to its option through a member pointer. Initialize and the click handler both
// walk this table, so one new row covers showing and taking a flag; storing it is up to
// SaveTargetOption.
const struct {
    int id;
    bool CClientOption::*flag;
} kTargetChecks[] = {
    {1144, &CClientOption::m_targetEnemyRaceAttackMe}, {1145, &CClientOption::m_targetNearEnermyRace},
    {1146, &CClientOption::m_targetMonsterAttackMe},   {1147, &CClientOption::m_targetFieldBoss},
    {1148, &CClientOption::m_targetQuestMonster},      {1726, &CClientOption::m_targetPreemptiveStrikeMonster},
    {1733, &CClientOption::m_targetNearMonster}};
} // namespace

// Clears the instance pointer only while it still names this page, so a page made later keeps its
// own registration. The other destructors follow the same rule.
CWndSystemTarget::~CWndSystemTarget() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The checks are filled whatever the base returns; ShowCheck skips a control that is not there,
// and the base's result goes back unchanged.
bool CWndSystemTarget::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (const auto& c : kTargetChecks) ShowCheck(this, c.id, Options().*c.flag);
    return built;
}

bool CWndSystemTarget::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    // The ids in the table are distinct, so at most one row matches and the flags are stored once
    // per click, even though the loop runs on.
    for (const auto& c : kTargetChecks)
        if (c.id == event->GetControlId()) {
            Options().*c.flag = TakeCheck(this, c.id);
            OnUpdateInfo();
        }
    return true;
}

// Unlike the method of the same name on the game and graphics pages, this one writes the options
// and does not refresh the controls.
void CWndSystemTarget::OnUpdateInfo() {
    Options().SaveTargetOption();
}

// --- game -------------------------------------------------------------------------------------------

namespace {
using Game = CWndSystemSystemGamesetting;
constexpr Choice kSleepTimes[] = {{60, Game::kSleep60}, {300, Game::kSleep300}, {600, Game::kSleep600}};
// Starts with mode 2 because kRefuse2 leads the group; sorting the rows by value would break
// SelectValue.
constexpr Choice kRefusals[] = {
    {2, Game::kRefuse2}, {3, Game::kRefuse3}, {1, Game::kRefuseAll}, {0, Game::kRefuseNone}};
constexpr Choice kEquipGrades[] = {{2, Game::kEquip2}, {3, Game::kEquip3}, {4, Game::kEquip4}};
constexpr Choice kItemGrades[] = {{2, Game::kItem2}, {3, Game::kItem3}, {4, Game::kItem4}};
const char* const kEquipToasts[] = {"일반 등급 이상의 장비 아이템을 줍습니다.",
                                    "고급 등급 이상의 장비 아이템을 줍습니다.",
                                    "희귀 등급 이상의 장비 아이템을 줍습니다."};
const char* const kItemToasts[] = {"일반 등급 이상의 아이템을 줍습니다.", "고급 등급 이상의 아이템을 줍습니다.",
                                   "희귀 등급 이상의 아이템을 줍습니다."};
const plat::core::Color3B kLootToastColour(255, 162, 2);

// The grade's radio: 4 and above the last, 3 the middle, anything else the first.
int GradeRadio(const Choice (&grades)[3], int grade) {
    // Unlike SelectValue this yields a radio for any grade: 0 or 1 lights the grade 2 button, and
    // 7 lights the grade 4 button.
    return grade > 3 ? grades[2].radio : grade > 2 ? grades[1].radio : grades[0].radio;
}
} // namespace

// Replaces two bits and keeps the rest. The mask is 3 << 18 = 0xC0000, built in 64 bits so that
// its complement also keeps the upper half of the word. With option 0x40800 (mode 1 and bit 11)
// and mode 2, clearing gives 0x800 and the result is 0x80800. A mode outside 0-3 is cut to its low
// two bits, so 5 is written as 1.
uint64_t CWndSystemSystemGamesetting::WithRefusalMode(uint64_t option, int mode) {
    const uint64_t mask = uint64_t{3} << kRefusalShift;
    return (option & ~mask) | ((static_cast<uint64_t>(mode) & 3) << kRefusalShift);
}

// Writes the values that the page's handlers changed only in memory. The loot grades and the
// refusal mode are not among them, because the click handler passes those on at once.
CWndSystemSystemGamesetting::~CWndSystemSystemGamesetting() {
    if (CClientOption* options = CClientOption::GetInstance()) {
        options->SetForKey("m_bSleepMod", options->m_bSleepMod);
        options->SetForKey("m_nSleepModTime", options->m_nSleepModTime);
        options->SetForKey("m_bVisibleDamage", options->m_bVisibleDamage != 0);
        options->SetForKey("m_earthQuake", options->m_earthQuake);
        options->SetForKey("m_bTargetTouch", options->m_bTargetTouch);
    }
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The loot and refusal groups are lit here and not in OnUpdateInfo, so the click handler has to
// move them itself. Without a pet manager both loot groups show grade 2. The refusal value is
// masked to 0-3 and the table has a row for each, so one button is always chosen.
bool CWndSystemSystemGamesetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CPetManager* pets = CPetManager::GetInstance();
    SelectRadio(this, kEquip2, GradeRadio(kEquipGrades, pets ? pets->GetRootingEquipItemGrade() : 2));
    SelectRadio(this, kItem2, GradeRadio(kItemGrades, pets ? pets->GetRootingItemGrade() : 2));
    SelectValue(this, kRefusals, static_cast<int>((Options().GetUInt64() >> kRefusalShift) & 3));
    OnUpdateInfo();
    return built;
}

void CWndSystemSystemGamesetting::OnUpdateInfo() {
    CClientOption& options = Options();
    ShowCheck(this, kCheckSleep, options.m_bSleepMod);
    SelectValue(this, kSleepTimes, options.m_nSleepModTime);
    ShowCheck(this, kCheckShake, options.m_earthQuake);
    ShowCheck(this, kCheckTouch, options.m_bTargetTouch);
    ShowCheck(this, kCheckNames, options.IsOptionBit(OPTION_BIT_NAME));
    ShowCheck(this, kCheckDamage, options.m_bVisibleDamage != 0);
}

bool CWndSystemSystemGamesetting::OnControlEventHandler(CEvent* event) {
    // The radio groups are looked up in their tables first; a row taken refreshes the page.
    static const TapRow<CWndSystemSystemGamesetting> kTaps[] = {
        {kCheckSleep, &CWndSystemSystemGamesetting::OnCheck_Sleep},
        {kCheckTouch, &CWndSystemSystemGamesetting::OnCheck_Touch},
        {kCheckShake, &CWndSystemSystemGamesetting::OnCheck_Shake},
        {kCheckNames, &CWndSystemSystemGamesetting::OnCheck_Names},
        {kCheckDamage, &CWndSystemSystemGamesetting::OnCheck_Damage},
        {kBit16On, &CWndSystemSystemGamesetting::OnButton_Bit16On},
        {kBit16Off, &CWndSystemSystemGamesetting::OnButton_Bit16Off},
    };
    if (!event) return true;
    CClientOption& options = Options();
    const int id = event->GetControlId();
    // Pressing 1691, for example, finds the row {300, kSleep300}, sets m_nSleepModTime to 300, and
    // the refresh then lights the same button from the option.
    if (const Choice* sleep = ChoiceOfRadio(kSleepTimes, id)) {
        options.m_nSleepModTime = sleep->value;
        OnUpdateInfo();
        return true;
    }
    if (const Choice* refusal = ChoiceOfRadio(kRefusals, id)) {
        SelectRadio(this, kRefuse2, id);
        // The new mode goes into the option word before SendOption runs, as that call takes no
        // argument and gets no mode from here.
        options.SetUInt64(WithRefusalMode(options.GetUInt64(), refusal->value));
        g_NetGame.SendOption();
        return true;
    }
    const Choice* equip = ChoiceOfRadio(kEquipGrades, id);
    const Choice* item = ChoiceOfRadio(kItemGrades, id);
    // An id belongs to at most one of the two loot tables, so when `equip` is null `item` is the
    // row that was pressed.
    if (equip || item) {
        SelectRadio(this, equip ? kEquip2 : kItem2, id);
        const int grade = equip ? equip->value : item->value;
        if (CPetManager* pets = CPetManager::GetInstance()) {
            if (equip)
                pets->SetRootingEquipItemGrade(static_cast<unsigned>(grade));
            else
                pets->SetRootingItemGrade(static_cast<unsigned>(grade));
        }
        // The loot tables hold grades 2 to 4, which map to toast entries 0 to 2. Pressing 1579
        // gives item grade 3 and so kItemToasts[1]. A grade added to a table needs its toast at
        // the matching place.
        Toast((equip ? kEquipToasts : kItemToasts)[grade - 2], kLootToastColour);
        return true;
    }
    if (DispatchTap(this, event, kTaps)) OnUpdateInfo();
    return true;
}

void CWndSystemSystemGamesetting::OnCheck_Sleep() {
    Options().m_bSleepMod = TakeCheck(this, kCheckSleep);
}

void CWndSystemSystemGamesetting::OnCheck_Touch() {
    Options().m_bTargetTouch = TakeCheck(this, kCheckTouch);
}

void CWndSystemSystemGamesetting::OnCheck_Shake() {
    Options().m_earthQuake = TakeCheck(this, kCheckShake);
}

void CWndSystemSystemGamesetting::OnCheck_Names() {
    Options().SetOptionBit(OPTION_BIT_NAME, TakeCheck(this, kCheckNames));
}

void CWndSystemSystemGamesetting::OnCheck_Damage() {
    // The option is a number, not a bool, hence the explicit 1 or 0; readers on this page test it
    // against 0.
    Options().m_bVisibleDamage = TakeCheck(this, kCheckDamage) ? 1 : 0;
}

// OnUpdateInfo does not read bit 16, so the refresh after either of these two buttons changes
// nothing on the page for it.
void CWndSystemSystemGamesetting::OnButton_Bit16On() {
    Options().SetOptionBit(16, true);
}

void CWndSystemSystemGamesetting::OnButton_Bit16Off() {
    Options().SetOptionBit(16, false);
}

// --- graphics ---------------------------------------------------------------------------------------

namespace {
using Graphics = CWndSystemSystemGraphicsetting;
// Control ids are unique only within a page: 1686 is low quality here, the 60 second sleep time on
// the game page and both alarms on the interface page. A table must therefore be searched only
// with events of its own page.
constexpr Choice kQualities[] = {
    {0, Graphics::kLow}, {1, Graphics::kMiddle}, {2, Graphics::kHigh}, {3, Graphics::kCustom}};
constexpr Choice kEffects[] = {{0, Graphics::kEffect0}, {1, Graphics::kEffect1}, {2, Graphics::kEffect2}};
constexpr Choice kEnvs[] = {{0, Graphics::kEnv0}, {1, Graphics::kEnv1}, {2, Graphics::kEnv2}};
constexpr Choice kShadows[] = {{0, Graphics::kShadow0}, {1, Graphics::kShadow1}, {2, Graphics::kShadow2}};
// -1 stands for no limit, in this table and in the next; it is a table value like the others and
// needs no special case.
constexpr Choice kOtherRaces[] = {
    {25, Graphics::kOther25}, {50, Graphics::kOther50}, {100, Graphics::kOther100}, {-1, Graphics::kOtherAll}};
constexpr Choice kOwnRace[] = {
    {0, Graphics::kOwn0}, {25, Graphics::kOwn25}, {50, Graphics::kOwn50}, {-1, Graphics::kOwnAll}};
// Must equal the value of the kCustom row in kQualities. Setting a single level stores this
// quality, and the refresh then lights the custom button.
constexpr int kCustomQuality = 3;

// The zone the player is in; null before any.
CZone2D* ActZone() {
    CWorld* world = CWorld::GetInstance();
    return world ? world->GetActZone() : nullptr;
}

// Each object of the current zone's mover list (base type 5); nothing without a zone.
template <class F> void ForZoneMovers(F&& f) {
    CZone2D* zone = ActZone();
    if (!zone) return;
    const CObjArray& movers = zone->GetObjList(5);
    // The count is read again on every pass and empty slots are skipped, so the callback never
    // gets a null object.
    for (int i = 0; i < movers.GetCount(); ++i)
        if (CObj2D* object = movers.GetAt(i)) f(object);
}
} // namespace

// The options are saved first, then shadows and surroundings are rebuilt if flagged. Leaving the
// rebuild until the page goes means one pass however many levels the player tried.
CWndSystemSystemGraphicsetting::~CWndSystemSystemGraphicsetting() {
    if (CClientOption::GetInstance()) SaveOption();
    ChangeShadow();
    ChangeEnv();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSystemSystemGraphicsetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    OnUpdateInfo();
    return built;
}

// Needs a live options object; the destructor checks for one before calling.
void CWndSystemSystemGraphicsetting::SaveOption() {
    CClientOption::GetInstance()->SaveGraphicQualityOption();
}

// The flag is set by a shadow or preset choice and never reset, so going back to the first level
// still causes a rebuild. Without a current zone the loop has nothing to visit.
void CWndSystemSystemGraphicsetting::ChangeShadow() {
    if (!m_bShadowChanged) return;
    ForZoneMovers([](CObj2D* object) { object->CreateShadow(); });
}

// Does nothing without a zone, even when flagged. The weather is updated before the background is
// refreshed, and either step is skipped if its object is missing.
void CWndSystemSystemGraphicsetting::ChangeEnv() {
    if (!m_bEnvChanged) return;
    CZone2D* zone = ActZone();
    if (!zone) return;
    if (CEnvironmentalEff* env = CEnvironmentalEff::GetInstance()) env->UpdateWeather();
    if (CZoneRenderer* renderer = zone->GetRenderer()) renderer->ReFreshBackGround();
}

// Reads everything back from the options, so a preset that changes several levels at once shows on
// all groups, and a count with no matching radio leaves its group alone.
void CWndSystemSystemGraphicsetting::OnUpdateInfo() {
    CClientOption& options = Options();
    SelectValue(this, kQualities, options.m_nGraphicquality);
    SelectValue(this, kEffects, options.m_nVisibleEffect);
    SelectValue(this, kEnvs, options.m_nEnvEffect);
    SelectValue(this, kShadows, options.m_nVisibleShadow);
    SelectValue(this, kOtherRaces, options.m_calcOtherRaceCount);
    SelectValue(this, kOwnRace, options.m_calcSameRaceCount);
    ShowCheck(this, kCheckFrame, options.m_frame);
    // The check shows the bit it writes: the player-visibility reader itself answers false whatever the
    // bit holds, and a check that always read "Off" would show a state the client does not keep.
    ShowCheck(this, kCheckVisible, options.IsOptionBit(OPTION_BIT_LOW_QUALITY));
    ShowCheck(this, kCheckHideOthers, options.m_hideOtherTransForm);
    ShowCheck(this, kCheckHideMine, options.m_hideMyTransForm);
}

bool CWndSystemSystemGraphicsetting::OnControlEventHandler(CEvent* event) {
    // After the radio groups, looked up in their tables.
    static const TapRow<CWndSystemSystemGraphicsetting> kTaps[] = {
        {kCheckFrame, &CWndSystemSystemGraphicsetting::OnCheck_Frame},
        {kCheckVisible, &CWndSystemSystemGraphicsetting::OnCheck_Visible},
        {kCheckHideOthers, &CWndSystemSystemGraphicsetting::OnCheck_HideOthers},
        {kCheckHideMine, &CWndSystemSystemGraphicsetting::OnCheck_HideMine},
    };
    if (!event) return true;
    CClientOption& options = Options();
    const int id = event->GetControlId();
    // The custom button has a row in kQualities so that it can be lit, but it is no preset.
    // Without this early return the press would go on to SetGraphicQualityOption with 3.
    if (id == kCustom) return true;
    if (const Choice* preset = ChoiceOfRadio(kQualities, id)) {
        // A preset may move any level, so both rebuild flags are raised without comparing old and
        // new values.
        options.SetGraphicQualityOption(preset->value, false);
        m_bShadowChanged = m_bEnvChanged = true;
    } else if (const Choice* effect = ChoiceOfRadio(kEffects, id)) {
        options.m_nVisibleEffect = effect->value;
        options.m_nGraphicquality = kCustomQuality;
    } else if (const Choice* env = ChoiceOfRadio(kEnvs, id)) {
        // Pressing 1697, for example, sets the environment level to 1 and the quality to 3, raises
        // the environment flag, and the refresh below lights 1697 and the custom button 1692.
        options.m_nEnvEffect = env->value;
        options.m_nGraphicquality = kCustomQuality;
        m_bEnvChanged = true;
    } else if (const Choice* shadow = ChoiceOfRadio(kShadows, id)) {
        options.m_nVisibleShadow = shadow->value;
        options.m_nGraphicquality = kCustomQuality;
        m_bShadowChanged = true;
    } else if (const Choice* other = ChoiceOfRadio(kOtherRaces, id)) {
        // The two player limits are independent of the quality: they neither make it custom nor
        // raise a rebuild flag.
        options.m_calcOtherRaceCount = other->value;
    } else if (const Choice* own = ChoiceOfRadio(kOwnRace, id)) {
        options.m_calcSameRaceCount = own->value;
    } else {
        // The check handlers refresh the page themselves, so this branch returns before the shared
        // OnUpdateInfo.
        DispatchTap(this, event, kTaps);
        return true;
    }
    OnUpdateInfo();
    return true;
}

void CWndSystemSystemGraphicsetting::OnCheck_Frame() {
    Options().m_frame = TakeCheck(this, kCheckFrame);
    Options().m_nGraphicquality = kCustomQuality;
    OnUpdateInfo();
}

void CWndSystemSystemGraphicsetting::OnCheck_Visible() {
    Options().SetOptionBit(OPTION_BIT_LOW_QUALITY, TakeCheck(this, kCheckVisible));
    Options().m_nGraphicquality = kCustomQuality;
    OnUpdateInfo();
}

// The option is written before the movers are redrawn, since RenderTransForm gets no argument
// telling it the new state. The player's own object is left out here because OnCheck_HideMine
// looks after it.
void CWndSystemSystemGraphicsetting::OnCheck_HideOthers() {
    Options().m_hideOtherTransForm = TakeCheck(this, kCheckHideOthers);
    OnUpdateInfo();
    ForZoneMovers([](CObj2D* object) {
        if (object->GetClassType() == OBJTYPE_USER && !object->IsActiveObj())
            if (auto* mover = dynamic_cast<CMover2D*>(object)) mover->RenderTransForm();
    });
}

void CWndSystemSystemGraphicsetting::OnCheck_HideMine() {
    Options().m_hideMyTransForm = TakeCheck(this, kCheckHideMine);
    OnUpdateInfo();
    // With no active object the cast of a null pointer gives null, and the redraw is skipped.
    if (auto* mover = dynamic_cast<CMover2D*>(CObj2D::GetActiveObj())) mover->RenderTransForm();
}

// --- sound ------------------------------------------------------------------------------------------

CWndSystemSystemSoundsetting::~CWndSystemSystemSoundsetting() {
    if (m_pInstance == this) m_pInstance = nullptr;
    if (CClientOption* options = CClientOption::GetInstance()) options->UpdateSoundSetting();
}

bool CWndSystemSystemSoundsetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const CClientOption& options = Options();
    // One row per volume joins the slider, its label, the stored value and the callback, so both
    // bars go through the same setup.
    const struct {
        int slider, label;
        float volume;
        void (CWndSystemSystemSoundsetting::*changed)(plat::core::Ref*, plat::scene::Control::EventType);
    } bars[] = {
        {kMusicSlider, kMusicLabel, options.m_fMusicVolume, &CWndSystemSystemSoundsetting::OnMusicVolumeChanged},
        {kEffectSlider, kEffectLabel, options.m_fEffectVolume, &CWndSystemSystemSoundsetting::OnEffVolumeChanged}};
    for (const auto& b : bars) {
        // Options hold a volume as a fraction and the controls show a percent: 0.5 becomes 50. The
        // cast drops any fraction left over.
        const int percent = static_cast<int>(b.volume * 100);
        if (auto* slider = Control<CSlideBar>(b.slider)) {
            // The position is set before the callback is attached, so filling in the stored volume
            // does not run this page's change handler and store it again.
            slider->SetSliderValue(percent);
            // Casting the member pointer to the general handler type is valid because it is called
            // on the object passed beside it, which is this page.
            slider->SetEventTargetChangedValue(this, static_cast<plat::scene::Control::Handler>(b.changed),
                                               plat::scene::Control::EventType::VALUE_CHANGED);
        }
        if (auto* label = Control<CLabelControl>(b.label)) label->SetString(std::to_string(percent));
    }
    return built;
}

// Reads the inner slider control and keeps label and result equal by truncating once: 62.8 shows
// "62" and returns 62. The failure value is -1 and not 0, because 0 is a real position that
// callers must apply.
int CWndSystemSystemSoundsetting::TakeValue(int slider, int label) {
    auto* bar = Control<CSlideBar>(slider);
    if (!bar || !bar->GetSlider()) return -1;
    const int value = TruncatedPercent(bar->GetSlider()->getValue());
    if (auto* text = Control<CLabelControl>(label)) text->SetString(std::to_string(value));
    return value;
}

// The option is set before the player is told, because ChangeMusicVolume takes no volume argument.
// A slider value of 62 is kept as 0.62, and the setting is then updated on every change event, not
// just when the page goes.
void CWndSystemSystemSoundsetting::OnMusicVolumeChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    const int value = TakeValue(kMusicSlider, kMusicLabel);
    if (value < 0) return;
    Options().m_fMusicVolume = static_cast<float>(value) * 0.01f;
    CSoundPlayer::GetInstance()->ChangeMusicVolume();
    Options().UpdateSoundSetting();
}

// Takes the same path as the music volume, with the effect slider, option and player call.
void CWndSystemSystemSoundsetting::OnEffVolumeChanged(plat::core::Ref*, plat::scene::Control::EventType) {
    const int value = TakeValue(kEffectSlider, kEffectLabel);
    if (value < 0) return;
    Options().m_fEffectVolume = static_cast<float>(value) * 0.01f;
    CSoundPlayer::GetInstance()->ChangeEffVolume();
    Options().UpdateSoundSetting();
}

// --- interface --------------------------------------------------------------------------------------

namespace {
using Interface = CWndSystemSystemUisetting;
// The rows cover all four combinations of the two alarm bits, so a value masked to those bits
// always has a button.
constexpr Choice kAlarms[] = {{OPTION_ATTACK_ALARM_PLAYER | OPTION_ATTACK_ALARM_MONSTER, Interface::kAlarmBoth},
                              {OPTION_ATTACK_ALARM_PLAYER, Interface::kAlarmPlayers},
                              {OPTION_ATTACK_ALARM_MONSTER, Interface::kAlarmMonsters},
                              {0, Interface::kAlarmNone}};
} // namespace

// RadioOf compares for equality, so other bits must be masked off first; a stray bit would match
// no row and give 0.
int CWndSystemSystemUisetting::AlarmButton(int alarmBits) {
    return RadioOf(kAlarms, alarmBits & (OPTION_ATTACK_ALARM_PLAYER | OPTION_ATTACK_ALARM_MONSTER));
}

// The keys are stored before the notice manager is asked to update its button. Push status is not
// among them, as OnCheck_Push hands it to the SDK and the message handler.
CWndSystemSystemUisetting::~CWndSystemSystemUisetting() {
    if (CClientOption* options = CClientOption::GetInstance()) {
        options->SetForKey("m_attackAlarm2", options->m_attackAlarm2);
        options->SetForKey("m_nOptionAlarm", options->m_nOptionAlarm);
        options->SetForKey("m_bOptionAlarm", options->m_bOptionAlarm);
        options->SetForKey("m_blockSpecialDungeonInvite", options->m_blockSpecialDungeonInvite);
    }
    if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->UpdateShowGameNoticeBtn();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The scroll views are added here, once per page, and not in InitNoticeInfo, which runs again each
// time the alarm switch is clicked.
bool CWndSystemSystemUisetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {static_cast<int>(kOddList), static_cast<int>(kEvenList)})
        if (auto* list = Control<CListControl>(id)) list->AddScrollView();
    InitNoticeInfo();
    UpdateInfo();
    return built;
}

// Rebuilds both lists from the notice records, clearing them first so that a second run does not
// add to the old rows.
void CWndSystemSystemUisetting::InitNoticeInfo() {
    auto* odd = Control<CListControl>(kOddList);
    auto* even = Control<CListControl>(kEvenList);
    for (CListControl* list : {odd, even})
        if (list) {
            list->ClearList();
            list->MakeScroll();
        }
    const std::vector<PropGameNotice*> records = CPropGameNotice::GetInstance()->GetDatas();
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        // The list follows the record's position, not its id: positions 0 and 2 go to the even
        // list, 1 and 3 to the odd one. A null record is passed over but still uses up its
        // position, so later rows stay in their lists.
        CListControl* list = i % 2 ? odd : even;
        if (!list) continue;
        CWndSystemSystemUisettingPanel* row = CWndSystemSystemUisettingPanel::create();
        if (!row || !list->AddPanelFrame(row, static_cast<int>(i))) continue;
        row->UpdateInfo(records[i], static_cast<int>(i));
    }
    for (CListControl* list : {odd, even})
        if (list) list->UpdateList();
}

void CWndSystemSystemUisetting::UpdateInfo() {
    const CClientOption& options = Options();
    SelectValue(this, kAlarms, options.m_attackAlarm2 & (OPTION_ATTACK_ALARM_PLAYER | OPTION_ATTACK_ALARM_MONSTER));
    ShowCheck(this, kCheckAlarms, options.m_bOptionAlarm);
    ShowCheck(this, kCheckDungeonInvite, options.m_blockSpecialDungeonInvite);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // The push state is asked of the SDK rather than the options; without an SDK the check shows
    // off.
    ShowCheck(this, kCheckPush, sdk && sdk->GetPushStatus());
}

bool CWndSystemSystemUisetting::OnControlEventHandler(CEvent* event) {
    // After the alarm radios, looked up in their table.
    static const TapRow<CWndSystemSystemUisetting> kTaps[] = {
        {kCheckAlarms, &CWndSystemSystemUisetting::OnCheck_Alarms},
        {kCheckDungeonInvite, &CWndSystemSystemUisetting::OnCheck_DungeonInvite},
        {kCheckPush, &CWndSystemSystemUisetting::OnCheck_Push},
    };
    if (!event) return true;
    CClientOption& options = Options();
    const int id = event->GetControlId();
    if (const Choice* alarm = ChoiceOfRadio(kAlarms, id)) {
        // The group already shows the pressed button.
        for (int bit : {OPTION_ATTACK_ALARM_PLAYER, OPTION_ATTACK_ALARM_MONSTER}) {
            if (alarm->value & bit)
                options.SetOptionAlarm(bit);
            else
                options.ClearOptionAlarm(bit);
        }
        return true;
    }
    DispatchTap(this, event, kTaps);
    return true;
}

// Writes the switch and then the same state for every notice type, so choices made on single rows
// are overwritten and do not come back when it is turned on again. The lists are rebuilt
// afterwards because each row reads its check and its enabled state from these options.
void CWndSystemSystemUisetting::OnCheck_Alarms() {
    CClientOption& options = Options();
    const bool on = TakeCheck(this, kCheckAlarms);
    options.m_bOptionAlarm = on;
    const size_t types = CPropGameNotice::GetInstance()->GetDatas().size();
    for (size_t type = 0; type < types; ++type) options.SetGameNoticeAlarm(on, static_cast<int>(type));
    InitNoticeInfo();
    UpdateInfo();
}

void CWndSystemSystemUisetting::OnCheck_DungeonInvite() {
    Options().m_blockSpecialDungeonInvite = TakeCheck(this, kCheckDungeonInvite);
    UpdateInfo();
}

// The new state is read once and given to both the SDK and the message handler, so they get the
// same value. The final TakeCheck is called for the caption; its result is not needed.
void CWndSystemSystemUisetting::OnCheck_Push() {
    const bool on = Control<CCheckControl>(kCheckPush) && Control<CCheckControl>(kCheckPush)->GetCheck();
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SetPushStatus(on);
    if (CNetMsgUserAddInfo* info = CNetMsgUserAddInfo::GetInstance()) info->SendChangePushAlarm(on);
    TakeCheck(this, kCheckPush);
}

// A failed allocation gives null instead of an exception, and InitNoticeInfo then leaves that row
// out.
CWndSystemSystemUisettingPanel* CWndSystemSystemUisettingPanel::create() {
    return new (std::nothrow) CWndSystemSystemUisettingPanel;
}

CWndSystemSystemUisettingPanel::~CWndSystemSystemUisettingPanel() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndSystemSystemUisettingPanel::UpdateInfo(const PropGameNotice* record, int) {
    if (!record) return;
    // Kept for the click handler, which has no record at hand and uses this id to choose the alarm
    // to change.
    m_nNoticeType = record->id;
    if (auto* text = Control<CLabelControl>(kText)) text->SetString(record->text);
    const CClientOption& options = Options();
    ShowCheck(this, kCheck, options.IsGameNoticeAlarm(m_nNoticeType));
    // With the alarm switch off the row still shows its own state but is disabled.
    if (CCheckControl* check = Control<CCheckControl>(kCheck)) check->SetEnabled(options.m_bOptionAlarm);
}

bool CWndSystemSystemUisettingPanel::OnControlEventHandler(CEvent* event) {
    // Changes this row's notice type alone; the main alarm switch and the other rows stay as they
    // are.
    if (event && event->GetControlId() == kCheck) Options().SetGameNoticeAlarm(TakeCheck(this, kCheck), m_nNoticeType);
    return true;
}

// ---- Installed by the floor list.
void InstallSettingsPages() {
    // Pairs each class with its own frame id. The row panel is listed too, although InitNoticeInfo
    // makes its rows through create().
    INSTALL_FRAME_WINDOW(CWndSystemTarget, CWndSystemTarget::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemSystemGamesetting, CWndSystemSystemGamesetting::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemSystemGraphicsetting, CWndSystemSystemGraphicsetting::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemSystemSoundsetting, CWndSystemSystemSoundsetting::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemSystemUisetting, CWndSystemSystemUisetting::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemSystemUisettingPanel, CWndSystemSystemUisettingPanel::kFrameId);
}
