/*
 * Draws one transform card and decides what a tap on it does. SetData loads the model's sprite
 * pack, shows the figure coloured or as a still depending on ownership, then fills in the class
 * icons and the spare count. A tap goes through a table of hosts shared by all the cards and
 * indexed by card mode, except in the quick popup, where the card itself checks item and class and
 * sends the transform request. A screen has to register itself as host before its cards' taps
 * reach it.
 */
#include "growth/TransformCard.h"

#include <cstdio>
#include <string>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "features/PropTransform.h"
#include "growth/NetMsgTransForm.h"
#include "growth/PetCard.h"
#include "growth/TransForm.h"
#include "growth/TransformCardArt.h"
#include "growth/TransformQuickPopup.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CPanelTransformCard, CFrameLayer)

namespace {

// The fixed type and motion that LoadTransformPack combines with a record's model index to name
// the pack.
constexpr int kModelType = 5, kModelMotion = 10;
// One slot per card mode, 1 to 6; slot 0 stays null because SetHost and GetHost reject it. The
// pointers are not owned, so a host must clear its slot before it is destroyed.
ITransformCardHost* s_hosts[7] = {};

// Null means that there is no model manager, no name for this model, or no pack under that name.
// SetData treats the three alike. The record must not be null.
CSprPack* LoadTransformPack(const PropTransform* record) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return nullptr;
    const std::string name = models->MakeString(kModelType, static_cast<int>(record->modelIndex), kModelMotion, -1, -1);
    if (name.empty()) return nullptr;
    return CSprPack::Load(MakePathWithDir(PrefixPath::sprite, name).c_str(), false, true);
}

} // namespace

void ShowTransformToast(const char* key) {
    ShowPetToast(key);
}

void CPanelTransformCard::SetHost(int mode, ITransformCardHost* host) {
    if (mode >= 1 && mode <= 6) s_hosts[mode] = host;
}

ITransformCardHost* CPanelTransformCard::GetHost(int mode) {
    return mode >= 1 && mode <= 6 ? s_hosts[mode] : nullptr;
}

CPanelTransformCard* CPanelTransformCard::create() {
    return plat::core::createAutoreleased<CPanelTransformCard>();
}

CPanelTransformCard::~CPanelTransformCard() {
    // Many cards exist at once, so a dying card clears the shared pointer only when it is the one
    // registered there.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelTransformCard::Initialize(Node* parent, unsigned long value) {
    const bool built = TPanelCard::Initialize(parent, value);
    // The raised order keeps the class icons above siblings with a lower one, such as a figure
    // drawn at order 0 or 1.
    if (Node* icons = Control<Node>(kClassIcon)) icons->setLocalZOrder(2);
    return built;
}

int CPanelTransformCard::GetTransformId() const {
    return m_pRecord ? m_pRecord->transformId : 0;
}

void CPanelTransformCard::SetData(PropTransform* record, int mode) {
    // When BeginData refuses the record nothing below runs, so the record is not read.
    if (!BeginData(record, mode)) return;
    CSprPack* pack = LoadTransformPack(record);
    if (!pack) {
        CLogText::LogMobile(plat::core::kInfo, "transform card: card %d has no figure; the card keeps its pictures",
                            record->transformId);
        return;
    }
    CTransForm* cards = CTransForm::GetInstance();
    const int count = cards ? cards->GetCountTransForm(record->transformId) : 0;
    // The result popup shows a drawn card that can still be redrawn as the player's own.
    const bool owned = count > 0 || (mode == kModeResult && cards && cards->IsOwnedRedrawCard(record->transformId));
    ShowFigure(pack, static_cast<int>(record->modelIndex), owned, record->grade);
    SetTransformClassIcons(Control<plat::scene::Sprite>(kClassIcon), *record, ClassIconLayout::Column);
    ShowControl(kClassIcon, true);
    // The count includes the copy in use, so 3 copies show 2 spare and a single copy shows 0. With
    // no copy the count is not set here.
    if (count > 0) SetRealCount(count - 1);
}

void CPanelTransformCard::SetEmptyCard(int mode) {
    TPanelCard::SetEmptyCard(mode);
    ShowControl(kClassIcon, false);
}

void CPanelTransformCard::SetRealCount(int count) {
    // No spare copy left while synthesis cards are chosen: the card has nothing more to give.
    const ITransformCardHost* list = GetHost(kModeList);
    ShowRealCount(count, list && list->IsChoosingSynthesis());
}

void CPanelTransformCard::OnCheck_Check1(CEvent*) {
    // Outside the quick popup the card only reports itself to its mode's host. Result cards ignore
    // taps, and so does a mode without a host.
    if (m_nCardMode != kModeQuickPopup) {
        if (ITransformCardHost* host = GetHost(m_nCardMode); host && m_nCardMode != kModeResult)
            host->SetSelectTransform(this);
        return;
    }
    if (!m_pRecord) return;
    CTransForm* cards = CTransForm::GetInstance();
    if (!cards || !cards->CheckTransformItem()) return ShowTransformToast("변신 주문서가 없습니다.");
    CUser2D* player = CUser2D::GetActiveUser();
    // Without an active player the class becomes -1, which cannot match the 0 of an unused class
    // slot.
    const int playerClass = player ? player->GetClass() : -1;
    for (int value : m_pRecord->classes) {
        if (value != playerClass) continue;
        const int id = m_pRecord->transformId;
        // No transform to give up means no question: a null answer counts as consent. The popup
        // may take this card with it, so the id is copied first and the method returns at once.
        if (!cards->GetKeep()) return TransformAnswered(nullptr, id);
        // The answer comes later: the card is known by its id then, never held.
        CWndAlert::OpenWindow(
            LocalText("즉시(체험용) 변신을 사용하고 있습니다.\n기존 변신을 해제하고 새로운 변신을 적용하시겠습니까 ? "),
            2, [id](CEvent* answer) { CPanelTransformCard::TransformAnswered(answer, id); });
        return;
    }
    ShowTransformToast("변신이 불가능한 직업입니다.");
}

void CPanelTransformCard::TransformAnswered(CEvent* answer, int transformId) {
    // Only an explicit Cancel stops the request; a null answer and the other buttons go on to send
    // it.
    if (answer && answer->GetControlId() == CWndAlert::ALERT_CANCEL) return;
    CNetMsgTransForm::GetInstance()->SendTransformEquip(transformId);
    if (CWndTransformQuickPopup* popup = CWndTransformQuickPopup::GetInstance()) popup->Delete();
}

// ---- Installed by the floor list.
void InstallTransformCard() {
    INSTALL_RTTI_CLASS(CPanelTransformCard);
}
