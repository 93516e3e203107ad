// The lower floors' questions answered from the floors above them: the device from the edition's
// platform object, the editions made once the configuration is read, the game modes of the content
// registry, the world the options and the sleep mode ask, the player the unlock table asks, the root
// layer's window stack for the connections and the daily events, and the loading pages' tips. Wired
// when its floor is installed, so that every caller (the tests that never run the start-up too) finds them.
#include <string>
#include <vector>

#include "net/ConnectionScreen.h"
#include "quest/PropDailyEvent.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"

#include "controls/PanelControl.h"
#include "data/ContentsOpenMgr.h"
#include "edition/TargetManager.h"
#include "edition/TargetPlatform.h"
#include "effects/EnvironmentalEff.h"
#include "login/WndLoading.h"
#include "menus/PanelLeftPaneTargetList.h"
#include "platform/scene/sprite.h"
#include "pvp/ContentsSiege.h"
#include "quest/QuestManager.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "shell/ContentsManager.h"
#include "shell/DeviceInfo.h"
#include "shell/SleepMode.h"
#include "ui/FactoryControl.h"
#include "ui/WndAlert.h"
#include "world/LoadManager.h"
#include "world/Obj2D.h"
#include "world/ObjArray.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

namespace {

// Holds no state: each question goes to the platform object that is current at the time of the
// call. That object must exist by then, which PlatformDevice checks before it hands this adapter
// out.
class CPlatformDeviceInfo : public IDeviceInfo {
public:
    void GetDevicePath(char* buffer, size_t size) override {
        CTargetPlatform::GetInstance()->GetDevicePath(buffer, size);
    }
    void GetDeviceName(char* buffer, size_t size) override {
        CTargetPlatform::GetInstance()->GetDeviceName(buffer, size);
    }
    float GetDeviceDensity() override { return CTargetPlatform::GetInstance()->GetDeviceDensity(); }
    float GetDeviceDpi() override { return CTargetPlatform::GetInstance()->GetDeviceDpi(); }
};

// Answers null while there is no platform object. The test runs on every call, so a platform made
// later is picked up without wiring the hook again; the adapter itself is built once.
IDeviceInfo* PlatformDevice() {
    static CPlatformDeviceInfo device;
    return CTargetPlatform::GetInstance() ? &device : nullptr;
}

// Runs through the hook given to CConfig, not at installation, so the target manager is looked up
// only when the hook is called.
void CreateEditions() {
    if (CTargetManager* manager = CTargetManager::GetInstance()) manager->CreateTargetInstances();
}

// The registry passes itself in. Without a siege object nothing is added, so the kSiegeContents
// entry is not made here.
void RegisterSiege(CContentsManager& manager) {
    if (CContentsSiege* siege = CContentsSiege::GetInstance())
        manager.AddContents(CContentsManager::kSiegeContents, siege);
}

class COptionWorld : public IOptionWorld {
public:
    bool GetActiveUser(OptionActiveUser& user) override {
        const CUser2D* active = CUser2D::GetActiveUser();
        // On false `user` is left untouched, so its fields may be read only after a true answer.
        if (!active) return false;
        user.id = active->GetId();
        user.nCharacterNumber = active->GetCharacterNumber();
        user.idUser = active->GetUserId();
        return true;
    }

    EffectObjectFacts GetFacts(const CObj2D& object) override {
        EffectObjectFacts facts;
        facts.bActiveObj = object.IsActiveObj();
        facts.bPlayer = object.IsPlayer();
        // The class type is tested before the cast, so objects of other types skip it. For them
        // `mover` stays null, and the hidden, servant and master facts keep the defaults of
        // EffectObjectFacts.
        const CMover2D* mover = nullptr;
        if (object.GetClassType() == OBJTYPE_MOVER || object.GetClassType() == OBJTYPE_USER)
            mover = dynamic_cast<const CMover2D*>(&object);
        facts.bMover = mover != nullptr;
        if (mover) {
            // Only a CUser2D can count as hidden; any other mover gives a null cast and so false,
            // while its servant and master facts are still filled in.
            const CUser2D* user = dynamic_cast<const CUser2D*>(mover);
            facts.bHiddenUser = user && !user->IsSprVisible();
            facts.bServant = mover->IsServant();
            facts.idMaster = mover->GetMasterId();
        }
        return facts;
    }

    void UpdatePanelUser(plat::scene::Node* panel) override {
        // Goes from the scene node to its row, from the row to the target list that owns it, and
        // from there to the mover shown. A null panel or a failed cast at any step ends in a null
        // mover, and the call does nothing.
        auto* row = dynamic_cast<CPanelControl*>(panel);
        auto* frame = row ? dynamic_cast<CPanelLeftPaneTargetList*>(row->GetFrameLayer()) : nullptr;
        CMover2D* mover = frame ? frame->GetMover() : nullptr;
        if (mover && mover->IsPlayer())
            if (CUser2D* user = dynamic_cast<CUser2D*>(mover)) user->UpdateSprVisible(false);
    }
};

class CSleepModeField : public ISleepModeField {
public:
    bool IsFieldShown() override {
        CZoneLayer2D* zone = CZoneLayer2D::GetInstance();
        return zone && zone->isVisible();
    }

    plat::scene::Node* MakePicture(const std::string& path, const plat::core::Vec2& position,
                                   const plat::core::Vec2& anchor) override {
        return CFactoryControl::MakeSprite(path, position, anchor);
    }

    void OnEffectLevelsChanged() override {
        // The zone may be null here, for instance before there is a world. Shadows and background
        // are then skipped, but the weather is still updated.
        CZone2D* zone = CWorld::m_pInstance ? CWorld::m_pInstance->GetActZone() : nullptr;
        if (zone) {
            const CObjArray& movers = zone->GetObjList(5);
            for (int i = 0; i < movers.GetSize(); ++i)
                if (CObj2D* mover = movers.GetAt(i)) mover->CreateShadow();
        }
        if (CEnvironmentalEff* environment = CEnvironmentalEff::GetInstance()) environment->UpdateWeather();
        if (zone)
            if (CZoneRenderer* renderer = zone->GetRenderer()) renderer->ReFreshBackGround();
    }

    plat::scene::Node* GetRootLayer() override { return CRootLayer::PeekInstance(); }
};

class CContentsOpenPlayer : public IContentsOpenPlayer {
public:
    bool GetActiveLevel(int& level) override {
        CUser2D* user = CUser2D::GetActiveUser();
        // `level` is written only when there is an active user; on false the caller's value
        // stands.
        if (!user) return false;
        level = user->GetLevel();
        return true;
    }
    // Must be asked before IsQuestActivity and IsQuestDone, which use the quest manager without
    // testing it for null.
    bool HasQuests() override { return CQuestManager::GetInstance() != nullptr; }
    bool IsQuestActivity(int category, int index) override {
        return CQuestManager::GetInstance()->IsActivity(category, index);
    }
    bool IsQuestDone(int category, int index) override {
        CQuestManager* quests = CQuestManager::GetInstance();
        // A quest counts as done in either of the two states, so a caller cannot tell from this
        // answer which one it is in.
        return quests->IsSucceed(category, index) || quests->IsComplete(category, index);
    }
    // One OK button, no callback. A box that was already open takes the new message and is marked to
    // repeat, so that the press being handled (this may run from inside the box's own callback) keeps it.
    void OpenLockAlert(const std::string& text) override {
        // Read before OpenWindow, because afterwards a box exists in both cases and a reused one
        // could no longer be told from a new one.
        const bool wasOpen = CWndAlert::GetInstance() != nullptr;
        CWndAlert* box = CWndAlert::OpenWindow(text, 1, {}, 300, 144, false, true, false, 0);
        if (wasOpen && box) box->SetRepeat();
    }
};

// Returns a reference, so no list is copied here. The load manager must exist when the tips are
// asked for.
const std::vector<std::string>& LoadingTips() {
    return CLoadManager::GetInstance()->GetGameTips();
}

// Each call looks the root layer up again and uses it without a null test, so connections may use
// this screen only while the root layer exists.
class CRootConnectionScreen : public IConnectionScreen {
public:
    void OpenWaitingPopup() override { CRootLayer::GetInstance()->OpenWaitingPopup(""); }
    void DeleteWaitingPopup() override { CRootLayer::GetInstance()->DeleteWaitingPopup(); }
    void GameQuit(CEvent* event) override { CRootLayer::GetInstance()->GameQuit(event); }
};

class CDailyEventScreen : public IDailyEventScreen {
public:
    // Only tells whether a window came up; the frame itself is not handed to the daily events.
    bool OpenWindow(const std::string& name) override { return OPEN_UIFRAME(name, 0) != nullptr; }

    bool OpenLinkedWindow(const std::string& name, int kind, bool viaMainMenu, int button) override {
        CRootLayer* root = CRootLayer::GetInstance();
        if (!root) return false;
        // The main menu has to open before the requested window, and its summary pages are cleared
        // in between, so that the window opens last over a menu without them.
        if (viaMainMenu) {
            root->OpenUIFrame("CWndMainMenu", 2, true, true);
            root->DeleteAllMainSummaryPages("");
        }
        CFrameLayer* window = root->OpenUIFrame(name.c_str(), kind, true, true);
        if (!window) return false;
        // The button is pressed only after the window has opened, and 0 means no button. With name
        // "A" and button 3, "A" is opened and then handles button 3 as if clicked; a button of 0
        // just leaves it open.
        if (button != 0) window->OnButtonClickFunc(button);
        return true;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallStaticWiring() {
    {
        // The setters below take plain pointers to these adapters, which therefore have to outlive
        // this function; as statics they last until the program ends. They hold no data of their
        // own, so nothing about a player or zone is kept between calls.
        static CRootConnectionScreen connectionScreen;
        static CDailyEventScreen dailyEventScreen;
        static COptionWorld optionWorld;
        static CSleepModeField sleepField;
        static CContentsOpenPlayer contentsPlayer;
        // These hooks are passed as function addresses and not called here, so the platform,
        // editions and siege need not exist yet when the wiring is installed.
        SetDeviceInfoHook(&PlatformDevice);
        CConfig::SetEditionHook(&CreateEditions);
        CContentsManager::AddContentsRegistrar(&RegisterSiege);
        CClientOption::SetOptionWorld(&optionWorld);
        CSleepMode::SetField(&sleepField);
        CContentsOpenMgr::SetPlayer(&contentsPlayer);
        SetConnectionScreen(&connectionScreen);
        CPropDailyEvent::SetScreen(&dailyEventScreen);
        CWndLoading::SetGameTipsSource(&LoadingTips);
    }
}
