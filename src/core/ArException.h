#pragma once
#include <string>

// What a loading archive armed with it throws on a short read. The archive only keeps and throws the
// pointer; whoever armed it owns the object (the connections make one per received packet).
class CArException {
public:
    explicit CArException(const char* message);
    virtual ~CArException();

    virtual std::string GetClassName() const { return "CArException"; }
    const char* GetMessage() const { return m_strMessage.c_str(); }

private:
    std::string m_strMessage;
};

// The kind the game and chatting connections arm their packets with.
class CPacketException : public CArException {
public:
    explicit CPacketException(const char* message) : CArException(message) {}
    std::string GetClassName() const override { return "CPacketException"; }
};
