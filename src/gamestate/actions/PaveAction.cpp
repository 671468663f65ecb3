/*
 * Toggles the tiles of one paving session and charges for them. Apply flips each tile on the live
 * terrain, while Confirm reaches the same result on the saved "pavement" list by comparing it with
 * the path. The path is shared by these steps and by ToDict, and Confirm shrinks it, so a record
 * has to be serialized and replayed before it is confirmed.
 */
#include "gamestate/actions/PaveAction.h"

#include <algorithm>
#include <utility>

#include "content/ResourceManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/grid/Terrain.h"

namespace town {

// The cost may stay null here; Apply and Confirm test it before use.
PaveAction::PaveAction(Identity target, std::vector<PaveElement> path, CostPtr cost)
    : PersistedTriggerableAction(TYPE, std::move(target)),
      path(std::move(path)),
      cost(std::move(cost)) {}

std::shared_ptr<PaveAction> PaveAction::FromDict(const DictPtr& data) {
    std::vector<PaveElement> tiles;
    for (const Value& tile : *MVUtils::LoadList(data, "path", ListKind::Any)) {
        const DictPtr cell = tile.AsDictionary();
        tiles.emplace_back(
            GridPosition(MVUtils::LoadInt(cell, "row"), MVUtils::LoadInt(cell, "col")));
    }
    return std::make_shared<PaveAction>(RecordFields::TargetOf(data), std::move(tiles),
                                        RecordFields::CostOf(data, "cost"));
}

DictPtr PaveAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    ListPtr tiles = List::Create();
    for (const PaveElement& tile : path) {
        auto cell = std::make_shared<Dictionary>();
        cell->Set("col", tile.position.col);
        cell->Set("row", tile.position.row);
        tiles->Add(cell);
    }
    data->Set("path", tiles);
    data->Set("cost", RecordFields::CostValue(cost));
    return data;
}

void PaveAction::Apply(Game& game, uint64_t utcNow) {
    if (game.terrain)
        for (const PaveElement& tile : path) game.terrain->ChangePath(tile.position);
    if (cost && game.resourceManager) game.resourceManager->Apply(cost, game);
    PersistedTriggerableAction::Apply(game, utcNow);
}

// A tile found both in the save and in the path is being lifted, and one found in the path alone
// is being laid. With (1,1) and (1,2) stored and a path of (1,2) and (1,3), the match drops (1,2)
// from both sides, (1,1) is kept and (1,3) is appended, leaving (1,1) and (1,3).
void PaveAction::Confirm(const DictPtr& gameState) {
    const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    std::vector<GridPosition> tiles;
    ListPtr stored = MVUtils::TryLoadList(farm, "pavement", ListKind::Any);
    if (stored) {
        for (const Value& entry : *stored) {
            const DictPtr cell = entry.AsDictionary();
            const GridPosition at(MVUtils::LoadInt(cell, "row"), MVUtils::LoadInt(cell, "col"));
            const auto named = std::find_if(path.begin(), path.end(),
                                            [&](const PaveElement& e) { return e.position == at; });
            // Erasing the match keeps the loop after this one from adding the lifted tile again.
            if (named != path.end())
                path.erase(named);
            else
                tiles.push_back(at);
        }
    }
    for (const PaveElement& tile : path) tiles.push_back(tile.position);
    // The kept positions were already copied into tiles, so the farm's own list can be emptied and
    // refilled in place. When the farm had none, a new list is attached first.
    if (stored)
        stored->Clear();
    else
        farm->Set("pavement", stored = List::Create());
    for (const GridPosition& at : tiles) {
        auto cell = std::make_shared<Dictionary>();
        cell->Set("row", at.row);
        cell->Set("col", at.col);
        stored->Add(cell);
    }
    if (cost) ResourceManager::ApplyCostToGameState(cost, gameState);
    PersistedTriggerableAction::Confirm(gameState);
}

// The trigger carries neither the cost nor the tiles, and the submission data is ignored.
TriggerPtr PaveAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger(
        "PaveAction", [](DictPtr& data) { data->Set("pave_type", 1); }, std::nullopt, std::nullopt);
}

}  // namespace town
