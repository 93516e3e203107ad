#pragma once
#include <gtest/gtest.h>

#include <utility>

#include "core/Ar.h"
#include "net/NetGameBase.h"
#include "support/RoadPackets.h"

class CObj2D;

namespace umbtest {

// Hands a body to the handler bound to the code, as the game connection's dispatch does.
inline void Deliver(unsigned code, Bytes body, CObj2D* obj = nullptr) {
    BodyReader in(std::move(body));
    const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
    ASSERT_FALSE(entry.IsEmpty()) << code;
    entry.Call(in.ar, obj);
}

// What the handler bound to the code consumed of the body (a sentinel byte follows it).
inline unsigned long long Consumed(unsigned code, Bytes body) {
    const size_t size = body.size();
    body.push_back(0xAB);
    BodyReader in(std::move(body));
    const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
    EXPECT_FALSE(entry.IsEmpty()) << code;
    if (!entry.IsEmpty()) entry.Call(in.ar, nullptr);
    return size + 1 - in.ar.GetBytesLeft();
}

} // namespace umbtest
