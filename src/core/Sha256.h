#pragma once
#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4). The patcher compares the digests of downloaded files and version lists with
// the ones it expects.
class SHA256 {
public:
    static constexpr unsigned DIGEST_SIZE = 32;
    static constexpr unsigned BLOCK_SIZE = 64;

    void init();
    void update(const unsigned char* message, unsigned int length);
    void final(unsigned char* digest);

    static const uint32_t sha256_k[64];

    // The CPU's SHA instructions are used where it has them (x86 SHA extensions); tests turn them off
    // to check the portable code on the same machine.
    static void SetHardwareAllowed(bool allowed);
    static bool IsHardwareUsed();

private:
    void transform(const unsigned char* message, unsigned int blocks);

    uint64_t m_totalLength = 0;              // bytes already compressed in whole blocks
    uint32_t m_blockLength = 0;              // bytes waiting in m_block
    unsigned char m_block[2 * BLOCK_SIZE]{}; // two blocks, so the final padding always fits
    uint32_t m_h[8]{};
};

// Zero-fills the 32 output bytes, then writes the digest of the text's bytes.
void sha256(const std::string& text, unsigned char* digest);
// The digest of the text as 64 lower-case hexadecimal digits.
std::string sha256String(const std::string& text);
// The digest of a file's bytes, read in pieces. False, with 32 zero bytes, when the file cannot be
// opened or read to its end.
bool sha256ByFile(const std::string& path, unsigned char* digest);
// The 32 bytes of sha256ByFile as hexadecimal digits (64 '0' when the file cannot be read).
std::string sha256StringByFile(const std::string& path);
