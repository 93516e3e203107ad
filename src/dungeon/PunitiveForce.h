#pragma once

// The punitive force's entry state. The client does not read the punitive force's state from the server
// yet, so entry is never open.
class CPunitiveForce {
public:
    static CPunitiveForce* GetInstance() {
        static CPunitiveForce instance;
        return &instance;
    }
    bool IsEnterStatus() const { return false; }
};
