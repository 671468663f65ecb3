// The town-script verbs of the paving mode and the development export: "pave" {tiles: [{col,
// row}]} taps each tile in the paving mode, which lays or lifts it and pays, and records "np" as
// the mode is left; "export" writes the live town as start data; an "expect" holding
// "exported_paths" finds those tiles in the last export.
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/InitialGame.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/FileSystem.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/Paving.h"
#include "support/TownScript.h"
#include "support/TownScriptModes.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainType.h"

namespace town::test {

namespace {

// The folder of the last "export".
std::string& LastExport() {
    static std::string folder;
    return folder;
}

// A TAP at the screen point of each tile's centre, handed to the paving mode; a tile the tap
// leaves as it was fails the step.
void TapTiles(TownScript& script, Session& session, Session::Paving& mode, const DictPtr& step) {
    Game& game = script.TheGame();
    if (!game.terrain) throw std::runtime_error("the town has no ground");
    // Off the road the session has no world camera: one looks at each tile in turn.
    std::shared_ptr<KXCamera> kept = session.TheCamera;
    platform::SceneObjectPtr eye;
    if (!kept) {
        if (platform::Screen::width() == 0) platform::Screen::SetResolution(1280, 720);
        eye = platform::SceneObject::Create("paving eye");
        platform::Camera* lens = eye->AddComponent<platform::Camera>().get();
        lens->orthographic = true;
        lens->orthographicSize = 360;
        session.TheCamera = std::make_shared<KXCamera>(lens);
    }
    for (const Value& tile : *MVUtils::LoadList(step, "tiles", ListKind::Any)) {
        const DictPtr cell = tile.AsDictionary();
        const GridPosition at(MVUtils::LoadInt(cell, "row"), MVUtils::LoadInt(cell, "col"));
        const TerrainType* before = game.terrain->GetTerrainType(at);
        const platform::Vector2 centre = Terrain::ComputeWorldPosition(at);
        const platform::Vector3 ground(centre.x, centre.y, 0);
        if (eye) {
            eye->transform().SetPosition({centre.x - 100, centre.y - 100, 81.649655f});
            eye->transform().LookAt(ground);
        }
        const platform::Vector3 pixel =
            session.TheCamera->SceneCamera()->WorldToScreenPoint(ground);
        KXGUIEvent tap(nullptr);
        tap.type = Quen::ZNEvent::TAP;
        tap.position = platform::Vector2(pixel.x, pixel.y);
        mode.HandleKXGUIEvent(tap, session);
        if (game.terrain->GetTerrainType(at) == before) {
            if (eye) session.TheCamera = kept;
            throw std::runtime_error("tile " + at.ToString() + " was not paved");
        }
    }
    if (eye) session.TheCamera = kept;
}

// {tiles: [{col, row}]}: the paving mode entered, a tap on each tile's centre, the mode left
// for play, which records the visit's "np"; on the road the step lasts until the play mode is
// back.
bool Pave(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    auto& mode = RegisteredMode<Session::Paving>("Paving");
    if (!OnRoad(script)) {
        mode.OnEnter(session);
        TapTiles(script, session, mode, step);
        mode.OnLeave(session);
        return true;
    }
    if (!step->ContainsKey("_asked")) {
        session.ChangeState("Paving", true);
        step->Set("_asked", true);
        return false;
    }
    if (!step->ContainsKey("_paved")) {
        if (!InState(session, "Session+Paving")) return false;
        TapTiles(script, session, mode, step);
        session.ChangeState("Playing", true);
        step->Set("_paved", true);
        return false;
    }
    return InState(session, "Session+Playing");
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
