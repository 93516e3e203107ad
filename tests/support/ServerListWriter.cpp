/*
 * Turns a ServerListMessage into body bytes by putting it field by field into a CAr and copying
 * the archive's buffer out. ServerListOfLoads fills such a message from bare load values, and the
 * caller can still change it before BuildServerList writes it.
 */
#include "support/ServerListWriter.h"

#include "core/Ar.h"

namespace umbtest {

std::vector<uint8_t> BuildServerList(const ServerListMessage& message) {
    CAr ar;
    ar.PutString(message.account.c_str());
    // The count byte does not steer the loop below: with groupCount 5 and one group, the byte says
    // 5 and a single group follows. Being one byte, it would show 256 groups as 0.
    ar.PutByte(static_cast<unsigned char>(message.groupCount >= 0 ? message.groupCount : message.groups.size()));
    for (const ServerListGroup& group : message.groups) {
        ar.PutWord(group.id);
        ar.PutString(group.name.c_str());
        ar.PutWord(group.sortValue);
    }
    ar.PutByte(static_cast<unsigned char>(message.serverCount >= 0 ? message.serverCount : message.servers.size()));
    for (const ServerListServer& server : message.servers) {
        ar.PutByte(server.load);
        ar.PutWord(server.index);
        ar.PutString(server.name.c_str());
        ar.PutString(server.version.c_str());
        ar.PutByte(server.byteValue);
        ar.PutBool(server.isNew);
        ar.PutBool(server.flagA);
        ar.PutBool(server.flagB);
        ar.PutBool(server.recommended);
        ar.PutInt(server.bracketNumber);
        ar.PutBool(server.lastConnected);
        ar.PutString(server.detailText.c_str());
        ar.PutChar(static_cast<char>(server.raceLimit));
        ar.PutWord(server.groupId);
    }
    int length = 0;
    unsigned char* bytes = ar.GetBuffer(&length);
    // The range constructor copies the bytes while ar is still alive.
    return std::vector<uint8_t>(bytes, bytes + length);
}

ServerListMessage ServerListOfLoads(const std::vector<uint8_t>& loads) {
    ServerListMessage message;
    // The default group has id 1, the groupId a default server carries, so the servers below
    // belong to it.
    message.groups.push_back({});
    uint16_t index = 1;
    for (uint8_t load : loads) {
        ServerListServer server;
        server.load = load;
        server.index = index;
        server.name = "Server " + std::to_string(index);
        ++index;
        message.servers.push_back(server);
    }
    return message;
}

} // namespace umbtest
