/*
 * Reports the disconnect record saved on disk to the game server, then forgets it. The file is
 * read as key and value tokens; without a file nothing is sent.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ResourcePath.h"
#include "net/NetGameRequests.h"
#include "resource/Scanner.h"

// 2943 out: u8 disconnect id | string disconnect time (the record CScript::SaveDisconnectLog wrote)
void CNetGameRequests::SendDisconnectLog() {
    const std::string path = MakePath("disconnect_log.txt");
    CScanner scanner;
    if (!scanner.Load_FileIO(path.c_str(), true)) return;
    std::string id;
    std::string time;
    // Unknown tokens are skipped, a repeated key keeps its last value, and a key without a value
    // ends the reading.
    for (;;) {
        const char* token = scanner.GetToken(false);
        if (scanner.IsFinished() || token == nullptr) break;
        if (std::strcmp(token, "disconnect_id") == 0) {
            const char* value = scanner.GetToken(false);
            if (scanner.IsFinished() || value == nullptr) break;
            id = value;
        } else if (std::strcmp(token, "disconnect_time") == 0) {
            const char* value = scanner.GetToken(false);
            if (scanner.IsFinished() || value == nullptr) break;
            time = value;
        }
    }
    // Removed before the send, so a later call does not report the same record again.
    std::remove(path.c_str());
    // A missing id goes out as 0.
    SendRequest(GetNetManager(), 2943, static_cast<unsigned char>(std::atoi(id.c_str())), time);
}
