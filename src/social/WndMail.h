#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CAr;
class CEvent;
class CItemControl;
struct MailRecord;

// One mail of a box: its two texts, up to four attachment slots filled item, gold, cash in the order
// 1350, 1342, 1331, 1320, the time until it expires ("만료" once it has), and a button taking this
// mail's attachments.
class CPanelMail : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMail)
public:
    static constexpr int kFrameId = 1831;
    enum { kFirstText = 1371, kSecondText = 1382, kExpiry = 1393, kTake = 1043 };
    static constexpr int kSlots[4] = {1350, 1342, 1331, 1320};

    static CPanelMail* create();
    ~CPanelMail() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Reads one mail record; false (logged) when it was cut short, the row then shows what it had.
    bool SetInfo(CAr& ar);
    void SetInfo(const MailRecord& mail);
    int64_t GetMailId() const { return m_nMailId; }
    void OnButton_Button1(CEvent* event);

private:
    int64_t m_nMailId = 0;
    std::vector<CItemControl*> m_vecItemCtrl;
};

// A page of the mailbox: the listed mail of one box, the take-all button and the label of an empty box.
// Each page asks for its own box; a list of another box asks for the own box once more, and not again
// until the page asks anew, so two pages can never ask each other's boxes round and round.
class CTabMail : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabMail)
public:
    static constexpr int kFrameId = 1037;
    enum { kList = 1423, kTakeAll = 1043, kEmpty = 1371 };

    ~CTabMail() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    int GetMaillType() const { return m_nMailType; }
    void SetList();
    void OnMailList(CAr& ar);
    void OnMailGet();
    void OnButton_Button1(CEvent* event);
    // Every mail row in list order; rows the list had not built yet (it builds those that come into
    // view) are built now.
    std::vector<CPanelMail*> GetRows();

protected:
    void AskOwnBox();

    int m_nMailType = 0;
    bool m_bAskedAgain = false;
    std::vector<int64_t> m_vecMailId; // the listed mail, in list order
};

class CTabMailGeneral : public CTabMail {
    FRAME_INSTANCE_DECLARE(CTabMailGeneral)
public:
    CTabMailGeneral() { m_nMailType = 1; }
    ~CTabMailGeneral() override;
};

class CTabMailGuild : public CTabMail {
    FRAME_INSTANCE_DECLARE(CTabMailGuild)
public:
    CTabMailGuild() { m_nMailType = 2; }
    ~CTabMailGuild() override;
};

class CTabMailAccount : public CTabMail {
    FRAME_INSTANCE_DECLARE(CTabMailAccount)
public:
    CTabMailAccount() { m_nMailType = 3; }
    ~CTabMailAccount() override;
};

// The mailbox: tabs of the general, guild and account boxes, each page made on its first selection,
// with a badge lit on each box the menu bar's unread flags mark. A wait layer covers it while a request
// is out.
class CWndMail : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMail)
public:
    static constexpr int kFrameId = 1036;
    enum { kTabGeneral = 1686, kTabGuild = 1690, kTabAccount = 1691, kTabPlace = 1087 };
    static constexpr const char* kWaitLayer = "MAIL_LOAD_WAIT";
    static constexpr int kBadgeMax = 99;

    ~CWndMail() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetSelectTab(int id);
    void SetCurrentTapLayer(int id);
    int GetSelectTab() const { return m_nSelectTab; }
    void SetList();
    void OnMailList(CAr& ar);
    void OnMailGet();
    void SetWaitFlag(bool on);
    void UpdateBadge();
    // The page of the selected tab, or null.
    CTabMail* GetTabClass() const;
    plat::core::Vec2 GetTabPos() const { return m_vTabPos; }

private:
    int m_nSelectTab = 0;
    plat::core::Vec2 m_vTabPos;
};
