/*
 * Collects events in two logs, standard and anonymous, and sends them in batches, with files
 * behind them so that unsent events outlast the run. Each log has a main buffer, which is the
 * batch to send, and a temp buffer that takes events while a reply is awaited. Update sends a
 * batch when the log's interval has passed, and OnSaveStat clears or keeps it by the outcome. A
 * device GUID with a running sequence number, kept in its own file with a backup, marks the
 * events. Initialize must come first: before it, events are ignored and Update does nothing.
 */
#include "backend/services/CirrantAnalytics.h"

#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "foundation/ResourceUtils.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"

namespace town {

namespace {

using LogType = CirrantDebug::LogType;

// The first index is the log, the second 0 for the main buffer and 1 for the temp one.
constexpr const char* kBufferFiles[2][2] = {
    {"CirrantAnalyticsBuffer.json", "CirrantAnalyticsBufferTemp.json"},
    {"CirrantAnonymousBuffer.json", "CirrantAnonymousBufferTemp.json"},
};

// One record's text; a "|" can only stand inside a JSON text, where \u007c reads back as it.
std::string RecordText(const CirrantAnalytics::Entries& entries) {
    CirrantDictionary record(1);
    record.addValue(entries, "entries");
    const std::string json = CirrantJSON::Write(record);
    std::string text;
    text.reserve(json.size());
    for (char c : json) {
        if (c == '|')
            text += "\\u007c";
        else
            text += c;
    }
    return text;
}

std::optional<std::string> BufferPath(int32_t log, int32_t temp) {
    if (platform::Folders::PersistentDataPath().empty()) return std::nullopt;
    return ResourceUtils::GetWritePath(kBufferFiles[log][temp], "Cirrant", 1);
}

// Writes the lowest byte first whatever the machine's own order: a uint16_t of 300 (0x012C) gives
// 2C 01.
template <typename T>
void PutLittleEndian(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

// The counterpart of PutLittleEndian. Input that is too short leaves both value and span
// untouched; a success moves the span on, so fields must be read in the order they were written.
template <typename T>
bool TakeLittleEndian(std::span<const uint8_t>& in, T& value) {
    if (in.size() < sizeof(T)) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
    value = static_cast<T>(v);
    in = in.subspan(sizeof(T));
    return true;
}

}  // namespace

// --- Buffer ---

bool CirrantAnalytics::Buffer::OpenWriter(std::ios::openmode mode) {
    // The mode decides what happens to the old content: app keeps it and writes behind it, trunc
    // empties the file.
    mStreamWriter = std::make_unique<std::ofstream>(mPath, std::ios::binary | mode);
    if (!*mStreamWriter) {
        // A null writer is the sign of a closed buffer; Append, Clear and Close return at once on
        // it.
        mStreamWriter.reset();
        return false;
    }
    return true;
}

// Rebuilds the entry list from the file and leaves the writer at the file's end. A missing or
// empty file is a normal start with no entries; failures are logged and returned as false.
bool CirrantAnalytics::Buffer::Open(const std::string& path) {
    mData = std::make_shared<CirrantArray<CirrantObjectBase>>();
    mPath = path;
    mFileSize = 0;
    try {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (!folder.empty() && !platform::FileSystem::CreateDirectory(folder))
            throw std::runtime_error("cannot create " + folder);
        std::optional<std::string> text;
        if (platform::FileSystem::FileExists(path)) {
            text = platform::FileSystem::ReadAllText(path);
            if (!text) throw std::runtime_error("cannot read " + path);
        }
        if (text && !text->empty()) {
            // Records up to the first one that does not read; a cut tail is dropped.
            size_t start = 0;
            // The end of the last good record, without its bar. With records A and B of 10
            // characters and a damaged C in "A|B|C", the bars stand at 10 and 21, so goodEnd is 21
            // and the file is cut to "A|B". The next Append then adds its own bar.
            size_t goodEnd = 0;
            bool damaged = false;
            // The equal case matters for a file that ends in a bar: the empty piece behind it has
            // no entries, counts as damaged, and the bar is cut off.
            while (start <= text->size()) {
                size_t bar = text->find('|', start);
                const size_t end = bar == std::string::npos ? text->size() : bar;
                const std::string_view piece(text->data() + start, end - start);
                auto record = std::make_shared<CirrantDictionary>();
                auto entries = CirrantJSON::DecodeInto(piece, *record)
                                   ? std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                                         record->objectWithKey("entries"))
                                   : nullptr;
                if (!entries) {
                    damaged = true;
                    break;
                }
                for (int32_t i = 0; i < entries->count(); ++i)
                    mData->addObject(entries->objectAtIndex(i));
                goodEnd = end;
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            if (damaged) {
                CirrantDebug::Log(
                    "Cirrant Analytics Buffer Read Failed: dropped the damaged "
                    "tail of " +
                        path + " after " + std::to_string(mData->count()) + " entries",
                    LogType::Warning);
                text->resize(goodEnd);
                // The cut file is written before the writer opens, so new records follow a whole
                // one.
                if (!platform::FileSystem::WriteFileAtomic(path, *text))
                    throw std::runtime_error("cannot rewrite " + path);
            }
            mFileSize = text->size();
        }
        if (!OpenWriter(std::ios::app)) throw std::runtime_error("cannot open " + path);
        return true;
    } catch (...) {
        CirrantDebug::Log("Cirrant Analytics Buffer Open Failed: " +
                              CirrantDebug::MessageOfCurrentException() + "\n",
                          LogType::Error);
        mStreamWriter.reset();
        return false;
    }
}

void CirrantAnalytics::Buffer::Append(const Entries& entries) {
    if (!mStreamWriter) return;
    const auto limit = CirrantInternalProperties::AnalyticsBufferSize;
    // The size is checked before the write, so the last record may pass the limit: with a limit of
    // 1000 and 990 bytes stored, a text of 50 bytes still goes in, and at 1040 the next is
    // refused. Refused entries are kept neither in memory nor on disk. A limit of zero or less
    // refuses everything.
    if (limit <= 0 || mFileSize >= static_cast<uint64_t>(limit)) return;
    if (!entries || entries->count() == 0) return;
    for (int32_t i = 0; i < entries->count(); ++i) mData->addObject(entries->objectAtIndex(i));
    // The bar goes in front of a record, not behind it, so a whole file does not end in one.
    std::string text = mFileSize > 0 ? "|" : "";
    text += RecordText(entries);
    mStreamWriter->write(text.data(), static_cast<std::streamsize>(text.size()));
    mStreamWriter->flush();
    if (!*mStreamWriter) {
        CirrantDebug::Log("Cirrant Analytics Buffer Append Failed: cannot write " + mPath + "\n",
                          LogType::Error);
        // The entries stay in memory and can still be sent in this run. Clearing the stream's
        // error flags lets later appends try again.
        mStreamWriter->clear();
        return;
    }
    mFileSize += text.size();
}

void CirrantAnalytics::Buffer::Clear() {
    if (!mStreamWriter) return;
    mData->clear();
    // The old stream is closed before the file is opened again to empty it. If that opening fails,
    // the buffer stays closed and later appends are ignored.
    mStreamWriter.reset();
    mFileSize = 0;
    if (!OpenWriter(std::ios::trunc))
        CirrantDebug::Log("Cirrant Analytics Buffer Clear Failed: cannot cut " + mPath + "\n",
                          LogType::Error);
}

void CirrantAnalytics::Buffer::Close() {
    if (!mStreamWriter) return;
    mStreamWriter->close();
    // Closing flushes, so a late write error shows up only here.
    if (mStreamWriter->fail())
        CirrantDebug::Log("Cirrant Analytics Buffer Close Failed: " + mPath + "\n", LogType::Error);
    mStreamWriter.reset();
}

// --- The logs ---

void CirrantAnalytics::CirrantAnalyticsDelegate::OnSaveStat(bool success, bool anonymous,
                                                            const ErrorPtr& error,
                                                            const ContextPtr& context) {
    // The delegate holds only a weak reference; a reply that arrives after the analytics object is
    // gone is dropped.
    if (auto analytics = mAnalytics.lock())
        analytics->OnSaveStat(success, anonymous ? kAnonymousLog : kStandardLog, error, context);
}

CirrantAnalytics::~CirrantAnalytics() {
    for (BufferContainer& container : mBuffersData) {
        container.mBuffer.Close();
        container.mBufferTemp.Close();
    }
}

void CirrantAnalytics::Initialize() {
    if (mInitialized) return;
    // Seeded before the load below, which may need Fast_Rand for a new GUID; unseeded, that would
    // go through Reset, which also clears the identity and the metadata.
    mRandSeed = static_cast<uint32_t>(AnalyticTime());
    seeded = true;
    LoadCirrantAnalytics();
    for (int32_t log = 0; log < 2; ++log) {
        BufferContainer& container = mBuffersData[log];
        container = BufferContainer();
        std::optional<std::string> main = BufferPath(log, 0);
        std::optional<std::string> temp = BufferPath(log, 1);
        if (!main || !temp) {
            CirrantDebug::Log("Cirrant Analytics Initialization Failed: no data folder\n",
                              LogType::Log);
            continue;
        }
        container.mBuffer.Open(*main);
        container.mBufferTemp.Open(*temp);
    }
    mInitialized = true;
}

void CirrantAnalytics::LogEvent(const std::string& key,
                                const std::shared_ptr<CirrantObjectBase>& value, int32_t logIndex) {
    auto entry = std::make_shared<CirrantDictionary>(2);
    entry->addValue(std::make_shared<CirrantValue>(key), "key");
    // Without a value the entry carries the key alone.
    if (value) entry->addValue(value, "value");
    auto entries = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
    entries->addObject(entry);
    LogEvents(entries, logIndex);
}

void CirrantAnalytics::LogAnonymousEvent(const std::string& key,
                                         const std::shared_ptr<CirrantObjectBase>& value) {
    LogEvent(key, value, kAnonymousLog);
}

void CirrantAnalytics::LogEvents(const Entries& entries, int32_t logIndex) {
    if (!mInitialized || !entries || entries->count() == 0) return;
    if (logIndex < 0 || logIndex > 1) return;
    if (!CirrantInternal::IsProductionMode() && _bERROR_LOG)
        CirrantDebug::Log("CirrantAnalytics | Logging events: " + CirrantJSON::Write(*entries));
    BufferContainer& container = mBuffersData[logIndex];
    // While a batch is out, new entries go to the temp buffer, because a successful reply clears
    // the whole main buffer and would take them along unsent.
    if (container.mWaitingForResponse)
        container.mBufferTemp.Append(entries);
    else
        container.mBuffer.Append(entries);
}

void CirrantAnalytics::LogAnonymousEvents(const Entries& entries) {
    LogEvents(entries, kAnonymousLog);
}

void CirrantAnalytics::Update(double deltaTime) {
    if (!mInitialized || !Cirrant::IsInitialized()) return;
    for (int32_t log = 0; log < 2; ++log) {
        BufferContainer& container = mBuffersData[log];
        // The log's timer stands still while its reply is awaited; the other log goes on by
        // itself.
        if (container.mWaitingForResponse) continue;
        container.mUpdateTime += static_cast<float>(deltaTime);
        if (container.mUpdateTime < container.mUpdateInterval) continue;
        // The excess is not carried over: with an interval of 10 and steps of 4, the third call
        // sends at 12 and counting starts again from 0.
        container.mUpdateTime = 0;
        if (container.mBufferTemp.Data()->count() > 0) {
            // Entries that arrived during the last request join the batch. They are appended
            // before the temp buffer is cleared, since Clear empties the very list that Append
            // reads.
            container.mBuffer.Append(container.mBufferTemp.Data());
            container.mBufferTemp.Clear();
        }
        if (container.mBuffer.Data()->count() == 0) continue;
        // Set before the send, because OnSaveStat ignores a reply when the flag is not set, even
        // one delivered inside the call below.
        container.mWaitingForResponse = true;
        // Numbers already stamped into this batch are never issued again, even after a kill.
        SaveCirrantAnalyticFile();
        auto context = std::make_shared<CirrantContext>("CirrantAnalyticsNew");
        context->SetResponder(std::make_shared<CirrantAnalyticsDelegate>(weak_from_this()));
        // A copy: the buffer keeps taking the same list's entries until the reply clears it.
        auto entries =
            std::make_shared<CirrantArray<CirrantObjectBase>>(container.mBuffer.Data()->count());
        for (int32_t i = 0; i < container.mBuffer.Data()->count(); ++i)
            entries->addObject(container.mBuffer.Data()->objectAtIndex(i));
        if (log == kStandardLog)
            CirrantInternal::instance()->internal_SaveStat(entries, context);
        else
            CirrantInternal::instance()->internal_SaveAnonymousStat(entries, context);
    }
}

// Unsent entries stay in the files, and the next Initialize reads them back. The identity file is
// written so that the sequence goes on from the current number.
void CirrantAnalytics::Shutdown() {
    for (BufferContainer& container : mBuffersData) {
        container.mBuffer.Close();
        container.mBufferTemp.Close();
    }
    SaveCirrantAnalyticFile();
    mInitialized = false;
}

void CirrantAnalytics::OnSaveStat(bool success, int32_t nLogIndex,
                                  const std::shared_ptr<CirrantError>& error,
                                  const std::shared_ptr<CirrantContext>& context) {
    (void)error;
    (void)context;
    if (nLogIndex < 0 || nLogIndex > 1) return;
    BufferContainer& container = mBuffersData[nLogIndex];
    // A reply that no batch is waiting for changes nothing, so a second reply to the same batch
    // cannot clear newer entries.
    if (!container.mWaitingForResponse) return;
    // Success drops the batch. On failure it stays: when online the timer is set to the full
    // interval, so the next Update sends again at once, together with the temp entries; when
    // offline a whole interval passes first.
    if (success)
        container.mBuffer.Clear();
    else if (CirrantInternal::IsOnline())
        container.mUpdateTime = container.mUpdateInterval;
    else
        container.mUpdateTime = 0;
    container.mWaitingForResponse = false;
}

// --- Identity ---

uint64_t CirrantAnalytics::AnalyticTime() {
    const int64_t now = CirrantTime::AdjustedServerTime();
    // A negative time becomes 0 and not a huge unsigned number.
    return now > 0 ? static_cast<uint64_t>(now) : 0;
}

// A running sum that steps by the seed when it is even and by twice the seed when it is odd. After
// Reset a seed of 6 gives 6, 12, 18 and a seed of 7 gives 14, 28, 42; the sum wraps at 32 bits.
uint32_t CirrantAnalytics::Fast_Rand() {
    if (!seeded) Reset();
    mRandVal += mRandSeed;
    if (mRandSeed % 2 != 0) mRandVal += mRandSeed;
    return mRandVal;
}

std::string CirrantAnalytics::GenerateGUID() {
    const auto ticks =
        static_cast<uint64_t>(platform::Clock::RealtimeSinceStartup() * 1000.0) & 0xFFFF;
    return std::to_string(AnalyticTime()) + std::to_string(Fast_Rand() & 0xFFFF) +
           std::to_string(ticks);
}

const std::string& CirrantAnalytics::DeviceGUID() {
    // An empty GUID means not loaded yet, so this also works before Initialize.
    if (mDeviceGUID.empty()) LoadCirrantAnalytics();
    return mDeviceGUID;
}

uint64_t CirrantAnalytics::DeviceSequenceID() {
    // Called for its load: the stored sequence must be in place before a number is taken. With 41
    // stored, this call returns 41 and leaves 42 for the next.
    DeviceGUID();
    return mGUIDSequenceID++;
}

std::shared_ptr<CirrantDictionary> CirrantAnalytics::StampDeviceMetadata() {
    // The device's facts are gathered once and shared by later stamps; Reset drops them, so the
    // next call gathers them again.
    if (!sMetaData) {
        sMetaData = std::make_shared<CirrantDictionary>(3);
        sMetaData->addValue(
            std::make_shared<CirrantValue>(CirrantPlatform::PrimaryPlatformName().value_or("")),
            "platform");
        sMetaData->addValue(
            std::make_shared<CirrantValue>(platform::DeviceFacts::OperatingSystem()), "os_version");
        sMetaData->addValue(std::make_shared<CirrantValue>(platform::DeviceFacts::Model()),
                            "device_name");
    }
    // Each call builds its own dictionary, so the values added below do not end up in the shared
    // facts.
    auto stamp = std::make_shared<CirrantDictionary>(7);
    for (int32_t i = 0; i < sMetaData->count(); ++i)
        stamp->addValue(sMetaData->objectAtIndex(i), sMetaData->allKeys()[i]);
    stamp->addValue(std::make_shared<CirrantValue>(GenerateGUID()), "guid");
    stamp->addValue(std::make_shared<CirrantValue>(static_cast<float>(DeviceSequenceID())),
                    "device_seq_num");
    stamp->addValue(std::make_shared<CirrantValue>(DeviceGUID()), "device_seq_id");
    stamp->addValue(std::make_shared<CirrantValue>(static_cast<float>(AnalyticTime())),
                    "event_time");
    return stamp;
}

void CirrantAnalytics::Reset() {
    mRandSeed = static_cast<uint32_t>(AnalyticTime());
    mRandVal = 0;
    seeded = true;
    // Only the memory is cleared. The identity file stays, and the next DeviceGUID call reads it
    // back.
    mDeviceGUID.clear();
    mGUIDSequenceID = 0;
    sMetaData = nullptr;
}

std::optional<std::string> CirrantAnalytics::IdentityPath() {
    if (platform::Folders::PersistentDataPath().empty()) return std::nullopt;
    return ResourceUtils::GetWritePath(kIdentityFile, "Cirrant", 1);
}

// Reads a 4-byte version, a 2-byte length, the id and an 8-byte sequence; an id of 16 characters
// makes 30 bytes. The members are set only after every field has been read, so a damaged file
// leaves them as they were for the try with the backup.
bool CirrantAnalytics::ReadIdentity(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = platform::FileSystem::ReadAllBytes(path);
    if (!bytes) return false;
    std::span<const uint8_t> in(*bytes);
    int32_t version = 0;
    uint16_t length = 0;
    if (!TakeLittleEndian(in, version) || version != kIdentityVersion) return false;
    if (!TakeLittleEndian(in, length) || in.size() < length) return false;
    std::string id(in.begin(), in.begin() + length);
    in = in.subspan(length);
    uint64_t sequence = 0;
    // An empty id is refused because the class takes an empty GUID as not loaded.
    if (!TakeLittleEndian(in, sequence) || id.empty()) return false;
    mDeviceGUID = std::move(id);
    mGUIDSequenceID = sequence;
    return true;
}

void CirrantAnalytics::LoadCirrantAnalytics() {
    if (!mDeviceGUID.empty()) return;
    if (std::optional<std::string> path = IdentityPath()) {
        try {
            // The backup serves when the main copy is missing or damaged.
            if (!ReadIdentity(*path)) ReadIdentity(*path + ".bak");
        } catch (...) {
            CirrantDebug::Log("Failed to Load CirrantAnalytics.dat: " +
                                  CirrantDebug::MessageOfCurrentException() + "\n",
                              LogType::Error);
        }
    }
    // Neither copy gave an identity, so a new one starts at sequence 0. It is saved at once so
    // that the next run finds the same GUID.
    if (mDeviceGUID.empty()) {
        mDeviceGUID = GenerateGUID();
        mGUIDSequenceID = 0;
        SaveCirrantAnalyticFile();
    }
}

void CirrantAnalytics::SaveCirrantAnalyticFile() {
    // Without an identity nothing is written, so a save right after Reset cannot replace the
    // stored one.
    if (mDeviceGUID.empty()) return;
    std::optional<std::string> path = IdentityPath();
    if (!path) return;
    try {
        std::vector<uint8_t> bytes;
        PutLittleEndian(bytes, kIdentityVersion);
        // The length field has 16 bits, so the id is cut to the largest length it can hold.
        const std::string id = mDeviceGUID.substr(0, 65535);
        PutLittleEndian(bytes, static_cast<uint16_t>(id.size()));
        bytes.insert(bytes.end(), id.begin(), id.end());
        PutLittleEndian(bytes, mGUIDSequenceID);
        const std::string folder = std::filesystem::path(*path).parent_path().string();
        if (!platform::FileSystem::CreateDirectory(folder))
            throw std::runtime_error("cannot create " + folder);
        if (platform::FileSystem::FileExists(*path)) {
            std::optional<std::vector<uint8_t>> old = platform::FileSystem::ReadAllBytes(*path);
            // The previous content goes to the backup before the main file is replaced;
            // LoadCirrantAnalytics turns to it when the main one does not read. An old file that
            // cannot be read leaves the backup alone.
            if (old) platform::FileSystem::WriteFileAtomic(*path + ".bak", std::span(*old));
        }
        if (!platform::FileSystem::WriteFileAtomic(*path, std::span<const uint8_t>(bytes)))
            throw std::runtime_error("cannot write " + *path);
    } catch (...) {
        CirrantDebug::Log("Failed to Save CirrantAnalytics.dat: " +
                              CirrantDebug::MessageOfCurrentException() + "\n",
                          LogType::Error);
    }
}

}  // namespace town
