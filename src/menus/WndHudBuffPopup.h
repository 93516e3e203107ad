#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CBuff;
class CBuffElem;
class CLabelControl;
class CListControl;
class CMover2D;

// One row of the buff popup: the buff's icon and description, made once, and its time left, refreshed
// every frame. The row's tag in the list is the buff's item index.
class CWndHudBuffPopupList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndHudBuffPopupList)
public:
    static constexpr int kFrameId = 1861;
    enum { kIcon = 1518, kText = 1703, kTime = 1371, kDelete = 1043 };

    static CWndHudBuffPopupList* create();
    ~CWndHudBuffPopupList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    // Fills the row on the first call that finds the buff's record; later calls refresh its time.
    void UpdateInfo(CBuffElem* elem, CMover2D* owner);
    // The time left as the row shows it: whole hours, minutes or seconds over their unit, or "-" for a
    // buff shown without a time (time kind 2) or one whose time is over.
    static std::string TimeText(double remaining, int timeKind);
    const std::string& GetTimeText() const { return m_strTime; }
    bool IsFilled() const { return m_bFilled; }
    int GetBuffIndex() const { return m_nBuffIndex; }

    // The delete button: a question naming the buff, whose Yes asks the server to remove it.
    void OnButton_BuffDelete();
    static void OnButton_BuffDeletePop(CEvent* answer, int buffIndex);

private:
    // Shown only on the bible war's marked buff and its balance buff.
    void ApplyDeleteButton();

    CLabelControl* m_pTime = nullptr;
    int m_nBuffIndex = 0;
    std::string m_strTime;
    bool m_bFilled = false;
};

// The player's buffs in a list: a row for each buff item, added as a buff comes and removed as it goes,
// in step with the player's buff list every frame. Opened by the field menu's buff button; a tap on
// another window's control closes it, as its close button does.
class CWndHudBuffPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndHudBuffPopup)
public:
    static constexpr int kFrameId = 1859;
    enum { kList = 1423, kClose = 1043 };
    static constexpr float kRowHeight = 70;

    ~CWndHudBuffPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    void OnUpdate(float dt) override;
    CListControl* GetList() const { return m_pList; }
    // The row of the buff item, or null.
    CWndHudBuffPopupList* FindRow(int itemIndex) const;

private:
    CListControl* m_pList = nullptr;
    CBuff* m_pBuff = nullptr;
};

// What the bible war gives the buff popup: a bible buff's text for the player's race, and the request
// that removes one of its buffs. The floor that keeps the war registers them.
struct IBuffPopupBibleWar {
    virtual ~IBuffPopupBibleWar() = default;
    virtual std::string GetBuffText(int buffIndex) = 0;
    virtual void SendBuffDelete(int buffIndex) = 0;
};
// Returns the one it replaces.
IBuffPopupBibleWar* SetBuffPopupBibleWar(IBuffPopupBibleWar* war);
