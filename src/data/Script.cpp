/*
 * Writes the disconnect record as a small text file.
 */
#include "data/Script.h"

#include "core/FileIO.h"
#include "core/LocalTime.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"

void CScript::SaveDisconnectLog(int reason) {
    const tm now = local_t();
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 202501.
    const std::string time = StringFormat("%d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                                          now.tm_hour, now.tm_min, now.tm_sec);
    CFileIO file;
    if (!file.Open(MakePath("disconnect_log.txt").c_str(), "wt")) return;
    file.PutString(StringFormat("disconnect_id %d\ndisconnect_time %s", reason, time.c_str()).c_str());
    file.Close();
}
