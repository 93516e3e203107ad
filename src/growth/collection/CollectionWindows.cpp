/*
 * Shows the monster collection as a book of group tabs and cards, with a popup that adds up the
 * bonuses earned. Choosing a tab rebuilds the cards of that group, and each card fills itself from
 * the collection table, the mover table, the inventory and the levels held by CCollectionManager.
 * Taps on a card or on the claim button can send requests, and the answers come back through a
 * hook that refreshes the cards in place. Tabs and cards are also kept as plain pointers beside
 * their lists, so each list and its vector are emptied and refilled together.
 */
#include "growth/collection/CollectionWindows.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "controls/TextBox.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/ItemAttrModif.h"
#include "data/LocalText.h"
#include "data/PropMover.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "features/PropCollection.h"
#include "growth/CollectionManager.h"
#include "growth/NetMsgCollection.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/GameNoticeMng.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "render/CharacterViews.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/Badge.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndMainMonsterCollectCard, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainMonsterCollectWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndMainMonsterCollectPopup, CFrameLayer)

namespace {

// Gives null when the table does not exist, so callers test the result before they use an index
// into it.
const std::vector<PropCollectionGroup>* Groups() {
    CPropCollection* table = CPropCollection::GetInstance();
    return table ? &table->GetGroup() : nullptr;
}

} // namespace

// ---- card ---------------------------------------------------------------------------------------------

CWndMainMonsterCollectCard* CWndMainMonsterCollectCard::create() {
    // A failed allocation gives null instead of throwing; the loop that builds the list skips such
    // a card.
    return new (std::nothrow) CWndMainMonsterCollectCard;
}

CWndMainMonsterCollectCard::~CWndMainMonsterCollectCard() {
    ClearInstance();
}

bool CWndMainMonsterCollectCard::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The effects stay silent on a fresh card. UpdateInfo finds them again by the same ids and
    // starts them when the level or count has changed.
    for (int id : kEffects)
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            effect->Stop();
            effect->SetAutoRemove(false);
        }
    ShowControl(kComplete, false);
    m_pInstance = this;
    return built;
}

// A monster id of 0 stands for a card not filled yet and gives null, as does an id the collection
// table does not know. The buttons and the refresh rely on this to do nothing on such a card.
const PropCollectionMonster* CWndMainMonsterCollectCard::Record() const {
    CPropCollection* table = CPropCollection::GetInstance();
    return table && m_nMonsterId ? table->GetPropCollectionMonster(0, m_nMonsterId) : nullptr;
}

// The rank is tested before the flag, so a mover of rank 4 with flag 2 gets the boss frame, not
// the metal one. A flag outside 2 to 4 falls back to the plain monster frame.
std::string CWndMainMonsterCollectCard::FrameImage(const PropMover& mover) {
    // The record's class value is its monster rank (4 and 5 the bosses), its material the card flag
    // that only this card reads (2 metal, 3 fiber, 4 leather).
    if (mover.monsterRank > 3) return "main_ui/target_status/target_boss.png";
    switch (mover.cardFlag) {
    case 2: return "main_ui/target_status/target_monster_metal.png";
    case 3: return "main_ui/target_status/target_monster_fiber.png";
    case 4: return "main_ui/target_status/target_monster_leather.png";
    default: return "main_ui/target_status/target_monster.png";
    }
}

// Fills the whole card for one monster and can be called again at any time. The id is stored first
// because Record() reads it; the later calls without an argument use the same id.
void CWndMainMonsterCollectCard::UpdateInfo(int monsterId) {
    m_nMonsterId = monsterId;
    const PropCollectionMonster* record = Record();
    CPropMover* movers = CPropMover::GetInstance();
    const PropMover* mover = movers && record ? movers->GetPropMover(monsterId) : nullptr;
    // A monster without its collection record or its mover record leaves the card as it is.
    if (!record || !mover) return;
    CUser2D* user = CUser2D::GetActiveUser();
    CContainer* container = user ? user->GetContainer() : nullptr;
    // Kept in the card because OnButton_Coin tests this number and does not count the inventory
    // again. Without a player or container it is 0, which also disables the coin button.
    m_nCoins = container ? container->SumInventoryItemNum(record->collectionItem) : 0;
    for (int id : kEffects)
        if (auto* effect = Control<FRKParticleNode3D>(id)) effect->Stop();
    // Holds which effects this update started, one entry for each of the five, and is reset so
    // that an earlier update leaves nothing behind.
    m_started.assign(5, false);
    const MonsterCollectionInfo* held = CCollectionManager::GetInstance()->GetCollectionInfo(monsterId);
    const int level = held ? held->m_nLevel : 0, count = held ? held->m_nCount : 0;
    // The shown level and count are compared with the new ones, and -1 means nothing has been
    // shown yet, so a first fill starts no effect. With level 2 and count 3 shown, count 4 starts
    // entries 1 to 4 of kEffects, and level 3 starts entry 0 as well.
    if (held) {
        // A new level starts all five effects; a new count alone effects 2 to 5.
        for (size_t e = 0; e < 5; ++e)
            if ((m_nShownLevel != -1 && m_nShownLevel != level) ||
                (e > 0 && m_nShownCount != -1 && m_nShownCount != count))
                m_started[e] = true;
        for (size_t e = 0; e < 5; ++e)
            if (m_started[e])
                if (auto* effect = Control<FRKParticleNode3D>(kEffects[e])) effect->Start();
        // Stored after the comparison above; stored before it, the old and new values would be
        // equal and no effect would start.
        m_nShownLevel = level;
        m_nShownCount = count;
    }
    // At the maximum the card has no next level: the next values, the coin group and the move
    // button go off and the complete mark comes on.
    const bool top = level >= record->levelCount;
    SetControlText<CLabelControl>(kName, record->text);
    SetControlText<CLabelControl>(kLevel, "Lv " + std::to_string(level));
    SetControlText<CLabelControl>(kNextLevel, top ? std::string() : "Lv " + std::to_string(level + 1));
    // The bonus rows (the table gives at most two; the rest stay empty): the value now, and below the
    // maximum the value one level on, shown when it is above 0.
    for (int row = 0; row < kBonusRows; ++row) {
        const bool given = static_cast<size_t>(row) < record->bonuses.size();
        const ItemAttrModif* bonus = given ? &record->bonuses[static_cast<size_t>(row)] : nullptr;
        const int now = bonus ? static_cast<int>(bonus->dValue * level) : 0;
        // The step is 0 at the maximum. For a bonus of 5 at level 3 of 5, now is 15, the step is 5
        // and the next value shown is 20.
        const int step = bonus && !top ? static_cast<int>(bonus->dValue) : 0;
        const std::string name = bonus ? CScript::GetAttribute(bonus->nAttribute) : std::string();
        SetControlText<CLabelControl>(kBonusNames[row], name);
        SetControlText<CLabelControl>(kBonusValues[row], bonus ? std::to_string(now) : std::string());
        const int next = now + step;
        SetControlText<CLabelControl>(kBonusNext[row], !top && bonus ? std::to_string(next) : std::string());
        ShowControl(kBonusNext[row], !top && next > 0);
        ShowControl(kBonusMarkers[row], !top && !name.empty());
    }
    SetControlText<CLabelControl>(kCost, NumberToComma(static_cast<unsigned long long>(std::max(record->value2, 0))));
    // The count toward the next level: needed count of the level (the table holds at most five).
    if (auto* bar = Control<CProgressBar>(1555)) {
        // levelAmounts is indexed by the current level, so level 0 reads the first entry; the test
        // for the maximum comes first and keeps the index below levelCount. With level 2,
        // levelAmounts[2] of 30 and a count of 12, the bar shows 12 of 30. At the maximum it shows
        // 1 of 1, and a needed count of 0 is raised to 1 so the gauge never gets an empty range.
        const int needed = top || level < 0 ? 0 : record->levelAmounts[level];
        bar->SetGauge(top ? 1 : count, top ? 1 : std::max(needed, 1), PROGRESS_TYPE_VALUE, false, 0);
    }
    if (auto* coin = Control<CButtonControl>(kCoin); coin && coin->GetLabel())
        coin->GetLabel()->setString(top ? LocalText("완료") : std::string());
    ShowControl(kComplete, top);
    EnableControl<CButtonControl>(kMove, !top);
    ShowControl(kCoinGroup, !top);
    SetControlText<CLabelControl>(kCoinCount, top ? std::string() : StringFormat("(%d)", m_nCoins));
    // Needs at least one coin in the inventory and a level still to gain; a monster at its maximum
    // takes no more coins from this card.
    EnableControl<CButtonControl>(kCoin, m_nCoins >= 1 && !top);
    SetControlText<CLabelControl>(kMoverLevel, LocalText("Lv %d ", mover->level));
    // The layout's frame node stays where it is and only takes over the picture. Texture and
    // rectangle are set together, since the rectangle says which part of the texture is shown.
    if (auto* frame = Control<plat::scene::Sprite>(kFrame))
        if (plat::scene::Sprite* picture = CFactoryControl::MakeSprite(
                MakePathWithDir(PrefixPath::gui, FrameImage(*mover)), plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
            frame->setTexture(picture->getTexture());
            frame->setTextureRect(picture->getTextureRect());
        }
    // The monster itself, made anew in node 1518, whose own picture gives way to it.
    if (m_pFigure) m_pFigure->removeFromParent();
    // Cleared at once, so that a card without the place node, or a figure that could not be made,
    // does not keep a pointer to the removed one.
    m_pFigure = nullptr;
    if (Node* place = Control<Node>(kFigure)) {
        m_pFigure = CAniSpriteMoverUI::create();
        if (m_pFigure) {
            m_pFigure->init(5, monsterId, 10);
            place->addChild(m_pFigure);
            place->setOpacity(0);
            const plat::core::Size box = place->getContentSize();
            // The scale is fitted to the size of the place node, and the figure is then set at
            // half its width, 70 above its bottom edge.
            m_pFigure->CalcScale(box);
            m_pFigure->setPosition(box.width / 2, 70);
        }
    }
}

// Refreshes the card for the monster it already shows; a card without a collection record is left
// alone.
void CWndMainMonsterCollectCard::UpdateInfo() {
    if (Record()) UpdateInfo(m_nMonsterId);
}

// The request names the coin item, not the monster. The count comes from the last UpdateInfo, so
// the card must be refreshed after the inventory changes for this test to hold.
void CWndMainMonsterCollectCard::OnButton_Coin() {
    const PropCollectionMonster* record = Record();
    if (record && m_nCoins >= 1) CNetMsgCollection::GetInstance()->SendAddCollectionCountItem(record->collectionItem);
}

void CWndMainMonsterCollectCard::OnButton_Move() {
    const PropCollectionMonster* record = Record();
    if (!record) return;
    CWallet* wallet = CWallet::GetInstance();
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // The gold check comes before the move is asked for, so a player who cannot pay the record's
    // value2 gets no further here.
    if (!wallet || !wallet->CheckGold(record->value2, true) || !info) return;
    // The move is asked first where the zone asks it; confirmed, the player stops and goes.
    const int monster = m_nMonsterId;
    CEvent now;
    info->MoveToZone(
        [monster](CEvent* answer) {
            // A missing answer counts as a refusal, just like any answer other than yes.
            if (!answer || answer->GetEventValue() != CWndAlert::ANSWER_YES) return;
            // Automatic movement is switched off before the request goes out, so the bot does not
            // walk on while the player is being moved.
            if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
            CNetMsgCollection::GetInstance()->SendMonsterMove(monster);
            // The book and the main menu close a frame later: the card's own touch may be running.
            if (CRootLayer* root = CRootLayer::PeekInstance())
                root->scheduleOnce(
                    [root](float) {
                        root->DeleteFrame("CWndMainMonsterCollectWindow");
                        root->DeleteFrame("CWndMainMenu");
                    },
                    0, "CWndMainMonsterCollectCard::Move");
        },
        &now);
}

bool CWndMainMonsterCollectCard::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainMonsterCollectCard> kTaps[] = {
        {kCoin, &CWndMainMonsterCollectCard::OnButton_Coin},
        {kMove, &CWndMainMonsterCollectCard::OnButton_Move},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- book ---------------------------------------------------------------------------------------------

CWndMainMonsterCollectWindow::CWndMainMonsterCollectWindow() {
    // The zone is hidden for as long as the book exists; the destructor shows it again, so the two
    // calls must stay a pair.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndMainMonsterCollectWindow::~CWndMainMonsterCollectWindow() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    // Only the registered window clears the pointer, so the end of an older book does not
    // unregister a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
    // The book seen: its coin and reward badges go out until they are checked again.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) {
        notices->SetGameNoticeType(CCollectionManager::kLevelNotice, GAME_NOTICE_CHECKED);
        notices->SetGameNoticeType(CCollectionManager::kRewardNotice, GAME_NOTICE_CHECKED);
    }
}

bool CWndMainMonsterCollectWindow::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(1518, false);
    // Must run before m_nFirstZone is tested: it ends in UpdateBadge, which hands marked groups to
    // SetFirstLoadingZone. It also makes the tabs whose look UpdateMonsterList changes.
    UpdateZoneList();
    const std::vector<PropCollectionGroup>* groups = Groups();
    // Without a tab to attend to, the zone the player stands in, else the first.
    if (m_nFirstZone == -1 && groups) {
        // Index 0 is the fallback, kept when there is no active zone or when no group has its id.
        m_nFirstZone = 0;
        CWorld* world = CWorld::GetInstance();
        const CZone2D* zone = world ? world->GetActZone() : nullptr;
        for (size_t g = 0; zone && g < groups->size(); ++g)
            if ((*groups)[g].zoneId == zone->GetZoneId()) {
                m_nFirstZone = static_cast<int>(g);
                break;
            }
    }
    if (groups && !groups->empty()) UpdateMonsterList(m_nFirstZone, nullptr);
    UpdateCoin();
    return built;
}

// Builds one row for each group, in table order. The row's index is the group's index, and tab
// taps, badges and the first zone all use that same number.
void CWndMainMonsterCollectWindow::UpdateZoneList() {
    auto* list = Control<CListControl>(kZones);
    const std::vector<PropCollectionGroup>* groups = Groups();
    if (!list || !groups) return;
    list->ClearList();
    list->MakeScroll();
    // The buttons belong to the rows just cleared, so the old pointers go with them.
    m_vecTab.clear();
    // The tab image holds three looks, each twice a row's width: a row is a sixth of it wide.
    const std::string image = "butt_tab0_00.png";
    plat::scene::Sprite* measure = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, image), {0, 0}, {0, 0});
    // An image 1200 wide gives rows 200 wide, and 3 is added to its height. If the image cannot be
    // loaded, rows of 200 by 50 are used.
    const plat::core::Size tab =
        measure ? plat::core::Size(measure->getContentSize().width / 6.0f, measure->getContentSize().height + 3.0f)
                : plat::core::Size(200, 50);
    for (size_t i = 0; i < groups->size(); ++i) {
        CPanelControl* panel = CPanelControl::create();
        if (!panel) continue;
        CWorld* world = CWorld::GetInstance();
        const std::string name =
            world ? world->GetZoneNameString(static_cast<unsigned>((*groups)[i].zoneId)) : std::string();
        // The button's id and the panel's tag are the same number, kTabBase plus the index,
        // because a tap may arrive from the button or from the list; both handlers subtract
        // kTabBase to get the group.
        CButtonControl* button = CFactoryControl::MakeButtonControl(
            this, name, image, {0, 0}, kTabBase + static_cast<int>(i), list->GetScroll(), {0, 0}, 33);
        if (button) {
            CLabel* caption = button->GetLabel();
            if (caption) {
                caption->setString(name); // a zone's name, not a text key
                caption->setPosition(caption->getPosition() + plat::core::Vec2(-tab.width / 2, 0));
            } else if ((caption = CFactoryControl::MakeLabel(name, {tab.width / 2, tab.height / 2}, 1, 0, {0.5f, 0.5f},
                                                             true, false))) {
                // A language without the tab font still names the zone, in its first font.
                button->addChild(caption, 1);
            }
            if (caption) caption->SetColor(plat::core::Color3B(132, 146, 168));
            panel->addChild(button);
        }
        panel->MakePanel(list, static_cast<int>(i), tab, plat::core::Vec2(0, 0));
        panel->setTag(kTabBase + static_cast<int>(i));
        list->Push_Back(panel);
        if (!button) continue;
        button->CreateBadge("badge/badge_num02.png", tab, plat::core::Vec2(0.95f, 0.2f), 1, 99);
        m_vecTab.push_back(button);
    }
    list->UpdateList();
    // Comes last, because it sets counts on the badges created in the loop and reaches them
    // through m_vecTab.
    UpdateBadge();
}

CButtonControl* CWndMainMonsterCollectWindow::GetTab(int zone) const {
    return zone >= 0 && zone < static_cast<int>(m_vecTab.size()) ? m_vecTab[static_cast<size_t>(zone)] : nullptr;
}

// Gives -1 when there is no such tab and 0 when the tab has no badge or an empty one, so 0 alone
// means an existing tab that is not marked.
int CWndMainMonsterCollectWindow::GetTabBadge(int zone) const {
    if (zone < 0 || zone >= static_cast<int>(m_vecTab.size())) return -1;
    const CBadge* badge = m_vecTab[static_cast<size_t>(zone)]->GetBadge();
    return badge ? badge->GetCount() : 0;
}

// Monsters with 5, 5 and 3 levels, held at 5, 2 and not at all, give a total of 7 and a maximum of
// 13. A monster not yet collected thus still counts toward the maximum.
void CWndMainMonsterCollectWindow::GroupLevels(const PropCollectionGroup& group, int& total, int& maximum) const {
    total = maximum = 0;
    CPropCollection* table = CPropCollection::GetInstance();
    CCollectionManager* book = CCollectionManager::GetInstance();
    for (int id : group.monsters) {
        const PropCollectionMonster* record = table ? table->GetPropCollectionMonster(0, id) : nullptr;
        if (record) maximum += record->levelCount;
        if (const MonsterCollectionInfo* held = book ? book->GetCollectionInfo(id) : nullptr) total += held->m_nLevel;
    }
}

void CWndMainMonsterCollectWindow::UpdateBadge() {
    const std::vector<PropCollectionGroup>* groups = Groups();
    CPropCollection* table = CPropCollection::GetInstance();
    CCollectionManager* book = CCollectionManager::GetInstance();
    if (!groups || !table || !book) return;
    // All counts go back to 0 first, so a mark whose reason has gone disappears, and the second
    // pass can read a count above 0 as already marked.
    for (CButtonControl* tab : m_vecTab)
        if (CBadge* badge = tab->GetBadge()) badge->SetCount(0);
    // The badge is a mark and not a tally: a group with three usable coins still shows 1.
    auto mark = [this](size_t zone) {
        if (zone >= m_vecTab.size()) return;
        if (CBadge* badge = m_vecTab[zone]->GetBadge()) badge->SetCount(1);
        SetFirstLoadingZone(static_cast<int>(zone));
    };
    // A coin carried for a monster that can still rise marks the monster's group.
    CUser2D* user = CUser2D::GetActiveUser();
    CContainer* container = user ? user->GetContainer() : nullptr;
    for (const PropCollectionMonster& monster : table->GetMonster()) {
        // A collectionItem of 0 or less means the monster has no coin, and without a container no
        // coin can be found at all.
        if (!container || monster.collectionItem <= 0 || container->SumInventoryItemNum(monster.collectionItem) <= 0)
            continue;
        const MonsterCollectionInfo* held = book->GetCollectionInfo(monster.monsterId);
        // A monster that is not held yet passes this test, since its first coin can still be used.
        if (held && held->m_nLevel >= monster.levelCount) continue;
        // The search goes on after a match, so a monster listed in several groups marks each of
        // them.
        for (size_t g = 0; g < groups->size(); ++g) {
            const std::vector<int>& ids = (*groups)[g].monsters;
            if (std::find(ids.begin(), ids.end(), monster.monsterId) != ids.end()) mark(g);
        }
    }
    // A group collected whole whose reward has not been taken.
    for (size_t g = 0; g < groups->size() && g < m_vecTab.size(); ++g) {
        // Skips groups the coin pass has marked and groups whose reward has been taken; what
        // remains is compared by levels, so 13 of 13 marks the tab and 12 of 13 does not.
        if (GetTabBadge(static_cast<int>(g)) != 0 || book->IsCollectionReward((*groups)[g].zoneId)) continue;
        int total = 0, maximum = 0;
        GroupLevels((*groups)[g], total, maximum);
        if (total >= maximum) mark(g);
    }
}

namespace {

// A sprite showing what the image node shows, for another button to wear.
Node* CopyLook(Node* image) {
    auto* sprite = dynamic_cast<plat::scene::Sprite*>(image);
    if (!sprite || !sprite->getTexture()) return nullptr;
    return plat::scene::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
}

} // namespace

// Switches the book to another group. The group already shown returns at once, so changed levels
// or coins need the overload without arguments instead.
void CWndMainMonsterCollectWindow::UpdateMonsterList(int zone, CEvent* event) {
    const std::vector<PropCollectionGroup>* groups = Groups();
    if (!groups || zone == m_nCurrentZone || zone < 0 || zone >= static_cast<int>(groups->size())) return;
    // The chosen tab wears the pressed look, the one left its plain look again (on the first choice
    // both are the same tab).
    CButtonControl* before = GetTab(m_nCurrentZone == -1 ? zone : m_nCurrentZone);
    CButtonControl* chosen = GetTab(zone);
    if (before && chosen && before->GetMenuItem() && chosen->GetMenuItem()) {
        // Both copies are made before either button changes. Going from tab 2 to tab 5, tab 2
        // takes the plain look of 5, and 5 takes the pressed look of 2. When both are the same
        // tab, the pressed look is set last and stays.
        Node* plain = CopyLook(chosen->GetMenuItem()->getNormalImage());
        Node* pressed = CopyLook(before->GetMenuItem()->getSelectedImage());
        if (plain) before->GetMenuItem()->setNormalImage(plain);
        if (pressed) chosen->GetMenuItem()->setNormalImage(pressed);
    }
    m_nCurrentZone = zone;
    // The click effect belongs to a real tap, so calls with a null event show none. The tag keeps
    // a second effect from being added while one is still on the tab.
    if (event && chosen && !chosen->getChildByTag(kClickEffectTag)) {
        const plat::core::Size size = chosen->getContentSize();
        if (Node* click = CFactoryControl::MakeEffectAnimation(3, "_particle/c_inside_click.psb",
                                                               {size.width * 0.25f, size.height * 0.5f}, {0, 0})) {
            click->setTag(kClickEffectTag);
            chosen->addChild(click, 2);
        }
    }
    auto* list = Control<CListControl>(kCards);
    if (list) {
        list->ClearList();
        list->SetListType(0);
        list->MakeScroll();
    }
    m_vecCard.clear();
    // This is the group's zoneId, which the reward request needs, while m_nCurrentZone is its
    // index among the tabs. The two numbers must not be swapped.
    m_nCurrentGroup = (*groups)[static_cast<size_t>(zone)].zoneId;
    const std::vector<int>& monsters = (*groups)[static_cast<size_t>(zone)].monsters;
    for (size_t i = 0; i < monsters.size() && list; ++i) {
        CWndMainMonsterCollectCard* card = CWndMainMonsterCollectCard::create();
        // The card joins the list before UpdateInfo, which writes into controls looked up by id. A
        // card the list does not take is left out of m_vecCard too.
        if (!card || !list->AddPanelFrameEx(card, kCardTag + static_cast<int>(i), false)) continue;
        card->UpdateInfo(monsters[i]);
        m_vecCard.push_back(card);
    }
    if (list) list->UpdateList();
    UpdateGroupBar();
}

// Keeps the existing cards instead of making new ones: they remember the level and count they
// showed, and that is what lets their effects start after an answer.
void CWndMainMonsterCollectWindow::UpdateMonsterList() {
    for (CWndMainMonsterCollectCard* card : m_vecCard) card->UpdateInfo();
    UpdateGroupBar();
    UpdateBadge();
}

void CWndMainMonsterCollectWindow::UpdateGroupBar() {
    const std::vector<PropCollectionGroup>* groups = Groups();
    auto* bar = Control<CProgressBar>(kGroupBar);
    if (!groups || !bar || m_nCurrentZone < 0 || m_nCurrentZone >= static_cast<int>(groups->size())) return;
    int total = 0, maximum = 0;
    GroupLevels((*groups)[static_cast<size_t>(m_nCurrentZone)], total, maximum);
    bar->SetGauge(total, maximum, PROGRESS_TYPE_PERCENT, false, 0);
}

// Finds the coin's monsters and opens their groups one after another. If a monster is in groups 1
// and 4, both calls run and group 4 is the one left on show.
void CWndMainMonsterCollectWindow::UpdateMonsterListByCoinItem(CItem* item) {
    const std::vector<PropCollectionGroup>* groups = Groups();
    CPropCollection* table = CPropCollection::GetInstance();
    if (!item || !groups || !table) return;
    for (const PropCollectionMonster& monster : table->GetMonster()) {
        if (monster.collectionItem != item->GetIndex()) continue;
        for (size_t g = 0; g < groups->size(); ++g) {
            const std::vector<int>& ids = (*groups)[g].monsters;
            if (std::find(ids.begin(), ids.end(), monster.monsterId) != ids.end())
                UpdateMonsterList(static_cast<int>(g), nullptr);
        }
    }
}

void CWndMainMonsterCollectWindow::UpdateCoin() {
    for (int id : {kGold, kCash})
        if (auto* amount = Control<CLabelControl>(id)) amount->Update(0);
}

// The position is only stored here; OnButton_Summary uses it later to place the popup.
Node* CWndMainMonsterCollectWindow::MakeCustomControl(CPropWndCtrl* record) {
    // The summary's place: the layout's top-down rectangle turned into a bottom-up position.
    if (record && record->m_nId == kSummaryAnchor)
        m_vSummaryPos = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                         getContentSize().height - static_cast<float>(record->m_rect.top) -
                                             static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

IMPLEMENT_REGISTERED_SLOT(CWndMainMonsterCollectWindow::CashShopHook, s_pfnCashShop,
                          CWndMainMonsterCollectWindow::SetCashShopHook)

void CWndMainMonsterCollectWindow::OnList_Zones(CEvent* event) {
    // The row's tag carries the group index; a sender that is not a node is ignored.
    if (auto* panel = dynamic_cast<Node*>(event->GetSender())) UpdateMonsterList(panel->getTag() - kTabBase, event);
}

void CWndMainMonsterCollectWindow::OnButton_CashShop(CEvent* event) {
    // The hook receives true for the gold button and false for the ruby one; with no hook set, the
    // tap does nothing.
    if (s_pfnCashShop) s_pfnCashShop(event->GetControlId() == kShopGold);
}

void CWndMainMonsterCollectWindow::OnButton_Summary() {
    if (CFrameLayer* summary = CreateSubFrame("CWndMainMonsterCollectPopup", this, true))
        summary->setPosition(m_vSummaryPos);
}

void CWndMainMonsterCollectWindow::OnButton_Claim() {
    // A negative group means none has been chosen yet, and then no reward is asked for.
    if (m_nCurrentGroup >= 0) CNetMsgCollection::GetInstance()->SendCollectionReward(m_nCurrentGroup);
}

bool CWndMainMonsterCollectWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainMonsterCollectWindow> kTaps[] = {
        {kZones, &CWndMainMonsterCollectWindow::OnList_Zones},
        {kShopRuby, &CWndMainMonsterCollectWindow::OnButton_CashShop},
        {kShopGold, &CWndMainMonsterCollectWindow::OnButton_CashShop},
        {kSummary, &CWndMainMonsterCollectWindow::OnButton_Summary},
        {kClaim, &CWndMainMonsterCollectWindow::OnButton_Claim},
    };
    if (!event) return true;
    // The fixed controls are tried first. What is left is a tab if its id lies from kTabBase up to
    // but not including kCardTag, so kTabBase + 3 opens group 3.
    if (DispatchTap(this, event, kTaps)) return true;
    // A zone tab, by its id.
    if (event->GetControlId() >= kTabBase && event->GetControlId() < kCardTag)
        UpdateMonsterList(event->GetControlId() - kTabBase, event);
    return true;
}

// ---- bonus summary ------------------------------------------------------------------------------------

CWndMainMonsterCollectPopup::~CWndMainMonsterCollectPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndMainMonsterCollectPopup::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    InitInfo();
    return built;
}

// Rebuilds the sums from nothing on each call, then writes one line for each attribute. Without a
// player the race is 0, which leaves the attribute numbers as they are.
void CWndMainMonsterCollectPopup::InitInfo() {
    m_mapSum.clear();
    CCollectionManager* book = CCollectionManager::GetInstance();
    CPropCollection* table = CPropCollection::GetInstance();
    CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    if (book && table)
        for (const PropCollectionMonster& monster : table->GetMonster()) {
            const MonsterCollectionInfo* held = book->GetCollectionInfo(monster.monsterId);
            // A monster held at level 0 gives no bonus yet, and skipping it keeps lines of +0 out
            // of the text.
            if (!held || held->m_nLevel == 0) continue;
            for (const ItemAttrModif& bonus : monster.bonuses) {
                // A race-2 player's attribute 9 counts as 8.
                const int attribute = race == 2 && bonus.nAttribute == 9 ? 8 : bonus.nAttribute;
                // For race 2, a bonus of 2 on attribute 8 at level 3 and one of 4 on attribute 9
                // at level 1 join under 8 as 6 + 4 = 10.
                m_mapSum[attribute] += bonus.dValue * held->m_nLevel;
            }
        }
    std::string text;
    CPropScriptText* names = CPropScriptText::GetInstance();
    for (const auto& [attribute, sum] : m_mapSum)
        text += (names ? names->GetOptionName(attribute, race) : std::string()) + " +" +
                std::to_string(static_cast<long long>(sum)) + "\n";
    if (auto* box = Control<CTextBox>(kText)) box->SetString(text);
}

void CWndMainMonsterCollectPopup::OnButton_Close() {
    // Closed after the close button's own touch is over.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndMainMonsterCollectPopup::Close");
}

bool CWndMainMonsterCollectPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMainMonsterCollectPopup> kTaps[] = {{kClose, &CWndMainMonsterCollectPopup::OnButton_Close}};
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallCollectionWindows() {
    // The book's currency displays follow the wallet while it is open.
    CWallet::SetRefresh(CWallet::kViewMonsterCollect, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The callback stays registered when the book is closed, so the instance is looked up on
        // each call and may be null.
        if (CWndMainMonsterCollectWindow* book = CWndMainMonsterCollectWindow::GetInstance()) book->UpdateCoin();
    });
    // A collection coin's use shows the groups of its monsters.
    CItemWindowHooks::Get().pfnCollectionByCoin = [](CFrameLayer* window, CItem* item) {
        // The hook gets a general frame window; the cast lets through only the collection book,
        // and any other window is ignored.
        if (auto* book = dynamic_cast<CWndMainMonsterCollectWindow*>(window)) book->UpdateMonsterListByCoinItem(item);
    };
    // The collection answers refresh the open book's cards.
    CNetMsgCollection::SetBookHook([] {
        if (CWndMainMonsterCollectWindow* book = CWndMainMonsterCollectWindow::GetInstance()) book->UpdateMonsterList();
    });
    INSTALL_FRAME_WINDOW(CWndMainMonsterCollectCard, CWndMainMonsterCollectCard::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainMonsterCollectWindow, CWndMainMonsterCollectWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMainMonsterCollectPopup, CWndMainMonsterCollectPopup::kFrameId);
}
