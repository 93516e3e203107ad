#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "social/Friends.h"
#include "ui/FrameLayer.h"

class CEvent;

// One row of the community window's lists: a friend, a suggested player or a player who sent a request,
// with the buttons of its kind (Button2, the character information, on every row).
class CPanelFriend : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelFriend)
public:
    static constexpr int kFrameId = 1840;
    enum {
        kPortrait = 1518,
        kHidden = 1371,
        kName = 1382,
        kLevel = 1393,
        kPower = 1404,
        kZone = 1407,
        kInvite = 1043,
        kInfo = 1054,
        kDelete = 1055,
        kAsk = 1056,
        kAccept = 1057,
        kRefuse = 1058
    };
    static constexpr const char* kDeleteKey = "DeleteFriendPop";

    static CPanelFriend* create();
    ~CPanelFriend() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetFriend(const CFriends::Friend* entry);
    void SetFriendSuggestInfo(const CFriends::FriendsSuggestInfo* info);
    void SetFriendRequireInfo(const CFriends::RequireFriendInfo* info);
    void UpdateInfo(int level, int cls, int portraitFlag, int battlePower, unsigned zoneId, bool online);
    void DeleteFriendPop(CEvent* event);

    void OnButton_Button1(CEvent* event);
    void OnButton_Button2(CEvent* event);
    void OnButton_Button3(CEvent* event);
    void OnButton_Button4(CEvent* event);
    void OnButton_Button5(CEvent* event);
    void OnButton_Button6(CEvent* event);

    uint64_t GetId() const { return m_nId; }
    const std::string& GetName() const { return m_strName; }

private:
    void Take(uint64_t id, const std::string& name, std::initializer_list<int> buttons);

    uint64_t m_nId = 0;
    std::string m_strName;
};

// The friend list: friends in the list's stored order (enemies and mercenary-only entries left out),
// only those logged in while Check1 is on, with "shown / listed" on Labelctrl2.
class CTabCommunityFriend : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabCommunityFriend)
public:
    static constexpr int kFrameId = 1035;
    enum { kList = 1423, kOnlineOnly = 1144, kCount = 1382, kInvite = 1043 };

    // Opens the invitation window in its friend mode (the guild's window, a floor above); null: the
    // window opens by class name alone.
    using FriendInvitationHook = void (*)();
    static void SetFriendInvitationHook(FriendInvitationHook hook);
    static FriendInvitationHook GetFriendInvitationHook();
    static void OpenFriendInvitation();

    ~CTabCommunityFriend() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    bool GetConnectCheck();
    void UpdateStatus();
    // Every friend row in list order; rows the list had not built yet (it builds those that come into
    // view) are built now.
    std::vector<CPanelFriend*> GetRows();

private:
    void OnButton_Invite();
};

// The received friend requests, with refuse-all and accept-all; "%d / 10" counts the held requests.
class CTabCommunityFriendRequest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabCommunityFriendRequest)
public:
    static constexpr int kFrameId = 1605;
    enum { kList = 1423, kCount = 1371, kRefuseAll = 1043, kAcceptAll = 1054 };

    ~CTabCommunityFriendRequest() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void MakeRequestFriendList();
    void OnButton_Button1(CEvent* event);
    void OnButton_Button2(CEvent* event);
    int GetRowCount() const { return m_nRows; }

private:
    int m_nRows = 0;
};

// The server's friend suggestions, its own copy of the last list; players who became friends or were
// asked since are left out. "%d / 5" counts the shown rows.
class CTabCommunityFriendRecommend : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabCommunityFriendRecommend)
public:
    static constexpr int kFrameId = 1606;
    enum { kList = 1423, kCount = 1371, kInvite = 1043 };

    ~CTabCommunityFriendRecommend() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    void MakeSuggestFriendList(const std::vector<CFriends::FriendsSuggestInfo>& list);
    void MakeList();
    void ClearList();
    // The player asked this name: its suggestions are marked and the list rebuilt.
    void MarkRequested(const std::string& name);
    const std::vector<CFriends::FriendsSuggestInfo>& GetSuggestions() const { return m_vecSuggest; }
    int GetRowCount() const { return m_nRows; }

private:
    std::vector<CFriends::FriendsSuggestInfo> m_vecSuggest;
    int m_nRows = 0;
};

// The full-screen community window: the friend, request and suggestion tabs, each page made on its
// first selection. The zone is hidden while it is in the scene.
class CWndCommunityWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCommunityWindow)
public:
    static constexpr int kFrameId = 1043;
    enum { kTabPlace = 1087, kTabFriend = 1686, kTabRequest = 1690, kTabSuggest = 1694, kPicture = 1518 };

    ~CWndCommunityWindow() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void onEnter() override;
    void onExit() override;
    void OnUpdate(float dt) override;

    void SetBeginTab();
    void SetTab(int id);
    void OnBnClickedTab1();
    void OnBnClickedTab2();
    void OnBnClickedTab6();
    void OnBnClickedPicture1() {}
    void UpdateBadge();
    void AlramUpdate() {}
    int GetCurrentTab() const { return m_nCurrentTab; }

private:
    plat::core::Vec2 m_vPagePos;
    int m_nCurrentTab = kTabFriend;
};
