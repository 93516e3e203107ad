/*
 * Feeds transform card messages into CTransForm and decides which window shows a gained or redrawn
 * card. A compose request or ShowTransFormRewardData arms m_bShowReward; OnTransformAdd clears it
 * and shows the card through Present, which also records what was chosen for the getters. Redraw
 * records reach Present without arming, but still follow the m_bSynthesisSkip left by the last
 * compose or card use. CTransForm may be absent, so its instance is tested before each use.
 */
#include "growth/NetMsgTransForm.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "features/PropTransform.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformRedraw.h"
#include "growth/TransformWindow.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndSubMenu.h"
#include "net/NetGameBase.h"
#include "world/Mover2D.h"

namespace {
CNetMsgTransForm s_handler;

void LogShort(const char* what) {
    CLogText::LogMobile(plat::core::kInfo, "transforms: %s is cut short", what);
}
} // namespace

CNetMsgTransForm* CNetMsgTransForm::GetInstance() {
    return &s_handler;
}

void CNetMsgTransForm::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgTransForm> kTable[] = {
        {3184, &CNetMsgTransForm::OnTransformAdd},        {3185, &CNetMsgTransForm::OnTransformEquipCancel},
        {3186, &CNetMsgTransForm::OnTransformEquip},      {3187, &CNetMsgTransForm::OnTransformAroundEquip},
        {3188, &CNetMsgTransForm::OnTransformCollection}, {3190, &CNetMsgTransForm::OnTransformChange},
        {3191, &CNetMsgTransForm::OnTransformRedrawInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// Besides disarming a waiting gain, this wipes the record of the last presentation, so the getters
// report None, card 0 and false.
void CNetMsgTransForm::Clear() {
    m_bShowReward = false;
    m_bSynthesisSkip = false;
    m_bResultFlag = true;
    m_lastPresentation = Presentation::None;
    m_nLastPresentedCard = 0;
    m_bLastPresentedFlag = false;
}

// The choice is recorded before any window is tried, so the getters report it even if the popup
// does not open or the card has no record to show. The flag reaches only the popup; for the draw
// window it is merely recorded.
void CNetMsgTransForm::Present(Presentation how, int card, bool flag) {
    m_lastPresentation = how;
    m_nLastPresentedCard = card;
    m_bLastPresentedFlag = flag;
    if (how == Presentation::SynthesisPopup) {
        if (auto* popup =
                dynamic_cast<CWndSynthesisResultPopup*>(OPEN_UIFRAME("CWndSynthesisResultPopup", 0, true, true)))
            popup->SetRewardData(2, card, flag);
        return;
    }
    // The draw result window reveals the card's item; a card without a record shows nothing.
    CPropTransform* table = CPropTransform::GetInstance();
    const PropTransform* record = table ? table->GetAt(card) : nullptr;
    if (record) CWndItemSelectResultWindow::ShowDraw({static_cast<int>(record->itemId)});
}

void CNetMsgTransForm::OnTransformAdd(CAr& ar, CObj2D*) {
    // Read only to move the archive on to the card.
    ar.GetByte();
    const int card = ar.GetWord();
    const int count = ar.GetWord();
    if (ar.IsShortRead()) return LogShort("a card gain");
    CTransForm* cards = CTransForm::GetInstance();
    // Without CTransForm the gain is dropped here, before the flags, so an armed presentation
    // stays armed.
    if (!cards) return;
    cards->SetCountTransForm(card, count);
    if (CWndTransformWindow2* window = CWndTransformWindow2::GetInstance()) window->UpdateList();
    if (!m_bShowReward) return;
    // Cleared ahead of both branches, so one arming serves one gain, even when the card turns out
    // to have no record and nothing is shown.
    m_bShowReward = false;
    if (m_bSynthesisSkip) {
        Present(Presentation::SynthesisPopup, card, m_bResultFlag);
        m_bResultFlag = true;
        return;
    }
    CPropTransform* table = CPropTransform::GetInstance();
    // The record is looked up here as well as in Present, so that a card missing from the table
    // leaves the last recorded presentation unchanged.
    if (table && table->GetAt(card)) Present(Presentation::DrawWindow, card, false);
}

void CNetMsgTransForm::OnTransformEquipCancel(CAr&, CObj2D*) {}

// A card with a count of 0 is ignored, so the saved card, which SendTransformAutoSummon sends
// later, is one that was held when it was saved.
void CNetMsgTransForm::OnTransformEquip(CAr& ar, CObj2D*) {
    ar.GetByte();
    const int card = ar.GetWord();
    if (ar.IsShortRead()) return LogShort("an equip");
    CTransForm* cards = CTransForm::GetInstance();
    if (cards && cards->GetCountTransForm(card) > 0) cards->SetTransformSave(card);
}

// All fields are read before the object is examined. The dynamic_cast gives null both for a
// missing object and for one that is not a mover. The keep flag is stored only when the mover is
// the active one, since CTransForm holds the local player's cards.
void CNetMsgTransForm::OnTransformAroundEquip(CAr& ar, CObj2D* obj) {
    const int card = ar.GetWord();
    const int seconds = ar.GetInt();
    const bool keep = ar.GetBool();
    if (ar.IsShortRead()) return LogShort("a mover's transformation");
    auto* mover = dynamic_cast<CMover2D*>(obj);
    if (!mover) return;
    mover->SetTransFormInfo(card, seconds, true);
    if (mover->IsActiveObj())
        if (CTransForm* cards = CTransForm::GetInstance()) cards->SetKeep(keep);
}

void CNetMsgTransForm::OnTransformCollection(CAr& ar, CObj2D*) {
    // SetCollection reads the archive itself, so the size is tested up front: 2 bytes of
    // collection, 4 of flags and 1 of bool make 7. A shorter message changes nothing.
    if (ar.GetBytesLeft() < 7) return LogShort("a collection");
    if (CTransForm* cards = CTransForm::GetInstance()) cards->SetCollection(ar);
}

void CNetMsgTransForm::OnTransformChange(CAr& ar, CObj2D*) {
    const int card = ar.GetWord();
    const int count = ar.GetWord();
    if (ar.IsShortRead()) return LogShort("a count change");
    if (CTransForm* cards = CTransForm::GetInstance()) cards->SetCountTransForm(card, count);
    if (CWndTransformWindow2* window = CWndTransformWindow2::GetInstance()) window->UpdateList();
}

// CTransForm reads the message, fills the record and returns its kind; a negative kind ends the
// work with no window touched. A kind above 2 presents nothing but still reaches the refresh at
// the end.
void CNetMsgTransForm::OnTransformRedrawInfo(CAr& ar, CObj2D*) {
    CTransForm* cards = CTransForm::GetInstance();
    if (!cards) return;
    TransFormRedraw record;
    const int kind = cards->OnTransformRedrawInfo(ar, &record);
    if (kind < 0) return;
    // A redrawn card replaces the result shown; a confirmed one leaves the draw window for the popup. A
    // draw window still open shows the new record itself.
    if (kind == 1 || kind == 2) CFrameLayer::DeleteFrame("CWndItemSelectResultWindow");
    // Decides whether Present is needed. With kind 0 and a draw window open, nothing new is
    // presented; with none open, the skip flag picks the popup, otherwise the draw window. Kind 2
    // leaves this false and goes to the popup whatever the skip flag says.
    const bool drawShown = (kind == 0 || kind == 1) && CWndItemSelectResultWindow::GetInstance();
    if (!drawShown && kind == 0 && m_bSynthesisSkip)
        Present(Presentation::SynthesisPopup, record.m_nTransformId, false);
    else if (!drawShown && (kind == 0 || kind == 1))
        Present(Presentation::DrawWindow, record.m_nTransformId, false);
    else if (kind == 2)
        Present(Presentation::SynthesisPopup, record.m_nTransformId, false);
    // A new record can still be redrawn: an open result popup offers its redraw button.
    if (kind == 0)
        if (CWndSynthesisResultPopup* popup = CWndSynthesisResultPopup::GetInstance()) popup->ShowRedrawBtn();
    // Whatever the kind: the menu bar's redraw button follows the records, and the redraw window is
    // rebuilt, or closes once none is left.
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->UpdateVisibleTransformRedrawBtn();
    OnTransformRedrawRecordsChanged();
}

void CNetMsgTransForm::SendTransformEquip(int card) {
    SendRequest(GetNetManager(), 3186, static_cast<unsigned short>(card));
}

// The presentation is armed before the packet leaves, so it is ready for the gain that answers.
// The cards follow their count, and an empty list goes out as a bare 0.
void CNetMsgTransForm::SendTransformCompose(const std::vector<int>& cards, bool skip) {
    m_bShowReward = true;
    m_bSynthesisSkip = skip;
    CNetRequest packet(GetNetManager(), 3189);
    PutRequestValues(packet, static_cast<unsigned short>(cards.size()));
    for (int card : cards) PutRequestValues(packet, static_cast<unsigned short>(card));
    packet.Send();
}

void CNetMsgTransForm::SendTransformRedrawChange(int serial) {
    SendRequest(GetNetManager(), 3192, static_cast<unsigned>(serial));
}

void CNetMsgTransForm::SendTransformRedrawConfirm(int serial) {
    SendRequest(GetNetManager(), 3193, static_cast<unsigned>(serial));
}

void CNetMsgTransForm::SendTransformRedrawCheckTime(int serial) {
    SendRequest(GetNetManager(), 3194, static_cast<unsigned>(serial));
}

// A missing CTransForm is treated like a saved card of 0: nothing is sent. True says only that the
// request went out.
bool CNetMsgTransForm::SendTransformAutoSummon() {
    CTransForm* cards = CTransForm::GetInstance();
    const int saved = cards ? cards->GetTransformSave() : 0;
    if (saved <= 0) return false;
    SendTransformEquip(saved);
    return true;
}

// Sets skip so that the next gain opens the popup, and lowers the result flag for that one popup;
// OnTransformAdd raises it again afterwards.
void CNetMsgTransForm::ShowTransFormRewardData() {
    m_bShowReward = true;
    m_bSynthesisSkip = true;
    m_bResultFlag = false;
}

// ---- Installed by the floor list.
void InstallNetMsgTransForm() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgTransForm>(500);
    // A transform card used from its tooltip shows what it gave.
    CItemWindowHooks::Get().pfnArmTransformReward = [] { CNetMsgTransForm::GetInstance()->ShowTransFormRewardData(); };
}
