/*
 * Cuts streams of length-prefixed frames into reads of many sizes, feeds them to CPacketProcessor
 * and checks that frames come out whole, in order and right after the read that completes them.
 * Frame builds the input, Feed pushes it and drains the framer after each read, and Bodies gives
 * the result to compare with. The later tests drive the framer directly: empty packets, bad length
 * words, Clear, oversized input, and frames detached and released by the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "net/PacketProcessor.h"

using QUORINNET::CPacketProcessor;
using Bytes = std::vector<uint8_t>;

namespace {

// A frame of the given total length: length word, then a body whose bytes tell frame and position apart.
Bytes Frame(int length, uint8_t tag) {
    // The length counts its own two bytes and goes low byte first, so 300 becomes 0x2C 0x01. A
    // length below 2 would leave no room for the two writes below.
    Bytes f(static_cast<size_t>(length));
    f[0] = static_cast<uint8_t>(length & 0xFF);
    f[1] = static_cast<uint8_t>(length >> 8);
    for (int i = 2; i < length; ++i) f[static_cast<size_t>(i)] = static_cast<uint8_t>(tag + i * 7);
    return f;
}

struct Fed {
    std::vector<Bytes> bodies; // frames in the order handed out (without length word)
    bool framingHeld = true;   // each frame came out right after the read holding its last byte
    // Highest GetBufferedCount() after a read, taken before the finished frames are drained.
    size_t maxBuffered = 0;
};

// Feeds the concatenated frames in reads of the given sizes (the last size repeats) and drains the
// framer after every read, checking that exactly the frames completed so far are handed out.
Fed Feed(const std::vector<Bytes>& frames, const std::vector<int>& reads) {
    Bytes stream;
    // Offset in the stream just behind each frame: frames of 10 and 7 bytes give 10 and 17.
    std::vector<size_t> ends;
    for (const auto& f : frames) {
        stream.insert(stream.end(), f.begin(), f.end());
        ends.push_back(stream.size());
    }
    CPacketProcessor framer;
    Fed fed;
    size_t pos = 0, readIndex = 0, completed = 0;
    while (pos < stream.size()) {
        // Past the end of the list the last size is used again, so {1} feeds byte by byte. The
        // list must not be empty and its last size must be above zero, or the loop would never
        // reach the end of the stream.
        const int size = reads[std::min(readIndex++, reads.size() - 1)];
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(size), stream.size() - pos));
        EXPECT_TRUE(framer.Parsing(reinterpret_cast<const char*>(stream.data() + pos), n));
        pos += static_cast<size_t>(n);
        // Counts the frames ending at or before pos. With ends 10 and 22 and reads of 11, the
        // first read gives 1 and the second gives 2.
        const size_t expected = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), pos) - ends.begin());
        fed.maxBuffered = std::max(fed.maxBuffered, static_cast<size_t>(framer.GetBufferedCount()));
        // The list was drained after the previous read, so it may now hold just the frames this
        // read finished. One handed out too early or too late both show as a wrong count.
        if (framer.GetPacketCount() != expected - completed) fed.framingHeld = false;
        for (;;) {
            char* data = nullptr;
            int len = -1;
            framer.GetPacket(data, len);
            // The pointer, not the length, tells that the list is empty, because a frame of length
            // 2 is a real packet with len 0.
            if (!data) break;
            fed.bodies.emplace_back(reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + len);
            // GetPacket leaves the frame at the front of the list; this drops it, so the bytes
            // have to be copied out first.
            framer.ClearPacket();
        }
        completed = expected;
    }
    return fed;
}

// GetPacket hands out a frame from behind its length word, so the expected bytes skip the first
// two as well.
std::vector<Bytes> Bodies(const std::vector<Bytes>& frames) {
    std::vector<Bytes> out;
    for (const auto& f : frames) out.emplace_back(f.begin() + 2, f.end());
    return out;
}

} // namespace

TEST(PacketFramer, HandsOutWholeFramesForEverySplit) {
    struct Case {
        const char* name;
        std::vector<Bytes> frames;
        std::vector<int> reads;
    };
    const Case cases[] = {
        {"two frames in one read", {Frame(10, 1), Frame(7, 2)}, {17}},
        {"length word split across reads", {Frame(10, 1), Frame(12, 2)}, {11, 11}},
        {"length word split, then the rest", {Frame(300, 3)}, {1, 299}},
        {"20,000 bytes over 8 KB reads with the next frame behind",
         {Frame(20000, 4), Frame(6, 5), Frame(1024, 6)},
         {8192}},
        {"frame ending exactly at a read", {Frame(8192, 7), Frame(4, 8)}, {8192, 4}},
        {"byte by byte", {Frame(6, 9), Frame(2, 10), Frame(600, 11), Frame(4, 12)}, {1}},
        {"largest frame in odd reads", {Frame(65535, 13), Frame(5, 14)}, {8191, 3, 8192}},
        {"large frame completed by a read of exactly its rest", {Frame(9000, 15), Frame(6, 16)}, {8192, 808, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fed fed = Feed(c.frames, c.reads);
        EXPECT_EQ(fed.bodies, Bodies(c.frames));
        EXPECT_TRUE(fed.framingHeld);
        // One byte may wait at most: the first half of a length word cut by a read. The part of a
        // longer frame that has already arrived is not counted here, even for the 20,000-byte one.
        EXPECT_LE(fed.maxBuffered, 1u);
    }
}

TEST(PacketFramer, RandomFramesInRandomReads) {
    // A fixed seed gives the same frames and reads on every run, so a failing round can be
    // repeated.
    std::mt19937 rng(20240315);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<Bytes> frames;
        const int count = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < count; ++i) {
            const int kind = static_cast<int>(rng() % 4);
            // The four kinds are the bare length word, 4 to 63 bytes, 4 to 9003 bytes, and 16000
            // to 65534 bytes. Length 3 is never made, since the framer refuses it, and the largest
            // still fits the 16-bit length word.
            const int length = kind == 0   ? 2
                               : kind == 1 ? 4 + static_cast<int>(rng() % 60)
                               : kind == 2 ? 4 + static_cast<int>(rng() % 9000)
                                           : 16000 + static_cast<int>(rng() % 49535);
            frames.push_back(Frame(length, static_cast<uint8_t>(i)));
        }
        std::vector<int> reads;
        for (int i = 0; i < 64; ++i) reads.push_back(1 + static_cast<int>(rng() % 8192));
        const Fed fed = Feed(frames, reads);
        EXPECT_EQ(fed.bodies, Bodies(frames));
        EXPECT_TRUE(fed.framingHeld);
    }
}

TEST(PacketFramer, FrameEndingAtAReadLeavesNothingBuffered) {
    CPacketProcessor framer;
    const Bytes f = Frame(100, 1);
    ASSERT_TRUE(framer.Parsing(reinterpret_cast<const char*>(f.data()), 100));
    EXPECT_EQ(framer.GetBufferedCount(), 0);
    EXPECT_FALSE(framer.IsCollectingLargeFrame());
    EXPECT_EQ(framer.GetPacketCount(), 1u);
}

TEST(PacketFramer, EmptyListAndEmptyPacket) {
    CPacketProcessor framer;
    // Both start with values GetPacket must overwrite; a null pointer and a zero length here would
    // hide a call that leaves them untouched.
    char* data = reinterpret_cast<char*>(&framer);
    int len = 99;
    framer.GetPacket(data, len);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(len, 0);
    framer.ClearPacket(); // nothing to drop

    const char two[] = {2, 0};
    ASSERT_TRUE(framer.Parsing(two, 2));
    framer.GetPacket(data, len);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(len, 0);
}

TEST(PacketFramer, LengthWordThatCannotHoldAFrameBreaksTheStream) {
    // 0 and 1 do not even cover the length word itself and 3 leaves a body of one byte, while 2 is
    // accepted as an empty packet.
    for (int bad : {0, 1, 3}) {
        SCOPED_TRACE(bad);
        CPacketProcessor framer;
        Bytes stream = Frame(6, 1);
        stream.push_back(static_cast<uint8_t>(bad));
        stream.push_back(0);
        const Bytes tail = Frame(6, 2);
        stream.insert(stream.end(), tail.begin(), tail.end());
        EXPECT_FALSE(framer.Parsing(reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size())));
        // The frame before the bad word was whole; nothing behind it is framed, now or later.
        EXPECT_EQ(framer.GetPacketCount(), 1u);
        EXPECT_FALSE(framer.Parsing(reinterpret_cast<const char*>(tail.data()), static_cast<int>(tail.size())));
        EXPECT_EQ(framer.GetPacketCount(), 1u);
        // Clear drops the queued frame as well as the broken state: the count after the next frame
        // is 1, not 2.
        framer.Clear();
        EXPECT_TRUE(framer.Parsing(reinterpret_cast<const char*>(tail.data()), static_cast<int>(tail.size())));
        EXPECT_EQ(framer.GetPacketCount(), 1u);
    }
}

TEST(PacketFramer, ClearDuringALargeFrameStartsAfresh) {
    CPacketProcessor framer;
    const Bytes big = Frame(20000, 1);
    ASSERT_TRUE(framer.Parsing(reinterpret_cast<const char*>(big.data()), 8192));
    EXPECT_TRUE(framer.IsCollectingLargeFrame());
    // 11,808 bytes of the big frame are still to come. If Clear kept that count, the six bytes of
    // the next frame would be taken as more of the big one.
    framer.Clear();
    EXPECT_FALSE(framer.IsCollectingLargeFrame());
    const Bytes next = Frame(6, 2);
    ASSERT_TRUE(framer.Parsing(reinterpret_cast<const char*>(next.data()), 6));
    char* data = nullptr;
    int len = 0;
    framer.GetPacket(data, len);
    ASSERT_EQ(len, 4);
    EXPECT_EQ(Bytes(data, data + len), Bytes(next.begin() + 2, next.end()));
}

TEST(PacketFramer, LongerInputThanOneReadIsFramedInReads) {
    // A caller handing more than one read's worth at once must not overrun the accumulation buffer.
    std::vector<Bytes> frames;
    Bytes stream;
    // Lengths run from 6 to 16 bytes and add up to 43,986, more than five reads of 8192 handed
    // over in a single call.
    for (int i = 0; i < 4000; ++i) {
        frames.push_back(Frame(6 + i % 11, static_cast<uint8_t>(i)));
        stream.insert(stream.end(), frames.back().begin(), frames.back().end());
    }
    CPacketProcessor framer;
    ASSERT_TRUE(framer.Parsing(reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size())));
    EXPECT_EQ(framer.GetPacketCount(), frames.size());
}

// Small frames let go go back to the thread's spares and are made again from them: frames of every size
// about the small frames' room, whole or collected over several reads, held together and let go in
// another order (more of them than the spares keep), each hold their own bytes every round.
TEST(PacketFramer, FramesMadeFromTheSparesOfFramesLetGoHoldTheirOwnBytes) {
    const int small = CPacketProcessor::kSmallFrame;
    std::vector<Bytes> frames;
    for (int round = 0; round < 3; ++round)
        for (int length : {2, 4, small - 1, small, small + 1, 100, 2000, small})
            frames.push_back(Frame(length, static_cast<uint8_t>(frames.size())));
    const std::vector<Bytes> wanted = Bodies(frames);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Seven bytes at a time collects a 100-byte frame over 15 reads, while 100000 delivers
        // each frame whole. Every frame is fed on its own, so no read spans two of them.
        for (int read : {7, 100000}) {
            CPacketProcessor framer;
            for (const Bytes& f : frames)
                for (size_t pos = 0; pos < f.size(); pos += static_cast<size_t>(read))
                    ASSERT_TRUE(framer.Parsing(reinterpret_cast<const char*>(f.data() + pos),
                                               static_cast<int>(std::min(f.size() - pos, static_cast<size_t>(read)))));
            // All 24 frames are detached before the first is compared, so two that shared memory
            // would show up as wrong bytes. A detached frame still begins with its length word,
            // hence the + 2 below, and the caller has to give it back through ReleasePacket.
            std::vector<char*> held;
            while (char* frame = framer.DetachPacket()) held.push_back(frame);
            ASSERT_EQ(held.size(), wanted.size());
            for (size_t i = 0; i < held.size(); ++i)
                EXPECT_EQ(Bytes(held[i] + 2, held[i] + 2 + wanted[i].size()), wanted[i]) << i;
            // Released last to first, so the next pass builds its frames from spares that came
            // back in another order.
            for (size_t i = held.size(); i-- > 0;) CPacketProcessor::ReleasePacket(held[i]);
        }
    }
}
