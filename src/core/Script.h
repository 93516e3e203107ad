#pragma once

// Static helpers of the game.
class CScript {
public:
    // Records why the client dropped its connection, for the report at the next zone entry. Writes
    // "disconnect_log.txt" under the resource root, replacing an earlier record:
    //   disconnect_id <reason>\n
    //   disconnect_time <YYYYMMDDhhmmss of the game clock>
    // (no line feed after the second line). Nothing is written when the file cannot be opened.
    // Reasons: 1 chatting connect failed, 2 chatting connection closed, 3 the connection manager
    // dropped the game connection, 6 the waiting popup timed out, 7 no pong within the ping time-out.
    static void SaveDisconnectLog(int reason);
};
