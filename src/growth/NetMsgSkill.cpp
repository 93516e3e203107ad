/*
 * Holds the one skill handler object that GetInstance hands out.
 */
#include "growth/NetMsgSkill.h"

namespace {
CNetMsgSkill s_handler;
} // namespace

CNetMsgSkill* CNetMsgSkill::GetInstance() {
    return &s_handler;
}
