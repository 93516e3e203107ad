#pragma once

class CAr;

// A record a request carries, written by the floor that owns it (the world's command, the auto-hunt
// settings): the connection serialises what it is handed and never reads the owner back.
class INetRecord {
public:
    virtual bool Serialize(CAr& ar) = 0;

protected:
    ~INetRecord() = default;
};
