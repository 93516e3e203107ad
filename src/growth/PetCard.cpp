#include "growth/PetCard.h"

#include <algorithm>
#include <string>

#include "app/shell/SystemNotice.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "data/features/PropPet.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "growth/PetWindows.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/WndAlert.h"
#include "ui/controls/LabelControl.h"
#include "ui/Label.h"
#include "ui/controls/TextBox.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelPetCard, CFrameLayer)
static const CFrameLayerFinder s_petCardFinder(CPanelPetCard::kFrameId, "CPanelPetCard");
FRAME_INSTANCE_IMPLEMENT(CPanelPetCollectionTopList, CFrameLayer)
static const CFrameLayerFinder s_topListFinder(CPanelPetCollectionTopList::kFrameId, "CPanelPetCollectionTopList");
FRAME_INSTANCE_IMPLEMENT(CPanelPetCollectionDownList, CFrameLayer)
static const CFrameLayerFinder s_downListFinder(CPanelPetCollectionDownList::kFrameId, "CPanelPetCollectionDownList");

namespace {

constexpr int kModelType = 5, kModelMotion = 10, kFigureSection = 5;
const Color3B kWhite(255, 255, 255);
const Color3B kSpentGrey(100, 100, 100);

CSprPack* LoadPetPack(const PropPet* pet) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(pet->itemId)) : nullptr;
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!item || !models) return nullptr;
    const std::string name = models->MakeString(kModelType, item->morphId, kModelMotion, -1, -1);
    if (name.empty()) return nullptr;
    return CSprPack::Load(MakePathWithDir(PrefixPath::sprite, name).c_str(), false, true);
}

int PetModel(const PropPet* pet) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(static_cast<int>(pet->itemId)) : nullptr;
    return item ? item->morphId : 0;
}

} // namespace

void ShowPetToast(const char* key) {
    ShowSystemNotice(LocalText(key), Color3B(255, 162, 2), 6, Color3B(0, 0, 0), true, 3.0f, false);
}

// ---- the card ----------------------------------------------------------------------------------------

CPanelPetCard* CPanelPetCard::create() {
    return plat::core::createAutoreleased<CPanelPetCard>();
}

CPanelPetCard::~CPanelPetCard() {
    if (m_pSprPack) m_pSprPack->release();
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::core::Size CPanelPetCard::ImageSize() {
    // The layout's rectangle: an image control made without a picture has no size of its own.
    if (const CPropWndCtrl* record = GetPropWndCtrlAt(kImage))
        return plat::core::Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    Node* image = GetNodeAt(kImage);
    return image ? image->getContentSize() : plat::core::Size(0, 0);
}

bool CPanelPetCard::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : {kCount, kCheck})
        if (Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setLocalZOrder(2);
    const plat::core::Size size = ImageSize();
    m_pStencil = plat::scene::DrawNode::create();
    if (m_pStencil) m_pStencil->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), plat::core::Color4F(1, 1, 1, 1));
    m_pClipNode = plat::scene::ClippingNode::create(m_pStencil);
    if (m_pClipNode) {
        m_pClipNode->setContentSize(size);
        m_pClipNode->setAnchorPoint(Vec2(0, 0));
        m_pClipNode->setPosition(Vec2(0, 0));
        addChild(m_pClipNode, 1);
    }
    return built;
}

bool CPanelPetCard::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kCheck) OnCheck_Check1(event);
    return true;
}

int CPanelPetCard::GetPetId() const {
    return m_pPetData ? m_pPetData->petId : 0;
}

void CPanelPetCard::StopUpdate() {
    if (m_bAnimating) unschedule("CPanelPetCard::OnUpdate");
    m_bAnimating = false;
}

void CPanelPetCard::RemoveFigure() {
    for (Node** node : {reinterpret_cast<Node**>(&m_pAniPack), reinterpret_cast<Node**>(&m_pColorSprite),
                        reinterpret_cast<Node**>(&m_pGraySprite)}) {
        if (*node) (*node)->removeFromParentAndCleanup(true);
        *node = nullptr;
    }
    if (m_pSprPack) m_pSprPack->release();
    m_pSprPack = nullptr;
}

void CPanelPetCard::SetImage(const std::string& file) {
    auto* image = dynamic_cast<plat::scene::Sprite*>(GetNodeAt(kImage));
    if (!image) return;
    const std::string path = MakePath(file);
    // A missing picture keeps the one shown.
    if (!plat::files::FileUtils::getInstance()->isFileExist(path)) return;
    plat::gfx::Texture2D* texture = plat::gfx::TextureCache::getInstance()->addImage(path);
    if (!texture) return;
    image->setTexture(texture);
    image->setTextureRect(plat::core::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    // The picture covers the control's rectangle from its lower-left corner, where the layout put it.
    image->setAnchorPoint(Vec2(0, 0));
}

void CPanelPetCard::SetData(PropPet* pet, int mode) {
    m_pPetData = pet;
    m_nCardMode = mode;
    StopUpdate();
    if (!pet) return;
    CSprPack* pack = LoadPetPack(pet);
    if (!pack) {
        CLogText::LogMobile(4, "pet card: pet %d has no figure; the card keeps its pictures", pet->petId);
        return;
    }
    RemoveFigure();
    // The loader's reference is handed to the pool; the card keeps one of its own.
    pack->autorelease();
    pack->retain();
    m_pSprPack = pack;
    const plat::core::Size size = ImageSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    m_pAniPack = CAniSpritePack::CreateWithSprPack(pack, 0.0f, true, false, true);
    if (m_pAniPack && m_pClipNode) {
        m_pClipNode->addChild(m_pAniPack);
        m_pAniPack->SetSectionWithFrame(kFigureSection, 0);
        m_pAniPack->OnUpdate(0.03f);
        m_pAniPack->setVisible(false);
    }
    m_pColorSprite = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(pack->GetTexture(), 0);
    if (m_pColorSprite && m_pClipNode) {
        m_pClipNode->addChild(m_pColorSprite);
        m_pColorSprite->setPosition(Vec2(static_cast<float>(w / 2), 16));
    }
    CModelManager2D* models = CModelManager2D::GetInstance();
    const int model = PetModel(pet);
    if (const unsigned colour = models ? models->GetColor(kModelType, model, kModelMotion) : 0; colour && m_pColorSprite) {
        m_pColorSprite->SetShader(1);
        m_pColorSprite->SetOriginColor(Color3B(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                               static_cast<uint8_t>(colour)));
    }
    CSprite* frame = m_pAniPack ? m_pAniPack->GetSprite() : nullptr;
    if (m_pAniPack && frame) {
        const float modelScale = models ? models->GetScale(kModelType, model, kModelMotion) : 1.0f;
        const plat::core::Rect region = frame->GetTextureRect();
        const int fw = static_cast<int>(region.size.width * modelScale), fh = static_cast<int>(region.size.height * modelScale);
        float sx = 1.0f, sy = 1.0f;
        if (fw > 0 && w < fw) sx = static_cast<float>(w) / static_cast<float>(fw);
        if (fh > 0 && h < fh) sy = static_cast<float>(h) / static_cast<float>(fh);
        m_pAniPack->setScale(std::min(sx, sy));
        const int cy = frame->GetCenter().y;
        m_pAniPack->setPosition(Vec2(static_cast<float>(w / 2), static_cast<float>(h / 2 - (cy - fh / 2))));
    }
    CPetManager* pets = CPetManager::GetInstance();
    const UserPet* owned = pets->GetUserPet(pet->petId);
    if (owned) {
        schedule([this](float dt) { OnUpdate(dt); }, "CPanelPetCard::OnUpdate");
        m_bAnimating = true;
    } else if (m_pAniPack && frame && m_pClipNode) {
        plat::scene::Sprite* still = plat::scene::Sprite::createWithTexture(pack->GetTexture(), frame->GetTextureRect(),
                                                                             frame->GetOrgSpr() && frame->GetOrgSpr()->IsRotated());
        if (still) {
            const bool rotated = frame->GetOrgSpr() && frame->GetOrgSpr()->IsRotated();
            still->setAnchorPoint(frame->GetAnchor());
            if (rotated) {
                still->setFlippedY(frame->IsFlipX());
                still->setRotation(-90);
            } else {
                still->setFlippedX(frame->IsFlipX());
            }
            m_pGraySprite = CFactoryControl::MakeSpriteGrayDark(still);
            if (m_pGraySprite) {
                m_pGraySprite->setAnchorPoint(frame->GetAnchor());
                m_pGraySprite->setPosition(m_pAniPack->getPosition());
                m_pGraySprite->setScale(m_pAniPack->getScale());
                if (rotated) m_pGraySprite->setRotation(-90);
                m_pClipNode->addChild(m_pGraySprite);
            }
        }
        if (m_pColorSprite) m_pColorSprite->setVisible(false);
    }
    char background[64];
    std::snprintf(background, sizeof background, "interface/buddy/ui_pet_grade%02d_background.png", pet->grade);
    SetImage(background);
    if (Node* count = GetNodeAt(kCount)) count->setVisible(false);
    if (owned) SetRealCount(owned->m_nCount - 1);
    // The first frame shows at once, not only from the next frame's update.
    if (owned && m_pColorSprite && m_pAniPack) {
        ApplyTextureWithSprPack(m_pColorSprite, m_pSprPack, m_pAniPack->GetSprite(), m_pAniPack->getScale());
        m_pColorSprite->setPosition(m_pAniPack->getPosition());
    }
}

void CPanelPetCard::SetRealCount(int count) {
    m_nRealCount = count;
    if (m_nCardMode != kModeList) return;
    auto* label = dynamic_cast<CLabelControl*>(GetNodeAt(kCount));
    Node* image = GetNodeAt(kImage);
    CTabPetList* list = CTabPetList::GetInstance();
    const bool spent = count == 0 && list && list->GetSubTab() == CTabPetList::kSubSynthesis;
    const Color3B colour = spent ? kSpentGrey : kWhite;
    if (m_pAniPack) m_pAniPack->setColor(colour);
    if (m_pColorSprite) m_pColorSprite->setColor(colour);
    if (image) image->setColor(colour);
    if (!label) return;
    if (spent) {
        label->setVisible(false);
    } else if (count >= 1) {
        label->SetString(std::to_string(count));
        label->setVisible(true);
    }
}

void CPanelPetCard::SetCheckBox(bool on) {
    if (auto* check = dynamic_cast<CCheckControl*>(GetNodeAt(kCheck))) check->SetCheck(on);
}

bool CPanelPetCard::GetSelect() const {
    auto* check = dynamic_cast<CCheckControl*>(const_cast<CPanelPetCard*>(this)->GetNodeAt(kCheck));
    return check && check->GetCheck();
}

void CPanelPetCard::SetViewMode() {
    // A card to look at takes no touch: the control it lies on (a select button) does.
    FrameTouchBtnRemove();
    for (int id : {kCheck, kCount})
        if (Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(false);
    if (m_pAniPack) m_pAniPack->setColor(kWhite);
    if (m_pColorSprite) m_pColorSprite->setColor(kWhite);
}

void CPanelPetCard::SetEmptyCard(int mode) {
    m_pPetData = nullptr;
    m_nCardMode = mode;
    RemoveFigure();
    SetImage("interface/buddy/ui_pet_select_background.png");
    if (Node* count = GetNodeAt(kCount)) count->setVisible(false);
    StopUpdate();
}

void CPanelPetCard::OnUpdate(float dt) {
    if (!m_pAniPack) return;
    m_pAniPack->OnUpdate(dt);
    if (!m_pAniPack->GetStatus()) m_pAniPack->SetStatus(true);
    if (!m_pColorSprite || !m_pSprPack) return;
    ApplyTextureWithSprPack(m_pColorSprite, m_pSprPack, m_pAniPack->GetSprite(), m_pAniPack->getScale());
    m_pColorSprite->setPosition(m_pAniPack->getPosition());
}

void CPanelPetCard::OnCheck_Check1(CEvent*) {
    switch (m_nCardMode) {
    case kModeList:
    case kModeResult:
        if (CTabPetList* list = CTabPetList::GetInstance()) list->SetSelectPet(this);
        break;
    case kModeQuick:
        if (CTabPetListQuick* quick = CTabPetListQuick::GetInstance()) quick->SetSelectPet(this);
        break;
    case kModeSynthesis:
        if (CTabPetListSynthesis* synthesis = CTabPetListSynthesis::GetInstance()) synthesis->SetSelectPet(this);
        break;
    case kModeCollection:
        if (CTabPetCollection* collection = CTabPetCollection::GetInstance()) collection->SetSelectPet(this);
        break;
    case kModeQuickPopup: {
        if (!m_pPetData) return;
        CPetManager* pets = CPetManager::GetInstance();
        if (!pets->CheckSummonItem()) return ShowPetToast("펫 소환서가 없습니다.");
        if (pets->GetKeep()) {
            // The answer comes later: the card is looked up again by its pet then, never held.
            const int petId = m_pPetData->petId;
            CWndAlert::OpenWindow(LocalText("체험 펫을 소환 중입니다.\n기존 펫을 해제하고 새로운 펫을 소환하시겠습니까 ? "), 2,
                                  [petId](CEvent* answer) { CPanelPetCard::SummonAnswered(answer, petId); });
            return;
        }
        OnSummonPet(nullptr);
        break;
    }
    default:
        break;
    }
}

void CPanelPetCard::SummonAnswered(CEvent* answer, int petId) {
    if (answer && answer->GetControlId() == CWndAlert::ALERT_CANCEL) return;
    CNetMsgServantPet::GetInstance()->SendPetSummon(petId);
    if (CWndPetQuickPopup* popup = CWndPetQuickPopup::GetInstance()) popup->Delete();
}

void CPanelPetCard::OnSummonPet(CEvent* event) {
    if (!m_pPetData) return;
    SummonAnswered(event, m_pPetData->petId);
}

// ---- the collection rows -----------------------------------------------------------------------------

namespace {
const Color3B kCollectionGrey(145, 145, 145);

std::string OptionLines(const std::vector<ItemAttrModif>& options) {
    std::string text;
    for (const ItemAttrModif& option : options) {
        if (!text.empty()) text += "\n";
        text += CScript::GetAddOptionString(option.nAttribute, option.nValueType, static_cast<float>(option.dValue), "", "", 0);
    }
    return text;
}
} // namespace

// Rows are made for a list, which takes over the reference they are made with.
CPanelPetCollectionTopList* CPanelPetCollectionTopList::create() {
    return new (std::nothrow) CPanelPetCollectionTopList;
}

CPanelPetCollectionTopList::~CPanelPetCollectionTopList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CPanelPetCollectionTopList::SetPetCollection(PropPetCollection* collection) {
    m_pCollection = collection;
    UpdatePetCollection();
}

void CPanelPetCollectionTopList::UpdatePetCollection() {
    if (!m_pCollection) return;
    CPetManager* pets = CPetManager::GetInstance();
    const UserPetCollection* state = pets->GetUserPetCollection(m_pCollection->collectionId);
    const Color3B colour = state && state->m_bActive ? kWhite : kCollectionGrey;
    int owned = 0;
    if (state)
        for (int member : m_pCollection->pets)
            if (const UserPet* pet = pets->GetUserPet(member); pet && pet->m_nCount > 0) ++owned;
    char counts[32];
    std::snprintf(counts, sizeof counts, " (%d/%d)", owned, static_cast<int>(m_pCollection->pets.size()));
    if (auto* title = dynamic_cast<CLabelControl*>(GetNodeAt(kTitle))) {
        title->SetString(m_pCollection->name + counts);
        title->SetColor(colour);
    }
    if (auto* box = dynamic_cast<CTextBox*>(GetNodeAt(kOptions))) {
        box->SetString(OptionLines(m_pCollection->bonuses));
        if (CLabel* label = box->GetLabel()) label->setColor(colour);
    }
}

CPanelPetCollectionDownList* CPanelPetCollectionDownList::create() {
    return new (std::nothrow) CPanelPetCollectionDownList;
}

CPanelPetCollectionDownList::~CPanelPetCollectionDownList() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

Node* CPanelPetCollectionDownList::MakeCustomControl(CPropWndCtrl* record) {
    static constexpr int kPlaces[kCards] = {1035, 1011, 1065, 1066, 1067};
    if (!record) return nullptr;
    for (int i = 0; i < kCards; ++i)
        if (record->m_nId == kPlaces[i]) m_ptCardPos[i] = GetControlPos(record);
    return nullptr;
}

bool CPanelPetCollectionDownList::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CTabPetCollection* tab = CTabPetCollection::GetInstance();
    for (int i = 0; i < kCards; ++i) {
        CPanelPetCard* card = CPanelPetCard::create();
        if (!card) continue;
        card->InitializeFrame(this, true, tab ? tab->GetScroll() : nullptr);
        card->setVisible(false);
        card->setPosition(m_ptCardPos[i]);
        m_pPetCard[i] = card;
    }
    return built;
}

void CPanelPetCollectionDownList::SetPetCollection(PropPetCollection* collection) {
    m_pCollection = collection;
    UpdatePetCollection();
}

void CPanelPetCollectionDownList::UpdatePetCollection() {
    for (CPanelPetCard* card : m_pPetCard)
        if (card) card->setVisible(false);
    if (!m_pCollection) return;
    CPropPet* table = CPropPet::GetInstance();
    const int members = std::min(kCards, static_cast<int>(m_pCollection->pets.size()));
    for (int i = 0; i < members; ++i) {
        PropPet* pet = table ? table->GetPetData(m_pCollection->pets[static_cast<size_t>(i)]) : nullptr;
        if (!pet || !m_pPetCard[i]) continue;
        m_pPetCard[i]->SetData(pet, CPanelPetCard::kModeCollection);
        m_pPetCard[i]->setVisible(true);
    }
    if (CTabPetCollection* tab = CTabPetCollection::GetInstance()) tab->SetSelectPet(m_pPetCard[0]);
}

void CPanelPetCollectionDownList::SetSelectPet(CPanelPetCard* card) {
    for (CPanelPetCard* each : m_pPetCard)
        if (each) each->SetCheckBox(false);
    if (card) card->SetCheckBox(true);
}
