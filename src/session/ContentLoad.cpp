#include "session/ContentLoad.h"

#include <exception>
#include <memory>

#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
#include "world/grid/Terrain.h"

namespace town {

bool RunContentLoad(platform::EngineHost& host, Session& session, StaticContentLoader& loader,
                    std::string& error) {
    try {
        StaticContentLoader::RegisterWorldAtlas();
        // Each long step is spread over frames, a piece per frame, so no frame runs long: the
        // content one manager at a time, the blueprint files one by one, then their display
        // assets a bounded number of blueprints at a time.
        loader.BeginContent(session);
        while (loader.LoadNextContent()) host.Run(1);
        while (loader.LoadNextBlueprint()) host.Run(1);
        loader.Initialize();
        loader.TheTerrain()->CreateTerrainMeshes();
        while (loader.TheEntityManager()->LoadNextBlueprintResources()) host.Run(1);
    } catch (const std::exception& ex) {
        error = ex.what();
        return false;
    }
    return true;
}

}  // namespace town
