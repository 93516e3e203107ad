#include "edition/WeftLarchLocalUser.h"

CWeftLarchLocalUser g_WeftLarchLocalUser;
