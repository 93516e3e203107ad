#include "ui/FileData.h"

#include <cstring>
#include <new>

#include "core/LogText.h"
#include "data/PropBase.h"
#include "platform/files/file_utils.h"

std::unique_ptr<unsigned char[]> GetFileData(const std::string& path, int* length, bool fromEngineFiles) {
    std::unique_ptr<unsigned char[]> buffer;
    size_t size = 0;
    if (!fromEngineFiles) {
        TableBytes bytes;
        if (!ReadTableFile(path, bytes)) return nullptr;
        buffer = std::move(bytes.data);
        size = bytes.size;
    } else {
        // The engine answers a file it cannot read with no bytes; only a loose file can be told empty.
        plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
        const plat::files::Data data = files->getDataFromFile(path);
        if (data.empty() && !files->isFileExist(path)) {
            CLogText::LogMobile(plat::core::kWarn, "file %s cannot be read", path.c_str());
            if (length) *length = 0; // the length the engine reports for nothing
            return nullptr;
        }
        size = data.size();
        buffer.reset(new (std::nothrow) unsigned char[size ? size : 1]);
        if (buffer && size) std::memcpy(buffer.get(), data.data(), size);
    }
    if (!buffer) buffer.reset(new (std::nothrow) unsigned char[1]); // an empty file
    if (!buffer) {
        CLogText::LogMobile(plat::core::kWarn, "file %s: no memory", path.c_str());
        return nullptr;
    }
    if (length) *length = static_cast<int>(size);
    return buffer;
}
