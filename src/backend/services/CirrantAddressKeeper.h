// The game's outside links as the backend hands them out, kept in "CirrantAK.addr" for offline use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace town {

class CirrantDictionary;

class CirrantAddressKeeper {
  public:
    enum class AddressKeys : int32_t {
        AppleStoreReview = 0,
        GoogleStoreReview = 1,
        AmazonStoreReview = 2,
        Facebook = 3,
        Twitter = 4,
        Homepage = 5,
        // Stands for GoogleStoreReview.
        Review = 6,
    };
    static constexpr const char* kFileName = "CirrantAK.addr";

    // Registers "retrieveGameLinks" with the core and loads the table.
    CirrantAddressKeeper();

    // The key text of a link kind ("AK_Facebook", ...).
    const std::string& KeyName(AddressKeys key) const;
    // The stored URL; the empty text for an unknown key.
    std::string Address(const std::string& key) const;
    std::string Address(AddressKeys key) const { return Address(KeyName(key)); }
    // Stores every entry as text under its key (replacing), then saves; nothing for no data.
    void SetAddressData(const std::shared_ptr<CirrantDictionary>& data);
    void SetCirrantAddressData(const std::shared_ptr<CirrantDictionary>& data) {
        SetAddressData(data);
    }
    // The persistent copy, else the shipped one; any error gives an empty table.
    void Load();
    // Written atomically; a failure is logged and the table stays as merged.
    bool Save();

    const std::shared_ptr<CirrantDictionary>& Table() const { return mCirrantKeys; }

  private:
    std::array<std::string, 6> mKeyNames;
    std::shared_ptr<CirrantDictionary> mCirrantKeys;
};

}  // namespace town
