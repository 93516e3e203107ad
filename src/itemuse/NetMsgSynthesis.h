#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CItem;
class CObj2D;

// The game connection's handler of item making (crafting).
//
//   2432 out  make      u32 recipe id | u16 count | i8 material choice (-1 the recipe's standard ones)
//   2433 in   result    u8 result | when 1: bool mailed | the made item's record
//   2437 in   limit     u32 recipe id | u16 count made
class CNetMsgSynthesis : public CNetMsgHandler {
public:
    static CNetMsgSynthesis* GetInstance();

    void AddMessage() override;

    void SendSynthesisStart(int recipeId, int count, int materialChoice);
    // Only for the player's own user; anything else is not read.
    void OnSynthesisResult(CAr& ar, CObj2D* obj);
    void OnSynthesisLimitCnt(CAr& ar, CObj2D* obj);

    // The client text of a result code; empty for codes without one.
    static std::string ResultText(int result);

    // Tells the crafting window a making's result code; the window (enhance/) registers it.
    using ResultHook = void (*)(int result);
    static void SetResultHook(ResultHook hook);
    static ResultHook GetResultHook();
    // Hands a successful making's item to the result popup (enhance/), after the result hook.
    using MadeItemHook = void (*)(CItem* item);
    static void SetMadeItemHook(MadeItemHook hook);
    // Hands a recipe's making count (2437) to the exchange event that keeps the making limits; the
    // event (event/) registers it.
    using MakeLimitHook = void (*)(int recipeId, int count);
    static void SetMakeLimitHook(MakeLimitHook hook);
};
