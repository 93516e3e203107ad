#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// MD5 (RFC 1321), computed by the system's message-digest library (libmd). Used where a peer expects
// an MD5 of some bytes; not for anything that must resist an attacker.
namespace plat::crypto {

using Md5Digest = std::array<uint8_t, 16>;

// A running digest: feed it bytes in any number of pieces, then take the digest once.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(const void* data, size_t size);
    // The digest of everything fed so far; the object starts over afterwards.
    Md5Digest finish();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

// The digest of one run of bytes.
Md5Digest md5(const void* data, size_t size);
// Lower-case hexadecimal, 32 characters.
std::string toHex(const Md5Digest& digest);

} // namespace plat::crypto
