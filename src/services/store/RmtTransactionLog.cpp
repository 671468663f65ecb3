/*
 * Converts purchase records to and from log lines, and moves those lines to and from the file.
 * ToLine protects the receipt and FromLine restores it, while TransactionIdOf picks out a line
 * without touching the key store. Changing or removing a line takes ReadLines, an edit of the list
 * and Rewrite; Append only adds. The code keeps no state and takes no lock, so callers must not
 * let an append fall between a read and its rewrite.
 */
#include "services/store/RmtTransactionLog.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "platform/services/FileWriteStream.h"
#include "platform/services/SecureKeyStore.h"

namespace town {

namespace {

constexpr const char* kReceipt = "receipt";

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The record with its receipt replaced by the given text, entries in their order.
DictPtr WithReceipt(const DictPtr& record, std::string receipt) {
    DictPtr copy = std::make_shared<Dictionary>(*record);
    copy->Set(kReceipt, Value(std::move(receipt)));
    return copy;
}

}  // namespace

std::optional<std::string> RmtTransactionLog::ToLine(const DictPtr& record) {
    // The record must not be null. One without a text receipt has nothing to protect and is
    // written as it stands.
    const Value* receipt = record->Find(kReceipt);
    if (!receipt || !receipt->IsString()) return Json::Write(Value(record));
    std::optional<std::string> hidden = platform::SecureKeyStore::Protect(receipt->AsString());
    if (!hidden) return std::nullopt;
    return Json::Write(Value(WithReceipt(record, std::move(*hidden))));
}

DictPtr RmtTransactionLog::FromLine(const std::string& line) {
    Value parsed;
    if (line.empty() || !Json::TryParse(std::string_view(line), parsed) || !parsed.IsDictionary())
        return nullptr;
    DictPtr record = parsed.AsDictionary();
    const Value* id = record->Find("transactionId");
    if (!id || !id->IsString()) return nullptr;
    const Value* receipt = record->Find(kReceipt);
    if (receipt && receipt->IsString()) {
        std::optional<std::string> plain = platform::SecureKeyStore::Unprotect(receipt->AsString());
        // When the key store gives nothing back, the receipt stays as the line has it, which lets
        // an older readable one through.
        if (plain) record->Set(kReceipt, Value(std::move(*plain)));
    }
    return record;
}

std::optional<std::string> RmtTransactionLog::TransactionIdOf(const std::string& line) {
    Value parsed;
    if (line.empty() || !Json::TryParse(std::string_view(line), parsed) || !parsed.IsDictionary())
        return std::nullopt;
    const Value* id = parsed.AsDictionary()->Find("transactionId");
    if (!id || !id->IsString()) return std::nullopt;
    return id->AsString();
}

std::optional<std::vector<std::string>> RmtTransactionLog::ReadLines(const std::string& path) {
    std::optional<std::string> text = platform::FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::string_view rest = *text;
    while (!rest.empty()) {
        // Two lines that both end in a separator give two entries, with no empty third. Without
        // the last separator, the search finds none and the remainder becomes the final entry.
        const size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

bool RmtTransactionLog::Append(const std::string& path, const std::string& line) {
    std::unique_ptr<platform::FileWriteStream> file =
        platform::FileWriteStream::Open(path, platform::FileWriteStream::Mode::Append);
    if (!file) return false;
    std::string text;
    text.reserve(line.size() + 1);
    text += line;
    text += '\n';
    bool ok = file->Write(Bytes(text)) && file->Flush();
    // Close stands first so that it runs even after a failed write; with ok in front, a failure
    // would skip it.
    return file->Close() && ok;
}

bool RmtTransactionLog::EndsCleanly(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = platform::FileSystem::ReadAllBytes(path);
    return bytes && (bytes->empty() || bytes->back() == '\n');
}

// Every line gets a separator, so a last line that had been cut short ends cleanly afterwards. An
// empty list leaves an empty file.
bool RmtTransactionLog::Rewrite(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return platform::FileSystem::WriteFileAtomic(path, std::string_view(text));
}

}  // namespace town
