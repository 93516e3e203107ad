/*
 * Runs character creation for one race: a tap on a class tab or on the step switch goes through
 * OnUpdateFromClass, which renews the preview, the description, the class mark, the particles and
 * the four skills from one row of kClasses. Creating is a chain over several events:
 * OnBnClickedButton5 checks the typed name and asks the server, AcceptNameAlert puts the answer to
 * the player, and OnEventLinstner sends the create request on OK. The name stored at the first
 * step is the one sent at the last. The opener sets the slot and calls Make before the player can
 * use the window.
 */
#include "login/WndCharacterCreation.h"

#include "controls/RadioControl.h"
#include "controls/TabControl.h"
#include "controls/TextBox.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "login/CharacterName.h"
#include "login/SkeletonPages.h"
#include "login/WndCharacterSelect.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/Config.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/PopupId.h"
#include "ui/RootLayer.h"
#include "ui/TooltipWindows.h"
#include "ui/WndAlert.h"

using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndCharacterCreation, CFrameLayer)

namespace {

// Layout ids of the window. The create and back buttons have two ids each, and both ids of a pair
// run the same handler. SetZOrderSort writes many of these ids as plain numbers, so an id changed
// here has to be changed there too.
enum {
    PANEL_SLAYER = 1415,
    PANEL_VAMPIRE = 1267,
    TEXT_DESC = 1704,
    FRAME_STEP1 = 1552,
    FRAME_STEP2 = 1549,
    SWITCH_STEP1 = 1579,
    SWITCH_STEP2 = 1007,
    EDIT_NAME = 1177,
    LABEL_HINT = 1382,
    BTN_CREATE = 1054,
    BTN_CREATE2 = 1057,
    BTN_BACK = 1043,
    BTN_BACK2 = 1056,
    PREVIEW_AREA = 1088,
};
constexpr int kSkillButtons[4] = {1575, 1576, 1577, 1578};
constexpr int kSlayerParticles[] = {1117, 1042, 1070, 1118, 1136};
constexpr int kVampireParticles[] = {1156, 1152, 1139};
constexpr int kFirstMakeText = 3528;
// The publisher number for which a finished name input is reported to tracking.
constexpr int kPublisherTracksName = 5;

// One class: its tab button, the text id of its description, the mark control shown while it is
// chosen, and its skill ids for the two promotion steps. Entry i of step1 or step2 belongs to
// kSkillButtons[i].
struct ClassRow {
    int cls;
    int race;
    int tab;
    int descText;
    int mark;
    int step1[4];
    int step2[4];
};
// Every step 2 row is its first id and that id plus 40, 80 and 120; class 6's step 1 has 991 before 951.
constexpr ClassRow kClasses[] = {
    {1, 1, 1686, 3519, 1550, {51, 131, 91, 171}, {211, 251, 291, 331}},
    {2, 1, 1692, 3520, 1551, {461, 501, 541, 581}, {621, 661, 701, 741}},
    {3, 1, 1693, 3594, 1521, {1691, 1731, 1771, 1811}, {1851, 1891, 1931, 1971}},
    {6, 2, 1691, 3521, 1540, {871, 911, 991, 951}, {1031, 1071, 1111, 1151}},
    {7, 2, 1690, 3522, 1548, {1281, 1321, 1361, 1401}, {1441, 1481, 1521, 1561}},
    {8, 2, 1694, 3595, 1522, {2101, 2141, 2181, 2221}, {2261, 2301, 2341, 2381}},
};

// Null for a class without a row, such as the -1 a new window starts with; callers then leave the
// class-dependent controls as they are.
const ClassRow* FindClass(int cls) {
    for (const ClassRow& row : kClasses)
        if (row.cls == cls) return &row;
    return nullptr;
}

std::string GuiPath(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

} // namespace

CWndCharacterCreation::~CWndCharacterCreation() {
    if (m_pCreatePreview) m_pCreatePreview->removeFromParent();
}

bool CWndCharacterCreation::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    // The two arrays differ in length (5 and 3 ids) and the loop sees them as plain pointers, so
    // the length is found again by comparing the pointer.
    for (const int* ids : {kSlayerParticles, kVampireParticles}) {
        const size_t count = ids == kSlayerParticles ? std::size(kSlayerParticles) : std::size(kVampireParticles);
        // OnUpdateFromClass stops and restarts these nodes as the class changes; one that removed
        // itself when its effect ended could not be started again.
        for (size_t i = 0; i < count; ++i)
            if (auto* particle = Control<FRKParticleNode3D>(ids[i])) particle->SetAutoRemove(false);
    }
    SetZOrderSort();
    return true;
}

void CWndCharacterCreation::onExit() {
    CFrameLayer::onExit();
    SkeletonPages::Drop(m_vCreateTexture);
}

// The preview area creates no control; its record only gives the preview's position. The record
// counts from the top edge and nodes count from the bottom, so with a content height of 720 a top
// of 500 becomes y = 220. UpdateCharSprite reads the point, so it has to be known before Make.
plat::scene::Node* CWndCharacterCreation::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == PREVIEW_AREA)
        m_ptCreatePreview = Vec2(static_cast<float>(record->m_rect.left),
                                 getContentSize().height - static_cast<float>(record->m_rect.top));
    return nullptr;
}

// Sets four drawing layers, from the race panels at 1 up to the step switch at 4. The preview is
// added at 1, so the tabs, marks and labels at 2 and above are drawn over it. Ids the layout lacks
// are skipped.
void CWndCharacterCreation::SetZOrderSort() {
    auto order = [this](std::initializer_list<int> ids, int z) {
        for (int id : ids)
            if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(z);
    };
    order({1267, 1415, 1070, 1117}, 1);
    order({1691, 1690, 1693, 1043, 1686, 1692, 1694, 1393, 1704, 1703, 1518, 1529, 1540, 1548,
           1550, 1551, 1552, 1549, 1553, 1519, 1520, 1521, 1522, 1575, 1576, 1577, 1578},
          2);
    order({1136, 1118, 1042, 1156, 1152, 1139, 1054, 1177, 1382}, 3);
    order({1579, 1007}, 4);
    // Matches the initial m_nCreateGrade of 1, so that the switch and the shown skills agree from
    // the start.
    if (auto* step = Control<CRadioControl>(SWITCH_STEP1)) step->CheckBtnState(SWITCH_STEP1);
}

// ---- Race and class ---------------------------------------------------------------------------------

void CWndCharacterCreation::Make(int race) {
    // Stored first, because OnUpdateFromClass below reads it to decide which race's particles run.
    m_nCreateRace = race;
    if (auto* edit = Control<CEditControl>(EDIT_NAME)) {
        edit->SetEditType(0, 0);
        // The handler looks the window up instead of capturing it, so an event that arrives after
        // the window is gone does nothing.
        edit->SetEventTarget([](CEvent* event) {
            if (CWndCharacterCreation* window = CWndCharacterCreation::GetInstance())
                window->OnBnClickedCharacterIdInput(event);
        });
    }
    // The tabs and panels of both races are hidden before one set is shown, so a second Make for
    // the other race leaves nothing of the first behind.
    for (int id : {1267, 1415, 1690, 1691, 1693, 1686, 1692, 1694}) ShowControl(id, false);
    if (m_pCreatePreview) m_pCreatePreview->removeFromParent();
    m_pCreatePreview = nullptr;
    const int tabGroup = race == 1 ? 1686 : 1691;
    // Race 1 starts with class 1 on tab 1686, race 2 with class 6 on tab 1691. In a new window the
    // class is still -1, so the unforced call passes the same-class check and fills the window.
    if (race == 1) {
        for (int id : {int(PANEL_SLAYER), 1686, 1692, 1693}) ShowControl(id, true);
        OnUpdateFromClass(1, false);
    } else if (race == 2) {
        for (int id : {int(PANEL_VAMPIRE), 1690, 1691, 1694}) ShowControl(id, true);
        OnUpdateFromClass(6, false);
    } else {
        // Another race shows no panel or tab. In a new window the class then stays -1, and the
        // create button asks the player to choose one.
        return;
    }
    if (auto* tabs = Control<CTabControl>(tabGroup)) tabs->SetCheckWithCtrlTag(tabGroup, true);
}

// The one place where a change of class or step reaches the screen. The class is stored before
// UpdateCharSprite, which builds the preview's file name from it. Without force, a tap on the tab
// of the current class costs nothing.
void CWndCharacterCreation::OnUpdateFromClass(int cls, bool force) {
    if (cls == m_nCreateClass && !force) return;
    m_nCreateClass = cls;
    UpdateCharSprite();
    // Hiding the marks of the whole table first means the previously chosen class need not be
    // known.
    for (const ClassRow& row : kClasses) ShowControl(row.mark, false);
    const bool slayer = m_nCreateRace == 1;
    for (int id : kSlayerParticles)
        if (auto* particle = Control<FRKParticleNode3D>(id)) slayer ? particle->Start() : particle->Stop();
    for (int id : kVampireParticles)
        if (auto* particle = Control<FRKParticleNode3D>(id)) slayer ? particle->Stop() : particle->Start();
    // A class without a row gets no mark and keeps the description that was shown before.
    if (const ClassRow* row = FindClass(cls)) {
        if (auto* desc = Control<CTextBox>(TEXT_DESC))
            if (CPropText* texts = CPropText::GetInstance()) desc->SetString(texts->GetText(row->descText));
        ShowControl(row->mark, true);
    }
    SetSkillBtn(cls, m_nCreateGrade);
}

// The class stays the same here, so the update is forced; otherwise OnUpdateFromClass would return
// at once and the preview and skills of the other step would stay.
void CWndCharacterCreation::OnGrade1() {
    m_nCreateGrade = 1;
    OnUpdateFromClass(m_nCreateClass, true);
}

void CWndCharacterCreation::OnGrade2() {
    m_nCreateGrade = 2;
    OnUpdateFromClass(m_nCreateClass, true);
}

// Replaces the preview by the skeleton of the current class and grade. If loading fails, the
// pointer stays null and the window works on without a preview; the next change of class or step
// tries again.
void CWndCharacterCreation::UpdateCharSprite() {
    if (m_pCreatePreview) {
        SkeletonPages::Drop(m_vCreateTexture);
        m_pCreatePreview->removeFromParent();
        m_pCreatePreview = nullptr;
    }
    const std::string stem = "spine/character/" + CScript::GetCharFileName(m_nCreateClass, m_nCreateGrade);
    m_pCreatePreview = SkeletonPages::Load(GuiPath(stem), m_vCreateTexture);
    if (!m_pCreatePreview) return;
    SkeletonPages::PlayCharacter(m_pCreatePreview);
    m_pCreatePreview->setPosition(m_ptCreatePreview);
    addChild(m_pCreatePreview, 1);
}

// ---- Skills -----------------------------------------------------------------------------------------

PropItem* CWndCharacterCreation::SkillProp(int index) const {
    // The ids are -1 until SetSkillBtn has run for a class in the table, so an early call finds no
    // skill.
    if (index < 0 || index >= 4 || m_aSkillId[index] < 0) return nullptr;
    // A skill at level 1 is the item table's record of its id.
    CPropItem* items = CPropItem::GetInstance();
    return items ? items->GetPropItem(m_aSkillId[index]) : nullptr;
}

// Step 1 takes the first id row; any other value counts as step 2. For example, class 2 at step 2
// puts 621, 661, 701 and 741 on buttons 1575 to 1578. For a class outside the table the former ids
// stay.
void CWndCharacterCreation::SetSkillBtn(int cls, int step) {
    ShowControl(FRAME_STEP1, step == 1);
    ShowControl(FRAME_STEP2, step != 1);
    if (const ClassRow* row = FindClass(cls))
        for (int i = 0; i < 4; ++i) m_aSkillId[i] = step == 1 ? row->step1[i] : row->step2[i];
    for (int i = 0; i < 4; ++i) {
        plat::scene::Node* button = GetNodeAt(static_cast<unsigned>(kSkillButtons[i]));
        if (!button || !SkillProp(i)) continue;
        // The records carry no icon number yet: the icon is named after the skill id.
        const std::string icon =
            MakePathWithDir(PrefixPath::gui, "icon/skill/" + std::to_string(m_aSkillId[i]) + ".png");
        if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(icon, Vec2(0, 0), Vec2(0, 0)))
            button->addChild(sprite, 2);
    }
}

// Removes the highlight by its tag, so that the icon, another child of the same button, stays.
void CWndCharacterCreation::SkillBtnEffectClear() {
    for (int id : kSkillButtons)
        if (plat::scene::Node* button = GetNodeAt(static_cast<unsigned>(id))) button->removeChildByTag(kSkillEffectTag);
}

void CWndCharacterCreation::SetSkillDesc(int index) {
    PropItem* prop = SkillProp(index);
    // This also guards the array access below: SkillProp gives a record only for an index from 0
    // to 3.
    if (!prop) return;
    CPropItem* items = CPropItem::GetInstance();
    const std::string text = LocalText("<font color = '#ffc200'>%s</Font>\n%s", prop->GetNameString().c_str(),
                                       items ? items->GetDesc(prop).c_str() : "");
    plat::scene::Node* button = GetNodeAt(static_cast<unsigned>(kSkillButtons[index]));
    GetTextTooltip().Open(MakePopupId(1337, index), text, this, button, false, Vec2(0, 0), 0, 0);
    // The tooltip opens even when the layout lacks the button; the highlight needs the button as
    // its parent. It is added at 3, above the icon at 2.
    if (!button) return;
    if (FRKParticleNode3D* effect =
            CFactoryControl::MakeForkParticle(GuiPath("_particle/it_charicter_select_skill2.psb"), 1.0f)) {
        effect->setPosition(Vec2(35, 35));
        effect->setTag(kSkillEffectTag);
        button->addChild(effect, 3);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------------

void CWndCharacterCreation::OnButtonClick(plat::core::Ref*, int id) {
    // Runs for any tap, so the old highlight is gone before SetSkillDesc adds a new one. Then the
    // id is looked for among the tabs (1692 gives class 2), the skill buttons and last the plain
    // buttons.
    SkillBtnEffectClear();
    for (const ClassRow& row : kClasses)
        if (row.tab == id) {
            OnUpdateFromClass(row.cls, false);
            return;
        }
    for (int i = 0; i < 4; ++i)
        if (kSkillButtons[i] == id) {
            SetSkillDesc(i);
            return;
        }
    static const TapRow<CWndCharacterCreation> kTaps[] = {
        {SWITCH_STEP1, &CWndCharacterCreation::OnGrade1},
        {SWITCH_STEP2, &CWndCharacterCreation::OnGrade2},
        {BTN_CREATE, &CWndCharacterCreation::OnBnClickedButton5},
        {BTN_CREATE2, &CWndCharacterCreation::OnBnClickedButton5},
        {BTN_BACK, &CWndCharacterCreation::OnBnClickedBackLogin},
        {BTN_BACK2, &CWndCharacterCreation::OnBnClickedBackLogin},
    };
    DispatchTap(this, id, kTaps);
}

// The hint hides when typing begins and comes back at its end if the box is empty. A missing edit
// box counts as empty.
void CWndCharacterCreation::OnBnClickedCharacterIdInput(CEvent* event) {
    if (!event) return;
    if (event->GetEventValue() == CEditControl::EVENT_BEGIN) {
        ShowControl(LABEL_HINT, false);
    } else if (event->GetEventValue() == CEditControl::EVENT_RETURN) {
        auto* edit = Control<CEditControl>(EDIT_NAME);
        ShowControl(LABEL_HINT, !edit || edit->GetString().empty());
        if (CConfig::GetInstance()->GetPublisher() == kPublisherTracksName)
            if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking("Choose Character Name", 0);
    }
}

void CWndCharacterCreation::OnBnClickedButton5() {
    // A negative class means that none has been chosen yet.
    if (m_nCreateClass < 0) {
        CWndAlert::OpenWindow(LocalText("캐릭터를 선택해주세요."), 1, nullptr);
        return;
    }
    auto* edit = Control<CEditControl>(EDIT_NAME);
    const std::string typed = edit ? edit->GetString() : std::string();
    std::string sent;
    if (!CheckCharacterName(typed, sent)) return;
    // The name in its checked form is kept because the server's answer comes later:
    // SendCharacterCreate sends this copy, whatever the box holds by then.
    m_strCreateName = sent;
    NetGame().SendCheckSameName(sent, false);
}

// The create button is disabled while the question stands, so that a second tap on it cannot start
// another name check. Cancel enables it again in OnEventLinstner.
void CWndCharacterCreation::AcceptNameAlert(const std::string& text) {
    EnableControl<CButtonControl>(BTN_CREATE, false);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(0, "creat_charactor");
    std::string message = text;
    if (m_bFirstMake)
        if (CPropText* texts = CPropText::GetInstance()) message += "\n" + texts->GetText(kFirstMakeText);
    CWndAlert::OpenWindow(message, 2, [](CEvent* event) {
        if (CWndCharacterCreation* window = CWndCharacterCreation::GetInstance()) window->OnEventLinstner(event);
    });
}

// After OK the button stays disabled, since the create request is on its way. Events of other
// controls change nothing.
void CWndCharacterCreation::OnEventLinstner(CEvent* event) {
    if (!event) return;
    if (event->GetControlId() == CWndAlert::ALERT_CANCEL)
        EnableControl<CButtonControl>(BTN_CREATE, true);
    else if (event->GetControlId() == CWndAlert::ALERT_OK)
        SendCharacterCreate();
}

// Sends what the earlier steps stored: the slot from SetSlot, the class from the tabs and the name
// kept at the name check.
void CWndCharacterCreation::SendCharacterCreate() {
    NetGame().SendCreateChar(m_nCreateSlot, m_strCreateName, m_nCreateSex, m_nCreateClass, kCreateBytes[0],
                             kCreateBytes[1], kCreateBytes[2], kCreateBytes[3], kCreateBytes[4]);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->StopBackgroundMusic(false);
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->m_bCutScenePlayed = false;
}

// Picks the way back by the state of the selection window, in this order: a merged race already
// opened shows that window again, characters that still wait for a race choice lead to that
// choice, a selected slot reopens the list, and otherwise the race choice opens. Without a
// selection window the button does nothing.
void CWndCharacterCreation::OnBnClickedBackLogin() {
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    if (!select) return;
    if (select->GetIntergrationOpenRace() > 0) {
        Delete();
        select->setVisible(true);
        return;
    }
    if (select->IsServerIntergrationRaceSelect()) {
        OPEN_UIFRAME("CWndServerIntegratedRaceSelect", 0, true, true);
        if (CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance())
            races->SetInfo(select->GetCharListGroup());
        Delete();
        return;
    }
    const int slot = select->GetCurSlot();
    if (slot >= 0) {
        // OnCharCreate deletes this window itself, so there is no Delete here and no member may be
        // used after the call.
        CWndCharacterSelect::OnCharCreate(slot);
        return;
    }
    OPEN_UIFRAME("CWndRaceSelect", 0, true, true);
    Delete();
}

// ---- Helpers ----------------------------------------------------------------------------------------

// ---- Installed by the floor list.
void InstallWndCharacterCreation() {
    INSTALL_FRAME_WINDOW(CWndCharacterCreation, 1337);
}
