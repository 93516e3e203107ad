/*
 * Runs the skill window: tabbed pages list the player's skills, show the chosen skill's cost and
 * next level, and put skills into shortcut slots. A page holds SkillRef positions, not skill
 * pointers, and looks each skill up again when it needs it. The enhance button only sends a
 * request; the shown level changes when the reply passes through the hook set in
 * InstallSkillWindow and reaches OnUpdateSkill. Registering runs from a slot touch to the popup,
 * which hands the picked row back to the visible page. Window, pages and popup find each other
 * through GetInstance(), so their destructors clear that pointer.
 */
#include "growth/skill/SkillWindow.h"

#include <algorithm>

#include "combat/Shortcut.h"
#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "hud/SkillShortcut.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "messages/NetGame.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/GuideService.h"
#include "ui/Badge.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelSkillList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSkillListInfo, CFrameLayer)
RTTI_IMPLEMENT(CTabSkillList, CFrameLayer, nullptr, nullptr)
FRAME_INSTANCE_IMPLEMENT(CTabSkillActive, CTabSkillList)
FRAME_INSTANCE_IMPLEMENT(CTabSkillPassive, CTabSkillList)
FRAME_INSTANCE_IMPLEMENT(CTabSkillBuff, CTabSkillList)
FRAME_INSTANCE_IMPLEMENT(CTabSkillMove, CTabSkillList)
FRAME_INSTANCE_IMPLEMENT(CWndSkill, CMainMenuFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSkillRegisterPopup, CFrameLayer)

namespace {

// Normal colour of the step text. MakeIcon recolours the same label with the reason colour when a
// row is locked, and SetLevel passes this one again to undo that.
const Color3B kStepColour(132, 146, 168);
const Color3B kReasonColour(230, 0, 18);

// Index 0 and below stand for "no record", so a missing index can be passed straight in and the
// result tested for null.
PropItem* Record(int index) {
    CPropItem* items = CPropItem::GetInstance();
    return items && index > 0 ? items->GetPropItem(index) : nullptr;
}

// Null while there is no active user; callers test for that before they use it.
CUser2D* Player() {
    return CUser2D::GetActiveUser();
}

// Without a player the level is 0, which keeps skills with a positive level requirement locked.
int PlayerLevel() {
    CUser2D* user = Player();
    return user ? user->GetLevel() : 0;
}

// The book a level record asks for: its item index (stored as a float) and count; 0 for none.
int BookItem(const PropItem* record) {
    // The cast drops any fraction. Whole numbers survive storage in a float exactly up to 2^24, so
    // indexes must stay within that.
    return record ? static_cast<int>(record->weight) : 0;
}
// A record asks for books only when both the index and the count are set; with a count of 0 no
// book slot is filled and no stock is checked.
bool AsksBook(const PropItem* record) {
    return record && BookItem(record) != 0 && record->learnItemCount != 0;
}
// A missing player or container counts as 0 books, so a requirement of one or more then fails.
int BooksCarried(int index) {
    CUser2D* user = Player();
    CContainer* container = user ? user->GetContainer() : nullptr;
    return container ? container->SumItemNum(index, true, false, false) : 0;
}

// A window without that label is passed over. A null colour keeps the label's present colour, so a
// text that may follow a red lock reason has to pass its own.
void SetText(CFrameLayer* window, int id, const std::string& text, const Color3B* colour = nullptr) {
    auto* label = window->Control<CLabelControl>(id);
    if (!label) return;
    label->SetString(text);
    if (colour) label->SetColor(*colour);
}

// Reads one of 32 saved "already seen" flags; an index out of range or missing user info reads as
// not seen. Callers derive the index from a row: ordinary skills use row - 1, race skills row +
// 19.
bool ClientFlag(int index) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    return index >= 0 && index < 32 && info && info->GetDataClientSaveFlag(index);
}

// A gold amount into a gold control (a plain label control takes its text).
void SetGold(CFrameLayer* window, int id, int amount) {
    // Amounts below 0 are raised to 0 before the cast, since a negative int turned into an
    // unsigned 64-bit value would show as a huge sum.
    Node* node = window->Control<Node>(id);
    if (auto* gold = dynamic_cast<CGoldControl*>(node))
        gold->SetGold(static_cast<uint64_t>(std::max(amount, 0)));
    else if (auto* label = dynamic_cast<CLabelControl*>(node))
        label->SetString(NumberToComma(static_cast<unsigned long long>(std::max(amount, 0))));
}

void Alert(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}

// The skill icon's picture: the item record has no icon number, so every skill draws icon 0.
std::string SkillIconPath(const PropItem* record) {
    // The longest result is 11 characters of folder, 11 for the lowest int and 4 for the
    // extension, 27 with the terminator, so 48 bytes are enough.
    char file[48];
    std::snprintf(file, sizeof file, "icon/skill/%d.png", record ? record->GetIconNumber() : 0);
    return prj.MakeReplacePathWithDir(PrefixPath::gui, file, "icon");
}

// The caller sets the position and adds the sprite to its own parent; it must also allow for a
// null result.
Node* MakeSkillIcon() {
    return CFactoryControl::MakeSprite(SkillIconPath(nullptr), Vec2(0, 0), Vec2(0, 0));
}

} // namespace

// Finds the skill by list and position at each call, so a ref outlives changes to the skill
// objects. Null without a player, and callers also test the result for a position that yields no
// skill. A list value other than active, passive or race reads the polymorph list.
CSkill* SkillRef::Get() const {
    CUser2D* user = Player();
    if (!user) return nullptr;
    CSkillManager* skills = user->GetSkill();
    switch (list) {
    case kActive: return skills->GetActiveSkill(position);
    case kPassive: return skills->GetPassiveSkill(position);
    case kRace: return skills->GetRaceSkill(position);
    default: return skills->GetPolymorphSkill(position);
    }
}

// ---- row ----------------------------------------------------------------------------------------------

CPanelSkillList* CPanelSkillList::create() {
    // The nothrow form gives null when memory runs out, which SetSkillList tests before it adds
    // the row.
    return new (std::nothrow) CPanelSkillList;
}

// Many rows live at once, so the instance pointer may belong to another row by now and is cleared
// only if it is this one.
CPanelSkillList::~CPanelSkillList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Fills a fresh row from its skill: icon, name, step text, then either the register button or the
// reason for the lock. A ref that yields no record leaves the row as it was built, with m_skill
// not set.
void CPanelSkillList::MakeIcon(const SkillRef& ref, int index) {
    CSkill* skill = ref.Get();
    PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
    if (!record) return;
    // The tag is the row's number in the page's list; OnButton_Register hands it back to the page.
    setTag(index);
    ShowSelect(false);
    ShowControl(kStep, true);
    CreateIcon(record);
    SetText(this, kName, record->name);
    SetText(this, kStep, LocalText("강화단계 %d / %d", record->level, record->stackMax), &kStepColour);
    CUser2D* user = Player();
    const int level = PlayerLevel();
    // Both conditions must hold. A level 20 player with a level 15 skill that is not enabled still
    // lands in the locked branch.
    if (level >= record->reqLevel && skill->IsEnable()) {
        SetEnable(true);
        // Type 4 is what the passive page collects, and that page opens no popup for a slot, so
        // such rows offer no register button.
        ShowControl(kRegister, record->skillType != 4);
    } else {
        SetEnable(false);
        ShowControl(kRegister, false);
        // The first matching cause wins: books for type 6, then the record's promotion, the
        // player's promotion, and last the level. With no promotion on either side and a required
        // level of 20, a level 30 player reads the "inactive" text and a level 10 player reads
        // "Lv. 20".
        std::string reason;
        if (record->skillType == 6) {
            if (BooksCarried(BookItem(record)) < record->learnItemCount) {
                // A temporary item built from the index, used just to get the book's display name.
                CItem book(BookItem(record));
                reason = book.GetName(true) + LocalText(" 필요");
            } else {
                reason = LocalText("비활성화");
            }
        } else if (record->reqPromotion == 1) {
            reason = LocalText("Lv. %d 오픈", record->reqLevel);
        } else if (user && user->GetPromotion() == 1) {
            reason = LocalText("1차승직 활성가능");
        } else if (record->reqLevel <= level) {
            reason = LocalText("비활성화");
        } else {
            reason = LocalText("Lv. %d 오픈", record->reqLevel);
        }
        // Replaces the step text written above, so a locked row tells its reason where the level
        // would stand.
        SetText(this, kStep, reason, &kReasonColour);
        Node* button = Control<Node>(kRegister);
        const plat::core::Size size = button ? button->getContentSize() : plat::core::Size(0, 0);
        // The hidden button still gives the place: its position plus half its size is the centre
        // when it is anchored at its lower left corner. A button at (200, 10) sized 80 by 40 puts
        // the label at (240, 30).
        const Vec2 at = button ? button->getPosition() + Vec2(size.width / 2, size.height / 2) : Vec2(0, 0);
        if (CLabel* label = CFactoryControl::MakeLabel(reason, at, 1, 19, Vec2(0.5f, 0.5f), true, true)) {
            label->setColor(Color3B(255, 0, 0));
            addChild(label);
            // Kept for SetLevel, which removes the label and also takes its presence as the sign
            // that the row was locked.
            m_pLockLabel = label;
        }
    }
    AddLevelEnhance(record);
    // SetLevel reads the skill again through this ref when the lock comes off.
    m_skill = ref;
}

// Loads the picture as a plain sprite, then copies its frame, texture and rectangle into a
// grey-scale shader sprite, because only that one can switch between the locked and usable looks.
// When either step fails the row simply has no icon.
void CPanelSkillList::CreateIcon(PropItem* record) {
    if (m_pIcon) {
        // The old icon goes before the new one is loaded, so a failed load leaves a null pointer
        // and not one to a removed sprite.
        m_pIcon->removeFromParent();
        m_pIcon = nullptr;
    }
    const std::string path = SkillIconPath(record);
    plat::scene::Sprite* picture = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0));
    if (!picture) return;
    CShaderSpriteGrayScale* icon =
        CShaderSpriteCreator<CShaderSpriteGrayScale>::createSpriteWithFrame(picture->getSpriteFrame(), 0);
    if (!icon) return;
    icon->setTexture(picture->getTexture());
    const plat::core::Vec2 origin = picture->getTextureRect().origin;
    const plat::core::Size size = picture->getContentSize();
    // Limits the icon to the picture's own part of the texture; starting at (0, 0) would show the
    // wrong part whenever the texture holds several pictures.
    icon->setTextureRect(plat::core::Rect(origin.x, origin.y, size.width, size.height));
    const Node* place = Control<Node>(kIconPlace);
    icon->setPosition((place ? place->getPosition() : Vec2(0, 0)) + Vec2(5, 5));
    icon->setAnchorPoint(Vec2(0, 0));
    addChild(icon, 1);
    m_pIcon = icon;
}

// Works on the present icon, so it has to come after CreateIcon, which makes a new sprite with no
// look chosen. The flag is stored even when there is no icon.
void CPanelSkillList::SetEnable(bool enable) {
    m_bEnabledLook = enable;
    if (!m_pIcon) return;
    // The locked look is the grey-scale program; the usable look keeps the plain one.
    if (enable) {
        m_pIcon->SetShaderType(0);
    } else {
        m_pIcon->SetShaderType(7);
        m_pIcon->SetShader(7);
    }
}

// Brings the row up to date after a level reply. A row that was usable needs just the new step
// text; a locked one is turned into a usable one here, so the caller must have the skill enabled
// by then.
void CPanelSkillList::SetLevel(PropItem* record) {
    if (!record) return;
    SetText(this, kStep, LocalText("강화단계 %d / %d", record->level, record->stackMax), &kStepColour);
    ShowControl(kStep, true);
    // No lock label means the row was usable already, and its icon and button can stay.
    if (!m_pLockLabel) return;
    m_pLockLabel->removeFromParent();
    m_pLockLabel = nullptr;
    CSkill* skill = m_skill.Get();
    PropItem* current = skill ? skill->GetCurrentProp() : nullptr;
    CreateIcon(current);
    SetEnable(true);
    ShowControl(kRegister, !current || current->skillType != 4);
}

void CPanelSkillList::ShowSelect(bool show) {
    ShowControl(kSelectMark, show);
}

// A row keeps no pointer to its page. Several pages may exist at once, but a row can be touched
// only on the page in view, so the visible page must be its owner.
void CPanelSkillList::OnButton_Register() {
    for (CTabSkillList* page :
         std::initializer_list<CTabSkillList*>{CTabSkillActive::GetInstance(), CTabSkillPassive::GetInstance(),
                                               CTabSkillBuff::GetInstance(), CTabSkillMove::GetInstance()})
        if (page && page->isVisible()) {
            page->OnSkillRegPanel(getTag());
            return;
        }
}

bool CPanelSkillList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelSkillList> kTaps[] = {{kRegister, &CPanelSkillList::OnButton_Register}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- info panel ---------------------------------------------------------------------------------------

CWndSkillListInfo* CWndSkillListInfo::create() {
    return new (std::nothrow) CWndSkillListInfo;
}

CWndSkillListInfo::~CWndSkillListInfo() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSkillListInfo::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CUser2D* user = Player();
    // Race 2 pays for skills in HP and the others in MP. Each has its own caption control, and
    // exactly one of the two is shown.
    const bool race2 = user && user->GetRace() == 2;
    ShowControl(kCostCaption, !race2);
    ShowControl(kCostCaption2, race2);
    for (int id : kEffects)
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            effect->Stop();
            // The effects must survive their own end, because ShowAnimation starts the same nodes
            // again after each level gained.
            effect->SetAutoRemove(false);
        }
    m_pInstance = this;
    return built;
}

// Keeps item indexes instead of record pointers, with 0 for none. A null next record therefore
// turns into Record(0), which is null and brings up the "MAX" state. A newly chosen skill starts
// on its current level, whatever view the former one was left in.
void CWndSkillListInfo::SetSkill(PropItem* current, PropItem* next) {
    m_nCurIndex = current ? current->index : 0;
    m_nNextIndex = next ? next->index : 0;
    m_bShowCur = true;
    ChangeSkillInfo();
}

// The button's caption names the view that the next touch brings: "next level" while the current
// one is shown, and the reverse. Without a next record the button is disabled and reads "MAX".
void CWndSkillListInfo::ChangeSkillInfo() {
    auto* button = Control<CButtonControl>(kSwitch);
    if (button) button->SetEnabled(true);
    std::string caption = LocalText("다음 레벨");
    if (m_bShowCur) {
        Make(Record(m_nCurIndex));
    } else {
        Make(Record(m_nNextIndex));
        caption = LocalText("현재 레벨");
    }
    if (!Record(m_nNextIndex)) {
        if (button) button->SetEnabled(false);
        caption = "MAX";
    }
    if (button && button->GetLabel()) button->GetLabel()->setString(caption);
}

// Writes one level's figures into the panel. A null record returns at once and leaves the former
// text standing.
void CWndSkillListInfo::Make(PropItem* record) {
    if (!record) return;
    // The item record lays out no cool-time mode (its "0s" form never applies) and no riding speed (a
    // polymorph skill rides at 0).
    constexpr int kRidingSpeed = 0;
    SetText(this, kCost, IntToStr(record->reqMP));
    SetText(this, kCoolTime, StringFormat("%0.1fs", static_cast<double>(record->coolTime)));
    SetText(this, kName, record->name);
    SetText(this, kLevel, StringFormat("Lv.%d", record->level));
    CPropItem* items = CPropItem::GetInstance();
    SetText(this, kDesc, items ? items->GetDesc(record) : std::string());
    // The former icon must go first, or each switch between the levels would stack another sprite
    // on the panel.
    if (m_pIcon) m_pIcon->removeFromParent();
    m_pIcon = MakeSkillIcon();
    if (m_pIcon) {
        const Node* place = Control<Node>(kIcon);
        m_pIcon->setPosition(place ? place->getPosition() : Vec2(0, 0));
        addChild(m_pIcon, 1);
    }
    // Shown again on each call, since the skill displayed before may have been a polymorph skill,
    // for which these two are hidden below.
    ShowControl(kOrdinary, true);
    ShowControl(kCoolTime, true);
    CUser2D* user = Player();
    const bool race2 = user && user->GetRace() == 2;
    const int caption = race2 ? kCostCaption2 : kCostCaption;
    ShowControl(kCostCaption, !race2);
    ShowControl(kCostCaption2, race2);
    SetText(this, caption, LocalText(race2 ? "소모 HP" : "소모 MP"));
    // The current level decides: a polymorph skill shows its riding speed in place of cost and cool time.
    const PropItem* current = Record(m_nCurIndex);
    if (current && current->IsPolyMorph()) {
        ShowControl(kOrdinary, false);
        ShowControl(kCoolTime, false);
        SetText(this, caption, LocalText("탑승속도"));
        SetText(this, kCost, StringFormat("%d", kRidingSpeed));
    }
}

// Stop comes before Start so that an effect still running from the last level begins anew.
void CWndSkillListInfo::ShowAnimation() {
    for (int id : kEffects)
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            effect->Stop();
            effect->Start();
        }
}

// Flips the view and redraws; the two stored indexes stay as SetSkill left them.
void CWndSkillListInfo::OnButton_Switch() {
    m_bShowCur = !m_bShowCur;
    ChangeSkillInfo();
}

bool CWndSkillListInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndSkillListInfo> kTaps[] = {{kSwitch, &CWndSkillListInfo::OnButton_Switch}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- page ---------------------------------------------------------------------------------------------

CTabSkillList::~CTabSkillList() = default;

// Notes where the info panel goes, for Initialize to use. The layout counts y down from the top
// edge, nodes count up from the bottom, so the lower edge is height - top - rectangle height: on a
// page 600 high, a rectangle 200 high at top 100 gives y = 300.
Node* CTabSkillList::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kInfoPlace)
        m_vInfoPos = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                       static_cast<float>(record->m_rect.top) -
                                                                       static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

// Builds what the four pages share. BuildFor must have run, because the slot range depends on the
// tab type, and the page's own SetSkill comes afterwards to fill the list.
bool CTabSkillList::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pEnhanceBtn = Control<CButtonControl>(kEnhance);
    m_pSkillInfo = CWndSkillListInfo::create();
    if (m_pSkillInfo) {
        if (m_pSkillInfo->InitializeFrame(this, false, nullptr)) m_pSkillInfo->setPosition(m_vInfoPos);
        m_pSkillInfo->release();
        if (!m_pSkillInfo->getParent()) m_pSkillInfo = nullptr;
    }
    // Number of slots and first shortcut position by tab type; the mask keeps the index inside the
    // four entries. An entry of 2 slots starting at 8 means that page slot 1 is shortcut 9, while
    // a count of 0 gives a page without slots.
    static constexpr int kCounts[4] = {8, 0, 2, 1}, kStarts[4] = {0, 0, 8, 15};
    m_nSlotCount = kCounts[m_nTabType & 3];
    m_nSlotStart = kStarts[m_nTabType & 3];
    m_pRegisterBtn = GetNodeAt(kRegisterBtn);
    // Stays hidden until SetSkillInfo shows it for a skill on the move page.
    if (m_pRegisterBtn) m_pRegisterBtn->setVisible(false);
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    // Each slot's auto-hunt check follows the saved flag and is toggled through the slot button only;
    // each slot's highlight stands at the centre of its button (a missing pack shows none).
    for (int i = 0; i < 8; ++i) {
        Node* remove = GetNodeAt(static_cast<unsigned>(kRemoveButtons[i]));
        auto* check = Control<CCheckControl>(kAutoChecks[i]);
        if (check) {
            check->SetEnabled(false);
            check->SetCheck(shortcuts ? shortcuts->GetAutoHuntCheck(i) : true);
        }
        Node* button = GetNodeAt(static_cast<unsigned>(kSlotButtons[i]));
        // Among children of one parent the higher order is drawn on top: the check at 4 lies over
        // the remove button at 3, and the highlight added further down with 5 lies over both.
        if (remove) remove->setLocalZOrder(3);
        if (check) check->setLocalZOrder(4);
        if (auto* slot = dynamic_cast<CBaseControl*>(button); slot && slot->GetBadge())
            slot->GetBadge()->setLocalZOrder(10);
        if (!button) continue;
        CAniSpritePack* effect = CFactoryControl::MakeAniSpritePack(
            MakePathWithDir(PrefixPath::gui, "skill/ui_skill_select.bin", true), 0, false, true, true);
        if (!effect) continue;
        // Held by pointer: a pack whose section plays once must not take the highlight off the page.
        effect->SetEndWithStopFrame(true);
        // The offset from the anchor to the middle is size * (0.5 - anchor), which works for any
        // anchor: a button 80 wide anchored at 0 adds 40, one anchored at 0.5 adds nothing.
        effect->setPosition(button->getPosition() +
                            Vec2(button->getContentSize().width * (0.5f - button->getAnchorPoint().x),
                                 button->getContentSize().height * (0.5f - button->getAnchorPoint().y)));
        if (button->getParent()) button->getParent()->addChild(effect, 5);
        m_pSlotEffect[i] = effect;
    }
    // Placed after the loop because it also hides the highlights that the loop has just made.
    SetSkillHotKey();
    VisibleBtn();
    m_pLevelUpEffect = Control<FRKParticleNode3D>(kLevelUpEffect);
    if (m_pLevelUpEffect) {
        m_pLevelUpEffect->setLocalZOrder(1);
        m_pLevelUpEffect->Stop();
        m_pLevelUpEffect->SetAutoRemove(false);
    }
    return built;
}

// Has to be called before CTabSkillList::Initialize, which takes the slot count, the slot start
// and the hidden controls from the type.
void CTabSkillList::BuildFor(int tabType) {
    m_nTabType = tabType;
    m_bPassive = tabType == kPassive;
}

// Chooses the request that OnClickedEnhance sends: 289 for polymorph, 326 for passive, and 526 for
// the active and buff pages alike. The reply hook in InstallSkillWindow switches on the same
// numbers, so the two places must change together.
int CTabSkillList::LevelUpCode() const {
    if (m_nTabType == kMove) return 289;
    return m_bPassive ? 326 : 526;
}

// Null for a row outside the list. A row inside it can give null too, as the ref is resolved anew
// each time, so callers test the result.
CSkill* CTabSkillList::GetSkillAt(int row) const {
    return row >= 0 && row < GetRowCount() ? m_vecSkill[static_cast<size_t>(row)].Get() : nullptr;
}

// Reads the panels and not the skills; the two run in step as long as SetSkillList could make a
// panel for each skill.
CPanelSkillList* CTabSkillList::GetRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_vecPanel.size()) ? m_vecPanel[static_cast<size_t>(row)] : nullptr;
}

// Also called by CWndSkill when the player touches this page's tab, so a highlight left from an
// earlier visit goes out.
void CTabSkillList::SetSkillHotKey() {
    UpdateSkillHotKey();
    VisibleHotKeyEffect();
}

// Despite the name this hides all highlights; ShowHotKeyEffect lights them one at a time.
void CTabSkillList::VisibleHotKeyEffect() {
    for (Node* effect : m_pSlotEffect)
        if (effect) effect->setVisible(false);
}

void CTabSkillList::ShowHotKeyEffect(int slot) {
    if (slot >= 0 && slot < 8 && m_pSlotEffect[slot]) m_pSlotEffect[slot]->setVisible(true);
}

bool CTabSkillList::IsHotKeyEffectShown(int slot) const {
    return slot >= 0 && slot < 8 && m_pSlotEffect[slot] && m_pSlotEffect[slot]->isVisible();
}

// Redraws the slots from the shortcut manager. Icons, remove buttons and checks are first cleared
// on all eight, then put back for the slots that hold a skill, so an emptied slot needs no case of
// its own.
void CTabSkillList::UpdateSkillHotKey() {
    for (int i = 0; i < 8; ++i) {
        if (m_pHotKeyIcon[i]) m_pHotKeyIcon[i]->removeFromParent();
        m_pHotKeyIcon[i] = nullptr;
        ShowControl(kRemoveButtons[i], false);
        ShowControl(kAutoChecks[i], false);
    }
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    CUser2D* user = Player();
    for (int j = 0; shortcuts && j < m_nSlotCount; ++j) {
        const CShortcut* shortcut = shortcuts->GetAt(m_nSlotStart + j);
        const PropItem* record = nullptr;
        // The two shortcut kinds hold different values: SHORTCUT_SKILL_INDEX is an item index and
        // gives the record directly, while SHORTCUT_SKILL is looked up among the active skills and
        // gives the record of the level reached. RegisterShortcut writes both kinds.
        if (shortcut && shortcut->m_nType == CShortcut::SHORTCUT_SKILL_INDEX) record = Record(shortcut->m_nValue);
        if (shortcut && shortcut->m_nType == CShortcut::SHORTCUT_SKILL && user)
            if (const CSkill* skill = user->GetSkill()->GetActiveSkill(shortcut->m_nValue))
                record = skill->GetCurrentProp();
        Node* button = Control<Node>(kSlotButtons[j]);
        if (!record || !button) continue;
        if (Node* icon = MakeSkillIcon()) {
            icon->setPosition(Vec2(5, 5));
            button->addChild(icon);
            m_pHotKeyIcon[j] = icon;
        }
        if (m_nTabType == kActive) {
            ShowControl(kRemoveButtons[j], true);
            ShowControl(kAutoChecks[j], true);
            if (auto* check = Control<CCheckControl>(kAutoChecks[j])) check->SetCheck(shortcuts->GetAutoHuntCheck(j));
        } else if (m_nTabType == kBuff) {
            ShowControl(kRemoveButtons[j], true);
        }
    }
    // A slot left empty keeps no auto-hunt mark.
    if (m_nTabType != kActive || !shortcuts) return;
    // A check is visible here only if its slot was filled above. A hidden check with a saved flag
    // thus marks an emptied slot; the flag is cleared and the HUD's copy of the slot is refreshed
    // with it.
    for (int k = 0; k < 8; ++k) {
        Node* check = Control<Node>(kAutoChecks[k]);
        if (check && !check->isVisible() && shortcuts->GetAutoHuntCheck(k)) {
            shortcuts->SetAutoHuntCheck(k, false);
            if (CSkillShortcut* hud = CSkillShortcut::GetInstance()) hud->UpdateShortcutSkillAutoCheck(k);
        }
    }
}

// A filled slot on the active page toggles its auto-hunt mark and stops there, so its skill has to
// be removed before the popup offers another. An empty active slot, or a slot of the buff and move
// pages, filled or not, opens the popup.
void CTabSkillList::OnClickSkillShortcut(int slot) {
    if (slot < 0 || slot >= m_nSlotCount) return;
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    if (m_nTabType == kActive && HasHotKeyIcon(slot) && shortcuts) {
        const bool on = !shortcuts->GetAutoHuntCheck(slot);
        if (auto* check = Control<CCheckControl>(kAutoChecks[slot])) check->SetCheck(on);
        shortcuts->SetAutoHuntCheck(slot, on);
        if (CSkillShortcut* hud = CSkillShortcut::GetInstance()) hud->UpdateShortcutSkillAutoCheck(slot);
        return;
    }
    if (m_nTabType == kPassive) return;
    auto* popup = dynamic_cast<CWndSkillRegisterPopup*>(OPEN_UIFRAME("CWndSkillRegisterPopup", 0, false, false));
    if (!popup) return;
    // Puts out the highlights of an earlier touch, so that only the slot lit at the end stands out
    // while the popup is open.
    VisibleHotKeyEffect();
    Node* first = Control<Node>(kSlotButtons[0]);
    Node* button = Control<Node>(kSlotButtons[slot]);
    if (first && button) {
        // The first slot gives the horizontal place and the touched slot only the height, so the
        // popup keeps to one column. With the first slot at x 40 and the touched one at y 300 it
        // goes to (56, 234) of this page, converted through world coordinates because the popup
        // can have another parent.
        const Vec2 at = convertToWorldSpace(Vec2(first->getPositionX() + 16, button->getPositionY() - 66));
        popup->setPosition(popup->getParent() ? popup->getParent()->convertToNodeSpace(at) : at);
    }
    popup->SetSkill(m_vecSkill, slot, m_nTabType);
    popup->ActivateGuideControl(false);
    ShowHotKeyEffect(slot);
}

// Called by the popup with the page's row and the slot. Active and passive skills are stored by
// id, the others by base item index, in the two kinds that UpdateSkillHotKey can read back.
void CTabSkillList::RegisterShortcut(int row, int slot) {
    CSkill* skill = GetSkillAt(row);
    if (!skill || slot < 0 || slot >= 8) return;
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    // A newly registered active skill starts with auto-hunt on. The flag is set before
    // UpdateSkillHotKey, which copies it into the slot's check.
    if (m_nTabType == kActive && shortcuts) shortcuts->SetAutoHuntCheck(slot, true);
    const bool byId = m_nTabType == kActive || m_nTabType == kPassive;
    const int kind = byId ? CShortcut::SHORTCUT_SKILL : CShortcut::SHORTCUT_SKILL_INDEX;
    const int value = byId ? static_cast<int>(skill->GetId()) : skill->GetBaseIndex();
    // Without the HUD's skill panel (no zone) nothing is registered; the skill is still marked seen.
    if (CSkillShortcut* hud = CSkillShortcut::GetInstance()) hud->SkillRegister(m_nSlotStart + slot, value, kind);
    UpdateSkillHotKey();
    VisibleHotKeyEffect();
    // Marks the skill as seen before UpdateBadge runs, so the row's badge goes out in the same
    // step.
    SendAddInfoClientSaveFlag(row, 0);
    UpdateBadge();
}

// The HUD panel does the deleting. Without it the shortcut remains and the redraw shows the icon
// again; on the active page the redraw also clears the auto-hunt flag of the emptied slot.
void CTabSkillList::RemoveRegisterShortcut(int slot) {
    if (!HasHotKeyIcon(slot)) return;
    if (CSkillShortcut* hud = CSkillShortcut::GetInstance()) hud->DeleteShortcutSkillBtn(m_nSlotStart + slot);
    UpdateSkillHotKey();
    VisibleHotKeyEffect();
}

// Hides the slots beyond the page's own: with 2 slots, slots 2 to 7 disappear. The active page
// uses all eight and returns at once.
void CTabSkillList::VisibleBtn() {
    if (m_nTabType == kActive) return;
    for (int i = m_nSlotCount; i < 8; ++i) {
        ShowControl(kSlotButtons[i], false);
        ShowControl(kRemoveButtons[i], false);
        ShowControl(kAutoChecks[i], false);
    }
    if (m_nSlotCount > 0) ShowControl(1382, false);
    ShowControl(1407, false);
}

void CTabSkillList::SetSkillList(bool) {
    // Emptied together with the list, since these pointers refer to rows that ClearList takes
    // away.
    m_vecPanel.clear();
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    for (size_t i = 0; i < m_vecSkill.size(); ++i) {
        CPanelSkillList* row = CPanelSkillList::create();
        CPanelControl* panel = row ? list->AddPanelFrameEx(row, static_cast<int>(i), false) : nullptr;
        if (!panel) continue;
        row->MakeIcon(m_vecSkill[i], static_cast<int>(i));
        m_vecPanel.push_back(row);
        // The new-skill count badge, sized to the row's panel.
        if (CBadge* badge =
                row->CreateBadge("badge/badge_num02.png", panel->getContentSize(), Vec2(0.08f, 0.14f), 1, 99))
            badge->setLocalZOrder(10);
    }
    list->UpdateList();
    list->ChangeScrollPosition(0, false, false, false, true);
    if (!m_vecSkill.empty()) SetDefaultSelect();
    // Comes last because it writes to the rows' badges, which exist only after the loop.
    UpdateBadge();
}

// Shows row 0 without going through OnClickPanel, which skips a row equal to m_nPrevSelect and so
// would leave a rebuilt list without details or mark.
void CTabSkillList::SetDefaultSelect() {
    CSkill* skill = GetSkillAt(0);
    SetSkillInfo(skill, skill ? skill->GetCurrentProp() : nullptr, FindNextSkillProp(skill));
    OnUpdateSelect(0, 0);
    m_nSelect = m_nPrevSelect = 0;
}

// m_nPrevSelect is the row that carries the mark, so touching it again redraws nothing. A row out
// of range keeps the selection, and with scroll set the list then moves to the row already
// selected.
void CTabSkillList::OnClickPanel(int row, bool scroll) {
    if (row >= 0 && row < GetRowCount()) {
        m_nSelect = row;
        if (row != m_nPrevSelect) {
            CSkill* skill = GetSkillAt(row);
            SetSkillInfo(skill, skill ? skill->GetCurrentProp() : nullptr, FindNextSkillProp(skill));
            OnUpdateSelect(m_nPrevSelect, row);
            m_nPrevSelect = row;
        }
    }
    if (scroll)
        if (auto* list = Control<CListControl>(kList)) list->ChangeScrollPosition(m_nSelect, false, false, false, true);
}

// Hides first and shows second: with from equal to to, as in SetDefaultSelect, the mark ends up
// on, while the reverse order would leave it off.
void CTabSkillList::OnUpdateSelect(int from, int to) {
    CPanelSkillList* a = GetRow(from);
    CPanelSkillList* b = GetRow(to);
    if (!a || !b) return;
    a->ShowSelect(false);
    b->ShowSelect(true);
}

// The levels of a skill are expected at consecutive item indexes. From index 500 at level 3 it
// looks at 501 and accepts it only in the same group and at level 4; otherwise the result is null,
// which callers treat as the top level.
PropItem* CTabSkillList::FindNextSkillProp(CSkill* skill) {
    PropItem* current = skill ? skill->GetCurrentProp() : nullptr;
    PropItem* next = skill ? Record(skill->GetCurrentIndex() + 1) : nullptr;
    if (!current || !next || next->groupId != current->groupId || next->level != current->level + 1) return nullptr;
    return next;
}

// Shows one skill in the info panel and the cost area. Book, gold, panel and register button are
// reset first, so nothing of the skill shown before remains when the new one lacks a part. At the
// top level next becomes null, which disables the button and brings up "MAX" in the panel.
void CTabSkillList::SetSkillInfo(CSkill* skill, PropItem* current, PropItem* next) {
    if (auto* slot = Control<CItemControl>(kBook)) slot->SetEmpty();
    ShowControl(kBookCount, false);
    const bool maxed = !next || (current && current->level >= current->stackMax);
    if (maxed) next = nullptr;
    bool enable = !maxed;
    // On the move page the button serves to activate only: it is on for a skill that has a record
    // but is not enabled, and off for an enabled one even if a further level exists.
    if (m_nTabType == kMove) enable = skill && !skill->IsEnable() && current;
    if (m_pEnhanceBtn) m_pEnhanceBtn->SetEnabled(enable);
    if (m_pSkillInfo) m_pSkillInfo->setVisible(false);
    SetGold(this, kGold, 0);
    if (m_pRegisterBtn) m_pRegisterBtn->setVisible(false);
    if (current) {
        if (m_pSkillInfo) {
            m_pSkillInfo->SetSkill(current, next);
            m_pSkillInfo->setVisible(true);
        }
        if (m_nTabType == kMove && m_pRegisterBtn) m_pRegisterBtn->setVisible(true);
    }
    // An enabled skill is charged for its next level, a locked one for its own current record.
    // OnClickedEnhance picks its target by the same rule, so the price shown belongs to what the
    // button asks for.
    if (skill && skill->IsEnable())
        SetSkillCost(current && current->level >= current->stackMax ? nullptr : next);
    else
        SetSkillCost(current);
    if (m_pEnhanceBtn && m_pEnhanceBtn->GetLabel())
        m_pEnhanceBtn->GetLabel()->setString(skill && skill->IsEnable() ? LocalText("강화") : LocalText("활성화"));
}

// Null, the case at the top level, leaves the zero gold and the empty book slot that SetSkillInfo
// has just set.
void CTabSkillList::SetSkillCost(PropItem* record) {
    if (!record) return;
    SetGold(this, kGold, std::max(record->price, 0));
    if (!AsksBook(record)) return;
    if (auto* slot = Control<CItemControl>(kBook)) {
        CItem book(BookItem(record));
        slot->SetItem(&book, true, true, false, false, false);
    }
    ShowControl(kBookCount, true);
    // Books carried against books asked: three held of five needed reads "3/5".
    SetText(this, kBookCount, StringFormat("%d/%d", BooksCarried(BookItem(record)), record->learnItemCount));
}

// Tests books, gold, promotion and level in that order and stops at the first that fails, so the
// player gets one message at most. With show off the same tests run silently, the gold test
// included.
bool CTabSkillList::IsSkillLevelUp(PropItem* record, bool show) {
    if (!record) return false;
    if (AsksBook(record)) {
        const int owned = BooksCarried(BookItem(record));
        if (owned < record->learnItemCount) {
            if (show) Alert(LocalText("강화 아이템이 부족합니다.", owned));
            return false;
        }
    }
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(record->price, show)) return false;
    CUser2D* user = Player();
    if (!user) return false;
    if (user->GetPromotion() < record->reqPromotion) {
        if (show) Alert(LocalText("승직이 필요합니다.", user->GetPromotion()));
        return false;
    }
    if (user->GetLevel() < record->reqLevel) {
        if (show) Alert(LocalText("레벨이 부족합니다.", user->GetLevel()));
        return false;
    }
    return true;
}

// Sends the request and changes nothing on the page. For an enabled skill the target is the next
// level, for a locked one its own record; at the top level the target is null and the touch has no
// effect.
void CTabSkillList::OnClickedEnhance() {
    CSkill* skill = GetSkillAt(m_nSelect);
    if (!skill) return;
    PropItem* target = skill->IsEnable() ? FindNextSkillProp(skill) : skill->GetCurrentProp();
    if (!target || !IsSkillLevelUp(target, true)) return;
    const int id = static_cast<int>(skill->GetId());
    switch (LevelUpCode()) {
    case 289: NetGame().SendIncPolymorphSkillLevel(id); break;
    case 326: NetGame().SendIncPassiveSkillLevel(id); break;
    default: NetGame().SendIncActiveSkillLevel(id); break;
    }
}

// Applies a server reply to the row with that skill id. If the page has no such row, the row work
// is skipped and just the window's status and the badges are refreshed, which matters because one
// reply can be offered to two pages.
void CTabSkillList::OnUpdateSkill(int id, int) {
    int row = -1;
    for (int r = 0; r < GetRowCount() && row < 0; ++r)
        if (CSkill* skill = GetSkillAt(r); skill && static_cast<int>(skill->GetId()) == id) row = r;
    if (row >= 0) {
        CSkill* skill = GetSkillAt(row);
        PropItem* current = skill->GetCurrentProp();
        SetSkillInfo(skill, current, FindNextSkillProp(skill));
        CPanelSkillList* panel = GetRow(row);
        if (current && panel) {
            panel->SetLevel(current);
            panel->AddLevelEnhance(current);
        }
        if (panel) panel->SetEffect();
        // A level bought with skill books plays the page's level-up effect from its start.
        if (AsksBook(current) && m_pLevelUpEffect) {
            m_pLevelUpEffect->Stop();
            m_pLevelUpEffect->Start();
        }
        if (m_pSkillInfo) m_pSkillInfo->ShowAnimation();
    }
    if (CWndSkill* window = CWndSkill::GetInstance()) window->UpdateStatus();
    UpdateBadge();
}

// A row counts as new when the level is reached, the skill is enabled, its seen flag is off and
// none of the first eight shortcuts holds row + 1. Row 2, the first one tested, reads flag 1 and
// looks for the value 3. Rows 0 and 1 get no badge here.
void CTabSkillList::UpdateBadge() {
    const int level = PlayerLevel();
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    int freshRows = 0;
    for (int row = 2; row < static_cast<int>(m_vecPanel.size()); ++row) {
        CPanelSkillList* panel = m_vecPanel[static_cast<size_t>(row)];
        CSkill* skill = GetSkillAt(row);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        bool fresh = record && level >= record->reqLevel && skill->IsEnable() && !ClientFlag(row - 1);
        for (int slot = 0; fresh && shortcuts && slot < 8; ++slot)
            if (const CShortcut* shortcut = shortcuts->GetAt(slot); shortcut && shortcut->m_nValue == row + 1)
                fresh = false;
        panel->SetBadgeCount(fresh ? 1 : 0);
        if (fresh) ++freshRows;
    }
    // The slot buttons: the first that shows no skill is badged while a new row waits for it.
    bool marked = false;
    for (int slot = 0; slot < 8; ++slot) {
        auto* button = Control<CBaseControl>(kSlotButtons[slot]);
        if (!button) continue;
        const bool mark = freshRows > 0 && !marked && !HasHotKeyIcon(slot);
        button->SetBadgeCount(mark ? 1 : 0);
        marked = marked || mark;
    }
}

// Flags come from row - 1 for race 0 and row + 19 for race 1: ordinary row 2 is flag 1, race row 1
// is flag 20. The first rows have no flag and are ignored, as is an index past 31, such as race
// row 13. A flag already set is not sent again.
void CTabSkillList::SendAddInfoClientSaveFlag(int row, int race) {
    if ((race == 0 && row <= 1) || (race == 1 && row <= 0)) return;
    const int index = race == 1 ? row + 19 : row - 1;
    if (index >= 32 || ClientFlag(index)) return;
    // The local copy is set along with the message, so a badge refresh right afterwards sees the
    // flag without waiting for the server.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetDataClientSaveFlag(index, true);
    if (CNetMsgUserAddInfo* net = CNetMsgUserAddInfo::GetInstance()) net->SendClientSaveFlag(index, true);
}

// Selects the row and lights the page's slots. Nothing is registered yet: that takes a slot touch
// and a pick in the popup.
void CTabSkillList::OnSkillRegPanel(int row) {
    OnClickPanel(row, false);
    // The player then touches the slot to register into.
    for (int i = 0; i < m_nSlotCount; ++i) ShowHotKeyEffect(i);
}

// Called by the page destructors. It marks each usable row as seen, so no badge returns for it at
// the next opening. The start row matches the badge code: buff pages leave out row 0, the others
// rows 0 and 1.
void CTabSkillList::MarkSeenOnClose() {
    if (!Player()) return;
    const int level = PlayerLevel();
    for (int row = m_nTabType == kBuff ? 1 : 2; row < GetRowCount(); ++row) {
        CSkill* skill = GetSkillAt(row);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (record && skill->IsEnable() && level >= record->reqLevel)
            SendAddInfoClientSaveFlag(row, m_nTabType == kBuff ? 1 : 0);
    }
    // The popup hands its pick to a visible page, so it must not stay open after the page is gone.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndSkillRegisterPopup");
}

// This button stands for slot 0. SetSkillInfo shows it on the move page alone.
void CTabSkillList::OnButton_RegisterBtn() {
    OnClickSkillShortcut(0);
}

// The event carries the list's id, so the row is found from the sending panel's place in the list;
// a sender that is not a panel, or is not in the list, is ignored.
void CTabSkillList::OnList_List(CEvent* event) {
    if (auto* panel = dynamic_cast<CPanelControl*>(event->GetSender())) {
        auto* list = Control<CListControl>(kList);
        const int row = list ? list->IndexOf(panel) : -1;
        if (row >= 0) OnClickPanel(row, false);
    }
}

// Fixed controls go through the tap table; the slot and remove buttons come in arrays and are
// matched by position, which gives the slot number. The result is true even for an event that
// nothing here handles.
bool CTabSkillList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabSkillList> kTaps[] = {
        {kEnhance, &CTabSkillList::OnClickedEnhance},
        {kRegisterBtn, &CTabSkillList::OnButton_RegisterBtn},
        {kList, &CTabSkillList::OnList_List},
    };
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // The slots' own and remove buttons, by the slot.
    const int id = event->GetControlId();
    for (int i = 0; i < 8; ++i) {
        if (id == kSlotButtons[i]) {
            OnClickSkillShortcut(i);
            return true;
        }
        if (id == kRemoveButtons[i]) {
            RemoveRegisterShortcut(i);
            return true;
        }
    }
    return true;
}

// ---- the four pages -----------------------------------------------------------------------------------

bool CTabSkillActive::Initialize(Node* parent, unsigned long value) {
    BuildFor(kActive);
    const bool built = CTabSkillList::Initialize(parent, value);
    ShowControl(1518, false);
    ShowControl(1529, false);
    // Has to follow the base Initialize, which creates the info panel and finds the buttons that
    // the default selection writes to.
    SetSkill(2);
    return built;
}

// Takes types 2 and 3 from the first 12 active positions. Rows and positions part once one is
// skipped: positions 0, 1 and 3 become rows 0, 1 and 2. MoveSkillBookPage counts rows with the
// same type filter, so the two must stay alike.
void CTabSkillActive::SetSkill(int) {
    m_vecSkill.clear();
    CUser2D* user = Player();
    for (int n = 0; user && n < std::min(12, user->GetSkill()->GetActiveLength()); ++n) {
        const CSkill* skill = user->GetSkill()->GetActiveSkill(n);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (record && (record->skillType == 2 || record->skillType == 3)) m_vecSkill.push_back({SkillRef::kActive, n});
    }
    SetSkillList(false);
}

CTabSkillActive::~CTabSkillActive() {
    MarkSeenOnClose();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabSkillPassive::Initialize(Node* parent, unsigned long value) {
    BuildFor(kPassive);
    const bool built = CTabSkillList::Initialize(parent, value);
    ShowControl(1529, false);
    SetSkill(4);
    return built;
}

// Keeps type 4 from the first 12 passive positions; the passive loop of MoveSkillBookPage relies
// on the same type test for its row numbers.
void CTabSkillPassive::SetSkill(int) {
    m_vecSkill.clear();
    CUser2D* user = Player();
    for (int n = 0; user && n < std::min(12, user->GetSkill()->GetPassiveLength()); ++n) {
        const CSkill* skill = user->GetSkill()->GetPassiveSkill(n);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (record && record->skillType == 4) m_vecSkill.push_back({SkillRef::kPassive, n});
    }
    SetSkillList(true);
}

CTabSkillPassive::~CTabSkillPassive() {
    MarkSeenOnClose();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabSkillBuff::Initialize(Node* parent, unsigned long value) {
    BuildFor(kBuff);
    const bool built = CTabSkillList::Initialize(parent, value);
    ShowControl(1518, false);
    ShowControl(1382, false);
    SetSkill(2);
    UpdateBadge();
    return built;
}

// Takes each race position that holds a skill, with no type filter and no limit of 12.
void CTabSkillBuff::SetSkill(int) {
    m_vecSkill.clear();
    CUser2D* user = Player();
    for (int n = 0; user && n < user->GetSkill()->GetRaceLength(); ++n)
        if (user->GetSkill()->GetRaceSkill(n)) m_vecSkill.push_back({SkillRef::kRace, n});
    SetSkillList(false);
}

// Forces race 1 whatever the caller passes, so the buff page's rows land on the flags from 20
// upward and not on those of ordinary skills.
void CTabSkillBuff::SendAddInfoClientSaveFlag(int row, int) {
    CTabSkillList::SendAddInfoClientSaveFlag(row, 1);
}

// Reads race position k as row k, which holds while no earlier position is empty. Row 0 is left
// out, and flag k + 19 is the one SendAddInfoClientSaveFlag sets. Unlike the base version it puts
// no badge on the slot buttons.
void CTabSkillBuff::UpdateBadge() {
    const int level = PlayerLevel();
    CUser2D* user = Player();
    const int races = user ? user->GetSkill()->GetRaceLength() : 0;
    for (int k = 1; k < races; ++k) {
        CPanelSkillList* panel = GetRow(k);
        if (!panel) continue;
        const CSkill* skill = user->GetSkill()->GetRaceSkill(k);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        panel->SetBadgeCount(record && level >= record->reqLevel && skill->IsEnable() && !ClientFlag(k + 19) ? 1 : 0);
    }
}

CTabSkillBuff::~CTabSkillBuff() {
    MarkSeenOnClose();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabSkillMove::Initialize(Node* parent, unsigned long value) {
    BuildFor(kMove);
    const bool built = CTabSkillList::Initialize(parent, value);
    for (int id : {1518, 1529, 1382}) ShowControl(id, false);
    SetSkill(3);
    ShowControl(1382, false);
    return built;
}

// Takes each polymorph position that holds a skill, enabled or not, so locked ones are listed too
// and can be activated with the enhance button.
void CTabSkillMove::SetSkill(int) {
    m_vecSkill.clear();
    CUser2D* user = Player();
    for (int n = 0; user && n < user->GetSkill()->GetPolymorphLength(); ++n)
        if (user->GetSkill()->GetPolymorphSkill(n)) m_vecSkill.push_back({SkillRef::kPolymorph, n});
    SetSkillList(false);
}

CTabSkillMove::~CTabSkillMove() {
    MarkSeenOnClose();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// ---- window -------------------------------------------------------------------------------------------

CWndSkill::CWndSkill() {
    // The zone is hidden for as long as the window lives, and the destructor shows it again; the
    // two calls have to stay paired.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndSkill::~CWndSkill() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
    // The new skills seen: their badge goes out until it is checked again.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->SetGameNoticeType(17, GAME_NOTICE_CHECKED);
}

// Turns the layout's top-down rectangle into a bottom-up position, as CTabSkillList does for its
// info panel. Initialize places all four pages there.
Node* CWndSkill::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPagePlace)
        m_vTabPos = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                      static_cast<float>(record->m_rect.top) -
                                                                      static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

CTabControl* CWndSkill::Tab(int id) {
    return Control<CTabControl>(id);
}

bool CWndSkill::Initialize(Node* parent, unsigned long value) {
    const bool built = CMainMenuFrameLayer::Initialize(parent, value);
    const char* pages[4] = {"CTabSkillActive", "CTabSkillPassive", "CTabSkillBuff", "CTabSkillMove"};
    // Each of the first four tabs gets its page by class name, so these strings must match the
    // classes registered in InstallSkillWindow, and their order must match the page numbers used
    // in MovePanel.
    for (int i = 0; i < 4; ++i)
        if (CTabControl* tab = Tab(kTabs[i])) tab->SetClassName(pages[i], this, m_vTabPos, true, nullptr);
    m_pTabGroup = Tab(kTabs[0]);
    OnUpdateMoney();
    // Must follow the SetClassName calls, since it reads the first tab's frame layer as the
    // current page.
    BeginTab();
    UpdateBadge();
    return built;
}

void CWndSkill::BeginTab() {
    if (m_pTabGroup) m_pTabGroup->CheckBtnState(kTabs[0]);
    SetCurrentTapLayer(kTabs[0]);
}

// Updates button state, current page and tab id together so that they agree. The state of the
// whole group is set through the first tab. A tab that is not found leaves the page null while its
// id is still stored.
void CWndSkill::SetCurrentTapLayer(int tabId) {
    if (m_pTabGroup) m_pTabGroup->CheckBtnState(tabId);
    CTabControl* tab = Tab(tabId);
    m_pCurTabLayer = tab ? tab->GetFrameLayer() : nullptr;
    m_nCurTabId = tabId;
}

// Pages 0 to 3 select the row and scroll to it; 4 only switches the tab, as there is no skill page
// behind it.
void CWndSkill::MovePanel(int page, int row) {
    if (page < 0 || page > 4) return;
    SetCurrentTapLayer(kTabs[page]);
    CTabSkillList* pages[4] = {CTabSkillActive::GetInstance(), CTabSkillPassive::GetInstance(),
                               CTabSkillBuff::GetInstance(), CTabSkillMove::GetInstance()};
    if (page < 4 && pages[page]) pages[page]->OnClickPanel(row, true);
}

void CWndSkill::OnUpdateMoney() {
    for (int id : {kCash, kGold})
        if (auto* amount = Control<CLabelControl>(id)) amount->Update(0);
}

// Badges the buff tab when a race skill from position 1 on is usable and not yet seen. It only
// ever sets the badge; touching the tab clears it in OnControlEventHandler.
void CWndSkill::UpdateBadge() {
    CUser2D* user = Player();
    CTabControl* tab = Tab(kTabs[2]);
    if (!user || !tab) return;
    for (int k = 1; k < user->GetSkill()->GetRaceLength(); ++k) {
        const CSkill* skill = user->GetSkill()->GetRaceSkill(k);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (record && user->GetLevel() >= record->reqLevel && skill->IsEnable() && !ClientFlag(k + 19))
            tab->SetBadgeCount(1);
    }
}

// Differs from the page's function of the same name: it passes over levels that need no book and
// returns the next one that does. From index 100, with no book at 101 and one at 102, the result
// is 102. The search ends at the first missing record or change of group.
PropItem* CWndSkill::FindNextSkillProp(CSkill* skill) {
    PropItem* current = skill ? skill->GetCurrentProp() : nullptr;
    if (!current) return nullptr;
    for (int index = skill->GetCurrentIndex() + 1;; ++index) {
        PropItem* record = Record(index);
        if (!record || record->groupId != current->groupId) return nullptr;
        if (AsksBook(record)) return record;
    }
}

// Turns to the page and row of the first skill that the book serves, searching active, then
// passive, then polymorph skills; race skills are not searched. Returns false when none matches,
// with the window left as it was.
bool CWndSkill::MoveSkillBookPage(CItem* item) {
    CUser2D* user = Player();
    if (!item || !user) return false;
    // Records keep the book's index in the float field weight, so the item's index is converted to
    // float as well and the two whole numbers can be compared directly.
    const float book = static_cast<float>(item->GetIndex());
    CSkillManager* skills = user->GetSkill();
    auto teaches = [&](CSkill* skill, bool lookAhead) {
        PropItem* record = skill->GetCurrentProp();
        // Looks ahead only if the present level asks for no book. A present level that asks for a
        // different book therefore ends the test for that skill. Polymorph skills are tested on
        // their present record alone.
        if (lookAhead && !AsksBook(record)) record = FindNextSkillProp(skill);
        return record && AsksBook(record) && record->weight == book;
    };
    // Counts only skills that pass the page's own filter, so it equals the row on that page and
    // not the position in the skill manager.
    int row = 0;
    for (int n = 0; n < skills->GetActiveLength(); ++n) {
        CSkill* skill = skills->GetActiveSkill(n);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (!record || (record->skillType != 2 && record->skillType != 3)) continue;
        if (teaches(skill, true)) {
            MovePanel(0, row);
            return true;
        }
        ++row;
    }
    row = 0;
    for (int n = 0; n < skills->GetPassiveLength(); ++n) {
        CSkill* skill = skills->GetPassiveSkill(n);
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (!record || record->skillType != 4) continue;
        if (teaches(skill, true)) {
            MovePanel(1, row);
            return true;
        }
        ++row;
    }
    row = 0;
    for (int n = 0; n < skills->GetPolymorphLength(); ++n) {
        CSkill* skill = skills->GetPolymorphSkill(n);
        if (!skill || !skill->GetCurrentProp()) continue;
        if (teaches(skill, false)) {
            MovePanel(3, row);
            return true;
        }
        ++row;
    }
    return false;
}

IMPLEMENT_REGISTERED_SLOT(CWndSkill::CashShopHook, s_pfnCashShop, CWndSkill::SetCashShopHook)

bool CWndSkill::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    CTabSkillList* pages[4] = {CTabSkillActive::GetInstance(), CTabSkillPassive::GetInstance(),
                               CTabSkillBuff::GetInstance(), CTabSkillMove::GetInstance()};
    // All five tabs switch here, but only the first four have a page whose slots are redrawn, as
    // the shortcuts may have changed since it was last in view. Opening the buff tab also puts out
    // its badge.
    for (int i = 0; i < 5; ++i)
        if (id == kTabs[i]) {
            SetCurrentTapLayer(id);
            if (i < 4 && pages[i]) pages[i]->SetSkillHotKey();
            if (i == 2)
                if (CTabControl* tab = Tab(kTabs[2])) tab->SetBadgeCount(0);
            return true;
        }
    const struct {
        int id;
        EShopWay way;
    } shops[] = {{kShopRubyHelp, kWayRubyHelp}, {kShopGold, kWayGold}, {kShopRuby, kWayRuby}};
    // Until a hook has been registered, the shop buttons do nothing.
    for (const auto& shop : shops)
        if (id == shop.id && s_pfnCashShop) s_pfnCashShop(shop.way);
    return true;
}

// ---- the shortcut registration popup ------------------------------------------------------------------

CWndSkillRegisterPopup::~CWndSkillRegisterPopup() {
    // No slot stays highlighted once the popup is gone.
    for (CTabSkillList* page : std::initializer_list<CTabSkillList*>{
             CTabSkillActive::GetInstance(), CTabSkillBuff::GetInstance(), CTabSkillMove::GetInstance()})
        if (page) page->VisibleHotKeyEffect();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSkillRegisterPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ApplyPopupMenu(0);
    return built;
}

// Takes a copy of the page's refs in the same order, so an index here is also a row of that page.
void CWndSkillRegisterPopup::SetSkill(const std::vector<SkillRef>& skills, int slot, int tabType) {
    m_vecSkill = skills;
    m_nSlot = slot;
    m_nTabType = tabType;
    Make();
}

// Lists only skills the player can use now, but numbers each by its place in m_vecSkill. If rows 0
// and 2 are usable, the icons are tagged 0 and 2, and the tag can go to RegisterShortcut as the
// page's row without any conversion.
void CWndSkillRegisterPopup::Make() {
    // Emptied along with the list, because it points to icons held by the list's panels.
    m_vecItemCtrl.clear();
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    list->SetListType(0);
    const int level = PlayerLevel();
    for (size_t i = 0; i < m_vecSkill.size(); ++i) {
        CSkill* skill = m_vecSkill[i].Get();
        const PropItem* record = skill ? skill->GetCurrentProp() : nullptr;
        if (!record || level < record->reqLevel || !skill->IsEnable()) continue;
        CItemControl* icon =
            CFactoryControl::MakeItemControl(this, Vec2(0, 0), static_cast<int>(i), list->GetScroll(), Vec2(0, 0),
                                             "main_ui/right/mainui_right_quick_skill_button2_01.png", 5);
        CPanelControl* panel = icon ? CPanelControl::create() : nullptr;
        if (!panel) continue;
        if (auto* picture = dynamic_cast<plat::scene::Sprite*>(MakeSkillIcon())) icon->SetIcon(picture);
        icon->SetTooltip(false);
        panel->AddItem(icon);
        const plat::core::Size size = icon->getContentSize();
        // Each panel is 5 units wider than its icon, which leaves space beside it.
        panel->MakePanel(list, static_cast<int>(i), plat::core::Size(size.width + 5, size.height), Vec2(0, 0));
        list->Push_Back(panel);
        m_vecItemCtrl.push_back(icon);
    }
    list->UpdateList();
}

// Tells a listed skill from other control ids, and so keeps a skill that Make left out from being
// registered.
bool CWndSkillRegisterPopup::IsSkillOn(int tag) const {
    return std::any_of(m_vecItemCtrl.begin(), m_vecItemCtrl.end(),
                       [tag](const Node* control) { return control->getTag() == tag; });
}

std::vector<int> CWndSkillRegisterPopup::GetListedRows() const {
    std::vector<int> rows;
    for (const Node* control : m_vecItemCtrl) rows.push_back(control->getTag());
    return rows;
}

Node* CWndSkillRegisterPopup::GetListedControl(int row) const {
    for (Node* control : m_vecItemCtrl)
        if (control->getTag() == row) return control;
    return nullptr;
}

bool CWndSkillRegisterPopup::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    int id = event->GetControlId();
    // A touch on a listed icon reaches the popup through its list row, tagged by the skill's row.
    if (id == kList)
        if (auto* panel = dynamic_cast<CPanelControl*>(event->GetSender())) id = panel->getTag();
    // Touches on anything but a listed skill end here, with the popup still open.
    if (!IsSkillOn(id)) return true;
    // A tutorial step aimed at this popup waits for its own control; that one advances it.
    IGuideService& guide = GetGuideService();
    const CGuideContent* step = guide.FrontContent();
    if (step && step->m_nTargetType == 1 && step->m_nFrameId == GetFrameId()) {
        if (id != step->GetTargetIdBeginId()) return true;
        NextGuideControl(nullptr, false);
    }
    for (CTabSkillList* page : std::initializer_list<CTabSkillList*>{
             CTabSkillActive::GetInstance(), CTabSkillMove::GetInstance(), CTabSkillBuff::GetInstance()})
        if (page && page->isVisible()) {
            // The visible page is the one whose slot opened the popup. The passive page is left
            // out of the search, since it opens none.
            page->RegisterShortcut(id, m_nSlot);
            break;
        }
    // Closed after this touch is over: the popup's own list is still handling it.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndSkillRegisterPopup::Close");
    return true;
}

// ---- Installed by the floor list.
void InstallSkillWindow() {
    // The currencies follow the gold while the window is open.
    CWallet::SetRefresh(CWallet::kViewSkill, {EWalletBalance::kGold}, [] {
        if (CWndSkill* window = CWndSkill::GetInstance()) window->OnUpdateMoney();
    });
    // A skill book's use turns the skill window to the skill it teaches.
    CItemWindowHooks::Get().pfnSkillBookPage = [](CFrameLayer* window, CItem* item) {
        // If the window is null or of another class the cast gives null and the request is
        // dropped.
        if (auto* skills = dynamic_cast<CWndSkill*>(window)) skills->MoveSkillBookPage(item);
    };
    // The game connection's level replies reach the open pages once the model holds the new level.
    CNetGame::SetSkillLevelHook([](int code, int id, int level) {
        // Codes 326 and 289 belong to one page each. The rest go to both the active and the buff
        // page, as both send their requests with the same call; a page without that id skips the
        // row update. Pages that are not open have no instance and are passed over.
        switch (code) {
        case 326:
            if (CTabSkillPassive* page = CTabSkillPassive::GetInstance()) page->OnUpdateSkill(id, level);
            return;
        case 289:
            if (CTabSkillMove* page = CTabSkillMove::GetInstance()) page->OnUpdateSkill(id, level);
            return;
        default:
            if (CTabSkillActive* page = CTabSkillActive::GetInstance()) page->OnUpdateSkill(id, level);
            if (CTabSkillBuff* page = CTabSkillBuff::GetInstance()) page->OnUpdateSkill(id, level);
            if (code == 526)
                if (CWndSkill* window = CWndSkill::GetInstance()) window->OnUpdateMoney();
            return;
        }
    });
    // Registration has to come before the window is first opened: the tabs and the popup are
    // created from these class names.
    INSTALL_RTTI_CLASS(CPanelSkillList);
    INSTALL_FRAME_WINDOW(CWndSkillListInfo, CWndSkillListInfo::kFrameId);
    INSTALL_RTTI_CLASS(CTabSkillList);
    INSTALL_RTTI_CLASS(CTabSkillActive);
    INSTALL_RTTI_CLASS(CTabSkillPassive);
    INSTALL_RTTI_CLASS(CTabSkillBuff);
    INSTALL_RTTI_CLASS(CTabSkillMove);
    INSTALL_FRAME_WINDOW(CWndSkill, CWndSkill::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSkillRegisterPopup, CWndSkillRegisterPopup::kFrameId);
}
