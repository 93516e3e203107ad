#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the traits: the page, clear, open, apply, total, activation and
// level-up answers go into CCharacteristic; the page, clear, apply, activation and level-up requests go
// out. The object a handler is called with is not used.
class CNetMsgCharacteristic : public CNetMsgHandler {
public:
    // The wait layer a traits request covers its window with until the page arrives.
    static constexpr const char* kWaitLayer = "CharacteristicInfo_wait";

    static CNetMsgCharacteristic* GetInstance();

    // Tells the traits window (growth/trait/, which registers it) what an answer changed once the model
    // holds it: the page was rebuilt (3104, 3105), the points or a trait changed (3108, 3109), or a
    // trait rose a level (3110), or the server applied a page (3107).
    enum EWindowChange { kPageBuilt, kStatusChanged, kLevelRaised, kPageApplied };
    using WindowHook = void (*)(EWindowChange change);
    static void SetWindowHook(WindowHook hook);

    void AddMessage() override;

    // 3104 in: a page record (u8 page; when not 0, i32 used, u16 n, n x (u8 key, u8 level)).
    void OnCharacteristicInfo(CAr& ar, CObj2D* obj);
    // 3105 in: u8 page.
    void OnCharacteristicPageClear(CAr& ar, CObj2D* obj);
    // 3106 in: u8 opened pages.
    void OnCharacteristicPageOpen(CAr& ar, CObj2D* obj);
    // 3107 in: u8 applied page; a message box says so.
    void OnCharacteristicPageApply(CAr& ar, CObj2D* obj);
    // 3108 in: i32 new total, bool show. A shown gain above 0 opens the reward popup with it.
    void OnCharacteristicChangeTotalPoint(CAr& ar, CObj2D* obj);
    // 3109 in: u8 page, u8 key, i32 used points.
    void OnCharacteristicActivationOpen(CAr& ar, CObj2D* obj);
    // 3110 in: u8 page, u8 key, u8 level, i32 used points.
    void OnCharacteristicLevelup(CAr& ar, CObj2D* obj);

    // 3104 / 3105 / 3107 out: u8 page.
    void SendCharacteristicInfo(int page);
    void SendCharacteristicPageClear(int page);
    void SendCharacteristicPageApply(int page);
    // 3109 / 3110 out: u8 page, u8 key.
    void SendCharacteristicActivationOpen(int page, int key);
    void SendCharacteristicLevelup(int page, int key);

private:
    void SendPage(unsigned short code, int page);
    void SendPageKey(unsigned short code, int page, int key);
};
