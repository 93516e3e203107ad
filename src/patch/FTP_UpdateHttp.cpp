#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <limits>
#include <mutex>
#include <new>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "patch/FTP_Update.h"
#include "resource/ResFile.h"
#include "resource/Scanner.h"

namespace {

// Where one download's body goes. The file is opened when the first block arrives: the local file
// ("ab" when continuing, else "wb") for a status of 200-299, the error log for any other status. The
// local file never grows past its limit (the resume offset counts): a body announced longer, or one that
// keeps coming, ends the transfer as oversize and what it wrote is deleted. An error page is kept only
// up to kMaxErrorLogBytes.
struct DownloadTarget {
    CURL* pCurl = nullptr;
    std::string strPath;
    std::string strErrorPath;
    uint64_t nResumeFrom = 0;
    uint64_t nLimit = 0;   // the most bytes the local file may hold
    uint64_t nWritten = 0; // bytes this transfer wrote to it
    FILE* pFile = nullptr;
    bool bStatusChecked = false;
    bool bErrorBody = false;
    bool bDiscard = false;     // an error page with nowhere to go, or past its bound, is dropped
    bool bOversize = false;    // the body would pass the limit
    bool bErrorCapped = false; // the error page was cut at its bound and the transfer stopped
};

constexpr uint64_t kMaxErrorLogBytes = 64 << 10;

bool IsSuccessStatus(long status) {
    return status >= 200 && status <= 299;
}

FILE* OpenUnderRoot(const std::string& path, const char* mode) {
    return IsUnderResourceRoot(path) ? std::fopen(path.c_str(), mode) : nullptr;
}

size_t WriteDownload(char* data, size_t size, size_t count, void* user) {
    DownloadTarget* target = static_cast<DownloadTarget*>(user);
    const size_t bytes = size * count;
    if (!target->bStatusChecked) {
        target->bStatusChecked = true;
        long status = 0;
        curl_easy_getinfo(target->pCurl, CURLINFO_RESPONSE_CODE, &status);
        target->bErrorBody = !IsSuccessStatus(status);
        if (target->bErrorBody) {
            std::remove(target->strErrorPath.c_str());
            target->pFile = OpenUnderRoot(target->strErrorPath, "wb");
            target->bDiscard = target->pFile == nullptr;
        } else {
            // A length announced past the limit fails before a byte is written.
            curl_off_t announced = -1;
            curl_easy_getinfo(target->pCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            if (announced >= 0 && target->nResumeFrom + static_cast<uint64_t>(announced) > target->nLimit) {
                target->bOversize = true;
                return 0;
            }
            target->pFile = OpenUnderRoot(target->strPath, target->nResumeFrom != 0 ? "ab" : "wb");
            if (!target->pFile) {
                CLogText::LogMobile(plat::core::kError, "patch: %s cannot be written", target->strPath.c_str());
                return 0; // ends the transfer with result 23
            }
        }
    }
    if (target->bErrorBody) {
        if (target->bDiscard) return bytes;
        const uint64_t room = kMaxErrorLogBytes - target->nWritten;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(room, bytes));
        const size_t written = std::fwrite(data, 1, take, target->pFile);
        target->nWritten += written;
        if (written != take) return 0;
        if (take < bytes) {
            target->bErrorCapped = true;
            return 0; // enough of the page is kept: the rest is not fetched
        }
        return bytes;
    }
    if (!target->pFile) return 0;
    if (target->nResumeFrom + target->nWritten + bytes > target->nLimit) {
        target->bOversize = true;
        return 0;
    }
    const size_t written = std::fwrite(data, 1, bytes, target->pFile);
    target->nWritten += written;
    return written;
}

// The connect request keeps no body; a page past kMaxConnectBodyBytes stops the request (result 23,
// which the connect step accepts) rather than streaming without end.
constexpr size_t kMaxConnectBodyBytes = 64 << 10;

size_t DiscardBody(char*, size_t size, size_t count, void* user) {
    size_t* seen = static_cast<size_t*>(user);
    const size_t bytes = size * count;
    if (seen && (*seen += bytes) > kMaxConnectBodyBytes) return 0;
    return bytes;
}

size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
    CHttpHeaders* headers = static_cast<CHttpHeaders*>(user);
    if (!headers) return 0;
    headers->addHeader(std::string(data, size * count));
    return size * count;
}

// Progress callbacks answer non-zero to abort the transfer (result 42) once the patcher is asked to stop.
int ProgressFunc(void* patcher, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    CFTP_Update* self = static_cast<CFTP_Update*>(patcher);
    if (total > 0 && now >= 0) self->OnProgress(static_cast<uint64_t>(total), static_cast<uint64_t>(now));
    return self->IsStopRequested() ? 1 : 0;
}

int ProgressFuncTemp(void* patcher, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return patcher && static_cast<CFTP_Update*>(patcher)->IsStopRequested() ? 1 : 0;
}

// What one request sets on the handle. The options stay on the handle between requests, so every
// request sets all of them again.
struct RequestOptions {
    const std::string* url = nullptr;
    CHttpHeaders* headers = nullptr; // null: the header lines are not kept
    curl_write_callback write = nullptr;
    void* writeData = nullptr;
    curl_xferinfo_callback progress = nullptr; // null: no progress callback
    void* progressData = nullptr;
    bool headersOnly = false; // a HEAD request
    uint64_t resumeFrom = 0;
    long connectTimeout = 0;
    long lowSpeedTime = 0;
    long timeoutMs = 0; // the whole request's time limit; 0: none
};

void SetRequestOptions(CURL* curl, const RequestOptions& o) {
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, o.headers ? CollectHeader : nullptr);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, o.headers);
    curl_easy_setopt(curl, CURLOPT_URL, o.url->c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, o.write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, o.writeData);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, o.progress ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, o.progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, o.progressData);
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(o.resumeFrom));
    // A HEAD request ends with the headers, so the connection stays open for the next request; every
    // other request is a GET again (NOBODY stays set on the handle until cleared).
    if (o.headersOnly)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Worker threads: no signals for time-outs. Only the patch server's own schemes, no redirects.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, o.connectTimeout);
    // A server that stops sending ends the transfer instead of holding the thread.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, o.lowSpeedTime);
    // A server that sends, but too slowly ever to finish, ends the transfer too.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, o.timeoutMs);
}

// The objects a request's options point at end with the request.
void ClearRequestData(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
}

void GlobalInitOnce() {
    // Process-wide and not safe to repeat while other threads use libcurl: done once, never undone.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

std::string CFTP_Update::MakeBaseAddress(const std::string& address, const std::string& version) {
    std::string host = address;
    std::string scheme = "http://";
    if (StartsWithNoCase(host, "http://") || StartsWithNoCase(host, "https://")) {
        const size_t cut = host.find("://") + 3;
        scheme = host.substr(0, cut);
        host = host.substr(cut);
    } else if (host.find("://") != std::string::npos) {
        CLogText::LogMobile(plat::core::kError, "patch: the patch address has a scheme other than http and https");
        return std::string();
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    return scheme + host + "/aos/" + EscapeRemoteName(version) + "/";
}

std::string CFTP_Update::EscapeRemoteName(const std::string& key) {
    // Each folder of the key escaped alone (all but the unreserved letters, digits and -._~), both
    // separators sent as '/'.
    std::string out;
    out.reserve(key.size());
    size_t begin = 0;
    while (true) {
        const size_t end = key.find_first_of("/\\", begin);
        const std::string part = key.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!part.empty()) {
            char* escaped = curl_easy_escape(nullptr, part.data(), static_cast<int>(part.size()));
            if (!escaped) throw std::bad_alloc(); // libcurl is out of memory, as a string growing would be
            out += escaped;
            curl_free(escaped);
        }
        if (end == std::string::npos) break;
        out.push_back('/');
        begin = end + 1;
    }
    return out;
}

int CFTP_Update::ConnectFTPServer() {
    GlobalInitOnce();
    if (!m_pCurl) m_pCurl = curl_easy_init();
    if (!m_pCurl) return -1;
    CURL* curl = static_cast<CURL*>(m_pCurl);
    RequestOptions options;
    size_t seen = 0;
    options.url = &m_strBaseAddress;
    options.write = DiscardBody;
    options.writeData = &seen;
    options.progress = ProgressFuncTemp;
    options.progressData = this;
    options.connectTimeout = m_nConnectTimeout;
    options.lowSpeedTime = m_nLowSpeedTime;
    options.timeoutMs = TransferTimeLimitMs(kMaxConnectBodyBytes);
    SetRequestOptions(curl, options);
    const CURLcode result = curl_easy_perform(curl);
    ClearRequestData(curl);
    if (result != CURLE_OK)
        CLogText::LogMobile(plat::core::kError, "patch: the patch server does not answer: %d %s",
                            static_cast<int>(result), curl_easy_strerror(result));
    return static_cast<int>(result);
}

int CFTP_Update::CloseFTPServer() {
    // A transfer thread may still be inside a request: only its own thread, or one that has joined it,
    // may release the handle.
    if (!IsTransferThread()) {
        CloseConnectThread();
        CloseDownloadThread();
    }
    if (m_pCurl) curl_easy_cleanup(static_cast<CURL*>(m_pCurl));
    m_pCurl = nullptr;
    return 1;
}

long CFTP_Update::TransferTimeLimitMs(uint64_t bytes) const {
    constexpr uint64_t kMostMs = static_cast<uint64_t>(std::numeric_limits<long>::max());
    const uint64_t rate = m_nMinBytesPerSecond > 0 ? m_nMinBytesPerSecond : 1;
    const uint64_t graceMs = static_cast<uint64_t>(std::max(0L, m_nTransferGrace)) * 1000;
    // The bytes' whole seconds at the rate, then the rest's milliseconds rounded up; held within a long.
    const uint64_t seconds = bytes / rate;
    if (seconds >= (kMostMs - graceMs) / 1000) return static_cast<long>(kMostMs);
    const uint64_t restMs = ((bytes % rate) * 1000 + rate - 1) / rate;
    return static_cast<long>(graceMs + seconds * 1000 + restMs);
}

int CFTP_Update::FileDownStart(std::string remote, std::string local, uint64_t resumeFrom, uint64_t size) {
    const std::string& localName = local.empty() ? remote : local;
    return Fetch(remote, MakePath(localName), localName, resumeFrom, size);
}

int CFTP_Update::Fetch(const std::string& remote, const std::string& bodyPath, const std::string& logName,
                       uint64_t resumeFrom, uint64_t limit) {
    const std::string url = m_strBaseAddress + EscapeRemoteName(remote);

    DownloadTarget target;
    target.pCurl = static_cast<CURL*>(m_pCurl);
    target.strPath = bodyPath;
    std::string barred(logName.size(), '\0');
    GetBarSlushDirectory(logName.c_str(), barred.data());
    target.strErrorPath = MakePathWithDir("", StringFormat("httpErrorLog__%s__.txt", barred.c_str()));
    target.nResumeFrom = resumeFrom;
    target.nLimit = limit;
    if (!m_pCurl) return -1;
    m_nBytesReceived = 0;
    m_nTotalAnnounced = 0;

    CURL* curl = static_cast<CURL*>(m_pCurl);
    CHttpHeaders headers;
    RequestOptions options;
    options.url = &url;
    options.headers = &headers;
    options.write = WriteDownload;
    options.writeData = &target;
    options.progress = ProgressFunc;
    options.progressData = this;
    options.resumeFrom = resumeFrom;
    options.connectTimeout = m_nConnectTimeout;
    options.lowSpeedTime = m_nLowSpeedTime;
    options.timeoutMs = TransferTimeLimitMs(limit > resumeFrom ? limit - resumeFrom : 0);
    SetRequestOptions(curl, options);

    m_bBodyEndKnown = false;
    // Timed around the whole call, to tell the time limit from the other time-outs (the connection,
    // the stall rule) in the log: curl judges the limit in whole milliseconds from a clock reading of
    // its own, so a limit that fired can read up to a few milliseconds short of it here.
    const auto started = std::chrono::steady_clock::now();
    CURLcode result = curl_easy_perform(curl);
    const auto spent = std::chrono::steady_clock::now() - started;
    ClearRequestData(curl);
    if (result == CURLE_OPERATION_TIMEDOUT) {
        if (spent + std::chrono::milliseconds(5) >= std::chrono::milliseconds(options.timeoutMs))
            CLogText::LogMobile(plat::core::kError,
                                "patch: %s is not done within %ld ms, the time its %llu bytes may take: stopped as a "
                                "stall",
                                remote.c_str(), options.timeoutMs,
                                static_cast<unsigned long long>(limit > resumeFrom ? limit - resumeFrom : 0));
    }
    if (result == CURLE_OK) {
        // A length curl held the body to, or a chunked body (curl fails one without its last chunk);
        // headers of a redirect before the last answer do not count.
        curl_off_t announced = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        bool chunked = false;
        for (const std::string& line : headers.GetLines()) {
            if (StartsWithNoCase(line, "http/")) chunked = false;
            std::string lower = line;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (StartsWithNoCase(lower, "transfer-encoding:") && lower.find("chunked") != std::string::npos)
                chunked = true;
        }
        m_bBodyEndKnown = announced >= 0 || chunked;
    }
    bool closed = true;
    if (target.pFile) closed = std::fclose(target.pFile) == 0;
    target.pFile = nullptr;

    if (target.bOversize) {
        // Nothing of a body longer than its listed size is kept: its bytes cannot be trusted.
        if (IsUnderResourceRoot(target.strPath)) std::remove(target.strPath.c_str());
        CLogText::LogMobile(plat::core::kError,
                            "patch: %s: the server sends more than the %llu bytes listed; stopped and deleted",
                            remote.c_str(), static_cast<unsigned long long>(limit));
        return static_cast<int>(CURLE_FILESIZE_EXCEEDED);
    }
    if (target.bErrorCapped && result == CURLE_WRITE_ERROR) result = CURLE_OK;
    if (result == CURLE_OK && !closed) result = CURLE_WRITE_ERROR;
    if (result != CURLE_OK) {
        CLogText::LogMobile(plat::core::kError, "patch: %s: transfer result %d %s", remote.c_str(),
                            static_cast<int>(result), curl_easy_strerror(result));
        return static_cast<int>(result);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (IsSuccessStatus(status)) {
        // An empty body never reached the write callback: the (zero-length) file is still made.
        if (!target.bStatusChecked) {
            FILE* file = OpenUnderRoot(target.strPath, resumeFrom != 0 ? "ab" : "wb");
            if (!file || std::fclose(file) != 0) {
                CLogText::LogMobile(plat::core::kError, "patch: %s cannot be written", target.strPath.c_str());
                return static_cast<int>(CURLE_WRITE_ERROR);
            }
        }
        return 0;
    }
    if (!target.bStatusChecked) std::remove(target.strErrorPath.c_str());
    CLogText::LogMobile(plat::core::kError, "patch: %s: HTTP status %ld, the answer is kept in %s", remote.c_str(),
                        status, target.strErrorPath.c_str());
    return 1000 + static_cast<int>(status);
}

int CFTP_Update::FileHeaderGet(std::string remote, CHttpHeaders* headers) {
    if (!m_pCurl) return -1;
    const std::string url = m_strBaseAddress + EscapeRemoteName(remote);
    CURL* curl = static_cast<CURL*>(m_pCurl);
    RequestOptions options;
    options.url = &url;
    options.headers = headers;
    options.write = DiscardBody; // a HEAD answer has none; a server that sends one anyway is bounded
    options.headersOnly = true;
    options.progress = ProgressFuncTemp;
    options.progressData = this;
    options.connectTimeout = m_nConnectTimeout;
    options.lowSpeedTime = m_nLowSpeedTime;
    options.timeoutMs = TransferTimeLimitMs(0); // the headers alone
    SetRequestOptions(curl, options);
    const CURLcode result = curl_easy_perform(curl);
    ClearRequestData(curl);
    return static_cast<int>(result);
}

namespace {

// A decimal token of at most `digits` digits within [low, high]; -1 otherwise.
int DecimalToken(const char* token, size_t digits, int low, int high) {
    const size_t length = std::strlen(token);
    if (length == 0 || length > digits) return -1;
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (token[i] < '0' || token[i] > '9') return -1;
        value = value * 10 + (token[i] - '0');
    }
    return value >= low && value <= high ? value : -1;
}

int MonthToken(const char* token) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(token, kMonths[i]) == 0) return i + 1;
    return -1;
}

// "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT" (the HTTP date), in scanner tokens:
//   Last - Modified : Sun , 06 Nov 1994 08 : 49 : 37 GMT
// True with the stamp when the line is such a header; false for other lines. A header of that name that
// is no valid date sets `bad`.
bool ReadLastModified(const std::string& line, uint32_t& date, uint32_t& time, bool& bad) {
    std::string text = line.substr(0, 511);
    CScanner scanner(text.data(), false);
    scanner.SetErrorReport(false);
    auto next = [&scanner]() -> std::string { return scanner.GetToken(false); };
    if (next() != "Last" || next() != "-" || next() != "Modified" || next() != ":") return false;
    next(); // the weekday
    const bool comma = next() == ",";
    const int day = DecimalToken(scanner.GetToken(false), 2, 1, 31);
    const int month = MonthToken(scanner.GetToken(false));
    const int year = DecimalToken(scanner.GetToken(false), 4, 1000, 9999);
    const int hour = DecimalToken(scanner.GetToken(false), 2, 0, 23);
    const bool colon1 = next() == ":";
    const int minute = DecimalToken(scanner.GetToken(false), 2, 0, 59);
    const bool colon2 = next() == ":";
    const int second = DecimalToken(scanner.GetToken(false), 2, 0, 60);
    if (!comma || !colon1 || !colon2 || day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) {
        bad = true;
        return true;
    }
    date = static_cast<uint32_t>(year * 10000 + month * 100 + day);
    time = static_cast<uint32_t>(hour * 10000 + minute * 100 + second);
    return true;
}

} // namespace

void CFTP_Update::FileHeaderDateGet(CHttpHeaders* headers, uint32_t& date, uint32_t& time) {
    if (!headers) return;
    for (const std::string& line : headers->GetLines()) {
        bool bad = false;
        uint32_t readDate = 0, readTime = 0;
        if (!ReadLastModified(line, readDate, readTime, bad)) continue;
        if (bad) {
            CLogText::LogMobile(plat::core::kWarn, "patch: a Last-Modified header that is no HTTP date is ignored");
        } else {
            date = readDate;
            time = readTime;
        }
        return;
    }
}

std::string CFTP_Update::TextErrorCode(int code) {
    if (code >= 1000) return LocalText("HTTP Status Code : %d", code - 1000);
    switch (code) {
    case DETAIL_LIST_CUT:
    case DETAIL_LIST_UNBOUNDED:
        return LocalText("(code:%d) 패치 목록을 끝까지 받지 못했습니다. 네트워크 상태를 확인해주세요.\n", code);
    case DETAIL_INSTALL_DAMAGED:
        return LocalText("(code:%d) 설치된 파일이 손상되었습니다. 패치 서버에서 다시 받아야 합니다. 네트워크 상태를 "
                         "확인해주세요.\n",
                         code);
    case DETAIL_SERVER_NOT_READY:
        return LocalText("(code:%d)패치 서버 동기화 중입니다.\n잠시 후에 다시 시도하여 주십시오.\n", code) +
               GetCurrentFile();
    case 6: return LocalText("(code:%d) 호스트 이름을 확인할 수 없습니다.네트워크 상태를 확인해주세요.\n ", code);
    case 7: return LocalText("(code:%d) 접속 오류 네트워크 상태를 확인해주세요.\n ", code);
    case 23: return LocalText("(code:%d) 파일쓰기 오류 기기를 확인해주세요.\n", code);
    case 28: return LocalText("(code:%d) 연결이 지연되어 종료되었습니다. 네트워크 상태를 확인해주세요.\n", code);
    case 56: return LocalText("(code:%d) 패킷을 받는 중 오류가 발생했습니다. 네트워크 상태를 확인해주세요\n", code);
    default: return StringFormat("(code:%d) %s", code, curl_easy_strerror(static_cast<CURLcode>(code)));
    }
}
