#include "gamestate/actions/SellAction.h"

#include <utility>

#include "content/ResourceManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/FarmUnits.h"
#include "world/simulation/Simulated.h"

namespace town {

SellAction::SellAction(Identity id, CostPtr saleValue)
    : PersistedSimulatedAction(TYPE, std::move(id), "SellAction"),
      cost(saleValue ? std::move(saleValue) : std::make_shared<Cost>()) {}

SellAction::SellAction(const Simulated& building, CostPtr saleValue)
    : SellAction(building.Id(), std::move(saleValue)) {}

std::shared_ptr<SellAction> SellAction::FromDict(const DictPtr& data) {
    return std::make_shared<SellAction>(RecordFields::TargetOf(data),
                                        Cost::FromDict(MVUtils::LoadDict(data, "cost")));
}

DictPtr SellAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("cost", cost->ToDict());
    return data;
}

void SellAction::Confirm(const DictPtr& gameState) {
    FarmUnits::RemoveLivingIn(gameState, target.Describe());
    for (const auto& [resource, amount] : *cost->ResourceAmounts())
        ResourceManager::AddAmountToGameState(resource, amount, gameState);
    const ListPtr buildings =
        MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "buildings", ListKind::Any);
    for (size_t i = buildings ? buildings->Count() : 0; i-- > 0;) {
        const Value& entry = buildings->Get(i);
        if (entry.IsDictionary() &&
            MVUtils::LoadString(entry.AsDictionary(), "label") == target.Describe())
            buildings->RemoveAt(i);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
