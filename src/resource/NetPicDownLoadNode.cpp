/*
 * Shows a picture from the cache folder or, failing that, from an HTTP download, as a child sprite
 * of the node. getDownloadPic stores the callback, size and path that the later steps share, then
 * tries the cached file and last sends the request. The reply comes back in onHttpRequest, which
 * decodes, shows and, if asked, stores the picture. Both ways go through CreateSprite, and its
 * result in m_pSprite tells whether the bytes could be decoded.
 */
#include "resource/NetPicDownLoadNode.h"

#include <cstdio>
#include <vector>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "platform/http/http_client.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"
#include "platform/scene/sprite.h"

RUNetPicDownLoadNode::RUNetPicDownLoadNode() : m_pRequest(new plat::http::HttpRequest) {}

RUNetPicDownLoadNode::~RUNetPicDownLoadNode() {
    // A reply still on its way finds no callback and is dropped.
    m_pRequest->setResponseCallback(nullptr);
    m_pRequest->release();
}

RUNetPicDownLoadNode* RUNetPicDownLoadNode::create() {
    return plat::core::createAutoreleased<RUNetPicDownLoadNode>();
}

void RUNetPicDownLoadNode::onExit() {
    Node::onExit();
}

// The name must be a single path component, as it is joined to the cache folder. Two dots in a row
// are refused anywhere, so "a..b.png" fails while "a.b.png" passes.
bool RUNetPicDownLoadNode::IsSafeCacheName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool RUNetPicDownLoadNode::IsFetchableUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    MakeLower(lower);
    const size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// The callback learns of a failure by a null sprite.
void RUNetPicDownLoadNode::Fail() {
    if (m_callback) m_callback(this, nullptr);
}

void RUNetPicDownLoadNode::ShowSprite() {
    m_pSprite->setAnchorPoint(plat::core::Vec2(0, 0));
    addChild(m_pSprite);
}

// A cache hit or a refused argument runs the callback before this method returns; otherwise it
// runs when the reply arrives.
void RUNetPicDownLoadNode::getDownloadPic(const std::string& url, bool forceDownload, bool saveToCache,
                                          const std::string& fileName, Callback callback, int width, int height) {
    m_callback = std::move(callback);
    m_bSave = saveToCache;
    m_nWidth = width;
    m_nHeight = height;
    if (!IsSafeCacheName(fileName)) {
        CLogText::LogMobile(plat::core::kError, "RUNetPicDownLoadNode: refused cache file name \"%s\"",
                            fileName.c_str());
        m_strLocalPath.clear();
        Fail();
        return;
    }
    m_strLocalPath = MakePathWithDir(kCacheFolder, fileName);

    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    if (!forceDownload && files->isFileExist(m_strLocalPath)) {
        plat::files::Data bytes = files->getDataFromFile(m_strLocalPath);
        // A cached file that does not decode leaves m_pSprite null, and the code goes on to
        // download the picture.
        if (!bytes.empty()) CreateSprite(bytes.data(), bytes.size());
        if (m_pSprite) {
            ShowSprite();
            if (m_callback) m_callback(this, m_pSprite);
            return;
        }
    }

    if (!IsFetchableUrl(url)) {
        CLogText::LogMobile(plat::core::kError, "RUNetPicDownLoadNode: refused address for %s", fileName.c_str());
        Fail();
        return;
    }
    m_pRequest->setUrl(url);
    m_pRequest->setRequestType(plat::http::HttpRequest::Type::GET);
    m_pRequest->setResponseCallback([this](plat::http::HttpClient* client, plat::http::HttpResponse* response) {
        onHttpRequest(client, response);
    });
    m_pRequest->setTag(m_strLocalPath);
    if (!plat::http::HttpClient::getInstance()->send(m_pRequest)) Fail();
}

void RUNetPicDownLoadNode::onHttpRequest(plat::http::HttpClient*, plat::http::HttpResponse* response) {
    if (!response || !response->isSucceed() || response->getResponseCode() != 200) {
        Fail();
        return;
    }
    const std::vector<char> body = *response->getResponseData();
    CreateSprite(reinterpret_cast<const unsigned char*>(body.data()), body.size());
    if (m_pSprite) {
        ShowSprite();
        // Reached only after decoding, so bytes that are no picture do not enter the cache. A
        // failed write is logged, and the sprite is still delivered.
        if (m_bSave && !StoreInCache(body))
            CLogText::LogMobile(plat::core::kWarn, "RUNetPicDownLoadNode: %s could not be cached",
                                m_strLocalPath.c_str());
    } else {
        CLogText::LogMobile(plat::core::kWarn, "RUNetPicDownLoadNode: the picture for %s does not decode; not cached",
                            m_strLocalPath.c_str());
    }
    if (m_callback) m_callback(this, m_pSprite);
}

// Writes to a ".part" file and renames it once complete, so a broken write does not leave half a
// picture under the final name.
bool RUNetPicDownLoadNode::StoreInCache(const std::vector<char>& bytes) const {
    if (m_strLocalPath.empty()) return false;
    CreateDir(MakePath(kCacheFolder).c_str());
    const std::string temporary = m_strLocalPath + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may be written only on closing, so a full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), m_strLocalPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Each failure leaves m_pSprite null, which the callers test.
void RUNetPicDownLoadNode::CreateSprite(const unsigned char* data, size_t length) {
    m_pSprite = nullptr;
    if (!data) return;
    plat::gfx::Image image;
    if (!image.initWithImageData(data, length)) return;
    auto* texture = new plat::gfx::Texture2D;
    if (!texture->initWithImage(&image)) {
        texture->release();
        return;
    }
    m_pSprite = plat::scene::Sprite::createWithTexture(texture);
    // Gives up the reference from new, on success and on failure of the sprite alike.
    texture->release();
    if (!m_pSprite) return;
    const plat::core::Rect& rect = m_pSprite->getTextureRect();
    const int right = static_cast<int>(rect.origin.x + rect.size.width);
    const int top = static_cast<int>(rect.origin.y + rect.size.height);
    // A size of 0 keeps the picture's own in that direction: a 200 by 100 picture with width 100
    // and height 0 is scaled by 0.5 and 1.0, so proportions can change.
    const int w = m_nWidth != 0 ? m_nWidth : right;
    const int h = m_nHeight != 0 ? m_nHeight : top;
    if (right > 0 && top > 0)
        m_pSprite->setScale(static_cast<float>(w) / static_cast<float>(right),
                            static_cast<float>(h) / static_cast<float>(top));
}
