#pragma once
#include <string>

#include "ui/EventDispatcher.h"
#include "ui/FrameLayer.h"

class CItem;

// The number pad (frame 1457): ten digit keys, back, Max and Enter over a label showing the number with
// thousands separators. The opener sets the caps (a maximum while the Max key is in use, optionally a
// second limit, else 999), a minimum Enter asks for, and what Enter does (the shop type):
//   0 item dealing: closes when an item is bound     2 the battlefield shop's purchase question
//   1 guild dealing: closes                          3, 4 "key" to the listener: CEvent(number, pad, 2)
// A pad may be bound to an item of the player's (kept by its id and looked up when needed); the item
// messages make it re-check the item, and a vanished item closes it with a notice. The pad never deletes
// itself inside its own call: it leaves its instance at once (openers test GetInstance after each call)
// and is released on the next frame.
class CWndNumPad : public CFrameLayer, public CEventDispatcher {
    FRAME_INSTANCE_DECLARE(CWndNumPad)
public:
    enum {
        kKeyOne = 1461, // 1461..1469: the digits 1..9
        kKeyNine = 1469,
        kKeyBack = 1470,
        kKeyEnter = 1471,
        kKeyMax = 1472,
        kLabelNumber = 1473,
        kKeyZero = 1474,
    };
    static constexpr int kPlainCap = 999;

    int GetFrameId() const override { return 1457; }
    bool Initialize(plat::scene::Node* parent, unsigned long id) override;
    void OnButtonClick(plat::core::Ref* sender, int controlId) override;

    void SetShopType(int type) { m_nShopType = type; }
    void SetMinNumber(int minimum) { m_nMinNumber = minimum; }
    void SetMaxNumber(int maximum) { m_nMaxNumber = maximum; }
    void SetMaxLimit(int limit) { m_nMaxLimit = limit; }
    void SetUsingMaxLimit(bool on) { m_bUsingMaxLimit = on; }
    bool GetUsingMaxLimit() const { return m_bUsingMaxLimit; }
    // Shows or hides the Max key; the maximum caps the number while it is on.
    void SetUsingMax(bool on);
    bool GetUsingMax() const { return m_bUsingMax; }
    // Enters the maximum as if it had been typed.
    void SetMax();

    // Binds an item of the player's: an item without a record closes the pad; one that cannot be more
    // than one (stack maximum 1, or a count of 1) acts at once; any other turns the Max key on. With a
    // name only dealing kind 1 acts at once on a single item, and kind 2 always does.
    void SetDealingData(CItem* item, int kind);
    void SetDealingData(CItem* item, const std::string& name, int kind);
    void SetGuildDealingData(int value, int guildValue);
    void SetBattleFieldDealingData(int kind, int value, int value3);

    int GetNumber() const;
    const std::string& GetNumberString() const { return m_strNumber; }
    void SetEventTarget(const Listener& fn) { AddEventListener("key", fn); }
    // The bound item is looked up again; gone (or never bound), the pad closes with a notice.
    void UpdateStatus();
    // Unbinds the item and closes the pad (released on the next frame).
    void Destoy();
    bool IsClosing() const { return m_bClosing; }

    void OnBnClickedNpadBack();
    void OnBnClickedNpadEnter();
    void OnBnClickedNpadMax();
    void OnBnClickedNpadZero() { EnterDigit("0"); }

private:
    // The caps of one entry: the typed digits (or the maximum) appended to the number.
    void EnterDigit(const std::string& digits);
    void ShowNumber();
    // What Enter does once the minimum holds.
    void ActByShopType();
    CItem* BoundItem() const;
    void Bind(CItem* item, int kind);

    int m_nShopType = 0;
    int m_nBattleFieldKind = 0;
    std::string m_strItemName;
    int m_nDealingValue = 0;
    int m_nDealingKind = 0;
    int m_nGuildValue = 0;
    int m_nBattleFieldValue = 0;
    int m_nMinNumber = 0;
    int m_nMaxNumber = 99;
    int m_nMaxLimit = 0;
    bool m_bUsingMax = false;
    bool m_bUsingMaxLimit = false;
    bool m_bEntering = false;
    std::string m_strNumber = "1";
    unsigned m_dwItemId = 0;
    bool m_bItemBound = false;
    bool m_bClosing = false;
};
