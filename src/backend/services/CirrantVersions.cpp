/*
 * Keeps a local content folder in step with a manifest on a server. CheckFilesForUpdates requests
 * the manifest, HandleManifest gathers its lists, and AddFileVersions compares them with the table
 * of installed files and queues what differs. NextDownload then fills the free connections, and
 * ZCDownloadCallback checks each file, moves it into place or queues it again, until HandleSuccess
 * adopts the new version. The table mFileDictionary says what is installed, while mPendingUpdate
 * holds the running update; the table is saved as a local manifest after each installed file.
 * Progress and results reach the game through OnFileVersionsUpdated.
 */
#include "backend/services/CirrantVersions.h"

#include <openssl/evp.h>

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantVersionCirrantModule.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/Random.h"

namespace town {

namespace {

using LogType = CirrantDebug::LogType;
using ObjectArray = CirrantVersions::ObjectArray;

// One source shared by all instances, created on first use so that no static initialisation order
// matters.
CirrantVersions::CampaignGroupSource& CampaignGroup() {
    static CirrantVersions::CampaignGroupSource source;
    return source;
}

// Null for a null dictionary, a missing key or an entry of another type.
template <typename T>
std::shared_ptr<T> EntryAs(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    return data ? std::dynamic_pointer_cast<T>(data->objectWithKey(key)) : nullptr;
}

// The text of a String entry; none when absent or of another kind.
std::optional<std::string> TextOf(const std::shared_ptr<CirrantDictionary>& data,
                                  std::string_view key) {
    auto value = EntryAs<CirrantValue>(data, key);
    if (!value || value->Type() != CirrantObjectBase::IsType::String) return std::nullopt;
    return value->StringText();
}

// A manifest without an Int "version" therefore counts as version 0.
int64_t IntOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    auto value = EntryAs<CirrantValue>(data, key);
    return value && value->Type() == CirrantObjectBase::IsType::Int ? value->IntVal() : 0;
}

// Either list may be null, which lets callers pass the result of a failed lookup directly.
void AppendAll(const ObjectArray& to, const ObjectArray& from) {
    if (!to || !from) return;
    for (int32_t i = 0; i < from->count(); ++i) to->addObject(from->objectAtIndex(i));
}

// A missing file or a refused deletion is ignored; the error_code overload keeps it from throwing.
void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Works on the text alone without touching the disk: "a/./b/../c.png" becomes "a/c.png". Both
// sides of a comparison must pass through it.
std::string NormalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

// Removes the side files below folder whose file is one of targets (normal paths): those of a
// stopped or replaced download of a file the update now fetches again, which never completes.
// Any other ".part" there is not the update's to touch: a content file of that name, or the
// side file of another download still in flight.
void RemoveSideFilesOf(const std::string& folder, const std::unordered_set<std::string>& targets) {
    // Spares the search of the folder when nothing is to be fetched.
    if (targets.empty()) return;
    const std::string suffix = CirrantVersions::kSideFileSuffix;
    for (const char* pattern : {"*.part", "*.part.tmp-*"}) {
        for (const std::string& side : platform::FileSystem::ListFiles(folder, pattern)) {
            // Cuts at the last suffix, so with ".part" both "a.png.part" and "a.png.part.tmp-7"
            // belong to "a.png", and "a.part.part" belongs to "a.part".
            const std::string owner = side.substr(0, side.rfind(suffix));
            if (targets.count(NormalPath(owner))) RemoveQuietly(side);
        }
    }
}

}  // namespace

// Replaces the source for all instances. It is asked anew for each usable manifest, and an empty
// function means no campaign group.
void CirrantVersions::SetCampaignGroupSource(CampaignGroupSource source) {
    CampaignGroup() = std::move(source);
}

std::string CirrantVersions::CirrantFileVersion::ToJsonString() const {
    std::string out;
    AppendJson(out);
    return out;
}

// LoadVersionData reads these same three keys, so they must change together. The path is not
// written, because loading takes the id as the path.
void CirrantVersions::CirrantFileVersion::AppendJson(std::string& out) const {
    out += "{\n\"n\":";
    CirrantJSON::AppendString(out, fileID);
    out += ",\n\"d\":";
    CirrantJSON::AppendString(out, hash);
    out += ",\n\"l\":";
    out += std::to_string(localVersion);
    out += "\n}";
}

CirrantVersions::CirrantVersions(const std::string& serverAddress)
    : mServerURL(serverAddress),
      mServerRepoURL(serverAddress),
      mLocalFileRepo(platform::Folders::PersistentDataPath() + "/Cirrant/Content/") {
    // The module is registered here so that CheckFilesForUpdates can later call it by name.
    CirrantInternal::instance()->RegisterModule(std::make_shared<CirrantVersionCirrantModule>());
    LoadVersionData();
}

void CirrantVersions::SetVersionServer(const std::string& versioning, const std::string& webrepo,
                                       const std::string& filerepo) {
    SetVersionServer(versioning, webrepo, filerepo, std::string());
}

// An empty argument leaves its setting as it was. A versioning address also turns on the random
// suffix, for the manifest as well as for the content files.
void CirrantVersions::SetVersionServer(const std::string& versioning, const std::string& webrepo,
                                       const std::string& filerepo,
                                       const std::string& versionFileName) {
    if (!versioning.empty()) {
        mServerURL = versioning;
        mServerRandomAppend = true;
    }
    if (!webrepo.empty()) mServerRepoURL = webrepo;
    if (!filerepo.empty()) {
        mLocalFileRepo = filerepo;
        // The folder is joined with names by plain appending, so "/data/Content" is kept as
        // "/data/Content/".
        if (mLocalFileRepo.back() != '/' && mLocalFileRepo.back() != '\\') mLocalFileRepo += "/";
    }
    // Another manifest name means another record of installed files, which is read at once.
    if (!versionFileName.empty() && versionFileName != mVersionFileName) {
        mVersionFileName = versionFileName;
        LoadVersionData();
    }
}

// Makes each URL different, so that a cache in between does not answer with an old copy. On a
// platform named "Android" the result looks like "?a48213": the lower-case initial, then a random
// number from 1000 up.
std::string CirrantVersions::CacheBustingSuffix() {
    if (!platformInitial) {
        try {
            const std::string name = platform::DeviceFacts::PlatformName();
            platformInitial = "?";
            if (!name.empty())
                *platformInitial +=
                    static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        } catch (...) {
            CirrantDebug::Log(CirrantDebug::MessageOfCurrentException(), LogType::Error);
            // Sets the prefix even after a failure, so the platform name is not asked for again.
            platformInitial = "?";
        }
    }
    return *platformInitial + std::to_string(platform::Random::Shared().Next(1000, 2147483647));
}

void CirrantVersions::CheckFilesForUpdates(bool updateFiles) {
    // Remembered until the manifest arrives, when AddFileVersions reads it.
    mShouldUpdateFiles = updateFiles;
    std::string url = mServerURL;
    if (mServerRandomAppend) url += CacheBustingSuffix();
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(std::make_shared<CirrantValue>(url), "turl");
    data->addValue(std::make_shared<CirrantValue>(CirrantInternal::GameID().value_or("")),
                   "gameId");
    // No reply will come when the call is refused, so the failure is reported here.
    if (!CirrantInternal::instance()->CallModule(CirrantVersionCirrantModule::kName, data, nullptr))
        Fail("Invalid Call", -1);
}

// A failed or missing reply leaves contents null and still goes on to AddFileVersions, which
// reports the failure.
void CirrantVersions::HandleManifest(bool success, const DictionaryPtr& data) {
    ObjectArray contents;
    ObjectArray diffs;
    int64_t version = -1;
    std::optional<std::string> commit;
    std::optional<std::string> source;
    if (success && data) {
        version = IntOf(data, "version");
        commit = TextOf(data, "commit").value_or("");
        source = TextOf(data, "source").value_or("");
        contents = EntryAs<CirrantArray<CirrantObjectBase>>(data, "contents");
        if (contents) {
            // A copy, so that the extra lists never change the reply's own array.
            auto all = std::make_shared<CirrantArray<CirrantObjectBase>>(contents->count() + 1);
            AppendAll(all, contents);
            contents = all;
            const CampaignGroupSource& group = CampaignGroup();
            if (std::optional<std::string> name = group ? group() : std::nullopt)
                diffs = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                    data->objectWithKey(*name, true));
        }
        std::shared_ptr<CirrantDictionary> platform;
        if (std::optional<std::string> name = CirrantInternal::PrimaryPlatformName())
            platform =
                std::dynamic_pointer_cast<CirrantDictionary>(data->objectWithKey(*name, true));
        // Category lists are added after the main list, the general ones before those of the
        // platform. The order matters: of several entries for one id that differ from the
        // installed file, AddFileVersions takes the first.
        if (contents && mSubContentCategories) {
            for (int32_t i = 0; i < mSubContentCategories->count(); ++i) {
                const std::string category = mSubContentCategories->objectAtIndex(i)->ToString();
                AppendAll(contents, EntryAs<CirrantArray<CirrantObjectBase>>(data, category));
            }
            for (int32_t i = 0; platform && i < mSubContentCategories->count(); ++i) {
                const std::string category = mSubContentCategories->objectAtIndex(i)->ToString();
                AppendAll(contents, EntryAs<CirrantArray<CirrantObjectBase>>(platform, category));
            }
        }
    }
    AddFileVersions(contents, diffs, version, source, commit);
}

// Decides what a manifest means: a failure, nothing new, a mere notice, or an update to run. The
// early returns leave the table and the installed version untouched.
void CirrantVersions::AddFileVersions(const ObjectArray& versions, const ObjectArray& diffs,
                                      int64_t newVersion, const std::optional<std::string>& source,
                                      const std::optional<std::string>& commit) {
    if (!versions) {
        Fail("No Version Data Found", -1);
        return;
    }
    // Version and commit must both match. Being up to date is reported as Fail, told apart by its
    // code.
    if (newVersion == mVersioningVersion && mVersioningCommit && commit == mVersioningCommit) {
        Fail("Version Up To Date", Error_UpToData);
        return;
    }
    // In a check without update the listener gets Update and then Success. The stored version
    // stays the old one, so a later check with updating enabled still finds the difference.
    if (!mShouldUpdateFiles) {
        Report(CirrantState::Update, nullptr, nullptr);
        Report(CirrantState::Success, nullptr, nullptr);
        return;
    }
    // Files of another source are worthless here. This must come before the new update is created,
    // because ClearAllContent drops mPendingUpdate, and before the comparison, because it empties
    // and reloads the table.
    if (!mVersioningSource || source != mVersioningSource) ClearAllContent();

    mPendingUpdate = std::make_shared<CirrantPendingUpdates>();
    mPendingUpdate->Source = source.value_or("");
    mPendingUpdate->Commit = commit.value_or("");
    mPendingUpdate->Version = newVersion;

    auto entryOf = [](const std::shared_ptr<CirrantObjectBase>& element) -> FilePtr {
        auto dict = std::dynamic_pointer_cast<CirrantDictionary>(element);
        if (!dict) return nullptr;
        const std::string id = CirrantValue::ToText(EntryAs<CirrantValue>(dict, "n")).value_or("");
        const std::string digest =
            CirrantValue::ToText(EntryAs<CirrantValue>(dict, "d")).value_or("");
        // The id serves as the relative path too, and the local version starts at 0.
        return std::make_shared<CirrantFileVersion>(id, id, digest, 0);
    };
    std::vector<FilePtr> entries;
    entries.reserve(static_cast<size_t>(versions->count()));
    for (int32_t i = 0; i < versions->count(); ++i)
        if (FilePtr entry = entryOf(versions->objectAtIndex(i))) entries.push_back(entry);
    if (diffs) {
        // Differences are matched against the manifest's own entries, not against those appended
        // below. If the manifest has "a.png" with digest X and the group lists it with Y, the file
        // is fetched as Y.
        const size_t copied = entries.size();
        for (int32_t i = 0; i < diffs->count(); ++i) {
            FilePtr diff = entryOf(diffs->objectAtIndex(i));
            if (!diff) continue;
            bool found = false;
            for (size_t k = 0; k < copied; ++k) {
                if (entries[k]->fileID != diff->fileID) continue;
                found = true;
                if (entries[k]->hash != diff->hash) {
                    entries[k]->hash = diff->hash;
                    CirrantDebug::Log("Diff File: " + diff->fileID, LogType::Log);
                }
            }
            if (!found) {
                entries.push_back(diff);
                CirrantDebug::Log("Diff File Added: " + diff->fileID, LogType::Log);
            }
        }
    }
    // The table's digests by id, so that comparing a large manifest stays linear.
    std::unordered_map<std::string_view, std::string_view> known;
    known.reserve(static_cast<size_t>(mFileDictionary->count()));
    for (int32_t i = 0; i < mFileDictionary->count(); ++i) {
        auto file =
            std::dynamic_pointer_cast<CirrantFileVersion>(mFileDictionary->objectAtIndex(i));
        if (file) known.emplace(mFileDictionary->allKeys()[i], file->hash);
    }
    std::unordered_set<std::string_view> pending;
    std::unordered_set<std::string> fetched;
    for (const FilePtr& entry : entries) {
        // A path from the server that would leave the content folder is never fetched.
        std::optional<std::string> target = ContentPath(entry->filePath);
        if (!target) continue;
        auto found = known.find(entry->fileID);
        // Compares with the recorded digest; the file on disk is not read.
        if (found != known.end() && found->second == entry->hash) continue;
        // An id already pending keeps its first entry.
        if (!pending.insert(entry->fileID).second) continue;
        mPendingUpdate->PendingFiles->addValue_unsafe(entry, entry->fileID);
        // Kept in normal form for the comparison in RemoveSideFilesOf.
        fetched.insert(NormalPath(*target));
    }
    // Must run before NextDownload, which writes new side files under exactly these names.
    RemoveSideFilesOf(mLocalFileRepo, fetched);
    // The starting count is the base for the progress figure in OnFileDownloadUpdate.
    mInitialFileCount = mPendingUpdate->PendingFiles->count();
    CirrantDebug::Log("Cirrant Updating: " + std::to_string(mInitialFileCount) + " files",
                      LogType::Log);
    if (NextDownload())
        Report(CirrantState::Update, nullptr, nullptr);
    else
        HandleSuccess();
}

// Starts downloads until the connections are used up, and is called again as each one ends. With a
// limit of 4, 10 files waiting and 1 running, it starts 3. False means that no file was waiting or
// running.
bool CirrantVersions::NextDownload() {
    if (!mPendingUpdate) return false;
    const auto& pending = mPendingUpdate->PendingFiles;
    const auto& downloading = mPendingUpdate->DownloadingFiles;
    if (pending->count() == 0 && downloading->count() == 0) return false;
    while (pending->count() > 0 && downloading->count() < MaxActiveConnections) {
        auto entry = std::dynamic_pointer_cast<CirrantFileVersion>(pending->objectAtIndex(0));
        pending->removeObjectAtIndex(0);
        if (!entry) continue;
        std::optional<std::string> target = ContentPath(entry->filePath);
        if (!target) continue;
        CirrantDebug::Log(*target, LogType::Log);
        // The server stores content under its digest, so the URL ends in the hash and not in the
        // file's name.
        std::string url = mServerRepoURL + entry->hash;
        if (mServerRandomAppend) url += CacheBustingSuffix();
        // Entered before the download starts, because the callback looks the id up here and
        // discards a file it does not find.
        downloading->setValue(entry, entry->fileID);
        auto context = std::make_shared<CirrantContext>(shared_from_this());
        // A weak pointer, so that this callback does not keep the object alive; if the object is
        // gone, the side file is removed.
        std::weak_ptr<CirrantVersions> self = weak_from_this();
        CirrantInternal::instance()->DownloadFileWithCirrant(
            entry->fileID, url, *target + kSideFileSuffix,
            [self](const std::string& id, bool success, const std::string& path) {
                if (auto versions = self.lock())
                    versions->ZCDownloadCallback(id, success, path);
                else
                    RemoveQuietly(path);
            },
            context);
    }
    return true;
}

// Ends one download: the file is installed, queued again, or ends the whole update. With an empty
// id or path no entry is looked up, and the call counts as a failed attempt.
void CirrantVersions::ZCDownloadCallback(const std::string& id, bool success,
                                         const std::string& path) {
    FilePtr entry;
    if (!id.empty() && !path.empty()) {
        // The update was dropped while this file was under way, which has its own error code.
        if (!mPendingUpdate) {
            RemoveQuietly(path);
            Fail("Failed to download file " + id, Error_VersionReset);
            return;
        }
        if (!mPendingUpdate->PendingFiles || !mPendingUpdate->DownloadingFiles) {
            RemoveQuietly(path);
            Fail("Failed to download file " + id, -1);
            return;
        }
        entry = std::dynamic_pointer_cast<CirrantFileVersion>(
            mPendingUpdate->DownloadingFiles->objectWithKey(id));
        if (!entry) {
            // Left over from an abandoned or replaced update: nothing of it is kept.
            RemoveQuietly(path);
            return;
        }
        // Frees the connection before NextDownload counts those in use.
        mPendingUpdate->DownloadingFiles->removeObjectWithKey(id);
        entry->localVersion += 1;
    }
    // The conditional yields a copy of each shared pointer, so both lists outlive a callback that
    // drops mPendingUpdate.
    const auto& pending = mPendingUpdate ? mPendingUpdate->PendingFiles : nullptr;
    const auto& downloading = mPendingUpdate ? mPendingUpdate->DownloadingFiles : nullptr;
    auto continueOrFinish = [&] {
        if ((pending && pending->count() > 0) || (downloading && downloading->count() > 0)) {
            // Saved after each step, so a stop loses little: the saved version is still the old
            // one, the next manifest is compared again, and files already installed are skipped by
            // their digest.
            SaveSessionData();
            NextDownload();
        } else {
            HandleSuccess();
        }
    };
    // An entry without a hash is accepted unchecked; any other must match its digest.
    if (entry && success && (entry->hash.empty() || ValidateHash(path, entry->hash))) {
        // The checked copy replaces the old one in one step.
        std::error_code failed;
        // Removing the suffix that NextDownload added gives the final name: with ".part",
        // "ui/a.png.part" becomes "ui/a.png".
        const std::string target =
            path.substr(0, path.size() - std::string(kSideFileSuffix).size());
        std::filesystem::rename(path, target, failed);
        if (!failed) {
            pending->removeObjectWithKey(id);
            // Recorded after the rename, so the table does not name a version that is not in place
            // yet.
            mFileDictionary->setValue(entry, id);
            continueOrFinish();
            return;
        }
        CirrantDebug::Log("Cannot replace " + target + ": " + failed.message(), LogType::Error);
    }
    if (!path.empty()) RemoveQuietly(path);
    // The count is shared by all files of the update. From 0, three failures are queued again and
    // the fourth ends the update.
    if (mRetries > 2) {
        mRetries = 0;
        if (pending) pending->clear();
        // Downloads still running are no longer listed, so when they end their files are removed
        // without another report.
        if (downloading) downloading->clear();
        Fail("Failed to download file " + id, -1);
        return;
    }
    mRetries += 1;
    if (entry && pending) pending->addValue(entry, entry->fileID);
    continueOrFinish();
}

// The version, commit and source are adopted here and not earlier, so an interrupted update is
// noticed as unfinished at the next check. They must be set before the save, which writes them to
// the manifest.
void CirrantVersions::HandleSuccess() {
    if (mPendingUpdate) {
        mPendingUpdate->PendingFiles->clear();
        mPendingUpdate->DownloadingFiles->clear();
        mVersioningVersion = mPendingUpdate->Version;
        mVersioningCommit = mPendingUpdate->Commit;
        mVersioningSource = mPendingUpdate->Source;
    }
    SaveSessionData();
    Report(CirrantState::Success, nullptr, nullptr);
}

// With 4 files at the start, 2 of them left and the reporting one half done, the progress is (4 -
// 2) / 4 + 0.5 / 4 = 0.625. Other running files count as not done.
void CirrantVersions::OnFileDownloadUpdate(CirrantState state, const ErrorPtr& error,
                                           const std::shared_ptr<CirrantObjectBase>& data,
                                           const ContextPtr& context) {
    if (state != CirrantState::Update || error || !mPendingUpdate) return;
    // Avoids a division by zero.
    if (mInitialFileCount == 0) mInitialFileCount = 1;
    const float initial = static_cast<float>(mInitialFileCount);
    const float left = static_cast<float>(mPendingUpdate->PendingFiles->count() +
                                          mPendingUpdate->DownloadingFiles->count());
    auto fraction = std::dynamic_pointer_cast<CirrantValue>(data);
    float own = fraction && fraction->Type() == IsType::Float ? CirrantValue::ToFloat(fraction) : 0;
    mCurrentProgress = (initial - left) / initial + own / initial;
    // A progress of exactly 0 is reported as 0.1.
    const float reported = mCurrentProgress == 0.0f ? 0.1f : mCurrentProgress;
    Report(CirrantState::Update, nullptr, std::make_shared<CirrantValue>(reported));
}

void CirrantVersions::Report(CirrantState state, const ErrorPtr& error,
                             const std::shared_ptr<CirrantObjectBase>& data) {
    CirrantInternal::Delegate()->OnFileVersionsUpdated(state, error, data);
}

void CirrantVersions::Fail(const std::string& text, int32_t code) {
    Report(CirrantState::Fail, std::make_shared<CirrantError>(text, code), nullptr);
}

// Answers from the table of installed files; a file still waiting or downloading is seen with its
// old entry or not at all.
std::optional<std::string> CirrantVersions::GetFileHash(const std::string& name) const {
    FilePtr entry = GetVersionInfo(name);
    return entry ? std::optional<std::string>(entry->hash) : std::nullopt;
}

std::optional<std::string> CirrantVersions::GetFilePath(const std::string& fileID) const {
    FilePtr entry = GetVersionInfo(fileID);
    return entry ? std::optional<std::string>(entry->filePath) : std::nullopt;
}

CirrantVersions::FilePtr CirrantVersions::GetVersionInfo(const std::string& name) const {
    if (name.empty()) return nullptr;
    return std::dynamic_pointer_cast<CirrantFileVersion>(mFileDictionary->objectWithKey(name));
}

// Created on first request and returned for the caller to fill. Names added before the manifest
// arrives select the extra lists that HandleManifest appends.
const std::shared_ptr<CirrantArray<CirrantValue>>& CirrantVersions::SubContentCategories() {
    if (!mSubContentCategories)
        mSubContentCategories = std::make_shared<CirrantArray<CirrantValue>>();
    return mSubContentCategories;
}

// Forgets the installed files and the running update, then deletes the manifest and the folder.
// Exceptions are logged and not passed on, so the caller continues either way.
void CirrantVersions::ClearAllContent() {
    try {
        mFileDictionary->clear();
        if (mPendingUpdate) {
            mPendingUpdate->PendingFiles->clear();
            mPendingUpdate->DownloadingFiles->clear();
        }
        mPendingUpdate = nullptr;
        // The manifest goes first: a stop before the folder is gone leaves no manifest
        // vouching for deleted files.
        std::optional<std::string> manifest =
            ResourceUtils::GetWritePath(mVersionFileName, std::nullopt, 1);
        if (manifest && platform::FileSystem::FileExists(*manifest))
            platform::FileSystem::DeleteFile(*manifest);
        else
            CirrantDebug::Log("Invalid Manifiest: " + manifest.value_or(mVersionFileName),
                              LogType::Error);
        if (platform::FileSystem::DirectoryExists(mLocalFileRepo))
            platform::FileSystem::DeleteDirectory(mLocalFileRepo);
        // The manifest is also searched for in the streamed location, so the table may be filled
        // again from there.
        LoadVersionData();
    } catch (...) {
        CirrantDebug::Log(CirrantDebug::MessageOfCurrentException(), LogType::Error);
    }
}

// Removes the entry from the table and saves it; the file on disk stays. A later manifest of
// another version then treats the file as not installed.
void CirrantVersions::RemoveVersionFile(const std::string& fileID) {
    if (fileID.empty()) return;
    if (mFileDictionary->containsKey(fileID)) {
        mFileDictionary->removeObjectWithKey(fileID);
        SaveSessionData();
        return;
    }
    // Without an exact id, a name with an extension is searched for within the paths. "icon.png"
    // finds "ui/icon.png", but also "ui/bigicon.png"; the first match goes.
    if (std::filesystem::path(fileID).extension().empty()) return;
    for (int32_t i = 0; i < mFileDictionary->count(); ++i) {
        auto entry =
            std::dynamic_pointer_cast<CirrantFileVersion>(mFileDictionary->objectAtIndex(i));
        if (entry && entry->filePath.find(fileID) != std::string::npos) {
            mFileDictionary->removeObjectAtIndex(i);
            SaveSessionData();
            return;
        }
    }
}

// Joins a relative path to the content folder and gives none for an empty path or one that
// JoinInside refuses. Both the comparison and the download start go through it.
std::optional<std::string> CirrantVersions::ContentPath(const std::string& path) const {
    std::optional<std::string> joined;
    if (!path.empty()) {
        // Trailing separators are dropped, so "/data/Content/" becomes "/data/Content", while a
        // root of one character such as "/" is left alone.
        std::string root = mLocalFileRepo;
        while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
        joined = platform::FileSystem::JoinInside(root, path);
    }
    if (!joined) CirrantDebug::Log("Refused content path: " + path, LogType::Warning);
    return joined;
}

void CirrantVersions::LoadVersionData() {
    std::optional<std::string> path = ResourceUtils::GetFilePath(
        mVersionFileName, std::nullopt,
        ResourceUtils::FileSys_Persistant | ResourceUtils::FileSys_Streamed, true);
    std::optional<std::vector<uint8_t>> bytes;
    if (path) bytes = platform::FileSystem::ReadAllBytes(*path);
    // A missing or unreadable manifest is not an error: the table stays as it is and the flag
    // records the absence.
    if (!bytes) {
        mVersionsFileExists = false;
        return;
    }
    try {
        auto manifest = std::make_shared<CirrantDictionary>();
        if (!CirrantJSON::DecodeInto(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                *manifest))
            throw std::runtime_error("The manifest " + *path + " is not JSON");
        mVersioningVersion = IntOf(manifest, "version");
        mVersioningCommit = TextOf(manifest, "commit").value_or("");
        mVersioningSource = TextOf(manifest, "source").value_or("");
        auto contents = EntryAs<CirrantArray<CirrantObjectBase>>(manifest, "contents");
        for (int32_t i = 0; contents && i < contents->count(); ++i) {
            auto element = std::dynamic_pointer_cast<CirrantDictionary>(contents->objectAtIndex(i));
            if (!element) continue;
            const std::string id =
                CirrantValue::ToText(EntryAs<CirrantValue>(element, "n")).value_or("");
            const std::string digest =
                CirrantValue::ToText(EntryAs<CirrantValue>(element, "d")).value_or("");
            // The id doubles as the path, as it does for entries from the server.
            mFileDictionary->setValue(
                std::make_shared<CirrantFileVersion>(id, id, digest,
                                                     static_cast<int32_t>(IntOf(element, "l"))),
                id);
        }
        mVersionsFileExists = true;
    } catch (...) {
        mVersionsFileExists = false;
        CirrantDebug::Log(CirrantDebug::MessageOfCurrentException(), LogType::Error);
        // The exception may come after some entries were stored. Clearing the table keeps a
        // half-read manifest from vouching for files.
        mFileDictionary->clear();
        if (mPendingUpdate) {
            mPendingUpdate->PendingFiles->clear();
            mPendingUpdate->DownloadingFiles->clear();
        }
    }
}

// Writes the table with the adopted version. False means the manifest was not written; a running
// update carries on regardless.
bool CirrantVersions::SaveSessionData() {
    // Without a data folder there is nowhere to keep the manifest.
    if (MVUtils::ApplicationPersistentDataPath.empty()) return false;
    std::optional<std::string> path =
        ResourceUtils::GetWritePath(mVersionFileName, std::nullopt, 1);
    if (!path) return false;
    try {
        auto contents =
            std::make_shared<CirrantArray<CirrantObjectBase>>(mFileDictionary->count() + 1);
        for (int32_t i = 0; i < mFileDictionary->count(); ++i)
            contents->addObject(mFileDictionary->objectAtIndex(i));
        CirrantDictionary manifest(4);
        // LoadVersionData reads these four names back.
        manifest.addValue(std::make_shared<CirrantValue>(mVersioningVersion), "version");
        manifest.addValue(std::make_shared<CirrantValue>(mVersioningCommit.value_or("")), "commit");
        manifest.addValue(std::make_shared<CirrantValue>(mVersioningSource.value_or("")), "source");
        manifest.addValue(contents, "contents");
        const std::string folder = std::filesystem::path(*path).parent_path().string();
        // The folder may not exist yet, for example after ClearAllContent.
        if (!folder.empty() && !platform::FileSystem::CreateDirectory(folder)) return false;
        // Written beside and renamed over, so a stop mid-write keeps the last whole manifest.
        if (!platform::FileSystem::WriteFileAtomic(*path, CirrantJSON::Write(manifest))) {
            CirrantDebug::Log("Cannot write the manifest " + *path, LogType::Error);
            return false;
        }
        return true;
    } catch (...) {
        CirrantDebug::Log(CirrantDebug::MessageOfCurrentException(), LogType::Error);
        return false;
    }
}

// Fills its table on demand and returns a reference into it. For 0xAB the high half 10 gives "a"
// and the low half 11 gives "b"; small values keep their leading zero, so 10 gives "0a".
const std::string& CirrantVersions::IntToHex(uint8_t value) {
    std::string& text = IntToHexArr[value];
    if (text.empty()) {
        static constexpr char kDigits[] = "0123456789abcdef";
        text = {kDigits[value >> 4], kDigits[value & 0xF]};
    }
    return text;
}

namespace {

// EVP_Digest returns 1 on success, and an MD5 digest has 16 bytes; anything else counts as
// failure.
bool Md5(std::span<const uint8_t> bytes, unsigned char (&digest)[EVP_MAX_MD_SIZE],
         unsigned int& length) {
    return EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) == 1 &&
           length == 16;
}

}  // namespace

// True when the file's MD5 equals hash, written as 32 lower-case hex digits. Upper-case digits do
// not match, since the characters are compared directly. An unreadable file or an exception gives
// false.
bool CirrantVersions::ValidateHash(const std::string& filePath, const std::string& hash) {
    try {
        // One read of the whole file into one buffer.
        std::ifstream file(filePath, std::ios::binary | std::ios::ate);
        if (!file) return false;
        // The file was opened at its end, so the position is its size; the later seek returns to
        // the start.
        const std::streamoff size = file.tellg();
        if (size < 0) return false;
        // Not zero-filled first: the read writes every byte.
        auto bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size) + 1);
        file.seekg(0);
        if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.get()), size))
            throw std::runtime_error("cannot read " + filePath);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!Md5(std::span<const uint8_t>(bytes.get(), static_cast<size_t>(size)), digest, length))
            throw std::runtime_error("MD5 failed");
        // Must come before the loop, which reads hash up to index 31 without a check.
        if (hash.size() != 32) {
            CirrantDebug::Log(
                "CheckAndCalculateMD5Hash: FAILED Size: " + std::to_string(hash.size()) + " : 32",
                LogType::Error);
            return false;
        }
        // Byte i of the digest is compared with characters 2i and 2i + 1, so byte 15 meets
        // characters 30 and 31.
        for (unsigned int i = 0; i < length; ++i) {
            const std::string& pair = IntToHex(digest[i]);
            if (hash[2 * i] != pair[0] || hash[2 * i + 1] != pair[1]) {
                CirrantDebug::Log("CheckAndCalculateMD5Hash: FAILED Data: " + hash + " : " +
                                      hash.substr(2 * i, 2) + " : " + pair,
                                  LogType::Error);
                return false;
            }
        }
        return true;
    } catch (...) {
        CirrantDebug::Log("ValidateHash: Failed", LogType::Error);
        return false;
    }
}

// Gives none for empty input, whereas ValidateHash does compute the digest of an empty file.
std::optional<std::string> CirrantVersions::CalculateMD5Hash(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!Md5(bytes, digest, length)) return std::nullopt;
    std::string text;
    text.reserve(32);
    // Two digits for each of the 16 bytes give 32 characters, the form ValidateHash expects.
    for (unsigned int i = 0; i < length; ++i) text += IntToHex(digest[i]);
    return text;
}

}  // namespace town
