/*
 * Fills one row of a making list and routes its taps. The Update calls set the row's kind, put an
 * item in the slot and write the labels; the kind later decides what a tap on the slot does.
 * Material and replacement rows share FillMaterial and differ in their count format and in the
 * recipes they remember. A row keeps plain pointers to recipes and hands them to the browser or
 * the replacement popup when a button is tapped.
 */
#include "enhance/WndMakingList.h"

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropSynthesis.h"
#include "enhance/EnhancePlayer.h"
#include "enhance/MakingPopups.h"
#include "enhance/WndMakeItem.h"
#include "enhance/WndMakingInfo.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "platform/scene/menu_item.h"
#include "render/AniSpritePack.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"

using plat::core::Color3B;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndMakingList, CFrameLayer)

namespace {

const Color3B kRed(255, 0, 0);

// An item without a property record counts as grade 0, so callers can ask for a colour without a
// null test.
int GradeOf(const CItem& item) {
    const PropItem* prop = item.GetProp();
    return prop ? prop->grade : 0;
}

} // namespace

// The list takes over the reference a row is made with (CListControl::AddPanelFrameEx builds it).
CWndMakingList* CWndMakingList::create() {
    // With std::nothrow a failed allocation gives null instead of an exception.
    return new (std::nothrow) CWndMakingList;
}

CWndMakingList::~CWndMakingList() {
    ClearInstance();
}

bool CWndMakingList::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // These start hidden and come back by different ways: kInfo through ShowInfoBtn, kGoTo,
    // kReplace and kDrop through ShowMaterialInfoBtn, and kParticle through UpdateResultItemInfo.
    for (int id : {kGoTo, kInfo, kReplace, kDrop, kParticle}) ShowControl(id, false);
    // The made item's sparkle waits in place, and stays for the next reveal when it has played.
    if (auto* particle = Control<FRKParticleNode3D>(kParticle)) {
        particle->Stop();
        particle->SetAutoRemove(false);
    }
    // Several rows can live at once, so this points at the row initialised last, not at the only
    // one.
    m_pInstance = this;
    return built;
}

CItem* CWndMakingList::GetSlotItem() {
    auto* slot = Control<CItemControl>(kSlot);
    return slot && !slot->IsEmpty() ? slot->GetItem() : nullptr;
}

void CWndMakingList::ShowItemInSlot(CItem* item) {
    auto* slot = Control<CItemControl>(kSlot);
    if (!slot) return;
    slot->SetItem(item, true, true, false, false, false);
    // The slot's own tooltip is off; the item's details open from the kInfo button instead.
    slot->SetTooltip(false);
    if (Node* button = slot->GetBtn()) button->removeChildByTag(105);
}

void CWndMakingList::SetName(const std::string& text, int grade, bool coloured) {
    auto* name = Control<CLabelControl>(kName);
    if (!name) return;
    name->SetString(text);
    // Without `coloured` the label keeps the colour it had, as for a null item or one without a
    // property record.
    if (coloured) name->SetColor(CColorDefs::GetTextColor(grade));
}

void CWndMakingList::NameInBoundPlace() {
    Node* bound = Control<Node>(kBound);
    Node* name = Control<Node>(kName);
    if (!bound) return;
    bound->setVisible(false);
    // The name takes the position of the bound label, which itself stays put, so calling this
    // again moves nothing further.
    if (name) name->setPosition(bound->getPosition());
}

void CWndMakingList::UpdateItemInfo(PropSynthesis* recipe) {
    if (!recipe) return;
    m_nKind = kRecipeRow;
    CItem item(recipe->resultItem);
    // Level, count and binding are set before the slot is filled, because the slot and the labels
    // below are filled from this one temporary item.
    item.SetSpecialLevel(recipe->resultSpecialLevel);
    item.SetItemNum(recipe->resultCount);
    if (recipe->resultBound) item.SetBelongingType(1);
    ShowItemInSlot(&item);
    if (recipe->resultBound)
        ShowControl(kBound, true);
    else
        NameInBoundPlace();
    // A result of special level 3 gets "+3 " before its name; level 0 adds nothing.
    std::string name = recipe->resultSpecialLevel > 0 ? StringFormat("+%d ", recipe->resultSpecialLevel) : "";
    name += item.GetName(true);
    SetName(name, GradeOf(item), item.GetProp() != nullptr);
    if (item.GetProp())
        if (auto* bound = Control<CLabelControl>(kBound)) bound->SetColor(CColorDefs::GetTextColor(GradeOf(item)));

    // A limit below 1 counts as no limit. A minimum of 10 with a maximum of 0 gives the text that
    // names only 10, and with both below 1 the label is emptied.
    std::string levels;
    if (recipe->minLevel >= 1 && recipe->maxLevel >= 1)
        levels = LocalText("Lv.%d부터 Lv.%d까지 제작 가능", recipe->minLevel, recipe->maxLevel);
    else if (recipe->minLevel >= 1)
        levels = LocalText("Lv.%d부터 제작 가능", recipe->minLevel);
    else if (recipe->maxLevel >= 1)
        levels = LocalText("Lv.%d까지 제작 가능", recipe->maxLevel);
    SetControlText<CLabelControl>(kLevel, levels);
    // The level text is red whenever there is one; the player's own level is not compared here.
    if (auto* level = Control<CLabelControl>(kLevel)) level->SetColor(kRed);
    // With 2 made under a limit of 5 this reads "2/5". A recipe without a limit empties the label,
    // so a refilled row shows no old count.
    SetControlText<CLabelControl>(
        kCount, recipe->makeLimit > 0
                    ? StringFormat("%d/%d", CWndMakingInfo::MadeCount(recipe->recipeKey), recipe->makeLimit)
                    : std::string());
    // Only the pointer is kept, for the slot tap, so the recipe has to outlive the row.
    m_pRowRecipe = recipe;
    ShowControl(kGoTo, false);
}

// The format must take two ints, the held amount first and the needed one second. Holding 3 of 5
// gives "(3/5)" in red on a material row; holding 5 or more gives the item's grade colour.
void CWndMakingList::FillMaterial(int itemIndex, int needed, const char* format) {
    CItem item(itemIndex);
    ShowItemInSlot(&item);
    SetName(item.GetName(true), GradeOf(item), true);
    CContainer* container = enhance_player::Container();
    // Without a container nothing counts as held, so a need above 0 shows in red.
    const int held = container ? container->SumInventoryItemNum(itemIndex) : 0;
    SetControlText<CLabelControl>(kCount, StringFormat(format, held, needed));
    if (auto* count = Control<CLabelControl>(kCount))
        count->SetColor(held < needed ? kRed : CColorDefs::GetTextColor(GradeOf(item)));
    // A filled row starts without these buttons until ShowMaterialInfoBtn(true) brings back the
    // ones that apply.
    for (int id : {kGoTo, kReplace, kDrop}) ShowControl(id, false);
    NameInBoundPlace();
    SetControlText<CLabelControl>(kLevel, "");
}

void CWndMakingList::UpdateMaterialInfo(int itemIndex, int needed, PropSynthesis* recipe) {
    m_nKind = kMaterialRow;
    FillMaterial(itemIndex, needed, "(%d/%d)");
    CPropSynthesis* recipes = CPropSynthesis::GetInstance();
    // The recipe that produces this material, if there is one, decides whether kGoTo can be
    // offered.
    m_pMaterialRecipe = recipes ? recipes->GetItemByResultItemId(itemIndex) : nullptr;
    // Unlike m_pMaterialRecipe this is the recipe being browsed; its replaceItems decide whether
    // kReplace is offered.
    m_pRowRecipe = recipe;
}

// The recipe argument is ignored and both recipe pointers stay as they were. The format pads to
// two places, so 3 of 5 reads "( 3 /  5)".
void CWndMakingList::UpdateReplaceInfo(int itemIndex, int needed, PropSynthesis*) {
    m_nKind = kReplacementRow;
    FillMaterial(itemIndex, needed, "(%2d / %2d)");
}

void CWndMakingList::UpdateResultItemInfo(CItem* item) {
    // A made item shares the recipe kind but sets no recipe, so on a row that never had one a tap
    // on the slot does nothing.
    m_nKind = kRecipeRow;
    ShowItemInSlot(item);
    SetName(item ? item->GetNameWithBelonging() : std::string(), item ? GradeOf(*item) : 0, item != nullptr);
    SetControlText<CLabelControl>(kCount, "");
    NameInBoundPlace();
    ShowControl(kGoTo, false);
    SetControlText<CLabelControl>(kLevel, "");
    Node* particle = Control<Node>(kParticle);
    if (particle) particle->setVisible(true);
    if (auto* sparkle = dynamic_cast<FRKParticleNode3D*>(particle)) sparkle->Start();
    const std::string path = MakePathWithDir(PrefixPath::gui, "anisprite/c_itemmaking_02_1.bin", true);
    if (Node* shine = CFactoryControl::MakeAniSpritePack(path, 0, true, true, true)) {
        shine->setAnchorPoint({0.5f, 0.5f});
        shine->setScale(1.1f);
        // Without the particle control the shine is still added, but at its own default position.
        if (particle) shine->setPosition(particle->getPosition());
        addChild(shine);
    }
}

void CWndMakingList::ShowInfoBtn(bool show) {
    ShowControl(kInfo, show);
}

// kReplace and kGoTo are never shown together: a row whose recipe has replacements offers
// kReplace, even if another recipe makes the material. Otherwise kGoTo appears only when such a
// recipe was found.
void CWndMakingList::ShowMaterialInfoBtn(bool show) {
    if (!show) {
        for (int id : {kGoTo, kReplace, kDrop}) ShowControl(id, false);
        return;
    }
    ShowControl(kDrop, true);
    if (m_pRowRecipe && !m_pRowRecipe->replaceItems.empty()) {
        ShowControl(kGoTo, false);
        ShowControl(kReplace, true);
    } else {
        ShowControl(kGoTo, m_pMaterialRecipe != nullptr);
        ShowControl(kReplace, false);
    }
}

// Goes to the recipe that makes this material and passes the one now on show as the previous
// recipe. The button is only shown while m_pMaterialRecipe is set.
void CWndMakingList::OnButton_GoTo() {
    if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance())
        browser->MoveToMakeItem(m_pMaterialRecipe, browser->GetPropSynthesis(), true);
}

void CWndMakingList::OnButton_Info() {
    if (CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(25, GetSlotItem(), this, nullptr, nullptr))
        tooltip->SetMakingLabel();
}

void CWndMakingList::OnButton_Replace() {
    if (m_pRowRecipe)
        if (CWndMakingReplacementPopup* popup = CWndMakingReplacementPopup::GetInstance())
            popup->UpdatePropSynthesis(m_pRowRecipe);
}

void CWndMakingList::OnButton_Drop() {
    CWndMakeItem* window = CWndMakeItem::GetInstance();
    if (!window) return;
    // An earlier drop list is deleted first, so that two do not stand in the window together.
    if (CWndMainMakingDroplistPopup* old = CWndMainMakingDroplistPopup::GetInstance())
        CFrameLayer::DeleteSubFrame(window, old);
    CItem* item = GetSlotItem();
    if (auto* popup = dynamic_cast<CWndMainMakingDroplistPopup*>(
            CFrameLayer::CreateSubFrame("CWndMainMakingDroplistPopup", window, true)))
        popup->Init(item);
}

// A material row reports itself to the browser and a replacement row to the popup. A recipe row
// opens its own recipe, with no previous one and no scrolling.
void CWndMakingList::OnButton_Slot() {
    CWndMakingInfo* browser = CWndMakingInfo::GetInstance();
    if (m_nKind == kMaterialRow) {
        if (browser) browser->SelMaterialList(this);
    } else if (m_nKind == kReplacementRow) {
        if (CWndMakingReplacementPopup* popup = CWndMakingReplacementPopup::GetInstance())
            popup->SetReplacementList(this);
    } else if (browser && m_pRowRecipe) {
        browser->MoveToMakeItem(m_pRowRecipe, nullptr, false);
    }
}

bool CWndMakingList::OnControlEventHandler(CEvent* event) {
    // The table is built once and shared by all rows; it holds member pointers, and the row itself
    // is passed to DispatchTap.
    static const TapRow<CWndMakingList> kTaps[] = {
        {kGoTo, &CWndMakingList::OnButton_GoTo},       {kInfo, &CWndMakingList::OnButton_Info},
        {kReplace, &CWndMakingList::OnButton_Replace}, {kDrop, &CWndMakingList::OnButton_Drop},
        {kSlot, &CWndMakingList::OnButton_Slot},
    };
    DispatchTap(this, event, kTaps);
    // The event is reported as handled whether or not a table entry matched.
    return true;
}

// ---- Installed by the floor list.
void InstallWndMakingList() {
    INSTALL_FRAME_WINDOW(CWndMakingList, CWndMakingList::kFrameId);
}
