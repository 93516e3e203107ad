#pragma once
#include <string>

// What a loading archive armed with it throws on a short read. The archive only keeps and throws the
// pointer; whoever armed it owns the object (the connections make one per received packet, so making
// one costs nothing: the message is a text that outlives it, a literal, and is not copied).
class CArException {
public:
    explicit CArException(const char* message);
    virtual ~CArException();

    virtual std::string GetClassName() const { return "CArException"; }
    const char* GetMessage() const { return m_szMessage; }

private:
    const char* m_szMessage;
};

// The kind the game and chatting connections arm their packets with.
class CPacketException : public CArException {
public:
    explicit CPacketException(const char* message) : CArException(message) {}
    std::string GetClassName() const override { return "CPacketException"; }
};
