#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CUIXmlManager;

// The screen a patcher patches for (the patch screen above is one): what the patcher's threads tell it
// of the attempt and of the data load, and ask of it. Every call is safe from any thread.
struct IPatchScreen {
    // Whether the patcher stops at the download question; whether the player agreed to download.
    virtual bool IsAskFirst() const = 0;
    virtual bool HasConsent() const = 0;
    // A failure or the download question, as the patcher reports it.
    virtual void DownloadFailFromUpdater(int code, int detail, std::string name) = 0;
    // The download begins.
    virtual void PushDownloadStage() = 0;
    // The progress: files on the download list, the bytes of the files finished by every attempt of the
    // screen, the list's bytes with those, the digest of the last file done.
    virtual void SetFileCount(int count) = 0;
    virtual uint64_t GetBytesDone() const = 0;
    virtual void AddBytesDone(uint64_t bytes) = 0;
    virtual void SetTotalBytes(uint64_t bytes) = 0;
    virtual void SetLastDoneDigest(const unsigned char* digest) = 0;
    // The patch is complete, with the lines of the server's list it refused.
    virtual void SetRefusedLines(int lines) = 0;
    virtual void SetUpdateComplete() = 0;
    // The data load: the status labels to be shown, the packs indexed again, the layout tables built.
    virtual void RequestStatusLabels() = 0;
    virtual bool LoadResFiles() = 0;
    virtual void HandOverLayouts(std::unique_ptr<CUIXmlManager> layouts) = 0;

protected:
    ~IPatchScreen() = default;
};

// What the patcher asks of and tells the edition above it: the app version the platform names (empty
// when it names none), the patch server the edition's SDK names (empty for the deployment's), a
// tracking event of the publisher, and that the data load read the sound table and the game data.
// The edition registers once, when its floor is installed; until then nothing is named or told.
struct IPatchEdition {
    virtual void GetAppVersion(char* buffer, size_t size) = 0;
    virtual std::string GetCDNAddress() = 0;
    virtual void SendTracking(const std::string& name) = 0;
    virtual void SoundTableLoaded() = 0;
    virtual void GameDataLoaded() = 0;

protected:
    ~IPatchEdition() = default;
};

// Null goes back to none.
void SetPatchEdition(IPatchEdition* edition);
IPatchEdition& GetPatchEdition();
