/*
 * Holds the single item message handler that GetInstance hands out.
 */
#include "item/NetMsgItem.h"

namespace {
CNetMsgItem s_handler;
} // namespace

CNetMsgItem* CNetMsgItem::GetInstance() {
    return &s_handler;
}
