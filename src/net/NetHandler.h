#pragma once

namespace QUORINNET {

// Common root of the socket chain and of the message handlers, so that one dispatch entry can point at
// either a connection or a handler.
class CNetHandler {
public:
    virtual ~CNetHandler() = default;
};

} // namespace QUORINNET
