#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CEvent;
class CMenuEx;
class CSprPack;
namespace plat::scene {
class Sprite;
}

// The edition's guild-name rules in their order (valid letters, length, repeated letters 4 / 4 / 3,
// blanks, at most 3 blanks, filtered words); the first that fails shows its message and ends the test.
bool CheckGuildNameRules(const std::string& name);

// The founding page of the guild window (frame 1368): a name, one of twelve marks, free joining (1575)
// or by approval (1576), and the cost in gold. Founding is two answers of the server: the name check
// (1103), whose acceptance sends the founding request (1072) with the name kept in between.
class CTabGuildCreate : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabGuildCreate)
public:
    static constexpr int kFrameId = 1368;
    static constexpr int kMarks = 12;
    enum : int { kNameEdit = 1206, kCost = 1278, kFreeJoin = 1575, kByApproval = 1576, kCreate = 1043 };
    static constexpr int kSlots[kMarks] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321, 1322, 1323};

    ~CTabGuildCreate() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void onExit() override;

    void InitGuildCreate();
    CMenuEx* GetGuildMarkMenu(int index) const;
    bool CheckGuildName(const std::string& name) { return CheckGuildNameRules(name); }
    // False (with its message box) for an index outside the marks.
    bool CheckGuildMark(int index);
    // The server took the name: the founding request goes out.
    void AcceptGuildName();
    void OnGuildCreate(CEvent* event);
    void OnGuildMarkClick(int index);

    int GetSelectedMark() const { return m_nSelectedMark; }
    const std::string& GetPendingName() const { return m_strPendingName; }
    plat::scene::Sprite* GetCheckIcon() const { return m_pCheckIcon; }

private:
    void MakeGuildMarkList();
    void MakeMarkSelectIcon();
    void Create();
    void ReleasePack();

    int m_nSelectedMark = -1;
    plat::scene::Sprite* m_pCheckIcon = nullptr;
    CSprPack* m_pMarkPack = nullptr;
    std::string m_strPendingName;
    std::vector<CMenuEx*> m_vecMarkMenus;
    std::vector<plat::scene::Node*> m_vecMarkSlots;
};

// The mark change popup (frame 1394): seventy marks, ten a page over pages 0 to 6, the chosen one sent
// (2087) for the ruby price of cash price 182.
class CWndGuildMarkChange : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGuildMarkChange)
public:
    static constexpr int kFrameId = 1394;
    static constexpr int kPerPage = 10;
    static constexpr int kLastPage = 6;
    static constexpr int kMenuTag = 80;
    enum : int { kPrice = 1080, kPrevious = 1043, kNext = 1054, kOk = 1484 };
    static constexpr int kSlots[kPerPage] = {1320, 1331, 1342, 1350, 1351, 1352, 1353, 1354, 1355, 1321};

    ~CWndGuildMarkChange() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return false; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void onExit() override;

    void CheckWithUpdateStatus();
    void OnGuildMarkClick(int mark);
    void OnBnClickedOk();

    int GetPage() const { return m_nPage; }
    void SetPage(int page) { m_nPage = page; }
    int GetSelectedMark() const { return m_nSelectedMark; }

private:
    void OnButton_Previous();
    void OnButton_Next();
    void MakeGuildMarkList();

    int m_nSelectedMark = -1;
    int m_nPage = 0;
    plat::scene::Sprite* m_pCheckIcon = nullptr;
    CSprPack* m_pMarkPack = nullptr;
    std::vector<CMenuEx*> m_vecMarkMenus;
    std::vector<plat::scene::Node*> m_vecMarkSlots;
};
