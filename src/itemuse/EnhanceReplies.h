#pragma once
#include <vector>

#include "itemuse/NetMsgItem.h"

class CItem;

// The item messages hand the server's answers to the enhance window's tabs through this; the enhance
// window's floor registers itself when its floor is installed. Without it the answers are read and logged.
struct IEnhanceReplies {
    virtual void OnEnhanceResult(unsigned code) = 0;                            // 946
    virtual void OnOptionChange(bool applied) = 0;                              // 1368
    virtual void OnDisassembleResult(const std::vector<ITEM_INDEX>& items) = 0; // 362, merged
    virtual void OnSocketPiercing(int socket) = 0;                              // 363
    virtual void OnSocketSynthesis(bool success, int gemIndex) = 0;             // 364
    // 575 is read only while the gem socket tab exists.
    virtual bool IsSocketTabOpen() = 0;
    virtual void OnExtractSocket(bool extracted, int socket) = 0; // 575
    virtual void OnSocketEnchant(int socket) = 0;                 // 567, after the gem went in
    virtual void OnPiercingSocket(CItem* item) = 0;               // 844, after the item changed
    // Items of the player changed (null: a whole pack was replaced). The enhance grid holds no item
    // across this: it is built again.
    virtual void OnItemsChanged(CItem* item) = 0;
    // 531: the player put the item on from the bag.
    virtual void OnItemPutOn(CItem* item) = 0;

protected:
    ~IEnhanceReplies() = default;
};
void SetEnhanceReplies(IEnhanceReplies* replies);
IEnhanceReplies* GetEnhanceReplies();
