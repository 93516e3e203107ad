/*
 * Shows the characters of one race in six rows with a preview of the chosen one, and leads on to
 * joining, creating, deleting, restoring and renaming. AddCharacterList takes the server's list
 * and builds in a fixed order: MakeCharList settles the race and the rows, SetUp the current row,
 * UpdateBackSprite the buttons, MakeCharacter the preview. Two slot numbers run through the code:
 * the window slot counts the visible entries of the race (m_nCurSlot), while an entry's m_nSlot is
 * the server's number, which the join, rename and equipment requests carry. A timer counts down
 * the waiting deletions.
 */
#include "login/WndCharacterSelect.h"

#include <algorithm>
#include <climits>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropWorldMap.h"
#include "data/Script.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "edition/WeftLarchLocalUser.h"
#include "login/LoginWindows.h"
#include "login/SkeletonPages.h"
#include "login/WndCharacterCreation.h"
#include "login/WndCharacterDeletePopup.h"
#include "login/WndCharacterNameChange.h"
#include "login/WndRaceSelect.h"
#include "login/WndServerIntegratedRaceSelect.h"
#include "net/NetAccount.h"
#include "net/NetGameRequests.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/SoundPlayer.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FactoryNodes.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndCharacterSelect, CFrameLayer)

namespace {

// Layout ids of frame 1024.
enum {
    // Start, delete, rename and merged buttons have one id for each race, and both ids of a pair
    // share a handler; the server button serves both races.
    BTN_START_SLAYER = 1090,
    BTN_START_VAMPIRE = 1269,
    BTN_DELETE_SLAYER = 1094,
    BTN_DELETE_VAMPIRE = 1271,
    BTN_RENAME_SLAYER = 1174,
    BTN_RENAME_VAMPIRE = 1270,
    BTN_MERGED_SLAYER = 1434,
    BTN_MERGED_VAMPIRE = 1435,
    BTN_SERVER = 1138,
    LIST_SLOTS = 1424,
    BACK_SLAYER = 1518,
    BACK_VAMPIRE = 1553,
    USER_NUMBER = 1248,
    PREVIEW_AREA = 1088,
};
constexpr int kSlayerParticles[] = {1117, 1042, 1070, 1118, 1136};
constexpr int kVampireParticles[] = {1156, 1152, 1139};
constexpr int kSlayerDecorations[] = {1296, BTN_START_SLAYER, 1540};
constexpr int kVampireDecorations[] = {1297, BTN_START_VAMPIRE, 1529};

// The particle effect a layout record of the look put under its id: the effect node itself (a record
// of effects only) or the one its control carries.
plat::scene::Node* LookParticle(CFrameLayer* window, int id) {
    plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
    if (!node) return nullptr;
    if (dynamic_cast<FRKParticleNode3D*>(node) || dynamic_cast<plat::scene::ParticleSystemQuad*>(node)) return node;
    // A control carries its effect as a child tagged with the control's own id. The result is null
    // when there is no such child.
    return node->getChildByTag(id);
}

// The look's effects run for as long as the window shows: they must not remove themselves when their
// effect ends.
void KeepParticle(plat::scene::Node* node) {
    // A node is one of the two effect kinds or neither; a cast that fails gives null, so other
    // nodes and a null node are left alone.
    if (auto* fork = dynamic_cast<FRKParticleNode3D*>(node)) fork->SetAutoRemove(false);
    if (auto* quad = dynamic_cast<plat::scene::ParticleSystemQuad*>(node)) quad->setAutoRemoveOnFinish(false);
}

// Started, an effect shows and plays from its beginning; stopped, it makes no new particles.
void PlayParticle(plat::scene::Node* node, bool start) {
    // The two kinds start differently: a fork effect has its own Start, while a quad has to be
    // made visible and reset by hand to play from the beginning.
    if (auto* fork = dynamic_cast<FRKParticleNode3D*>(node)) {
        if (start)
            fork->Start();
        else
            fork->stopParticleSystem();
    } else if (auto* quad = dynamic_cast<plat::scene::ParticleSystemQuad*>(node)) {
        if (start) {
            quad->setVisible(true);
            quad->resetSystem();
        } else {
            quad->stopSystem();
        }
    }
}

constexpr int kSoundSelect = 140;
constexpr int kSoundStart = 143;
constexpr int kPublisherNoDelete = 6;
// The size of a row that is not selected. MakePanel and Unselect set it, and Select grows the row
// to 1.0.
constexpr float kItemScale = 0.8f;

std::string GuiPath(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

// Classes 1 to 3 are slayers and 6 to 8 vampires. For another class the path is empty, and
// MakePanel then leaves the portrait out.
std::string PortraitOf(int cls) {
    switch (cls) {
    case 1: return "char_select/slayer_assault_image.png";
    case 2: return "char_select/slayer_chaser_image.png";
    case 3: return "char_select/slayer_titan_image.png";
    case 6: return "char_select/vampire_bloodwalker_image.png";
    case 7: return "char_select/vampire_darkeye_image.png";
    case 8: return "char_select/vampire_demonica_image.png";
    default: return "";
    }
}

// A sprite of the image, or an empty one of the row's usual size when it cannot be had (logged), so
// that a row stays touchable.
plat::scene::Sprite* RowSprite(const std::string& file) {
    if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(GuiPath(file), Vec2(0, 0), Vec2(0, 0))) return sprite;
    CLogText::LogMobile(plat::core::kInfo, "character select: no slot image \"%s\"", file.c_str());
    plat::scene::Sprite* sprite = plat::scene::Sprite::create();
    sprite->setContentSize(plat::core::Size(400, 138));
    return sprite;
}

} // namespace

CWndCharacterSelect::CWndCharacterSelect() {
    // The special attendance event would be told to show by default here; it has no object yet.
}

// Stops the timer before the data it reads goes away. The preview is removed without its textures,
// which onExit hands to SkeletonPages.
CWndCharacterSelect::~CWndCharacterSelect() {
    unschedule("OnUpdate");
    m_UsedSlot = 0;
    m_vCharListGroup.clear();
    RemovePreview(false);
    m_mapListUser.clear();
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CWndCharacterSelect::OpenedHook, s_pfnOpened, CWndCharacterSelect::SetOpenedHook,
                                 CWndCharacterSelect::GetOpenedHook)

bool CWndCharacterSelect::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    // The hook is optional: nothing is called until SetOpenedHook has stored one.
    if (s_pfnOpened) s_pfnOpened();
    if (auto* start = Control<CButtonControl>(BTN_START_SLAYER)) start->SetSoundIndex(kSoundStart);
    if (CConfig::GetInstance()->GetPublisher() == kPublisherNoDelete) ShowControl(BTN_DELETE_SLAYER, false);
    // The preview is added at 1, so effects 1070 and 1117 lie behind it and the other effects in
    // front. The start buttons get 3 here, but UpdateBackSprite puts them at 2 when the list is
    // built.
    for (const auto& [id, z] : std::initializer_list<std::pair<int, int>>{{1070, 0},
                                                                          {1117, 0},
                                                                          {1136, 2},
                                                                          {1118, 2},
                                                                          {1042, 2},
                                                                          {1156, 2},
                                                                          {1152, 2},
                                                                          {1139, 2},
                                                                          {BTN_START_SLAYER, 3},
                                                                          {BTN_START_VAMPIRE, 3},
                                                                          {1296, 4},
                                                                          {1297, 4},
                                                                          {1540, 5},
                                                                          {1529, 5}})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(z);
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OpenSDKIntro();
    // On from here until the server button turns it off again in
    // OnBnClickedCharServerSelectButton.
    CNetAccount::SetAutoLogin(true);
    return true;
}

void CWndCharacterSelect::onExit() {
    CFrameLayer::onExit();
    SkeletonPages::Drop(m_vPreviewTexture);
}

// Takes the preview's position from its layout record and creates no control for it. Records count
// from the top edge, nodes from the bottom: with a content height of 640, a top of 600 becomes y =
// 40.
plat::scene::Node* CWndCharacterSelect::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == PREVIEW_AREA)
        m_ptPreview = Vec2(static_cast<float>(record->m_rect.left),
                           getContentSize().height - static_cast<float>(record->m_rect.top));
    return nullptr;
}

// ---- The records ------------------------------------------------------------------------------------

const CharacterListInfo* CWndCharacterSelect::GetSlotCharInfo(int slot) const {
    // A window slot counts the entries of the shown race and passes over those with
    // m_byIntegration 2. With race 1 shown and a list of race 1, race 2, race 1 with integration
    // 2, and race 1, slot 0 is the first entry, slot 1 the fourth, and slot 2 is null. The pointer
    // leads into m_vCharListGroup and must not be kept once AddCharacterList replaces the list.
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    int index = 0;
    for (const CharacterListInfo& info : m_vCharListGroup) {
        if (CScript::GetRace(info.m_nClass) != m_nSelectRace || info.m_byIntegration == 2) continue;
        if (index++ == slot) return &info;
    }
    return nullptr;
}

int CWndCharacterSelect::GetActiveSlotCount() const {
    // Uses the same filter as GetSlotCharInfo and SetUp. The three have to agree, or a slot number
    // would mean different characters in different places.
    int count = 0;
    for (const CharacterListInfo& info : m_vCharListGroup)
        if (CScript::GetRace(info.m_nClass) == m_nSelectRace && info.m_byIntegration != 2) ++count;
    // More entries than slots stay out of the window: its slots end at six.
    return std::min(count, kSlotCount);
}

int CWndCharacterSelect::GetNoneActiveSlotCount(int race) const {
    // Counts the entries that the rows pass over, for any race asked for; they are what the merged
    // buttons and CheckActiveSlot look at.
    return static_cast<int>(std::count_if(m_vCharListGroup.begin(), m_vCharListGroup.end(), [race](const auto& info) {
        return CScript::GetRace(info.m_nClass) == race && info.m_byIntegration == 2;
    }));
}

int CWndCharacterSelect::GetNoneActiveSlotCountTotal(int race) const {
    return GetNoneActiveSlotCount(race);
}

// A negative slot is empty too, since GetSlotCharInfo gives null for it, and so is an entry whose
// character id is 0.
bool CWndCharacterSelect::IsEmptySlot(int slot) const {
    if (slot >= GetActiveSlotCount()) return true;
    const CharacterListInfo* info = GetSlotCharInfo(slot);
    return !info || info->m_idCharacter == 0;
}

int CWndCharacterSelect::GetSelectRace() const {
    // A race opened after a server merge wins over the list. Otherwise the first real character
    // that is not set aside decides, and -1 means that no race is settled yet.
    if (m_nIntergrationOpenRace > 0) return m_nIntergrationOpenRace;
    for (const CharacterListInfo& info : m_vCharListGroup)
        if (info.m_idCharacter != 0 && info.m_byIntegration < 2) return CScript::GetRace(info.m_nClass);
    return -1;
}

// True when the whole list still waits for the race choice and no race has been opened. The test
// for an empty list is needed because all_of is true for an empty range.
bool CWndCharacterSelect::IsServerIntergrationRaceSelect() const {
    return !m_vCharListGroup.empty() && m_nIntergrationOpenRace == 0 &&
           std::all_of(m_vCharListGroup.begin(), m_vCharListGroup.end(),
                       [](const CharacterListInfo& info) { return info.m_byIntegration > 1; });
}

// The entry that deleting and restoring act on; null when no row is selected or the selected
// number lies past the visible characters.
const CharacterListInfo* CWndCharacterSelect::CurrentEntry() const {
    if (m_nCurSlot < 0 || m_nCurSlot >= GetActiveSlotCount()) return nullptr;
    return GetSlotCharInfo(m_nCurSlot);
}

// ---- Building the window ----------------------------------------------------------------------------

void CWndCharacterSelect::AddCharacterList(std::vector<CharacterListInfo> list, int openSlots) {
    // Stored before the rows are built: MakeCharList draws the rows from this number on as locked
    // when they have no character.
    m_nOpenSlot = openSlots;
    m_vCharListGroup = std::move(list);
    // With -1 the race is taken from the list itself by GetSelectRace. The steps after it depend
    // on their order: the buttons and the preview read the current slot that SetUp finds, and
    // Select needs the finished rows.
    MakeCharList(-1);
    SetUp();
    UpdateBackSprite();
    MakeCharacter();
    CheckActiveSlot();
    // Has to be true before the direct OnUpdate call below, which would otherwise return at once.
    // That call shows the countdowns immediately instead of one second later.
    m_bUpdating = true;
    schedule([this](float dt) { OnUpdate(dt); }, 1.0f, "OnUpdate");
    OnUpdate(0);
}

// Builds the window again for a race chosen after a server merge, from the list and the open slots
// already held. The window may have been hidden, so it is shown first. The timer is not started
// here: it is the one AddCharacterList scheduled.
void CWndCharacterSelect::ServerIntergrationSelect(int race) {
    setVisible(true);
    MakeCharList(race);
    SetUp();
    UpdateBackSprite();
    MakeCharacter();
    CheckActiveSlot();
    OnUpdate(0);
}

void CWndCharacterSelect::MakeCharList(int race) {
    // Removes the plain column of an earlier build; rows in a list control are taken out by
    // ClearList below. The arrays point into the old rows, so they are cleared before new rows are
    // made.
    if (m_pSlotList) m_pSlotList->removeFromParent();
    m_pSlotList = nullptr;
    for (int i = 0; i < kSlotCount; ++i) {
        m_pSlotItem[i] = nullptr;
        m_pSlotLabel[i] = nullptr;
        m_pSlotEffect[i] = nullptr;
    }
    m_nSelectRace = race == -1 ? GetSelectRace() : race;

    // The rows go into the slot list; a layout without one gets them in a plain column at the left edge.
    CListControl* list = GetSlotList();
    float top = getContentSize().height;
    if (list) {
        list->setLocalZOrder(5);
        list->ClearList();
        list->MakeScroll();
    } else {
        CLogText::LogMobile(plat::core::kInfo,
                            "character select: the layout has no slot list %d; the rows stand at the left edge",
                            LIST_SLOTS);
        m_pSlotList = plat::scene::Node::create();
        addChild(m_pSlotList, 5);
    }

    const bool slayer = m_nSelectRace == 1;
    const std::string normal =
        slayer ? "char_select/slayer_non_select_image.png" : "char_select/vampire_non_select_image.png";
    const std::string selected =
        slayer ? "char_select/slayer_select_image.png" : "char_select/vampire_select_image.png";
    for (int i = 0; i < kSlotCount; ++i) {
        if (const CharacterListInfo* info = GetSlotCharInfo(i)) {
            // Marks the server slot as taken, one bit for each slot: characters in slots 0 and 2
            // give 1 | 4 = 5. UpdateCharacter looks for a free number in these bits. The range
            // check also keeps the shift valid, since a negative count is undefined.
            if (info->m_nSlot >= 0 && info->m_nSlot < kSlotCount)
                m_UsedSlot |= 1u << info->m_nSlot;
            else
                CLogText::LogMobile(plat::core::kInfo, "character select: \"%s\" has server slot %d, outside 0 to 5",
                                    info->m_strName.c_str(), info->m_nSlot);
        }
        // The order is normal, pressed, disabled. The selected picture is used as the disabled one
        // because Select marks a row by disabling its item.
        plat::scene::Sprite* normalSprite = RowSprite(normal);
        plat::scene::Sprite* pressedSprite = RowSprite(normal);
        plat::scene::Sprite* disabledSprite = RowSprite(selected);
        auto* item = plat::scene::MenuItemSprite::create(normalSprite, pressedSprite, disabledSprite,
                                                         [this, i](plat::core::Ref*) { OnCharacterListSelect(i); });
        const plat::core::Size itemSize = item->getContentSize();
        // Kept for Select and Unselect, which move rows sideways and need the same height to leave
        // their vertical position alone.
        m_fItemHeight = itemSize.height;
        // Anchored at the middle of its left edge, the item grows to the right and evenly up and
        // down when Select scales it.
        item->setAnchorPoint(Vec2(0, 0.5f));
        item->setPosition(Vec2(0, itemSize.height * 0.5f));
        item->setTag(i);
        CMenuEx* menu = CMenuEx::createWithItem(item);
        menu->setPosition(Vec2(0, 0));
        // A row takes 85 percent of the picture's height, because an unselected item is drawn at
        // 0.8. A picture 138 high gives a row of 117.3.
        menu->setContentSize(plat::core::Size(itemSize.width, itemSize.height * 0.85f));
        const plat::core::Size rowSize(itemSize.width, itemSize.height * 0.85f);
        if (list) {
            CPanelControl* panel = CPanelControl::create();
            panel->setContentSize(rowSize);
            panel->setTag(i);
            menu->setPosition(Vec2(0, -13));
            panel->addChild(menu);
            list->Push_Back(panel);
        } else {
            plat::scene::Node* panel = plat::scene::Node::create();
            panel->setContentSize(rowSize);
            // Rows go downwards from the top edge. With a content height of 720 and rows of 117.3,
            // row 0 stands at 720 - 117.3 - 13 = 589.7 and row 1 at 472.4.
            panel->setPosition(Vec2(0, top - static_cast<float>(i + 1) * rowSize.height - 13));
            panel->setTag(i);
            panel->addChild(menu);
            m_pSlotList->addChild(panel);
        }
        m_pSlotItem[i] = item;

        // Without a character, a row below the open slots is empty and one from there on is
        // locked. With 2 characters and 4 open slots, rows 2 and 3 are empty and rows 4 and 5 are
        // locked.
        if (const CharacterListInfo* info = GetSlotCharInfo(i))
            InitCharacterList(i, *info);
        else
            InitCharacterList(i, i < m_nOpenSlot ? 1 : 2);
    }
    if (list) {
        list->SetHeightInterval(0);
        list->UpdateList();
    }

    // Both looks are hidden first, then one is shown, so a rebuild for the other race leaves no
    // decoration behind. Any race value other than 1, also -1, gets the vampire look.
    for (int id : kSlayerDecorations) ShowControl(id, false);
    for (int id : kVampireDecorations) ShowControl(id, false);
    const bool slayerLook = m_nSelectRace == 1;
    auto playLook = [this](const auto& ids, bool start) {
        for (int id : ids)
            if (plat::scene::Node* particle = LookParticle(this, id)) {
                KeepParticle(particle);
                PlayParticle(particle, start);
            }
    };
    playLook(kSlayerParticles, slayerLook);
    playLook(kVampireParticles, !slayerLook);
    for (int id : slayerLook ? kSlayerDecorations : kVampireDecorations) ShowControl(id, true);
}

void CWndCharacterSelect::InitCharacterList(int slot, const CharacterListInfo& info) {
    std::string upper = LocalText("%s / ", CScript::GetClassNameRenew(info.m_nClass).c_str());
    const CPropWorldMap* maps = CPropWorldMap::GetInstance();
    if (maps && maps->IsWorldMapName(info.m_nWorldMap))
        upper += LocalText("%s", maps->GetWorldMapString(info.m_nWorldMap).c_str());
    const std::string lower = LocalText("Lv.%d %s", info.m_nLevel, info.m_strName.c_str());
    MakePanel(slot, 3, PortraitOf(info.m_nClass), upper, lower);
}

// The row of a slot without a character: state 1 is an empty slot that can be used, any other
// state a locked one. The lower line stays empty.
void CWndCharacterSelect::InitCharacterList(int slot, int state) {
    const bool slayer = m_nSelectRace == 1;
    if (state == 1)
        MakePanel(slot, state,
                  slayer ? "char_select/slayer_produce_image.png" : "char_select/vampire_produce_image.png",
                  LocalText("빈 슬롯"), "");
    else
        MakePanel(slot, state, slayer ? "char_select/slayer_lock_image.png" : "char_select/vampire_lock_image.png",
                  LocalText("잠긴 슬롯"), "");
}

// Fills a row. Effect, portrait and labels become children of the menu item, so they move and
// scale with it when the row is selected. A part that cannot be made is left out and the rest is
// still built.
void CWndCharacterSelect::MakePanel(int slot, int, const std::string& image, const std::string& upper,
                                    const std::string& lower) {
    plat::scene::MenuItemSprite* item = GetSlotItem(slot);
    if (!item) return;
    const bool slayer = m_nSelectRace == 1;
    if (plat::scene::Node* node =
            GetFactorySprites().MakeAniSpritePackNode(GuiPath(slayer ? "char_select/c_charicter_select_slayer.bin"
                                                                     : "char_select/c_charicter_select_vampire.bin"),
                                                      false, true)) {
        node->setPosition(Vec2(261, 69));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Hidden until Select shows it; Unselect hides it again.
        node->setVisible(false);
        item->addChild(node);
        m_pSlotEffect[slot] = node;
    }
    if (!image.empty())
        if (plat::scene::Sprite* portrait = CFactoryControl::MakeSprite(GuiPath(image), Vec2(69, 69), Vec2(0.5f, 0.5f)))
            item->addChild(portrait);
    const plat::core::Color3B upperColour =
        slayer ? plat::core::Color3B(150, 190, 255) : plat::core::Color3B(253, 149, 148);
    if (CLabel* label = CFactoryControl::MakeLabel(upper, Vec2(175, 90), 1, 20, Vec2(0, 0.5f), false, false)) {
        label->SetColor(upperColour);
        item->addChild(label);
        // The upper label is kept because OnUpdate writes the countdown of a waiting deletion over
        // it.
        m_pSlotLabel[slot] = label;
    }
    if (CLabel* label = CFactoryControl::MakeLabel(lower, Vec2(175, 47), 1, 20, Vec2(0, 0.5f), false, false)) {
        label->SetColor(plat::core::Color3B(255, 255, 255));
        item->addChild(label);
    }
    item->setScale(kItemScale);
}

// Selects the character played last. With stamps 100, 300 and 200 window slot 1 wins; on equal
// stamps the earlier entry stays, as the comparison is strict. An entry with stamp 0 cannot win,
// because bestStamp starts at 0.
void CWndCharacterSelect::SetUp() {
    int windowSlot = 0;
    int best = -1;
    uint32_t bestStamp = 0;
    for (const CharacterListInfo& info : m_vCharListGroup) {
        if (CScript::GetRace(info.m_nClass) != m_nSelectRace || info.m_byIntegration == 2) continue;
        if (windowSlot >= kSlotCount) break;
        if (info.m_idCharacter != 0 && info.m_dwLastPlay > bestStamp) {
            bestStamp = info.m_dwLastPlay;
            best = windowSlot;
        }
        // Entries without a character count as well, so that the number found here means the same
        // entry in GetSlotCharInfo.
        ++windowSlot;
    }
    // With fromUser false the slot is chosen without asking the server for its equipment. If no
    // entry won, the start button offers creation instead.
    if (best >= 0)
        UpdateCharacter(best, false);
    else
        SetButtonCaption(BTN_START_SLAYER, LocalText("캐릭터 생성"));
}

// Hides the buttons and backgrounds of both races and then shows those of the current one. It
// belongs after SetUp, because the rename button depends on the current entry.
void CWndCharacterSelect::UpdateBackSprite() {
    for (int id : {BTN_DELETE_SLAYER, BTN_RENAME_SLAYER, BTN_START_SLAYER, BTN_DELETE_VAMPIRE, BTN_RENAME_VAMPIRE,
                   BTN_START_VAMPIRE, BACK_SLAYER, BACK_VAMPIRE, BTN_MERGED_SLAYER, BTN_MERGED_VAMPIRE})
        ShowControl(id, false);
    for (int id : {BTN_DELETE_SLAYER, BTN_RENAME_SLAYER, BTN_START_SLAYER, BTN_DELETE_VAMPIRE, BTN_RENAME_VAMPIRE,
                   BTN_START_VAMPIRE, BTN_MERGED_SLAYER, BTN_MERGED_VAMPIRE})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(2);
    const bool slayer = m_nSelectRace == 1;
    static constexpr int kSlayerLook[] = {BTN_DELETE_SLAYER, BTN_START_SLAYER, BACK_SLAYER};
    static constexpr int kVampireLook[] = {BTN_DELETE_VAMPIRE, BTN_START_VAMPIRE, BACK_VAMPIRE};
    for (int id : slayer ? kSlayerLook : kVampireLook) ShowControl(id, true);
    // Repeated from Initialize, because the loop above has just shown the delete button again.
    if (CConfig::GetInstance()->GetPublisher() == kPublisherNoDelete) ShowControl(BTN_DELETE_SLAYER, false);
    ShowMergedRaceButton();
    const CharacterListInfo* info = GetSlotCharInfo(m_nCurSlot);
    if (info && info->m_byNameChange != 0) ShowControl(slayer ? BTN_RENAME_SLAYER : BTN_RENAME_VAMPIRE, true);
}

// The button appears while characters of the shown race are still set aside after a merge; with
// none left both buttons stay hidden.
void CWndCharacterSelect::ShowMergedRaceButton() {
    ShowControl(BTN_MERGED_SLAYER, false);
    ShowControl(BTN_MERGED_VAMPIRE, false);
    if (GetNoneActiveSlotCountTotal(m_nSelectRace) > 0)
        ShowControl(m_nSelectRace == 1 ? BTN_MERGED_SLAYER : BTN_MERGED_VAMPIRE, true);
}

// Acts when the race has no visible character but at least one that is set aside. The popup then
// opens without its close button, so that the player makes the choice first. An earlier popup is
// deleted beforehand, so the settings go to a new one.
void CWndCharacterSelect::CheckActiveSlot() {
    if (GetActiveSlotCount() != 0 || GetNoneActiveSlotCount(m_nSelectRace) < 1) return;
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteFrame("CWndServerIntegratedRaceSelectPopup2");
    OPEN_UIFRAME("CWndServerIntegratedRaceSelectPopup2", 0, true, true);
    if (CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance()) {
        popup->SetFirstSelect();
        popup->SetBeginTab(m_nSelectRace);
        popup->VisibleCloseBtn(false);
    }
}

// ---- Slots ------------------------------------------------------------------------------------------

plat::scene::MenuItemSprite* CWndCharacterSelect::GetSlotItem(int slot) const {
    // Null outside the six rows, and also for a row before MakeCharList has built it.
    return slot >= 0 && slot < kSlotCount ? m_pSlotItem[slot] : nullptr;
}

CLabel* CWndCharacterSelect::GetSlotLabel(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_pSlotLabel[slot] : nullptr;
}

void CWndCharacterSelect::OnCharacterListSelect(int slot) {
    // A tap on the current row would only repeat the animation and the request.
    if (slot == m_nCurSlot) return;
    // The highlight moves only to a row with a character; an empty or locked row leaves the
    // selection where it is.
    if (!IsEmptySlot(slot)) {
        Unselect();
        Select(slot);
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kSoundSelect, 1.0f, false);
    }
    // An open row goes on to UpdateCharacter, which makes its character current or, for an empty
    // row, opens creation. A row past the open slots gives the notice unless its state is changed
    // by the server's next list.
    if (slot < m_nOpenSlot)
        UpdateCharacter(slot, true);
    else
        CWndAlert::OpenWindow(LocalText("잠긴 슬롯입니다."), 1, nullptr, 300, 144, false, true);
}

// Marks a row as chosen: its effect shows, the item slides to x = 30 and grows from 0.8 to 1.0 in
// a tenth of a second, and the list scrolls to it. Disabling the item switches it to the selected
// picture and stops further taps on it.
void CWndCharacterSelect::Select(int slot) {
    plat::scene::MenuItemSprite* item = GetSlotItem(slot);
    if (!item) return;
    if (m_pSlotEffect[slot]) m_pSlotEffect[slot]->setVisible(true);
    item->setEnabled(false);
    item->runAction(plat::scene::Spawn::create(plat::scene::MoveTo::create(0.1f, Vec2(30, m_fItemHeight * 0.5f)),
                                               plat::scene::ScaleTo::create(0.1f, 1.0f), nullptr));
    if (CListControl* list = GetSlotList()) list->ChangeScrollPositionView(slot, false, false, true, true);
}

CListControl* CWndCharacterSelect::GetSlotList() {
    return Control<CListControl>(LIST_SLOTS);
}

// Resets the built rows without asking which one was selected, so callers need not remember it.
// Enabling the item also brings its normal picture back.
void CWndCharacterSelect::Unselect() {
    for (int i = 0; i < kSlotCount; ++i) {
        plat::scene::MenuItemSprite* item = m_pSlotItem[i];
        if (!item) continue;
        if (m_pSlotEffect[i]) m_pSlotEffect[i]->setVisible(false);
        item->setEnabled(true);
        item->runAction(plat::scene::Spawn::create(plat::scene::MoveTo::create(0.1f, Vec2(0, m_fItemHeight * 0.5f)),
                                                   plat::scene::ScaleTo::create(0.1f, kItemScale), nullptr));
    }
}

// Makes a slot current and brings the buttons in line with its entry. The preview is not rebuilt
// here; MakeCharacter and SerializeInfo do that.
void CWndCharacterSelect::UpdateCharacter(int slot, bool fromUser) {
    if (slot < 0) {
        SetUserNumber(-1);
        return;
    }
    if (IsEmptySlot(slot) && fromUser) {
        // Finds the lowest free server slot for the new character: with m_UsedSlot 5, bits 0 and 2
        // are taken and the number is 1. With all six bits set it falls back to 0.
        int number = 0;
        while (number < kSlotCount && (m_UsedSlot & (1u << number)) != 0) ++number;
        if (number == kSlotCount) number = 0;
        OpenCharCreateWnd(number, m_nSelectRace);
        return;
    }
    m_nCurSlot = slot;
    const CharacterListInfo* info = GetSlotCharInfo(slot);
    if (!info) return;
    ShowControl(BTN_RENAME_SLAYER, false);
    ShowControl(BTN_RENAME_VAMPIRE, false);
    if (info->m_byNameChange != 0) ShowControl(m_nSelectRace == 1 ? BTN_RENAME_SLAYER : BTN_RENAME_VAMPIRE, true);
    ShowMergedRaceButton();
    // The request carries the server's slot, not the row, and goes out only for a choice of the
    // player; the choice SetUp makes while building stays local.
    if (fromUser) NetGame().SendSelectCharLoadEquipment(info->m_nSlot);
    // One button serves both purposes: during a waiting deletion it offers the restore, otherwise
    // the deletion. OnBnClickedCharDeleteButton makes the same distinction.
    const std::string caption = LocalText(info->m_nDeleteWait == 1 ? "캐릭터 복구" : "캐릭터 삭제");
    SetButtonCaption(BTN_DELETE_SLAYER, caption);
    SetButtonCaption(BTN_DELETE_VAMPIRE, caption);
    SetUserNumber(slot);
}

// ---- Buttons ----------------------------------------------------------------------------------------

bool CWndCharacterSelect::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCharacterSelect> kTaps[] = {
        {BTN_START_SLAYER, &CWndCharacterSelect::OnButton_Start},
        {BTN_START_VAMPIRE, &CWndCharacterSelect::OnButton_Start},
        {BTN_DELETE_SLAYER, &CWndCharacterSelect::OnBnClickedCharDeleteButton},
        {BTN_DELETE_VAMPIRE, &CWndCharacterSelect::OnBnClickedCharDeleteButton},
        {BTN_SERVER, &CWndCharacterSelect::OnBnClickedCharServerSelectButton},
        {BTN_RENAME_SLAYER, &CWndCharacterSelect::OnBnClickedCharNameChangeButton},
        {BTN_RENAME_VAMPIRE, &CWndCharacterSelect::OnBnClickedCharNameChangeButton},
        {BTN_MERGED_SLAYER, &CWndCharacterSelect::OnButton_Merged},
        {BTN_MERGED_VAMPIRE, &CWndCharacterSelect::OnButton_Merged},
    };
    // The event counts as handled in any case, also when it is null or matches nothing.
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // The slot rows' events come from kSlotEventBase up, one a slot.
    const int id = event->GetControlId();
    // Reached after the button table found no match. The id kSlotEventBase + 2, for example,
    // stands for window slot 2.
    if (id >= kSlotEventBase) UpdateCharacter(id - kSlotEventBase, true);
    return true;
}

void CWndCharacterSelect::OnButton_Start() {
    OnBnClickedCharCreateButton(m_nCurSlot);
}

// Opens the same popup as CheckActiveSlot, but at the player's wish, so the close button is not
// taken away.
void CWndCharacterSelect::OnButton_Merged() {
    CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelectPopup2");
    OPEN_UIFRAME("CWndServerIntegratedRaceSelectPopup2", 0, true, true);
    if (CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance())
        popup->SetBeginTab(m_nSelectRace);
}

void CWndCharacterSelect::OnBnClickedCharCreateButton(int slot) {
    const CharacterListInfo* first = GetSlotCharInfo(0);
    // Without a character in the first row the start button means creation, and the new character
    // goes to server slot 0.
    if (GetActiveSlotCount() == 0 || !first || first->m_idCharacter == 0) {
        OpenCharCreateWnd(0, m_nSelectRace);
        return;
    }
    if (slot < 0 || slot >= GetActiveSlotCount()) return;
    const CharacterListInfo* info = GetSlotCharInfo(slot);
    // A character whose deletion is waiting cannot join; it has to be restored first.
    if (!info || info->m_nDeleteWait != 0) return;
    // The value 2 makes the rename a condition for playing, so the question takes the place of the
    // join. Other values than 0 merely show the rename button.
    if (info->m_byNameChange == 2) {
        CWndAlert* alert = CWndAlert::OpenWindow(
            LocalText("서버 통합으로 인해 캐릭터명 중복이 된 캐릭터이므로\n캐릭터명 변경을 해야만 게임 접속이 "
                      "가능합니다.\n캐릭터명을 변경하시겠습니까 ? "),
            2, [](CEvent* event) {
                if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance()) select->OnNameChange(event);
            });
        if (alert)
            if (auto* ok = dynamic_cast<CButtonControl*>(alert->GetBtn(CWndAlert::ALERT_OK)))
                if (CLabel* label = ok->GetLabel()) label->setString(LocalText("변경"));
        return;
    }
    SendJoinGame();
    // The join request is out; disabling the buttons keeps a second tap from sending it again.
    SetButtonEnableState(false);
}

void CWndCharacterSelect::OnNameChange(CEvent* event) {
    if (event && event->GetControlId() == CWndAlert::ALERT_OK) OnBnClickedCharNameChangeButton();
}

// Works on m_nCurSlot, the same slot OnButton_Start passes to OnBnClickedCharCreateButton, so the
// checks made there apply to the entry that joins.
void CWndCharacterSelect::SendJoinGame() {
    const CharacterListInfo* info = GetSlotCharInfo(m_nCurSlot);
    if (!info) return;
    if (info->m_idCharacter != 0) {
        // The local user learns server and name before the join request leaves. The server id is
        // derived from the character id, so an entry with id 0 has none to give.
        g_pWeftLarchLocalUser.SetServerId(CWeftLarchLocalUser::ServerIdOf(info->m_idCharacter).c_str());
        std::string name = info->m_strName;
        g_pWeftLarchLocalUser.SetCharName(name);
    }
    NetGame().SendJoinGame(info->m_nSlot);
    SetLastJoinSlot(info->m_nSlot);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->StopBackgroundMusic();
}

int CWndCharacterSelect::GetLastJoinSlot() {
    // Gives 0 when no join has been stored yet.
    return plat::store::UserDefault::getInstance()->getIntegerForKey("LastJoinSlotInt", 0);
}

// Besides storing the slot this reports the join to tracking, so it belongs to a real join and not
// to a mere change of the stored value. The flush writes the value out at once.
void CWndCharacterSelect::SetLastJoinSlot(int slot) {
    plat::store::UserDefault* defaults = plat::store::UserDefault::getInstance();
    defaults->setIntegerForKey("LastJoinSlotInt", slot);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendAdbrixTracking(0, "join_ingame");
    defaults->flush();
}

void CWndCharacterSelect::SetButtonEnableState(bool enabled) {
    for (int id : {BTN_SERVER, BTN_DELETE_SLAYER, BTN_START_SLAYER, BTN_START_VAMPIRE})
        EnableControl<CButtonControl>(id, enabled);
}

void CWndCharacterSelect::DisableAllButtons() {
    for (int id : {BTN_SERVER, BTN_DELETE_SLAYER, BTN_START_SLAYER}) EnableControl<CButtonControl>(id, false);
}

// Shows at most the button of the current race and hides the other. The rename popup calls it with
// false once its request is sent.
void CWndCharacterSelect::SetVisibleNameChangeBtn(bool visible) {
    ShowControl(BTN_RENAME_SLAYER, visible && m_nSelectRace == 1);
    ShowControl(BTN_RENAME_VAMPIRE, visible && m_nSelectRace == 2);
}

// Visibility follows the publisher alone; the slot passed in makes no difference.
void CWndCharacterSelect::SetUserNumber(int) {
    ShowControl(USER_NUMBER, CConfig::GetInstance()->GetPublisher() == 6);
}

void CWndCharacterSelect::OnBnClickedCharServerSelectButton() {
    // Turns off the automatic login that Initialize switched on, before the way back to the title
    // begins. The buttons are disabled next, so no other request starts while the connection is
    // being closed.
    CNetAccount::SetAutoLogin(false);
    DisableAllButtons();
    g_NetAccount.Disconnect(false);
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

// Runs once a second and writes the remaining time into the rows whose deletion is waiting.
void CWndCharacterSelect::OnUpdate(float) {
    if (!m_bUpdating) return;
    for (int i = 0; i < kSlotCount; ++i) {
        const CharacterListInfo* info = GetSlotCharInfo(i);
        // The visible entries fill the window slots from 0 without gaps, so the first missing one
        // ends the loop.
        if (!info) break;
        // A waiting period sent without its time started no countdown: it never runs out here, so that
        // such a list does not make the window ask for the list again and again.
        if (info->m_nDeleteWait != 1 || info->m_dDeleteWaitTime == 0) continue;
        // When a period ends, the server is asked once for a new list. The flag and the timer are
        // switched off, or the request would be repeated each second until the answer came;
        // AddCharacterList starts both again.
        if (info->m_tmDeleteWait.IsTimeOut()) {
            NetGame().SendCharList();
            m_bUpdating = false;
            unschedule("OnUpdate");
            return;
        }
        if (CLabel* label = GetSlotLabel(i)) {
            const double left = info->m_tmDeleteWait.GetRemainingTime();
            // Capped, because converting a double beyond the range of int is undefined.
            const int seconds = left >= INT_MAX ? INT_MAX : static_cast<int>(left);
            label->setString(LocalText("삭제 대기중 %s이내 복구 가능", CScript::TimeToDigitalString(seconds).c_str()));
        }
    }
}

// ---- Deletion and restore ---------------------------------------------------------------------------

void CWndCharacterSelect::OnBnClickedCharDeleteButton() {
    // A waiting deletion leads to the restore question. Otherwise level 50 or an entry with
    // m_byIntegration 1 opens the popup with the typed word, and the rest get a notice: level 49
    // is refused, while level 10 with integration 1 is let through.
    const CharacterListInfo* info = CurrentEntry();
    if (!info) return;
    if (info->m_nDeleteWait == 1) {
        CWndAlert::OpenWindow(LocalText("삭제 대기중인 캐릭터입니다. 복구하시겠습니까?"), 2, [](CEvent* event) {
            if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance())
                select->OnEventDeleteWaitCancel(event);
        });
        return;
    }
    if (info->m_nLevel >= 50 || info->m_byIntegration == 1) {
        CRootLayer::GetInstance()->DeleteFrame("CWndCharacterDeletePopup");
        OPEN_UIFRAME("CWndCharacterDeletePopup", 0, true, true);
        if (CWndCharacterDeletePopup* popup = CWndCharacterDeletePopup::GetInstance()) {
            // The popup sends its request by name, and without one its confirm button does
            // nothing.
            popup->SetCharacterName(info->m_strName);
            if (info->m_byIntegration == 1)
                popup->SetDesc(LocalText("통합 전 생성 캐릭터이므로 삭제 시도 시 대기 시간 없이 바로 삭제가 됩니다."));
        }
        return;
    }
    CWndAlert::OpenWindow(LocalText("레벨 50 이상 캐릭터만 삭제 가능합니다."), 1, nullptr);
}

void CWndCharacterSelect::OnEventDeleteWaitCancel(CEvent* event) {
    if (event && event->GetControlId() == CWndAlert::ALERT_OK) AcceptDeleteCharacterWaitCancel();
}

// The state is checked again because the list may have been replaced while the question was open.
void CWndCharacterSelect::AcceptDeleteCharacterWaitCancel() {
    const CharacterListInfo* info = CurrentEntry();
    if (info && info->m_nDeleteWait == 1) NetGame().SendDeleteCharWaitCancel(info->m_strName);
}

void CWndCharacterSelect::OnEventLinstner(CEvent* event) {
    if (event && event->GetControlId() == CWndAlert::ALERT_OK) AcceptDeleteCharacter();
}

void CWndCharacterSelect::AcceptDeleteCharacter() {
    if (const CharacterListInfo* info = CurrentEntry()) NetGame().SendDeleteCharWait(info->m_strName);
}

// ---- Renaming ---------------------------------------------------------------------------------------

void CWndCharacterSelect::OnBnClickedCharNameChangeButton() {
    if (m_nCurSlot < 0) return;
    OPEN_UIFRAME("CWndCharacterNameChange", 0, true, true);
    CWndCharacterNameChange* popup = CWndCharacterNameChange::GetInstance();
    const CharacterListInfo* info = GetSlotCharInfo(m_nCurSlot);
    // Passes the server's slot, since the rename request carries it. The name lets the popup
    // refuse an unchanged one.
    if (popup && info) popup->SetUserName(info->m_nSlot, info->m_strName);
}

// ---- The preview ------------------------------------------------------------------------------------

void CWndCharacterSelect::RemovePreview(bool dropTextures) {
    // Takes the preview node away and clears the pointer, so it can be called when there is no
    // preview. The flag decides whether the loaded textures are dropped as well.
    if (dropTextures) SkeletonPages::Drop(m_vPreviewTexture);
    if (m_pPreview) m_pPreview->removeFromParent();
    m_pPreview = nullptr;
}

// Loads the skeleton for class and promotion of the current entry. The caller removes the old
// preview first, because the pointer is simply overwritten here and the old node would stay in the
// window.
void CWndCharacterSelect::BuildPreview() {
    const CharacterListInfo* info = GetSlotCharInfo(m_nCurSlot);
    if (!info) return;
    const std::string stem = "spine/character/" + CScript::GetCharFileName(info->m_nClass, info->m_nPromotion);
    m_pPreview = SkeletonPages::Load(GuiPath(stem), m_vPreviewTexture);
    if (!m_pPreview) return;
    SkeletonPages::PlayCharacter(m_pPreview);
    m_pPreview->setPosition(m_ptPreview);
    addChild(m_pPreview, 1);
}

// Used while the window is built, after the rows exist, because Select works on the current row's
// item. With no current slot nothing happens.
void CWndCharacterSelect::MakeCharacter() {
    if (m_nCurSlot < 0) return;
    RemovePreview(false);
    if (!GetSlotCharInfo(m_nCurSlot)) return;
    BuildPreview();
    Select(m_nCurSlot);
}

// Settles the race again and replaces the preview, this time with its textures. The container is
// not read; the data comes from the list already held.
void CWndCharacterSelect::SerializeInfo(CContainer&) {
    m_nSelectRace = GetSelectRace();
    if (m_pPreview) RemovePreview(true);
    BuildPreview();
}

bool CWndCharacterSelect::SerializeInfo(int slot, CAr& ar) {
    IPreviewPlayers& players = GetPreviewPlayers();
    // The record is read before the slot is looked up, so the archive is consumed even when no
    // entry has that slot. In that case the pointer frees the player on return.
    PreviewPlayerPtr user(players.MakeFromRecord(ar));
    if (!user) return false;
    const auto entry = std::find_if(m_vCharListGroup.begin(), m_vCharListGroup.end(),
                                    [slot](const CharacterListInfo& info) { return info.m_nSlot == slot; });
    if (entry == m_vCharListGroup.end()) return false;
    players.SetListed(user.get(), *entry);
    // One player per server slot: a second record for the slot replaces (and frees) the first.
    m_mapListUser[slot] = std::move(user);
    return true;
}

// Looked up by the server's slot, not by the row. The map keeps ownership, so the pointer is good
// until the slot's player is replaced or the window is destroyed.
CUser2D* CWndCharacterSelect::GetListUser(int slot) const {
    const auto found = m_mapListUser.find(slot);
    return found == m_mapListUser.end() ? nullptr : found->second.get();
}

// ---- Helpers ----------------------------------------------------------------------------------------

void CWndCharacterSelect::SetButtonCaption(int id, const std::string& text) {
    if (auto* button = Control<CButtonControl>(id))
        if (CLabel* label = button->GetLabel()) label->setString(text);
}

// Starts creation in the given server slot. With race -1 the race choice comes first and receives
// the slot; otherwise the creation window opens directly, and Make fills it for the race.
void CWndCharacterSelect::OpenCharCreateWnd(int slot, int race) {
    CRootLayer* root = CRootLayer::GetInstance();
    root->CloseFrame("CWndCharacterSelect");
    if (race == -1) {
        OPEN_UIFRAME("CWndRaceSelect", 0, true, true);
        if (CWndRaceSelect* select = CWndRaceSelect::GetInstance()) select->SetSlot(slot);
        return;
    }
    root->OpenUIFrame("CWndCharacterCreation", 0, true, true);
    if (CWndCharacterCreation* creation = CWndCharacterCreation::GetInstance()) {
        creation->SetSlot(slot);
        creation->Make(race);
    }
}

// The way back from creation: deletes that window, opens this one and makes the given window slot
// current.
void CWndCharacterSelect::OnCharCreate(int slot) {
    CRootLayer::GetInstance()->DeleteFrame("CWndCharacterCreation");
    OPEN_UIFRAME("CWndCharacterSelect", 0, true, true);
    if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance()) select->SetCurSlot(slot);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(1004, 0);
}

// ---- Installed by the floor list.
void InstallWndCharacterSelect() {
    INSTALL_FRAME_WINDOW(CWndCharacterSelect, 1024);
}
