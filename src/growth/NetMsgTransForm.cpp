#include "growth/NetMsgTransForm.h"

namespace {
CNetMsgTransForm s_handler;
} // namespace

CNetMsgTransForm* CNetMsgTransForm::GetInstance() {
    return &s_handler;
}
