// Keeps the device's content files in step with the content server's manifest.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantObjectBase.h"
#include "backend/transport/CirrantDelegate.h"

namespace town {

// A check fetches the server manifest ("retrieveVersions"), downloads every new or changed file
// by digest ("downloadFiles", several at once), checks its MD5 and records it in the local
// manifest. Results reach the delegates as OnFileVersionsUpdated. A download lands in a side
// file beside its target and replaces the old copy only once its digest matched.
class CirrantVersions : public CirrantDelegate,
                        public std::enable_shared_from_this<CirrantVersions> {
  public:
    static constexpr int32_t Error_UpToData = 33;
    static constexpr int32_t Error_VersionReset = 34;
    // Appended to a target path for the download in flight.
    static constexpr const char* kSideFileSuffix = ".part";

    // One content file: its key in the manifests, its path under the content folder and the
    // MD5 of the copy on the device (empty: taken unchecked).
    class CirrantFileVersion : public CirrantObjectBase {
      public:
        CirrantFileVersion() : CirrantObjectBase(IsType::Object) {}
        CirrantFileVersion(std::string id, std::string path, std::string digest, int32_t local)
            : CirrantObjectBase(IsType::Object),
              fileID(std::move(id)),
              filePath(std::move(path)),
              hash(std::move(digest)),
              localVersion(local) {}

        std::string ToString() const override { return "CirrantFileVersion"; }
        // {"n", "d", "l"} one key a line; id and hash fully escaped.
        std::string ToJsonString() const override;
        void AppendJson(std::string& out) const override;

        std::string fileID;
        std::string filePath;
        std::string hash;
        // Completed download attempts of this entry.
        int32_t localVersion = 0;
    };

    // The update being applied: what waits, what is in flight, and the manifest it comes from.
    class CirrantPendingUpdates : public CirrantObjectBase {
      public:
        CirrantPendingUpdates() : CirrantObjectBase(IsType::Object) {}
        std::string ToString() const override { return "CirrantPendingUpdates"; }

        std::shared_ptr<CirrantDictionary> PendingFiles = std::make_shared<CirrantDictionary>();
        std::shared_ptr<CirrantDictionary> DownloadingFiles = std::make_shared<CirrantDictionary>();
        std::string Source;
        std::string Commit;
        int64_t Version = 0;
    };

    using FilePtr = std::shared_ptr<CirrantFileVersion>;
    using ObjectArray = std::shared_ptr<CirrantArray<CirrantObjectBase>>;

    // The player's A/B campaign group, or none without a campaign; set by the core once the
    // campaign data exists. Null means no campaign.
    using CampaignGroupSource = std::function<std::optional<std::string>()>;
    static void SetCampaignGroupSource(CampaignGroupSource source);

    // Registers "retrieveVersions" with the core, then loads the local manifest.
    explicit CirrantVersions(const std::string& serverAddress);
    std::string ToString() const override { return "CirrantVersions"; }

    // Each non-empty argument replaces its setting; a manifest URL switches the cache-busting
    // suffix on; a new manifest name is loaded into the same table.
    void SetVersionServer(const std::string& versioning, const std::string& webrepo,
                          const std::string& filerepo);
    void SetVersionServer(const std::string& versioning, const std::string& webrepo,
                          const std::string& filerepo, const std::string& versionFileName);

    // Starts a check; with updateFiles false it only reports whether an update exists.
    void CheckFilesForUpdates(bool updateFiles);
    float CurrentUpdateProgress() const { return mCurrentProgress; }
    std::optional<std::string> GetFileHash(const std::string& name) const;
    std::optional<std::string> GetFilePath(const std::string& fileID) const;
    FilePtr GetVersionInfo(const std::string& name) const;
    // Created empty on first use.
    const std::shared_ptr<CirrantArray<CirrantValue>>& SubContentCategories();
    bool VersionsFileExists() const { return mVersionsFileExists; }
    // Drops all downloaded content: the manifest first, then the folder, then reloads.
    void ClearAllContent();
    void RemoveVersionFile(const std::string& fileID);

    void OnFileDownloadUpdate(CirrantState state, const ErrorPtr& error,
                              const std::shared_ptr<CirrantObjectBase>& data,
                              const ContextPtr& context) override;

    // The reply of "retrieveVersions": data is the server manifest, null on failure.
    void HandleManifest(bool success, const DictionaryPtr& data);
    void AddFileVersions(const ObjectArray& versions, const ObjectArray& diffs, int64_t newVersion,
                         const std::optional<std::string>& source,
                         const std::optional<std::string>& commit);
    // The end of one download; path is where its body was saved.
    void ZCDownloadCallback(const std::string& id, bool success, const std::string& path);

    // Whether the file's MD5 equals hash written as 32 lower-case hex digits.
    static bool ValidateHash(const std::string& filePath, const std::string& hash);
    // 32 lower-case hex digits; none for no bytes.
    static std::optional<std::string> CalculateMD5Hash(std::span<const uint8_t> bytes);

    // What tests look at.
    const std::shared_ptr<CirrantDictionary>& FileTable() const { return mFileDictionary; }
    const std::shared_ptr<CirrantPendingUpdates>& PendingUpdate() const { return mPendingUpdate; }
    int64_t VersioningVersion() const { return mVersioningVersion; }
    const std::optional<std::string>& VersioningCommit() const { return mVersioningCommit; }
    const std::optional<std::string>& VersioningSource() const { return mVersioningSource; }
    const std::string& LocalFileRepo() const { return mLocalFileRepo; }
    int32_t Retries() const { return mRetries; }

    int32_t MaxActiveConnections = 6;

  private:
    std::string CacheBustingSuffix();
    // Starts downloads up to the limit; false when nothing is pending or in flight.
    bool NextDownload();
    void HandleSuccess();
    void Report(CirrantState state, const ErrorPtr& error,
                const std::shared_ptr<CirrantObjectBase>& data);
    void Fail(const std::string& text, int32_t code);
    void LoadVersionData();
    bool SaveSessionData();
    // The content folder + path when it stays inside the folder; none (logged) otherwise.
    std::optional<std::string> ContentPath(const std::string& path) const;
    static const std::string& IntToHex(uint8_t value);

    std::shared_ptr<CirrantDictionary> mFileDictionary = std::make_shared<CirrantDictionary>();
    std::shared_ptr<CirrantPendingUpdates> mPendingUpdate;
    bool mIsRawSave = true;
    std::string mServerURL;
    std::string mServerRepoURL;
    std::string mLocalFileRepo;
    int32_t mRetries = 0;
    bool mServerRandomAppend = false;
    bool mVersionsFileExists = true;
    std::string mVersionFileName = "Cirrant/CirrantVR.ver";
    std::optional<std::string> mVersioningSource;
    std::optional<std::string> mVersioningCommit;
    int64_t mVersioningVersion = 0;
    bool mShouldUpdateFiles = true;
    float mCurrentProgress = 0;
    int32_t mInitialFileCount = 0;
    std::shared_ptr<CirrantArray<CirrantValue>> mSubContentCategories;
    std::optional<std::string> platformInitial;
    static inline std::array<std::string, 256> IntToHexArr;
};

}  // namespace town
