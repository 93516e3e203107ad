#include "event/NetMsgCollaboration.h"

namespace {
CNetMsgCollaboration s_handler;
} // namespace

CNetMsgCollaboration* CNetMsgCollaboration::GetInstance() {
    return &s_handler;
}
