/*
 * Keeps the list of accounts known on this device in memory and in one small binary file.
 * LoadCirrantPlayers decodes the file into the shared list, the lookups and UpdateSaveData work on
 * that list, and Save and WriteFile encode it whole again. The list pointer is null until the
 * first load, and the methods that use it then do nothing or return null, so loading comes first.
 * Passwords are plain in the list and pass through the key store on the way to and from the disk.
 * Read and write errors are logged instead of being thrown to the caller.
 */
#include "backend/accounts/CirrantKnownAccounts.h"

#include <exception>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Base64.h"
#include "foundation/Exception.h"
#include "foundation/IdMask.h"
#include "foundation/ResourceUtils.h"
#include "foundation/Utf16.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"

namespace town {

namespace {

using Record = CirrantKnownAccounts::CirrantPlayerData;

// Holds the replaceable writer in a function-local static, built on first use. The reference lets
// SetFileWriter assign to it, and an empty function means that WriteFile uses the atomic file
// write.
CirrantKnownAccounts::FileWriter& Writer() {
    static CirrantKnownAccounts::FileWriter writer;
    return writer;
}

// Reads the number of following bytes from each lead byte and checks that they are continuation
// bytes. C3 A9 passes as one character of two bytes. A text that ends in a lone E9 fails, because
// E9 asks for two more bytes and none are left. Empty input passes.
bool IsUtf8(std::span<const uint8_t> bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        size_t extra = 0;
        // C0 and C1 are left out because they could only start an overlong form; they fall to the
        // last branch and fail, as do stray continuation bytes and leads from F5 up.
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        else if (lead >= 0x80)
            return false;
        // The loop condition keeps i below the size, so this subtraction cannot wrap, and the
        // check keeps the loop below inside the span.
        if (extra > bytes.size() - 1 - i) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Texts are written as UTF-8; one that is not (a file of older versions, which wrote one byte
// per character) is read one character per byte.
std::string TextOfBytes(std::span<const uint8_t> bytes) {
    if (IsUtf8(bytes)) return std::string(bytes.begin(), bytes.end());
    return Utf16::FromSingleBytes(bytes.data(), bytes.size());
}

// Reads one 16-bit-counted text; past the end is an EndOfStreamException.
std::string ReadText(const std::vector<uint8_t>& bytes, size_t& position) {
    // position never passes the size, because it moves on only after a check, so the unsigned
    // subtraction cannot wrap.
    if (bytes.size() - position < 2)
        throw EndOfStreamException("Unable to read beyond the end of the stream.");
    // The length is stored low byte first: 2C 01 reads as 0x012C, which is 300 bytes.
    const size_t count =
        static_cast<size_t>(bytes[position]) | (static_cast<size_t>(bytes[position + 1]) << 8);
    position += 2;
    if (bytes.size() - position < count)
        throw EndOfStreamException("Unable to read beyond the end of the stream.");
    std::string text = TextOfBytes(std::span(bytes).subspan(position, count));
    position += count;
    return text;
}

// Writes the form ReadText expects. Only the low 16 bits of the length are kept, so the caller
// must refuse longer texts first, as WriteFile does.
void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    out.push_back(static_cast<uint8_t>(text.size() & 0xFF));
    out.push_back(static_cast<uint8_t>((text.size() >> 8) & 0xFF));
    out.insert(out.end(), text.begin(), text.end());
}

// Absent text becomes an empty string, so a record with missing fields still loads.
std::string EntryText(const CirrantDictionary& data, const char* key) {
    auto value = std::dynamic_pointer_cast<CirrantValue>(data.objectWithKey(key));
    return CirrantValue::ToText(value).value_or(std::string());
}

std::optional<std::string> UsersPath() {
    return ResourceUtils::GetWritePath(CirrantKnownAccounts::kUsersFileName,
                                       CirrantKnownAccounts::kFolder, 0);
}

std::shared_ptr<CirrantValue> Text(const std::string& text) {
    return std::make_shared<CirrantValue>(text);
}

}  // namespace

// Builds the JSON by hand so that the password is protected at the moment of writing. When Protect
// gives nothing, an empty password is written instead of the readable one, and CanCallLogin then
// refuses the record after the next load.
std::string Record::ToJsonString() const {
    const std::string protectedPassword =
        password.empty() ? std::string()
                         : platform::SecureKeyStore::Protect(password).value_or(std::string());
    std::string out = "{";
    auto member = [&out](const char* key, const std::string& value, bool last) {
        CirrantJSON::AppendString(out, key);
        out += ":";
        CirrantJSON::AppendString(out, value);
        if (!last) out += ",";
    };
    member(CirrantKnownAccounts::CirrantCirrantTagKey, cirrantTag, false);
    member(CirrantKnownAccounts::CirrantUserPlatformKey, platformID, false);
    member(CirrantKnownAccounts::CirrantUserPasswordKey, protectedPassword, false);
    member(CirrantKnownAccounts::CirrantUserIDKey, userID, false);
    // A login type without an abbreviation is written as "tag".
    member(CirrantKnownAccounts::CirrantLoginTypeKey,
           CirrantInternal::PlatformKeyAbriviationWithLoginType(loginType, true).value_or("tag"),
           true);
    return out + "}";
}

std::string Record::ToString() const {
    // The text goes to logs: the platform id shows only its last four characters.
    return "[tag: " + cirrantTag + ", platform: " + IdMask::AllButLastFour(platformID) +
           ", user: " + userID + ", login: " + std::to_string(static_cast<int32_t>(loginType)) +
           "]";
}

// Compares the enum's numbers: Device (0) and Cirrant (1) show the tag, while GameCenter (2) and
// the types above it ask the current platform for its alias. Renumbering the enum would change
// this choice.
std::string Record::playerAlias() const {
    if (static_cast<int32_t>(loginType) > static_cast<int32_t>(CirrantLoginType::Cirrant))
        return CirrantPlatform::PlatformUserAlias();
    return cirrantTag;
}

// Reads the three texts in file order and replaces the list in one step at the end. A missing file
// leaves an empty list, not a null one, so later saves can create the file. If decoding fails
// after the second text, the last user's tag is still returned, with an empty list.
std::optional<std::string> CirrantKnownAccounts::LoadCirrantPlayers() {
    std::optional<std::string> format;
    std::optional<std::string> lastUser;
    auto users = std::make_shared<Records>();
    bool readable = false;
    std::optional<std::vector<uint8_t>> bytes = ResourceUtils::GetFileBytes(
        "CirrantUsers", kFolder, "dat", ResourceUtils::FileSys_Persistant);
    if (!bytes) {
        CirrantDebug::Log("Failed To Create Users Data Reader", CirrantDebug::LogType::Warning);
    } else {
        try {
            size_t position = 0;
            format = ReadText(*bytes, position);
            lastUser = ReadText(*bytes, position);
            // An empty format text means no account list is read, and the third text is left
            // alone.
            if (!format->empty()) {
                std::vector<uint8_t> json = Base64::Decode(ReadText(*bytes, position));
                CirrantDictionary parsed(std::span<const uint8_t>(json.data(), json.size()));
                // The list is taken by position, as WriteFile puts a single entry in the root.
                // Another kind of object there casts to null, and the loop does not run.
                auto list = parsed.count() > 0
                                ? std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                                      parsed.objectAtIndex(0))
                                : nullptr;
                for (int32_t i = 0; list && i < list->count(); ++i) {
                    auto entry =
                        std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
                    if (!entry) continue;
                    auto record = std::make_shared<Record>();
                    record->cirrantTag = EntryText(*entry, CirrantCirrantTagKey);
                    record->platformID = EntryText(*entry, CirrantUserPlatformKey);
                    const std::string stored = EntryText(*entry, CirrantUserPasswordKey);
                    std::optional<std::string> plain = platform::SecureKeyStore::Unprotect(stored);
                    // Text that does not unprotect was written readable by an older version.
                    if (!plain && !stored.empty()) readable = true;
                    // Text that did not unprotect is used as the password itself, so accounts from
                    // older files can still sign in.
                    record->password = plain.value_or(stored);
                    record->userID = EntryText(*entry, CirrantUserIDKey);
                    record->loginType = CirrantInternal::PlatformKeyAbriviationWithTag(
                        EntryText(*entry, CirrantLoginTypeKey));
                    users->addObject(record);
                }
            }
        } catch (const std::exception& e) {
            CirrantDebug::Log(std::string("CirrantPlayerResolver: ") + e.what() + "\n",
                              CirrantDebug::LogType::Error);
            // Records read before the error are dropped. Clearing the flag as well keeps the
            // rewrite below from replacing the damaged file with an empty list.
            users = std::make_shared<Records>();
            readable = false;
        }
    }
    // Must be set before the rewrite, because WriteFile encodes sUserArray and not the local list.
    sUserArray = users;
    sProperties = format;
    // A readable password does not stay on the disk: the file is rewritten protected now.
    if (readable) WriteFile(lastUser.value_or(std::string()));
    return lastUser;
}

// Moves the old preference values into the player's user data. The keys may be deleted only after
// SetUserData has received the values, since they are read from nowhere else here.
void CirrantKnownAccounts::LoadV1(CirrantPlayer& player) {
    using platform::Preferences;
    CirrantPlayer::ValidCredentials = Preferences::GetInt("ZCHJT_CaC") != 0;
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"ZCHJT_AuthTo", "authToken"},
        {"ZCHJT_Tag", "tag"},
        {"ZCHJT_UserID", "userId"},
        {"ZCHJT_Password", "password"},
        {"ZCHJT_Invite", "invitationCode"}};
    auto data = std::make_shared<CirrantDictionary>();
    for (const auto& [legacy, key] : kTexts) {
        std::string value = Preferences::GetString(legacy);
        // An empty preference adds no key, so the player's data holds only the values that were
        // present.
        if (!value.empty()) data->addValue(Text(value), key);
    }
    player.SetUserData(data);
    Preferences::DeleteKey("ZCHJT_CaC");
    for (const auto& [legacy, key] : kTexts) Preferences::DeleteKey(legacy);
    // Saved at once, so that the readable password leaves the preference file now.
    if (!Preferences::Save())
        CirrantDebug::Log("Failed To Save Preferences After Import", CirrantDebug::LogType::Error);
}

// Skipping a null list matters: writing before the first load would replace the stored accounts
// with nothing.
void CirrantKnownAccounts::Save(const std::optional<std::string>& lastUser) {
    if (!sUserArray) return;
    std::string last = lastUser.value_or(std::string());
    // With no tag given and no player signed in, the last user is written as an empty text.
    if (last.empty()) {
        if (const auto& player = CirrantInternal::instance()->Player()) last = player->UserTag();
    }
    WriteFile(last);
}

// Encodes everything in memory before touching the disk, so an encoding error leaves the old file
// as it was. Errors become a log line and false.
bool CirrantKnownAccounts::WriteFile(const std::string& lastUser) {
    try {
        auto root = std::make_shared<CirrantDictionary>();
        root->addValue(sUserArray, "0");
        const std::string json = CirrantJSON::Write(*root);
        const std::string third =
            Base64::Encode(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
        // A longer text would wrap its 16-bit length and lose every account on the next read.
        for (const std::string* text : {&lastUser, &third}) {
            // Base64 turns each 3 bytes into 4 characters, so with padding 49149 bytes of JSON
            // give 65532 characters and fit, while 49150 give 65536 and are refused.
            if (text->size() > kMaxTextLength)
                throw ArgumentException("a text of " + std::to_string(text->size()) +
                                        " characters does not fit the file");
        }
        std::vector<uint8_t> bytes;
        // The 8 covers three two-byte lengths and the one-byte format text, 7 bytes together.
        bytes.reserve(third.size() + lastUser.size() + 8);
        AppendText(bytes, "0");
        AppendText(bytes, lastUser);
        AppendText(bytes, third);
        std::optional<std::string> path = UsersPath();
        bool written = false;
        if (path) {
            // The folder may not exist before the first save, and the file cannot be created
            // without it.
            platform::FileSystem::CreateDirectory(path->substr(0, path->find_last_of('/')));
            written = Writer() ? Writer()(*path, bytes)
                               : platform::FileSystem::WriteFileAtomic(*path, bytes);
        }
        if (!written) {
            CirrantDebug::Log("Failed To Save Users Data: LU: " + lastUser +
                                  " File: " + path.value_or(kUsersFileName),
                              CirrantDebug::LogType::Error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("Failed To Save Users Data: ") + e.what() + "\n",
                          CirrantDebug::LogType::Error);
        return false;
    }
}

// Takes out every match, not just the first. The list changes in memory only, and its order can
// change too.
void CirrantKnownAccounts::RemovePlayer(const std::shared_ptr<CirrantPlayerData>& data) {
    if (!data || data->cirrantTag.empty() || !sUserArray) return;
    int32_t i = 0;
    while (i < sUserArray->count()) {
        const auto& record = sUserArray->objectAtIndex(i);
        if (record && record->cirrantTag == data->cirrantTag) {
            CirrantDebug::Log(
                "REMOVING PLAYER ID: " + record->ToString() + " With: " + data->ToString(),
                CirrantDebug::LogType::Warning);
            // The last record moves into this place, so the same place is looked at again.
            sUserArray->removeObjectAtIndex(i);
        } else {
            // The index moves on only when nothing was removed; a removal shortens the list
            // instead, so the loop still ends.
            ++i;
        }
    }
}

// Searches from the front, so the first of several matches wins. The empty id is refused early
// because it would match records whose field is empty. The returned record is the list's own
// object, so changes to it show in the list.
std::shared_ptr<CirrantKnownAccounts::CirrantPlayerData> CirrantKnownAccounts::GetUserData(
    const std::string& id, bool checkPlatformID) {
    if (id.empty() || !sUserArray) return nullptr;
    for (int32_t i = 0; i < sUserArray->count(); ++i) {
        const auto& record = sUserArray->objectAtIndex(i);
        if (record && (checkPlatformID ? record->platformID : record->cirrantTag) == id)
            return record;
    }
    return nullptr;
}

// The new record stays outside the list until UpdateSaveData adds it after a sign-in. It has no
// password yet, so CanCallLogin is false for it.
std::shared_ptr<CirrantKnownAccounts::CirrantPlayerData>
CirrantKnownAccounts::CreateDevicePlayerData() {
    const std::string deviceId = CirrantPlatform::DeviceID();
    if (auto record = GetUserData(deviceId, false)) return record;
    if (auto record = GetUserData(deviceId, true)) return record;
    auto record = std::make_shared<CirrantPlayerData>();
    record->cirrantTag = deviceId;
    record->platformID = deviceId;
    record->loginType = CirrantLoginType::Device;
    return record;
}

bool CirrantKnownAccounts::CanCallLogin(const std::shared_ptr<CirrantPlayerData>& record) {
    return record && !record->password.empty() && !record->cirrantTag.empty();
}

// Fills the given record from the signed-in player, then looks for its place in the list. The tag
// and user id are copied before the checks, so the record is changed even when the method returns
// without storing it.
void CirrantKnownAccounts::UpdateSaveData(const std::shared_ptr<CirrantPlayerData>& record) {
    if (!record) return;
    const auto& player = CirrantInternal::instance()->Player();
    if (!player) return;
    record->cirrantTag = player->UserTag();
    record->userID = player->UserID();
    if (record->cirrantTag.empty() || record->userID.empty() || !sUserArray) return;
    record->password = player->Password();
    for (int32_t i = 0; i < sUserArray->count(); ++i) {
        const auto old = sUserArray->objectAtIndex(i);
        // Matching goes by user id because the tag can change: a record with user id 7 and tag B
        // takes the place of the one with user id 7 and tag A, and no second entry appears.
        if (!old || old->userID != record->userID) continue;
        if (old->cirrantTag == record->cirrantTag && old->platformID == record->platformID &&
            old->password == record->password)
            return;
        CirrantDebug::Log("UPDATING PLAYER ID: " + old->ToString() + " TO: " + record->ToString(),
                          CirrantDebug::LogType::Warning);
        sUserArray->setObjectAtIndex(record, i);
        // With no tag passed, Save takes the signed-in player's, which was checked above to be
        // non-empty, so this account becomes the last user.
        Save(std::nullopt);
        return;
    }
    sUserArray->addObject(record);
    Save(std::nullopt);
}

void CirrantKnownAccounts::SetFileWriter(FileWriter writer) { Writer() = std::move(writer); }

// Returns to the state before the first load: lookups find nothing and Save does nothing. A
// replaced writer stays in place.
void CirrantKnownAccounts::ForgetUsers() {
    sUserArray.reset();
    sProperties.reset();
}

}  // namespace town
