/*
 * Fills and drives the pages of the pet window: the card list with its info, quick-slot and
 * synthesis pages, and the collection page with its member rows. The PetCards specialisations tie
 * the shared card templates to the pet table, the pet manager and the pet messages, and stand
 * before the explicit instantiations that use them. A chosen pet arrives at a page through hooks
 * such as ShowListInfo, which find the page by its instance and do nothing while it does not
 * exist. The page then shows texts, grade effects and the skeleton view. Ownership is asked of the
 * pet manager each time, and it decides between a moving figure and a grey silhouette.
 */
#include "growth/PetTabs.h"

#include <algorithm>
#include <cstdio>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "features/PropPet.h"
#include "growth/CardPagesImpl.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetCard.h"
#include "growth/PetManager.h"
#include "growth/PetWindows.h"
#include "growth/TransformCardArt.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "render/ShaderSprite.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CTabPetList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabPetListInfo, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabPetListQuick, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabPetListSynthesis, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabPetCollection, CFrameLayer)

namespace {

// Grade tabs of the list and the grade each one shows.
constexpr std::pair<int, int> kGradeTabs[] = {{1686, 0}, {1690, 7}, {1691, 6}, {1692, 5},
                                              {1693, 4}, {1694, 3}, {1695, 2}};
// Index i here is the place of card i, so the order of the ids sets the order of the cards on the
// page.
constexpr int kListCardPlaces[CTabPetList::kCards] = {1035, 1011, 1065, 1066, 1067, 1074, 1075, 1416, 1417};
// Option rows: name label, value label.
constexpr std::pair<int, int> kOptionRows[] = {{1404, 1407}, {1408, 1409}, {1410, 1411}, {1372, 1373}, {1374, 1375}};
constexpr int kStoppedEffects[] = {1296, 1297, 1263, 1041, 1071};
// Holds the ids of both other effect lists. An effect that a grade can start must be listed here
// too, or it would keep running when a pet of another grade is shown.
constexpr int kAllEffects[] = {1296, 1297, 1263, 1041, 1071, 1114, 1115, 1189};
constexpr int kLayeredEffects[] = {1114, 1115, 1189};

CPetManager* Pets() {
    return CPetManager::GetInstance();
}

// A held record is enough; its count is not looked at.
bool Owned(const PropPet* pet) {
    return pet && Pets()->GetUserPet(pet->petId) != nullptr;
}

// Null and a pet not owned both give 0, so callers can compare the count without a check of their
// own.
int OwnedCount(const PropPet* pet) {
    const UserPet* owned = pet ? Pets()->GetUserPet(pet->petId) : nullptr;
    return owned ? owned->m_nCount : 0;
}

// A page without the label is passed over silently, which lets pages with different layouts share
// the callers. Without a colour the label keeps the one it has.
void SetLabel(CFrameLayer* page, int id, const std::string& text, const Color3B* colour = nullptr) {
    if (CLabelControl* label = page->Control<CLabelControl>(id)) {
        label->SetString(text);
        if (colour) label->SetColor(*colour);
    }
}

// The pet's name, grade, seconds and options, as the info and quick pages show them.
void ShowPetText(CFrameLayer* page, const PropPet* pet, int nameId, int gradeId, int secondsId) {
    // The pet must not be null; both SetPetInfo methods return before this call when it is.
    const Color3B colour = CColorDefs::GetTextColor(pet->grade);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%d 초", pet->time);
    SetLabel(page, secondsId, LocalText(seconds));
    SetLabel(page, nameId, pet->name, &colour);
    SetLabel(page, gradeId, CScript::GetItemGrade(pet->grade), &colour);
    // Every row is hidden first, so a pet with two options does not keep rows three and four of
    // the pet shown before it.
    for (const auto& [name, value] : kOptionRows) page->ShowControl(name, false), page->ShowControl(value, false);
    // The page has five rows: a pet with seven bonuses shows its first five, one with none shows
    // no row.
    const size_t rows = std::min(pet->bonuses.size(), std::size(kOptionRows));
    for (size_t i = 0; i < rows; ++i) {
        const ItemAttrModif& option = pet->bonuses[i];
        SetLabel(page, kOptionRows[i].first, CScript::GetAttribute(option.nAttribute));
        SetLabel(page, kOptionRows[i].second,
                 CScript::GetOptionNumberString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue),
                                                true));
        page->ShowControl(kOptionRows[i].first, true), page->ShowControl(kOptionRows[i].second, true);
    }
}

// Despite the name the stop is not final: the nodes stay on the page, and ShowPetGradeEffects
// finds them by id and starts them again.
void StopEffectsForGood(CFrameLayer* page) {
    for (int id : kLayeredEffects)
        if (Node* node = page->Control<Node>(id)) node->setLocalZOrder(3);
    for (int id : kStoppedEffects)
        if (FRKParticleNode3D* effect = page->Control<FRKParticleNode3D>(id))
            effect->Stop(), effect->SetAutoRemove(false);
}

} // namespace

// Gives the bottom centre of the record's rectangle, turned from top-down layout coordinates into
// the page's bottom-up ones. On a page 400 high, left 100, top 50, width 80 and height 120 give x
// 100 + 40 = 140 and y 400 - 50 - 120 = 230.
Vec2 SkeletonViewPoint(CFrameLayer* page, CPropWndCtrl* record) {
    const auto& r = record->m_rect;
    return Vec2(static_cast<float>(r.left + r.Width() / 2),
                page->getContentSize().height - static_cast<float>(r.top) - static_cast<float>(r.Height()));
}

void ShowPetGradeEffects(CFrameLayer* page, int grade) {
    // Everything is stopped before the new choice starts, so effects of two grades never run
    // together. Grade 4 then starts 1263 and 1114; a grade outside 2 to 6 leaves the page without
    // effects.
    for (int id : kAllEffects)
        if (FRKParticleNode3D* effect = page->Control<FRKParticleNode3D>(id)) effect->Stop();
    std::vector<int> start;
    switch (grade) {
    case 2: start = {1296}; break;
    case 3: start = {1297}; break;
    case 4: start = {1263, 1114}; break;
    case 5: start = {1041, 1115}; break;
    case 6: start = {1071, 1189}; break;
    default: break;
    }
    for (int id : start)
        if (FRKParticleNode3D* effect = page->Control<FRKParticleNode3D>(id)) effect->Start();
}

// Pages count from 1. On page 1 of 3 the previous button is hidden and the label reads 1/3; on
// page 3 the next button is hidden. A single page, or none, hides all three controls.
void SetPetPageButtons(CFrameLayer* page, int prev, int next, int label, int current, int pages) {
    if (current == 1 && pages <= 1) {
        for (int id : {prev, next, label}) page->ShowControl(id, false);
        return;
    }
    for (int id : {prev, next, label}) page->ShowControl(id, true);
    if (current == 1) page->ShowControl(prev, false);
    if (current == pages) page->ShowControl(next, false);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", current, pages);
    SetLabel(page, label, text);
}

// ---- the skeleton view -------------------------------------------------------------------------------

CPetSkeletonView::~CPetSkeletonView() {
    // These two pair with the retains in DrawSilhouette. The skeleton and m_pSilhouette have no
    // retain of their own: the page holds them as children.
    if (m_pGrey) m_pGrey->release();
    if (m_pRenderTarget) m_pRenderTarget->release();
}

// Has to run before Show: the point places the figure, and the size decides its scale and the size
// of the silhouette's target.
void CPetSkeletonView::SetArea(CFrameLayer* page, CPropWndCtrl* record) {
    m_ptViewPoint = SkeletonViewPoint(page, record);
    m_sizeView =
        plat::core::Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
}

// Drops from the cache the textures that Show preloaded for the current figure. The names are
// cleared as well, so a second call, as from onExit and then the destructor, has nothing left to
// do.
void CPetSkeletonView::ReleaseTextures() {
    if (plat::gfx::TextureCache* cache = plat::gfx::TextureCache::peekInstance())
        for (const std::string& name : m_vecTextureName) cache->removeTextureForKey(name);
    m_vecTextureName.clear();
}

// Takes the figure off the page but keeps the retained grey sprite and its render target, so the
// next pet not owned can reuse them.
void CPetSkeletonView::Remove() {
    if (m_pSkeleton) m_pSkeleton->removeFromParentAndCleanup(true);
    m_pSkeleton = nullptr;
    if (m_pSilhouette) m_pSilhouette->removeFromParentAndCleanup(true);
    m_pSilhouette = nullptr;
}

// The sprite leaves the page before its reference is given up, and m_pSilhouette is cleared
// because it points at the same node as m_pGrey. DrawSilhouette builds both again when needed.
void CPetSkeletonView::ReleaseSilhouetteTarget() {
    if (m_pSilhouette) m_pSilhouette->removeFromParentAndCleanup(true);
    m_pSilhouette = nullptr;
    if (m_pGrey) m_pGrey->release();
    m_pGrey = nullptr;
    // The silhouette's picture lives in its render texture: it goes with the sprite.
    if (m_pRenderTarget) m_pRenderTarget->release();
    m_pRenderTarget = nullptr;
}

void CPetSkeletonView::Show(CFrameLayer* page, const PropPet* pet) {
    // The old names must be released before PreloadSkeletonPages adds new ones to the same list;
    // afterwards the release would throw out the new pet's textures too.
    if (m_pSkeleton) ReleaseTextures();
    Remove();
    if (!pet) {
        ReleaseSilhouetteTarget();
        return;
    }
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(pet->itemId)) : nullptr;
    char stem[48];
    // The item's morph id picks the files: 12 gives spine/pet/12_pet with .json and .atlas added.
    // Without an item record the id falls back to 0.
    std::snprintf(stem, sizeof stem, "spine/pet/%d_pet", item ? item->morphId : 0);
    const std::string base = MakePathWithDir(PrefixPath::gui, stem);
    PreloadSkeletonPages(base, &m_vecTextureName);
    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!skeleton) CLogText::LogMobile(plat::core::kInfo, "pet view: pet %d has no skeleton \"%s\"", pet->petId, stem);
    // Called for a failed load as well, since ShowLoaded is what then gives up a silhouette left
    // from the previous pet.
    ShowLoaded(page, skeleton, Owned(pet));
}

void CPetSkeletonView::ShowLoaded(CFrameLayer* page, plat::spine::SkeletonAnimation* skeleton, bool owned) {
    m_pSkeleton = skeleton;
    // The render target is worth keeping just for a loaded pet that is not owned; in the other
    // cases it is freed here.
    if (!m_pSkeleton || owned) ReleaseSilhouetteTarget();
    if (!m_pSkeleton) return;
    if (m_fFixedScale > 0) {
        m_pSkeleton->setScale(m_fFixedScale);
    } else {
        // The smaller factor is used for both directions, so the figure fits without distortion. A
        // pose of 200 by 400 in a view of 100 by 100 gives 0.5 and 0.25, and the scale is 0.25. An
        // empty side counts as 1 and avoids a division by zero.
        const plat::core::Rect box = m_pSkeleton->getPoseBoundsLocal();
        const float sx = box.size.width > 0 ? m_sizeView.width / box.size.width : 1.0f;
        const float sy = box.size.height > 0 ? m_sizeView.height / box.size.height : 1.0f;
        m_pSkeleton->setScale(sy > sx ? sx : sy);
    }
    // A pet that is not owned gets no animation, so this is the pose its silhouette shows.
    m_pSkeleton->setToSetupPose();
    // The page keeps the skeleton alive in both cases; for a silhouette it stays as a hidden child
    // that can be drawn again.
    page->addChild(m_pSkeleton, 1);
    if (owned) {
        m_pSkeleton->setPosition(m_ptViewPoint);
        m_pSkeleton->setAnimation(0, "idle", true);
        return;
    }
    DrawSilhouette(page);
}

// For a pet shown as a silhouette: DrawSilhouette hides the live skeleton when it is done. Without
// a skeleton nothing happens.
void CPetSkeletonView::RedrawSilhouette(CFrameLayer* page) {
    if (m_pSkeleton) DrawSilhouette(page);
}

void CPetSkeletonView::DrawSilhouette(CFrameLayer* page) {
    // This position is in the render target, not on the page. With a view 100 wide and a margin of
    // 10 the target is 120 wide and the figure stands at its middle, 60.
    m_pSkeleton->setPositionX(m_sizeView.width / 2 + m_fMargin);
    const int width = static_cast<int>(m_sizeView.width + 2 * m_fMargin);
    const int height = static_cast<int>(m_sizeView.height + 2 * m_fMargin);
    // The target is reused while its pixel size still fits. Otherwise the grey sprite has to go
    // with it, because that sprite draws the old target's texture.
    if (m_pRenderTarget && (m_pRenderTarget->getTexture()->getPixelsWide() != width ||
                            m_pRenderTarget->getTexture()->getPixelsHigh() != height))
        ReleaseSilhouetteTarget();
    if (!m_pRenderTarget) {
        m_pRenderTarget = plat::scene::RenderTexture::create(width, height, plat::gfx::PixelFormat::RGBA8888);
        if (!m_pRenderTarget) return;
        // Keeps the target beyond this call; ReleaseSilhouetteTarget or the destructor gives the
        // reference back.
        m_pRenderTarget->retain();
        if (plat::gfx::Texture2D* texture = m_pRenderTarget->getSprite()->getTexture())
            texture->setAntiAliasTexParameters();
    }
    // Made once per target. Later silhouettes change the texture's content, and the same sprite
    // shows the new picture.
    if (!m_pGrey) {
        plat::scene::Sprite* picture =
            plat::scene::Sprite::createWithTexture(m_pRenderTarget->getSprite()->getTexture());
        if (picture) {
            picture->setAnchorPoint(Vec2(0, 0));
            m_pGrey = CFactoryControl::MakeSpriteGrayDark(picture);
        }
        if (m_pGrey) {
            m_pGrey->retain();
            // The bottom-centre anchor matches m_ptViewPoint, which is the bottom centre of the
            // view area.
            m_pGrey->setAnchorPoint(Vec2(0.5f, 0));
            // A picture drawn into a render texture comes out upside down when shown as a sprite;
            // the flip turns it upright.
            m_pGrey->setFlippedY(true);
        }
    }
    if (m_pGrey) {
        m_pGrey->setPosition(m_ptViewPoint);
        // A node can have one parent, so the sprite is detached before it moves to another page.
        // On the same page it stays where it is.
        if (m_pGrey->getParent() != page) {
            if (m_pGrey->getParent()) m_pGrey->removeFromParentAndCleanup(true);
            page->addChild(m_pGrey, 1);
        }
        m_pSilhouette = m_pGrey;
    }
    // A hidden node is not drawn by visit, and a redraw finds the skeleton hidden by the previous
    // pass.
    m_pSkeleton->setVisible(true);
    m_pRenderTarget->beginWithClear(0, 0, 0, 0);
    m_pSkeleton->visit();
    m_pRenderTarget->end();
    // The visit only queues draw commands; rendering here puts the picture into the target at once
    // instead of later in the frame.
    if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->getRenderer()->render();
    m_pSkeleton->setVisible(false);
    ++m_nSilhouettes;
}

// ---- the list tab ------------------------------------------------------------------------------------

CTabPetList::~CTabPetList() {
    // The test keeps a page that is destroyed late from clearing the pointer of a newer instance.
    // The other pages do the same.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// 0 is a real answer, the tab for all grades, so an id that is no grade tab gives -1.
int ListGradeOfTab(int id) {
    for (const auto& [tab, grade] : kGradeTabs)
        if (id == tab) return grade;
    return -1;
}

// Looks at one layout record and notes its position if it marks the page or one of the nine cards.
// The places must be collected before BuildCardListTab, which takes them as input.
void ReadListPlaces(CFrameLayer* tab, CPropWndCtrl* record, Vec2& pagePos, Vec2 (&cardPos)[9]) {
    if (!record) return;
    if (record->m_nId == CTabPetList::kPagePlace) pagePos = tab->GetControlPos(record);
    for (int i = 0; i < 9; ++i)
        if (record->m_nId == kListCardPlaces[i]) cardPos[i] = tab->GetControlPos(record);
}

std::vector<CFrameLayer*> BuildCardListTab(CFrameLayer* tab, const Vec2& pagePos, const char* infoPage,
                                           const char* quickPage, const char* synthesisPage, const char* cardClass,
                                           const Vec2 (&cardPos)[9]) {
    if (auto* grades = tab->Control<CRadioControl>(CTabPetList::kTabAll)) grades->CheckBtnState(CTabPetList::kTabAll);
    tab->SetBaseTabControl(tab->Control<CTabControl>(CTabPetList::kTabInfo));
    const std::pair<int, const char*> pages[] = {{CTabPetList::kTabInfo, infoPage},
                                                 {CTabPetList::kTabQuick, quickPage},
                                                 {CTabPetList::kTabSynthesis, synthesisPage}};
    // Each tab must know its page class and position before SelectTab below opens the first one.
    for (const auto& [id, className] : pages)
        if (auto* control = tab->Control<CTabControl>(id))
            control->SetClassName(className, tab, pagePos, true, nullptr);
    tab->SelectTab(CTabPetList::kTabInfo);
    // A card that could not be made leaves null at its index, so the others keep matching their
    // places. Callers have to expect the gaps.
    std::vector<CFrameLayer*> cards(9, nullptr);
    for (int i = 0; i < 9; ++i) {
        CFrameLayer* card = CFrameLayer::CreateSubFrame(cardClass, tab, true);
        if (!card) continue;
        // Cards start hidden and without a record; showing them is left to the code that fills the
        // list.
        card->setVisible(false);
        card->setPosition(cardPos[i]);
        cards[static_cast<size_t>(i)] = card;
    }
    return cards;
}

std::vector<PropPet*> PetListOrder(const std::vector<PropPet*>& table, int grade, int subTab) {
    auto keep = [grade, subTab](const PropPet* pet) {
        // Pets not owned appear only on the info page under a single grade; the list of all grades
        // leaves them out. The synthesis page needs a spare: a pet held once is dropped, one held
        // twice is kept.
        if (!Owned(pet)) return grade != 0 && subTab == CTabPetList::kSubInfo;
        return subTab != CTabPetList::kSubSynthesis || OwnedCount(pet) > 1;
    };
    std::vector<int> grades;
    // Grade 0 stands for all grades and is spread out from 7 down to 0, so the highest grade comes
    // first.
    if (grade != 0)
        grades.push_back(grade);
    else
        for (int g = 7; g >= 0; --g) grades.push_back(g);
    std::vector<PropPet*> shown;
    // Within a grade the owned pets come first, and both groups keep the table's order.
    for (int g : grades)
        for (bool owned : {true, false})
            for (PropPet* pet : table)
                if (pet && pet->grade == g && Owned(pet) == owned && keep(pet)) shown.push_back(pet);
    return shown;
}

// Returns true once every slot is taken. On false the slots filled so far remain, so a caller can
// still show them. The resize adds zeros but keeps entries already there, so the list should come
// in empty.
bool FillSynthesisSlots(int grade, std::vector<int>& slots) {
    slots.resize(CTabPetList::kSlots);
    int filled = 0;
    for (const UserPet* owned : Pets()->GetUserPetGradeList(grade)) {
        // One copy of each pet is held back. Counts of 3 and 1 put the first pet into two slots
        // and the second into none.
        const int spare = owned->m_nCount - 1;
        if (spare < 1) continue;
        // The last pet may have more spares than there is room for; the rest is not used.
        const int end = std::min(filled + spare, CTabPetList::kSlots);
        for (int slot = filled; slot < end; ++slot) slots[static_cast<size_t>(slot)] = owned->m_nPetId;
        filled = end;
        if (filled >= CTabPetList::kSlots) return true;
    }
    return false;
}

// ---- the info page -----------------------------------------------------------------------------------

CTabPetListInfo::~CTabPetListInfo() {
    m_view.ReleaseTextures();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Takes the view's area from its layout record and builds no node for it; the figure is added
// later by the view itself.
Node* CTabPetListInfo::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kView) m_view.SetArea(this, record);
    return nullptr;
}

bool CTabPetListInfo::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Runs after the base has built the controls, because the effects, labels and buttons below
    // are looked up by id.
    StopEffectsForGood(this);
    SetInit();
    SetPetSummonItemCount();
    return built;
}

bool CTabPetListInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabPetListInfo> kTaps[] = {{kSummon, &CTabPetListInfo::OnButton_Button1}};
    DispatchTap(this, event, kTaps);
    // Reports the event as handled even when no row of the table matched.
    return true;
}

void CTabPetListInfo::onExit() {
    m_view.ReleaseTextures();
    CFrameLayer::onExit();
}

void CTabPetListInfo::SetInit() {
    const int shown[] = {kName, kCaption1, kGrade, kCaption2, kSeconds, kSummon, kScrolls, kScrollImage};
    for (int id : shown) ShowControl(id, false);
    for (const auto& [name, value] : kOptionRows) ShowControl(name, false), ShowControl(value, false);
    // The figure is added to the page at order 1, so the texts at 2 stay in front of it. The
    // scroll count goes to 3, above its image.
    for (int id : shown)
        if (Node* node = Control<Node>(id)) node->setLocalZOrder(id == kScrolls ? 3 : 2);
    for (const auto& [name, value] : kOptionRows)
        for (int id : {name, value})
            if (Node* node = Control<Node>(id)) node->setLocalZOrder(2);
    for (int id : kLayeredEffects)
        if (Node* node = Control<Node>(id)) node->setLocalZOrder(3);
    m_view.Remove();
}

// Adds up the stack sizes in bag 1, not the slots: stacks of 20 and 5 show 25. Without a player or
// the bag the label shows 0.
void CTabPetListInfo::SetPetSummonItemCount() {
    int scrolls = 0;
    CUser2D* player = CUser2D::GetActiveUser();
    CContainer* container = player ? player->GetContainer() : nullptr;
    if (CBag* bag = container ? container->GetBag(1) : nullptr)
        for (int slot = 0; slot < bag->GetPackSize(); ++slot)
            if (CItem* item = bag->GetItemAt(slot); item && item->GetIndex() == CPetManager::kSummonScroll)
                scrolls += item->GetItemNum();
    SetLabel(this, kScrolls, std::to_string(scrolls));
}

void CTabPetListInfo::SetPetInfo(PropPet* pet) {
    // Stored before the null check, so after a null pet a tap on the summon button finds nothing
    // to summon.
    m_pShowPet = pet;
    if (!pet) return SetInit();
    for (int id : {kName, kCaption1, kGrade, kCaption2, kSeconds}) ShowControl(id, true);
    m_view.Show(this, pet);
    ShowPetGradeEffects(this, pet->grade);
    ShowPetText(this, pet, kName, kGrade, kSeconds);
    // The summon button and the scroll count are offered for an owned pet only; another pet still
    // shows its texts and silhouette.
    const bool owned = Owned(pet);
    for (int id : {kSummon, kScrolls, kScrollImage}) ShowControl(id, owned);
}

void CTabPetListInfo::OnButton_Button1(CEvent*) {
    if (!m_pShowPet) return;
    CPetManager* pets = Pets();
    // The scroll is checked first, so a player without one gets the toast and is not asked about
    // the trial pet.
    if (!pets->CheckSummonItem()) return ShowPetToast("펫 소환서가 없습니다.");
    if (pets->GetKeep()) {
        // The answer may come after the page went: it acts on the pet's id, not on the page.
        const int petId = m_pShowPet->petId;
        CWndAlert::OpenWindow(
            LocalText("체험 펫을 소환 중입니다.\n기존 펫을 해제하고 새로운 펫을 소환하시겠습니까 ? "), 2,
            [petId](CEvent* answer) {
                // A missing answer counts as consent; only Cancel stops the summon.
                if (answer && answer->GetControlId() == CWndAlert::ALERT_CANCEL) return;
                CNetMsgServantPet::GetInstance()->SendPetSummon(petId);
                CFrameLayer::DeleteFrame("CWndPetWindow");
            },
            300, 144, false, true, false, 0);
        return;
    }
    // Null stands for no question asked, which OnSummonPet treats as a yes.
    OnSummonPet(nullptr);
}

void CTabPetListInfo::OnSummonPet(CEvent* event) {
    if (event && event->GetControlId() == CWndAlert::ALERT_CANCEL) return;
    if (!m_pShowPet) return;
    CNetMsgServantPet::GetInstance()->SendPetSummon(m_pShowPet->petId);
    // Kept last: closing the window can take this page with it, so no member is used afterwards.
    CFrameLayer::DeleteFrame("CWndPetWindow");
}

// ---- the quick-slot page -----------------------------------------------------------------------------

CTabPetListQuick::~CTabPetListQuick() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// C++ requires these specialisations to be declared before the template is first instantiated with
// them, so a new one belongs above the explicit instantiations.
template <> bool PetCards::Owns(int petId) {
    return Pets()->GetUserPet(petId) != nullptr;
}

template <> void PetCards::SetQuickSlot(int petId, int slot) {
    Pets()->SetPetQuick(petId, slot);
}

template <> int PetCards::SelectedId(const CTabPetList& list) {
    return list.GetSelectId();
}

template <> void PetCards::ClearSelection(CTabPetList& list) {
    list.SetSelectCard(nullptr);
}

// ---- the list page -----------------------------------------------------------------------------------

template <> int PetCards::Id(const PropPet& record) {
    return record.petId;
}

template <> std::vector<PropPet*> PetCards::ListOrder(int grade, int subTab) {
    CPropPet* table = CPropPet::GetInstance();
    // Without the pet table the list is empty, not an error.
    return PetListOrder(table ? table->GetPetList() : std::vector<PropPet*>{}, grade, subTab);
}

template <> bool PetCards::FillSynthesisSlots(int grade, std::vector<int>& slots) {
    // The leading colons reach the free function; without them the name would find this member and
    // call itself for ever.
    return ::FillSynthesisSlots(grade, slots);
}

template <> void PetCards::ShowListInfo(PropPet* record) {
    if (CTabPetListInfo* info = CTabPetListInfo::GetInstance()) info->SetPetInfo(record);
}

// Puts the page into its ready state first and then shows the pet. A null record still makes it
// ready but leaves its texts alone.
template <> void PetCards::ShowListQuick(PropPet* record) {
    if (CTabPetListQuick* quick = CTabPetListQuick::GetInstance()) {
        quick->SetQuickReady();
        quick->SetPetInfo(record);
    }
}

template <> void PetCards::ClearListInfo() {
    if (CTabPetListInfo* info = CTabPetListInfo::GetInstance()) info->SetInit();
}

template <> void PetCards::ClearListQuick() {
    if (CTabPetListQuick* quick = CTabPetListQuick::GetInstance()) quick->SetInit();
}

// Takes no record, unlike the other two: the synthesis page works from the list's slots.
template <> void PetCards::ShowListSynthesis() {
    if (CTabPetListSynthesis* synthesis = CTabPetListSynthesis::GetInstance()) synthesis->SetPetSynthesis();
}

template <> void PetCards::ClearListSynthesis() {
    if (CTabPetListSynthesis* synthesis = CTabPetListSynthesis::GetInstance()) synthesis->SetInit();
}

template <> void PetCards::BeforeListSubTab(int) {}

template <> void PetCards::AfterListSubTab(int) {}

template <> void PetCards::Toast(const char* key) {
    ShowPetToast(key);
}

template class TCardListTab<PetCards>;

template class TQuickSlotPage<PetCards>;

bool CTabPetListQuick::Initialize(Node* parent, unsigned long value) {
    // The base builds the page first; SetInit then hides the pet's texts until one is chosen,
    // while the stored quick slots are shown at once.
    const bool built = TQuickSlotPage::Initialize(parent, value);
    SetInit();
    ShowQuickSlots();
    return built;
}

void CTabPetListQuick::SetInit() {
    for (int id : {1371, 1382, 1393, 1376, 1377}) ShowControl(id, false);
    for (const auto& [name, value] : kOptionRows) ShowControl(name, false), ShowControl(value, false);
}

void CTabPetListQuick::SetPetInfo(PropPet* pet) {
    // Null leaves the page as it stands, where the info page would go blank; clearing goes through
    // SetInit.
    if (!pet) return;
    for (int id : {1371, 1382, 1393, 1376, 1377}) ShowControl(id, true);
    ShowPetText(this, pet, 1371, 1393, 1377);
}

// ---- the synthesis page ------------------------------------------------------------------------------

CTabPetListSynthesis::~CTabPetListSynthesis() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

template <> const std::vector<int>& PetCards::SynthesisSlots(const CTabPetList& list) {
    return list.GetSynthesisSlots();
}

template <> void PetCards::SendSynthesis(const std::vector<int>& slots, bool showResult) {
    CNetMsgServantPet::GetInstance()->SendPetSynthesis(slots, showResult);
}

template class TSynthesisPage<PetCards>;

// ---- the collection page -----------------------------------------------------------------------------

template <> std::vector<PropPetCollection*> PetCards::FilteredCollections() {
    CPropPet* table = CPropPet::GetInstance();
    if (!table) return {};
    CWndPetWindow* window = CWndPetWindow::GetInstance();
    // Without the pet window the filter is 0.
    const int filter = window ? window->GetCollectionFilter() : 0;
    // The table knows the collections but not the player's progress, so it asks through this
    // callback. A collection with no record from the server counts as not active.
    return table->GetPetCollectionFilterList(filter, [](int id) {
        const UserPetCollection* state = Pets()->GetUserPetCollection(id);
        return state && state->m_bActive;
    });
}

template <> void PetCards::PrepareCollectionPage(CFrameLayer* page) {
    StopEffectsForGood(page);
}

template <> void PetCards::ShowTitle(CPanelPetCollectionTopList& row, PropPetCollection* collection) {
    row.SetPetCollection(collection);
}

template <> void PetCards::UpdateTitle(CPanelPetCollectionTopList& row) {
    row.UpdatePetCollection();
}

template class TCollectionPage<PetCards, CPetSkeletonView>;

CTabPetCollection::~CTabPetCollection() {
    m_view.ReleaseTextures();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Pages count from 1. Page 2 with 10 per page and 13 entries adds entries 10, 11 and 12. Page 0
// adds none, since the end is then 0.
void FillCollectionPage(CFrameLayer* tab, int listId, int page, int perPage, int count, CScrollControl*& scroll,
                        const std::function<void(CListControl*, int)>& addRow) {
    auto* list = tab->Control<CListControl>(listId);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    // Read after MakeScroll so that the caller holds the list's current scroll control.
    scroll = list->GetScroll();
    const int first = (page - 1) * perPage;
    const int last = std::min(count, page * perPage);
    for (int k = std::max(0, first); k < last; ++k) addRow(list, k);
    list->UpdateList();
}

void OpenFirstCollectionRow(CFrameLayer* tab, int listId) {
    auto* list = tab->Control<CListControl>(listId);
    // An empty page selects nothing.
    if (list && list->GetListItemCount() > 0) list->Select(0);
}

CFrameLayer* ToggleCollectionMembers(CListControl* list, CPanelControl* panel, bool& expanded, int& index,
                                     const std::function<CFrameLayer*()>& make,
                                     const std::function<void(CFrameLayer*, void*)>& fill) {
    // The open member row goes before the tapped row's order is read, so the index counts title
    // rows alone. With row 1 open, a tap on row 3 would otherwise read as 4 and never match a
    // stored index.
    list->DeleteSubPanels();
    const int at = list->GetItemOrderAt(panel->getTag());
    // A tap on the row that is already open just closes it. The null returned then means no
    // members are shown, as it does when the new row could not be made or inserted.
    if (expanded && at == index) {
        expanded = false;
        index = -1;
        list->UpdateList();
        return nullptr;
    }
    expanded = true;
    index = at;
    CFrameLayer* members = make();
    if (!members) return nullptr;
    // The list owns the row from here; a row it refused is gone.
    CPanelControl* inserted = list->InsertPanelFrameEx(at, members, 1, false);
    if (!inserted) return nullptr;
    // This mark is what lets DeleteSubPanels find the row at the next tap.
    inserted->SetSubPanel(true);
    fill(members, panel->GetDataPtr());
    list->UpdateList();
    // Scrolls after the update, when the inserted row already has its place in the layout.
    list->ChangeScrollPosition(panel->getTag(), false, false, false, true);
    return members;
}

void CTabPetCollection::SetSelectPet(CPanelPetCard* card) {
    // Needs an open member row and a card with a pet; otherwise the figure, effects and name stay
    // as they were.
    if (!m_pDownList || !card || !card->GetPetData()) return;
    m_pDownList->SetSelectPet(card);
    const PropPet* pet = card->GetPetData();
    m_view.Show(this, pet);
    ShowPetGradeEffects(this, pet->grade);
    const Color3B colour = CColorDefs::GetTextColor(pet->grade);
    SetLabel(this, kName, pet->name, &colour);
}

// ---- Installed by the floor list.
void InstallPetTabs() {
    // The tabs are given their pages as class names, so the classes have to be registered under
    // those names before a tab opens one.
    INSTALL_RTTI_CLASS(CTabPetList);
    INSTALL_RTTI_CLASS(CTabPetListInfo);
    INSTALL_RTTI_CLASS(CTabPetListQuick);
    INSTALL_RTTI_CLASS(CTabPetListSynthesis);
    INSTALL_RTTI_CLASS(CTabPetCollection);
}
