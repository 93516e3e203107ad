/*
 * Gives the portal account's shared static state its storage and start values, clears the login
 * part of it, and derives server ids from character ids.
 */
#include "edition/WeftLarchLocalUser.h"

std::string CWeftLarchUser::m_userId;
std::string CWeftLarchUser::m_charName;
bool CWeftLarchUser::m_isAutoLogin = false;
bool CWeftLarchUser::m_isReLogin = false;

std::string CWeftLarchLocalUser::m_couponCode;
bool CWeftLarchLocalUser::m_isLogout = false;
std::string CWeftLarchLocalUser::m_serverid;
std::string CWeftLarchLocalUser::m_productId;
std::string CWeftLarchLocalUser::m_orderId;
int CWeftLarchLocalUser::m_cashBuyCoin = 0;

CWeftLarchLocalUser g_pWeftLarchLocalUser;

void CWeftLarchUser::Delete() {
    m_userId.clear();
    m_isAutoLogin = false;
}

void CWeftLarchLocalUser::Delete() {
    CWeftLarchUser::Delete();
    m_couponCode.clear();
    m_isLogout = false;
}

std::string CWeftLarchLocalUser::ServerIdOf(unsigned long long characterId) {
    // The mask leaves 0 to 4095, written without leading zeros: character id 0x12345 keeps 0x345
    // and returns "837".
    return std::to_string(static_cast<unsigned>(characterId & 0xFFF));
}
