#include "login/WndCharacterCreation.h"

#include "app/Config.h"
#include "app/RootLayer.h"
#include "app/SoundPlayer.h"
#include "core/LogText.h"
#include "core/Script.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "edition/PrefixPath.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "hud/WndTooltip.h"
#include "login/PopupId.h"
#include "login/SkeletonPages.h"
#include "login/WndCharacterSelect.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "net/NetGame.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "render/FRKParticleNode3D.h"
#include "resource/ResourcePath.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/WndAlert.h"
#include "ui/controls/RadioControl.h"
#include "ui/controls/TextBox.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterCreation, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1337, "CWndCharacterCreation");

namespace {

// Layout ids of frame 1337.
enum {
    PANEL_RACE1 = 1415,
    PANEL_RACE2 = 1267,
    TEXT_DESCRIPTION = 1704,
    FRAME_STEP1 = 1552,
    FRAME_STEP2 = 1549,
    RADIO_STEP1 = 1579,
    RADIO_STEP2 = 1007,
    EDIT_NAME = 1177,
    HINT_NAME = 1382,
    BTN_CREATE = 1054,
    BTN_CREATE2 = 1057,
    BTN_BACK = 1043,
    BTN_BACK2 = 1056,
    PREVIEW_AREA = 1088,
};
constexpr int kSkillButtons[4] = {1575, 1576, 1577, 1578};
constexpr int kSlayerParticles[] = {1117, 1042, 1070, 1118, 1136};
constexpr int kVampireParticles[] = {1156, 1152, 1139};
constexpr int kNameTextId = 3528; // the first-creation note of the name confirmation
constexpr int kTrackingPublisher = 5;

struct ClassRow {
    int cls;
    int race;
    int tab;
    int descTextId;
    int mark;
    int step1[4];
    int step2First; // the step 2 ids are this one and it plus 40, 80 and 120
};
constexpr ClassRow kClasses[] = {
    {1, 1, 1686, 3519, 1550, {51, 131, 91, 171}, 211},
    {2, 1, 1692, 3520, 1551, {461, 501, 541, 581}, 621},
    {3, 1, 1693, 3594, 1521, {1691, 1731, 1771, 1811}, 1851},
    {6, 2, 1691, 3521, 1540, {871, 911, 991, 951}, 1031},
    {7, 2, 1690, 3522, 1548, {1281, 1321, 1361, 1401}, 1441},
    {8, 2, 1694, 3595, 1522, {2101, 2141, 2181, 2221}, 2261},
};

const ClassRow* FindClass(int cls) {
    for (const ClassRow& row : kClasses)
        if (row.cls == cls) return &row;
    return nullptr;
}
const ClassRow* FindTab(int tab) {
    for (const ClassRow& row : kClasses)
        if (row.tab == tab) return &row;
    return nullptr;
}

void SetParticle(CFrameLayer* window, int id, bool start) {
    auto* effect = dynamic_cast<FRKParticleNode3D*>(window->GetNodeAt(static_cast<unsigned>(id)));
    if (!effect) return;
    if (start)
        effect->Start();
    else
        effect->Stop();
}

} // namespace

CWndCharacterCreation::~CWndCharacterCreation() = default;

bool CWndCharacterCreation::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    for (int id : kSlayerParticles)
        if (auto* effect = dynamic_cast<FRKParticleNode3D*>(GetNodeAt(static_cast<unsigned>(id))))
            effect->SetAutoRemove(false);
    for (int id : kVampireParticles)
        if (auto* effect = dynamic_cast<FRKParticleNode3D*>(GetNodeAt(static_cast<unsigned>(id))))
            effect->SetAutoRemove(false);
    SetZOrderSort();
    return true;
}

void CWndCharacterCreation::onExit() {
    DropTextures(m_vCreateTexture);
    CFrameLayer::onExit();
}

plat::scene::Node* CWndCharacterCreation::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == PREVIEW_AREA)
        m_ptCreatePreview = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                             getContentSize().height - static_cast<float>(record->m_rect.top));
    return nullptr;
}

void CWndCharacterCreation::SetZOrderSort() {
    const auto SetZ = [this](int id, int z) {
        if (plat::scene::Node* node = FindNode(id)) node->setLocalZOrder(z);
    };
    for (int id : {1267, 1415, 1070, 1117}) SetZ(id, 1);
    for (int id : {1691, 1690, 1693, 1043, 1686, 1692, 1694, 1393, 1704, 1703, 1518, 1529, 1540, 1548, 1550, 1551,
                   1552, 1549, 1553, 1519, 1520, 1521, 1522, 1575, 1576, 1577, 1578})
        SetZ(id, 2);
    for (int id : {1136, 1118, 1042, 1156, 1152, 1139, 1054, 1177, 1382}) SetZ(id, 3);
    for (int id : {RADIO_STEP1, RADIO_STEP2}) SetZ(id, 4);
    if (auto* steps = dynamic_cast<CRadioControl*>(GetControlAt(RADIO_STEP1))) steps->CheckBtnState(RADIO_STEP1);
}

void CWndCharacterCreation::Make(int race) {
    m_nCreateRace = race;
    if (auto* name = dynamic_cast<CEditControl*>(GetNodeAt(EDIT_NAME))) {
        name->SetEditType(0, 0);
        name->SetEventTarget([](CEvent* event) {
            if (CWndCharacterCreation* window = CWndCharacterCreation::GetInstance())
                window->OnBnClickedCharacterIdInput(event);
        });
    }
    for (int id : {1267, 1415, 1690, 1691, 1693, 1686, 1692, 1694}) ShowNode(id, false);
    if (m_pCreatePreview) {
        m_pCreatePreview->removeFromParent();
        m_pCreatePreview = nullptr;
    }
    int group = 0;
    if (race == 1) {
        for (int id : {1415, 1686, 1692, 1693}) ShowNode(id, true);
        OnUpdateFromClass(1, false);
        group = 1686;
    } else if (race == 2) {
        for (int id : {1267, 1690, 1691, 1694}) ShowNode(id, true);
        OnUpdateFromClass(6, false);
        group = 1691;
    } else {
        CLogText::LogMobile(4, "character creation: race %d has no classes", race);
        return;
    }
    if (auto* tabs = dynamic_cast<CRadioControl*>(GetControlAt(static_cast<unsigned>(group))))
        tabs->SetCheckWithCtrlTag(group, true);
}

void CWndCharacterCreation::OnButtonClick(plat::core::Ref*, int id) {
    SkillBtnEffectClear();
    if (const ClassRow* row = FindTab(id)) {
        OnUpdateFromClass(row->cls, false);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (id == kSkillButtons[i]) {
            SetSkillDesc(i);
            return;
        }
    switch (id) {
    case RADIO_STEP1: OnGrade1(); break;
    case RADIO_STEP2: OnGrade2(); break;
    case BTN_CREATE:
    case BTN_CREATE2: OnBnClickedButton5(); break;
    case BTN_BACK:
    case BTN_BACK2: OnBnClickedBackLogin(); break;
    default: break;
    }
}

// ---- Classes, preview and skills --------------------------------------------------------------------

void CWndCharacterCreation::OnUpdateFromClass(int cls, bool force) {
    if (cls == m_nCreateClass && !force) return;
    m_nCreateClass = cls;
    UpdateCharSprite();
    for (const ClassRow& row : kClasses) ShowNode(row.mark, false);
    const bool slayer = m_nCreateRace == 1;
    for (int id : kSlayerParticles) SetParticle(this, id, slayer);
    for (int id : kVampireParticles) SetParticle(this, id, !slayer);
    if (const ClassRow* row = FindClass(cls)) {
        if (auto* text = dynamic_cast<CTextBox*>(GetControlAt(TEXT_DESCRIPTION)))
            text->SetString(CPropText::GetInstance()->GetText(row->descTextId));
        ShowNode(row->mark, true);
    }
    SetSkillBtn(cls, m_nCreateGrade);
}

void CWndCharacterCreation::OnGrade1() {
    m_nCreateGrade = 1;
    OnUpdateFromClass(m_nCreateClass, true);
}

void CWndCharacterCreation::OnGrade2() {
    m_nCreateGrade = 2;
    OnUpdateFromClass(m_nCreateClass, true);
}

void CWndCharacterCreation::UpdateCharSprite() {
    if (m_pCreatePreview) {
        DropTextures(m_vCreateTexture);
        m_pCreatePreview->removeFromParent();
        m_pCreatePreview = nullptr;
    }
    m_strPreviewStem.clear();
    const std::string name = CScript::GetCharFileName(m_nCreateClass, m_nCreateGrade);
    if (name.empty()) {
        CLogText::LogMobile(4, "character creation: class %d has no preview", m_nCreateClass);
        return;
    }
    m_strPreviewStem = "spine/character/" + name;
    m_pCreatePreview = LoadSkeletonWithPages(m_strPreviewStem, m_vCreateTexture, "character creation");
    if (!m_pCreatePreview) return;
    m_pCreatePreview->setAnimation(0, "action", false);
    m_pCreatePreview->addAnimation(0, "idle", true, 0);
    m_pCreatePreview->setAnimation(1, "bg_effect_start", false);
    m_pCreatePreview->addAnimation(1, "bg_effect_looping", true, 0);
    m_pCreatePreview->setPosition(m_ptCreatePreview);
    addChild(m_pCreatePreview, 1);
}

PropItem* CWndCharacterCreation::SkillRecord(int index) {
    if (index < 0 || index > 3 || m_aSkillId[index] < 0) return nullptr;
    // A skill at level 1 is the item table's record of its id.
    return CPropItem::GetInstance()->GetPropItem(m_aSkillId[index]);
}

void CWndCharacterCreation::SetSkillBtn(int cls, int step) {
    ShowNode(FRAME_STEP1, step == 1);
    ShowNode(FRAME_STEP2, step != 1);
    if (const ClassRow* row = FindClass(cls))
        for (int i = 0; i < 4; ++i) m_aSkillId[i] = step == 1 ? row->step1[i] : row->step2First + 40 * i;
    for (int i = 0; i < 4; ++i) {
        plat::scene::Node* button = GetControlAt(static_cast<unsigned>(kSkillButtons[i]));
        if (!button || !SkillRecord(i)) continue;
        // The item records carry no icon number: the icon is named after the skill id.
        const std::string icon = prj.MakeReplacePathWithDir(
            PrefixPath::gui, StringFormat("icon/skill/%d.png", m_aSkillId[i]), "icon");
        if (plat::scene::Sprite* sprite =
                CFactoryControl::MakeSprite(icon, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            button->addChild(sprite, 2);
    }
}

void CWndCharacterCreation::SkillBtnEffectClear() {
    for (int id : kSkillButtons)
        if (plat::scene::Node* button = GetControlAt(static_cast<unsigned>(id)))
            button->removeChildByTag(kSkillEffectTag);
}

void CWndCharacterCreation::SetSkillDesc(int index) {
    PropItem* record = SkillRecord(index);
    if (!record) return;
    plat::scene::Node* button = GetControlAt(static_cast<unsigned>(kSkillButtons[index]));
    const std::string text = StringFormat("<font color = '#ffc200'>%s</Font>\n%s", record->GetNameString().c_str(),
                                          CPropItem::GetInstance()->GetDesc(record).c_str());
    // A second tap on the same skill only closes its tooltip.
    if (!CWndTooltip::OpenWindow(MakePopupId(1337, index), text, this, button, false, plat::core::Vec2(0, 0), 0, 0))
        return;
    if (!button) return;
    const std::string file = MakePathWithDir(PrefixPath::gui, "_particle/it_charicter_select_skill2.psb");
    if (FRKParticleNode3D* effect = CFactoryControl::MakeForkParticle(file, 1.0f)) {
        effect->setPosition(plat::core::Vec2(35, 35));
        effect->setTag(kSkillEffectTag);
        button->addChild(effect, 3);
    }
}

// ---- The name and the create request ----------------------------------------------------------------

void CWndCharacterCreation::OnBnClickedCharacterIdInput(CEvent* event) {
    if (!event) return;
    auto* name = dynamic_cast<CEditControl*>(GetNodeAt(EDIT_NAME));
    switch (event->GetEventValue()) {
    case CEditControl::EVENT_BEGIN: ShowNode(HINT_NAME, false); break;
    case CEditControl::EVENT_RETURN:
        ShowNode(HINT_NAME, !name || name->GetString().empty());
        if (CConfig::GetInstance()->GetPublisher() == kTrackingPublisher)
            if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking("Choose Character Name", 0);
        break;
    default: break;
    }
}

void CWndCharacterCreation::OnBnClickedButton5() {
    if (m_nCreateClass < 0) {
        CWndAlert::OpenWindow(LocalText("캐릭터를 선택해주세요."), 1, nullptr);
        return;
    }
    auto* name = dynamic_cast<CEditControl*>(GetNodeAt(EDIT_NAME));
    CTargetPublisher* rules = CTargetPublisher::GetInstance();
    if (!name || !rules) return;
    // The rules judge the typed text; the server gets the edition's form of it.
    const std::string typed = name->GetString();
    if (!rules->CheckNameValid(typed)) return;
    const std::string sent = rules->ChangeEngOnlyFirstWordHigh(typed);
    if (!rules->CheckNameConsonantVowelRepeat(typed, 4, 4, 0) || !rules->CheckNameLength(typed) ||
        !rules->CheckNameFiltering(typed))
        return;
    m_strCreateName = sent;
    g_NetGame.SendCheckSameName(sent, false);
}

void CWndCharacterCreation::AcceptNameAlert(const std::string& text) {
    SetButtonEnabled(BTN_CREATE, false);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(0, "creat_charactor");
    std::string message = text;
    if (m_bFirstMake) message += "\n" + CPropText::GetInstance()->GetText(kNameTextId);
    CWndAlert::OpenWindow(message, 2, [](CEvent* event) {
        if (CWndCharacterCreation* window = CWndCharacterCreation::GetInstance()) window->OnEventLinstner(event);
    });
}

void CWndCharacterCreation::OnEventLinstner(CEvent* event) {
    if (!event) return;
    if (event->GetControlId() == CWndAlert::ALERT_CANCEL)
        SetButtonEnabled(BTN_CREATE, true);
    else if (event->GetControlId() == CWndAlert::ALERT_OK)
        SendCharacterCreate();
}

void CWndCharacterCreation::SendCharacterCreate() {
    g_NetGame.SendCreateChar(m_nCreateSlot, m_strCreateName, m_nCreateSex, m_nCreateClass, 9, 30, 4, 36, 51);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->StopBackgroundMusic(false);
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->m_bCutScenePlayed = false;
}

void CWndCharacterCreation::OnBnClickedBackLogin() {
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    if (!select) return;
    CRootLayer* root = CRootLayer::GetInstance();
    if (select->GetIntergrationOpenRace() > 0) {
        root->DeleteFrame("CWndCharacterCreation");
        select->setVisible(true);
        return;
    }
    if (select->IsServerIntergrationRaceSelect()) {
        OPEN_UIFRAME("CWndServerIntegratedRaceSelect", 0, true, true);
        if (CWndServerIntegratedRaceSelect* races = CWndServerIntegratedRaceSelect::GetInstance())
            races->SetInfo(select->GetCharListGroup());
        root->DeleteFrame("CWndCharacterCreation");
        return;
    }
    const int slot = select->GetCurSlot();
    if (slot >= 0) {
        g_NetGame.OnCharCreate(slot);
        return;
    }
    OPEN_UIFRAME("CWndRaceSelect", 0, true, true);
    root->DeleteFrame("CWndCharacterCreation");
}

// ---- Helpers ----------------------------------------------------------------------------------------

plat::scene::Node* CWndCharacterCreation::FindNode(int id) {
    if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) return node;
    // The members of a tab or radio group are children of their leader.
    for (int leader : {1686, 1691, static_cast<int>(RADIO_STEP1)})
        if (auto* group = dynamic_cast<CRadioControl*>(GetNodeAt(static_cast<unsigned>(leader))))
            if (CRadioControl* member = group->GetRadioWithTag(id)) return member;
    return nullptr;
}

void CWndCharacterCreation::ShowNode(int id, bool visible) {
    if (plat::scene::Node* node = FindNode(id)) node->setVisible(visible);
}

void CWndCharacterCreation::SetButtonEnabled(int id, bool enabled) {
    if (auto* button = dynamic_cast<CButtonControl*>(GetControlAt(static_cast<unsigned>(id)))) button->SetEnabled(enabled);
}
