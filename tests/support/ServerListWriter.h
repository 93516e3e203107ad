#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The account server's server list (message 18974) for tests, benchmarks and fuzz seeds, written with
// the archive's own encodings (texts with their length prefix).
namespace umbtest {

struct ServerListGroup {
    uint16_t id = 1;
    std::string name = "Group";
    uint16_t sortValue = 0;
};

struct ServerListServer {
    uint8_t load = 10;
    uint16_t index = 1;
    std::string name = "Server";
    std::string version = "99.99.99.99"; // the client never uses it
    uint8_t byteValue = 0;
    bool isNew = false;
    bool flagA = false;
    bool flagB = false;
    bool recommended = false;
    int32_t bracketNumber = 0;
    bool lastConnected = false;
    std::string detailText;
    int8_t raceLimit = 0;
    uint16_t groupId = 1;
};

struct ServerListMessage {
    std::string account = "hero";
    std::vector<ServerListGroup> groups;
    std::vector<ServerListServer> servers;
    // Counts written in place of the real ones (a message announcing more than it holds); -1 writes
    // the real count.
    int groupCount = -1;
    int serverCount = -1;
};

// The body of 18974, without the frame.
std::vector<uint8_t> BuildServerList(const ServerListMessage& message);
// One group and a server per load, index 1, 2, ... in the group.
ServerListMessage ServerListOfLoads(const std::vector<uint8_t>& loads);

} // namespace umbtest
