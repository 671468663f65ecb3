// One A/B campaign the backend assigned the player to: a copy of its dictionary.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantDictionary.h"

namespace town {

class CirrantCampaign : public CirrantDictionary {
  public:
    explicit CirrantCampaign(const std::shared_ptr<CirrantDictionary>& campaign);
    std::string ToString() const override { return "CirrantCampaign"; }

    std::optional<std::string> CampaignId() const { return TextOf("campaignId"); }
    std::optional<std::string> Description() const { return TextOf("description"); }
    // The player's A/B group.
    std::optional<std::string> Group() const { return TextOf("group"); }
    std::optional<std::string> Custom() const { return TextOf("custom"); }
    std::optional<std::string> CampaignType() const { return TextOf("type"); }

  private:
    std::optional<std::string> TextOf(const char* key) const;
};

}  // namespace town
