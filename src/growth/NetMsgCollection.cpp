#include "growth/NetMsgCollection.h"

namespace {
CNetMsgCollection s_handler;
} // namespace

CNetMsgCollection* CNetMsgCollection::GetInstance() {
    return &s_handler;
}
