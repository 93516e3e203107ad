// Arbitrary bytes as the files the client keeps between runs: the user defaults, the credential store
// and the disconnect record, each read the way the client reads it at start or at zone entry.
//
// Input: u8 file (modulo 3: user defaults, credentials, disconnect record), then its bytes.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "messages/NetGame.h"
#include "platform/files/file_utils.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        const std::string made = fuzzsupport::MakeScratchFolder("fuzz_store_files");
        plat::files::FileUtils::getInstance()->setWritablePath(made);
        SetResourcePath(made.c_str());
        return made + "/";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& folder = Folder();
    const int file = data[0] % 3;
    ++data;
    --size;
    if (file == 0) {
        fuzzsupport::WriteFile(folder + plat::store::UserDefault::kFileName, data, size);
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        for (const std::string& key : store->keys()) {
            store->getIntegerForKey(key.c_str(), 0);
            store->getDoubleForKey(key.c_str(), 0);
            store->getBoolForKey(key.c_str(), false);
            store->getStringForKey(key.c_str(), "");
        }
        plat::store::UserDefault::destroyInstance();
    } else if (file == 1) {
        fuzzsupport::WriteFile(folder + plat::store::SecureStore::kFileName, data, size);
        plat::store::SecureStore* store = plat::store::SecureStore::getInstance();
        for (const std::string& key : store->keyNames()) store->getString(key);
        plat::store::SecureStore::destroyInstance();
    } else {
        // Read, reported (the game connection is not connected: nothing is sent) and deleted.
        fuzzsupport::WriteFile(MakePath("disconnect_log.txt"), data, size);
        NetGame().SendDisconnectLog();
    }
    return 0;
}
