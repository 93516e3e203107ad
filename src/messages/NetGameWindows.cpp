/*
 * Puts an interface between the network code and each group of game windows, so that a message can
 * be handled whether or not those windows exist. A setter stores its pointer in the CRegistered
 * slot of its interface, and the matching getter reads the same slot, passing an object that does
 * nothing as the fallback. Getters return references, so callers need no null check; before
 * registration a call has no effect and a question gets false. The slots are separate: registering
 * one group leaves the others on their fallbacks.
 */
#include "core/Registered.h"
#include "messages/NetGameHooks.h"

namespace {

struct CNoNetGameHud final : INetGameHud {
    void MakeComingItems(CRootLayer*) override {}
    bool DeferLevelUp() override { return false; }
    bool HasMainMenu() override { return false; }
};

struct CNoNetGameMenus final : INetGameMenus {
    void OpenRevival(const std::string&, int, int, int, int, int) override {}
    // The false comes with the caller's pointer untouched, so the user object stays in the
    // caller's hands.
    bool ShowTargetPlayerInfo(const int (&)[11], std::unique_ptr<CUser2D>&) override { return false; }
    void SwitchOffPvpMode() override {}
    void OnZoneEntered(CZone2D*) override {}
    void OfferBetterEquipment(CUser2D*) override {}
    void OfferBetterEquipmentNow(CUser2D*) override {}
};

struct CNoNetGameMap final : INetGameMap {
    // The map and the vector are taken by value, so they are gone when the call returns; the quest
    // info stays the caller's.
    void ShowZoneInfo(int, std::map<int, MapBaseCtrlInfo>, std::vector<MonsterPostion>, const MapQuestInfo&) override {}
};

struct CNoNetGameInquiries final : INetGameInquiries {
    // The list comes by reference and is left as it was, not emptied.
    void ShowInquiryList(int, int, std::vector<QuestionAnswerInfo>&) override {}
    void ShowInquiry(std::string, std::string) override {}
};

struct CNoNetGameCharacter final : INetGameCharacter {
    void RefreshEquipSlot() override {}
    void RefreshEquipment() override {}
    void RefreshAttribute(int) override {}
    bool IsEquipmentTabShown() override { return false; }
    void SetInventoryClosesMainMenu(bool) override {}
};

struct CNoNetGameLevelDown final : INetGameLevelDown {
    void OnRequiredLevelDownEnded() override {}
};

struct CNoNetGameFieldBoss final : INetGameFieldBoss {
    void OnFieldBossResultAlarm(int, float) override {}
};

struct CNoNetGameBattleField final : INetGameBattleField {
    void OnBattleFieldState(int, double, int) override {}
};

} // namespace

void SetNetGameHud(INetGameHud* hud) {
    CRegistered<INetGameHud>::Set(hud);
}

INetGameHud& NetGameHud() {
    // As a function-local static it is built on the first call, so the getter also works while
    // other globals are still being constructed. The other getters here do the same.
    static CNoNetGameHud none;
    return CRegistered<INetGameHud>::Get(none);
}

void SetNetGameMenus(INetGameMenus* menus) {
    CRegistered<INetGameMenus>::Set(menus);
}

INetGameMenus& NetGameMenus() {
    static CNoNetGameMenus none;
    return CRegistered<INetGameMenus>::Get(none);
}

void SetNetGameMap(INetGameMap* map) {
    CRegistered<INetGameMap>::Set(map);
}

INetGameMap& NetGameMap() {
    static CNoNetGameMap none;
    return CRegistered<INetGameMap>::Get(none);
}

void SetNetGameInquiries(INetGameInquiries* inquiries) {
    CRegistered<INetGameInquiries>::Set(inquiries);
}

INetGameInquiries& NetGameInquiries() {
    static CNoNetGameInquiries none;
    return CRegistered<INetGameInquiries>::Get(none);
}

void SetNetGameCharacter(INetGameCharacter* character) {
    CRegistered<INetGameCharacter>::Set(character);
}

INetGameCharacter& NetGameCharacter() {
    static CNoNetGameCharacter none;
    return CRegistered<INetGameCharacter>::Get(none);
}

void SetNetGameLevelDown(INetGameLevelDown* levelDown) {
    CRegistered<INetGameLevelDown>::Set(levelDown);
}

INetGameLevelDown& NetGameLevelDown() {
    static CNoNetGameLevelDown none;
    return CRegistered<INetGameLevelDown>::Get(none);
}

void SetNetGameFieldBoss(INetGameFieldBoss* fieldBoss) {
    CRegistered<INetGameFieldBoss>::Set(fieldBoss);
}

INetGameFieldBoss& NetGameFieldBoss() {
    static CNoNetGameFieldBoss none;
    return CRegistered<INetGameFieldBoss>::Get(none);
}

void SetNetGameBattleField(INetGameBattleField* battleField) {
    CRegistered<INetGameBattleField>::Set(battleField);
}

INetGameBattleField& NetGameBattleField() {
    static CNoNetGameBattleField none;
    return CRegistered<INetGameBattleField>::Get(none);
}
