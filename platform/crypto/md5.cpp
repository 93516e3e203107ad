/*
 * Wraps libmd's init, update and final calls, either as a running digest or in one call, and turns
 * digests into text.
 */
#include "platform/crypto/md5.h"

#include <md5.h>

namespace plat::crypto {

struct Md5::Context {
    MD5_CTX ctx;
};

Md5::Md5() : m_context(std::make_unique<Context>()) {
    MD5Init(&m_context->ctx);
}

// Defined here because unique_ptr can only delete Context where the type is complete.
Md5::~Md5() = default;

void Md5::update(const void* data, size_t size) {
    // An empty piece never reaches the library, so data may be null when size is 0.
    if (size) MD5Update(&m_context->ctx, static_cast<const uint8_t*>(data), size);
}

Md5Digest Md5::finish() {
    Md5Digest digest{};
    MD5Final(digest.data(), &m_context->ctx);
    MD5Init(&m_context->ctx);
    return digest;
}

Md5Digest md5(const void* data, size_t size) {
    MD5_CTX ctx;
    MD5Init(&ctx);
    if (size) MD5Update(&ctx, static_cast<const uint8_t*>(data), size);
    Md5Digest digest{};
    MD5Final(digest.data(), &ctx);
    return digest;
}

std::string toHex(const Md5Digest& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (uint8_t byte : digest) {
        // High half first: 0x3f gives "3f".
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

} // namespace plat::crypto
