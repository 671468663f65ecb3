// The accounts known on this device ("Cirrant/CirrantUsers.dat") and the legacy credential
// import; the account resolution builds on them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantPlayer;

// The file holds three texts, each a 16-bit length and its bytes: the format "0", the tag of
// the account that played last, and Base64 of {"0": [record, ...]}. Passwords in it are
// protected by the platform's secure key store; a readable one (an older file) is still read
// and is rewritten protected at once. Main thread only.
class CirrantKnownAccounts {
  public:
    // One known account of this device.
    class CirrantPlayerData : public CirrantObjectBase {
      public:
        CirrantPlayerData() : CirrantObjectBase(IsType::Object) {}

        std::string cirrantTag;
        // The device id for device accounts, the platform account id otherwise.
        std::string platformID;
        // Readable in memory; protected whenever the record is written.
        std::string password;
        std::string userID;
        CirrantLoginType loginType = CirrantLoginType::Device;

        // {"0": tag, "1": platform id, "2": protected password, "4": user id, "3": login-type
        // abbreviation}. The password is empty when it cannot be protected.
        std::string ToJsonString() const override;
        // For diagnostics: tag, platform id, user id and login type, never the password.
        std::string ToString() const override;
        // The platform user's alias for platform logins, else the tag.
        std::string playerAlias() const;
    };

    static constexpr const char* CirrantCirrantTagKey = "0";
    static constexpr const char* CirrantUserPlatformKey = "1";
    static constexpr const char* CirrantUserPasswordKey = "2";
    static constexpr const char* CirrantLoginTypeKey = "3";
    static constexpr const char* CirrantUserIDKey = "4";
    static constexpr const char* kUsersFileName = "CirrantUsers.dat";
    static constexpr const char* kFolder = "Cirrant";
    // The longest text the file's 16-bit lengths can hold.
    static constexpr size_t kMaxTextLength = 65535;

    using Records = CirrantArray<CirrantPlayerData>;
    // Writes the whole file; the default writes a temporary file and renames it over the old.
    using FileWriter = std::function<bool(const std::string& path, std::span<const uint8_t>)>;

    // Reads the file into the list; the last user (none when the file could not be read).
    static std::optional<std::string> LoadCirrantPlayers();
    // Imports the legacy preference keys into the player and deletes them at once.
    static void LoadV1(CirrantPlayer& player);
    // Rewrites the file; nothing while the list was never read. The last user is lastUser, else
    // the signed-in player's tag. A failed save is logged and keeps the old file.
    static void Save(const std::optional<std::string>& lastUser);

    // The known accounts in file order; null until the file was read once.
    static const std::shared_ptr<Records>& UsersArray() { return sUserArray; }
    // The first text of the file as read.
    static const std::optional<std::string>& Properties() { return sProperties; }
    // Removes every record with the tag of data (the caller saves).
    static void RemovePlayer(const std::shared_ptr<CirrantPlayerData>& data);
    // The first record whose platform id (or tag) is id; null when none or never read.
    static std::shared_ptr<CirrantPlayerData> GetUserData(const std::string& id,
                                                          bool checkPlatformID);
    // The device's record (by tag, then by platform id), else a new Device record not in the
    // list.
    static std::shared_ptr<CirrantPlayerData> CreateDevicePlayerData();
    static bool CanCallLogin(const std::shared_ptr<CirrantPlayerData>& record);
    // Records a successful sign-in of the player: appends or replaces the record, then saves.
    static void UpdateSaveData(const std::shared_ptr<CirrantPlayerData>& record);

    // Tests: replaces the file writer (null restores the default) and forgets the list.
    static void SetFileWriter(FileWriter writer);
    static void ForgetUsers();

  protected:
    static bool WriteFile(const std::string& lastUser);

    static inline std::shared_ptr<Records> sUserArray;
    static inline std::optional<std::string> sProperties;
};

}  // namespace town
