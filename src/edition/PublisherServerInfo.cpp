/*
 * Defines the static storage of the publisher's server list, which starts empty and not complete.
 */
#include "edition/PublisherServerInfo.h"

std::vector<CPublisherServerInfo> CPublisherServerInfoList::m_vServerList;
bool CPublisherServerInfoList::m_isComeData = false;
