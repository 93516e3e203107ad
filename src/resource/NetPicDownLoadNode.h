#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene/node.h"

namespace plat::http {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace plat::http
namespace plat::scene {
class Sprite;
}

// A node that shows a picture fetched from a web address, with a copy of each picture kept in the
// cache folder "download_image" under the resource root: a picture once fetched is shown from the file
// the next time. The picture is a sprite child at (0, 0) with anchor (0, 0); the callback receives the
// node and the sprite once it is shown, or null when the picture cannot be had.
//
// The address and the cache file name come from outside: the name must be a plain file name (no
// folder separators, no "..", no control characters) and the address http or https; anything else is
// refused with a log line and a null callback. A download is cached only once it decoded, written under
// a temporary name and renamed into place, so a half-written or undecodable file is never found.
// Main thread only (the engine's HTTP client delivers responses there).
class RUNetPicDownLoadNode : public plat::scene::Node {
public:
    using Callback = std::function<void(RUNetPicDownLoadNode* node, plat::scene::Sprite* sprite)>;
    static constexpr const char* kCacheFolder = "download_image";

    static RUNetPicDownLoadNode* create();

    // Shows the cached picture unless `forceDownload`, else downloads it (see the class comment).
    // `width` and `height` are the display size in points; 0 keeps the picture's own.
    void getDownloadPic(const std::string& url, bool forceDownload, bool saveToCache, const std::string& fileName,
                        Callback callback, int width, int height);
    void onHttpRequest(plat::http::HttpClient* client, plat::http::HttpResponse* response);
    // Makes the picture sprite from encoded image bytes and scales it to the wanted size; leaves no
    // sprite for null or undecodable bytes.
    void CreateSprite(const unsigned char* data, size_t length);
    void onExit() override;

    plat::scene::Sprite* GetSprite() const { return m_pSprite; }
    const std::string& GetLocalPath() const { return m_strLocalPath; }
    plat::http::HttpRequest* GetRequest() const { return m_pRequest; }

    static bool IsSafeCacheName(const std::string& name);
    static bool IsFetchableUrl(const std::string& url);

    RUNetPicDownLoadNode();
    ~RUNetPicDownLoadNode() override;

private:
    void ShowSprite();
    void Fail();
    // Writes the bytes to a temporary name beside the cache file and renames it into place.
    bool StoreInCache(const std::vector<char>& bytes) const;

    plat::scene::Sprite* m_pSprite = nullptr;
    bool m_bSave = false;
    plat::http::HttpRequest* m_pRequest = nullptr;
    Callback m_callback;
    std::string m_strLocalPath;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
