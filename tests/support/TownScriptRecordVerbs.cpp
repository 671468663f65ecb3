// The town-script verbs of the paving mode and the development export: "pave" {tiles: [{col,
// row}], cost} lays or lifts each tile, pays and records "np"; "export" writes the live town as
// start data; an "expect" holding "exported_paths" finds those tiles in the last export.
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/InitialGame.h"
#include "gamestate/actions/PaveAction.h"
#include "platform/services/FileSystem.h"
#include "support/TownScript.h"
#include "world/grid/Terrain.h"

namespace town::test {

namespace {

// The folder of the last "export".
std::string& LastExport() {
    static std::string folder;
    return folder;
}

bool Pave(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    if (!game.terrain) throw std::runtime_error("the game has no terrain");
    std::vector<PaveAction::PaveElement> path;
    for (const Value& tile : *MVUtils::LoadList(step, "tiles", ListKind::Any)) {
        const DictPtr cell = tile.AsDictionary();
        const GridPosition at(MVUtils::LoadInt(cell, "row"), MVUtils::LoadInt(cell, "col"));
        if (!game.terrain->ChangePath(at))
            throw std::runtime_error("tile " + at.ToString() + " cannot be paved");
        path.emplace_back(at);
    }
    CostPtr cost = step->ContainsKey("cost") ? Cost::FromObject(step->Get("cost")) : nullptr;
    if (cost && game.resourceManager) game.resourceManager->Apply(cost, game);
    game.ModifyGameState(std::make_shared<PaveAction>(Identity(), std::move(path), cost));
    return true;
}

bool Export(TownScript& script, const DictPtr&) {
    LastExport() = InitialGame::WriteUpdatedFile(script.TheGame());
    if (LastExport().empty()) throw std::runtime_error("nothing was exported");
    return true;
}

bool ExportedPaths(TownScript&, const DictPtr& step) {
    const auto text =
        platform::FileSystem::ReadAllText(LastExport() + "/Init/" + InitialGame::INIT_FILE_NAME);
    if (!text) throw std::runtime_error("no export yet (run \"export\")");
    const ListPtr paths = Json::Parse(*text).AsDictionary()->Get("paths").AsList();
    for (const Value& wanted : *MVUtils::LoadList(step, "exported_paths", ListKind::Any)) {
        bool found = false;
        for (const Value& tile : *paths) found = found || Json::Write(tile) == Json::Write(wanted);
        if (!found) throw std::runtime_error("the export lacks the path " + Json::Write(wanted));
    }
    return true;
}

}  // namespace

void RegisterRecordVerbs() {
    TownScript::AddVerb("export", &Export);
    TownScript::AddVerb("pave", &Pave);
    TownScript::AddExpectation("exported_paths", &ExportedPaths);
}

}  // namespace town::test
