/*
 * Holds the single synthesis message handler that GetInstance hands out.
 */
#include "item/NetMsgSynthesis.h"

namespace {
CNetMsgSynthesis s_handler;
} // namespace

CNetMsgSynthesis* CNetMsgSynthesis::GetInstance() {
    return &s_handler;
}
