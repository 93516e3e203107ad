#include "edition/WeftLarchLocalUser.h"

CWeftLarchLocalUser g_WeftLarchLocalUser;

void CWeftLarchLocalUser::Initialize() {
    m_bLogin = false;
    m_strUserId.clear();
    m_strToken.clear();
}
