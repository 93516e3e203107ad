#pragma once
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of transform cards: card gains and count changes, collections, equips
// (the player's own and any mover's in a zone packet) and redraw records go into CTransForm; the equip,
// compose and redraw requests go out. Three flags decide how the next card gain is presented: armed by a
// compose or by a card item's use, consumed by the next gain.
class CNetMsgTransForm : public CNetMsgHandler {
public:
    static CNetMsgTransForm* GetInstance();

    void AddMessage() override;

    // How the last card gain was shown: the synthesis result popup or the draw result
    // window.
    enum class Presentation { None, SynthesisPopup, DrawWindow };

    // 3184 in: u8 (unused), u16 card, u16 new count.
    void OnTransformAdd(CAr& ar, CObj2D* obj);
    // 3185 in: empty.
    void OnTransformEquipCancel(CAr& ar, CObj2D* obj);
    // 3186 in: u8 (unused), u16 card. An owned card becomes the saved one.
    void OnTransformEquip(CAr& ar, CObj2D* obj);
    // 3187 in, addressed to a mover: u16 card (0 = none), i32 seconds left, bool trial.
    void OnTransformAroundEquip(CAr& ar, CObj2D* obj);
    // 3188 in: u16 collection, u32 member flags, bool active.
    void OnTransformCollection(CAr& ar, CObj2D* obj);
    // 3190 in: u16 card, u16 new count.
    void OnTransformChange(CAr& ar, CObj2D* obj);
    // 3191 in: u8 kind, u32 serial, u32 card, i64 expiry, u8 redraws used.
    void OnTransformRedrawInfo(CAr& ar, CObj2D* obj);

    // 3186 out: u16 card.
    void SendTransformEquip(int card);
    // 3189 out: u16 n, n x u16 card. Arms the next gain's presentation first.
    void SendTransformCompose(const std::vector<int>& cards, bool skip);
    // 3192 / 3193 / 3194 out: u32 serial.
    void SendTransformRedrawChange(int serial);
    void SendTransformRedrawConfirm(int serial);
    void SendTransformRedrawCheckTime(int serial);
    // Sends 3186 with the saved card; false, with nothing sent, without one.
    bool SendTransformAutoSummon();
    // There is no request that cancels a transformation.
    void SendTransformEquipCancel(int) {}

    // A card item is about to be used: its card is shown in the synthesis popup without its banner.
    void ShowTransFormRewardData();
    bool IsTransformSynthesisSkip() const { return m_bSynthesisSkip; }
    bool IsShowReward() const { return m_bShowReward; }
    bool GetResultFlag() const { return m_bResultFlag; }
    // The presentation the last armed gain or redraw chose, with its card and banner flag.
    Presentation GetLastPresentation() const { return m_lastPresentation; }
    int GetLastPresentedCard() const { return m_nLastPresentedCard; }
    bool GetLastPresentedFlag() const { return m_bLastPresentedFlag; }
    // Back to the start of a run.
    void Clear() override;

private:
    void Present(Presentation how, int card, bool flag);

    bool m_bShowReward = false;
    bool m_bSynthesisSkip = false;
    bool m_bResultFlag = true;
    Presentation m_lastPresentation = Presentation::None;
    int m_nLastPresentedCard = 0;
    bool m_bLastPresentedFlag = false;
};
