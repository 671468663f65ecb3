// The world's placement query and the restart of routes that a changed box crosses.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "world/grid/GridPosition.h"
#include "world/grid/Path.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/DebrisEntity.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

namespace {

using Route = Path<GridPosition>;

// The cells min..max a changed box covers.
struct CellRange {
    GridPosition min;
    GridPosition max;
};

// Whether the route still to walk, after the cell at its cursor, enters any of the ranges.
bool CrossesAhead(const Route& route, const std::vector<CellRange>& ranges) {
    // The route must not be done; ResetPathCrossing tests Done() before it calls here.
    const GridPosition& current = route.Current();
    bool passedCurrent = false;
    for (const GridPosition& cell : route) {
        if (!passedCurrent) {
            // Cells up to and including the first one equal to the cursor's are skipped. For a
            // route A, B, C, D with the cursor at B, only C and D are tested.
            passedCurrent = cell == current;
            continue;
        }
        for (const CellRange& range : ranges)
            if (cell.Within(range.min, range.max)) return true;
    }
    return false;
}

bool IsStructure(const Simulated& simulated) { return simulated.HasEntity<StructureDecorator>(); }

// PlacementQuery uses this so that a null id is not taken for the id of the one blocker found.
bool IsNullIdentity(const Identity& id) {
    return id.HasText() && id.Describe() == Identity::kNullText;
}

// Restarts the object's search when one is running or its remaining route enters a range.
void ResetPathCrossing(const Simulation& simulation, Simulated& simulated,
                       const std::vector<CellRange>& ranges) {
    ReadWriteIndexer& variable = simulated.Variable();
    Value stored;
    bool restart = false;
    if (variable.TryGetValue("pathing", stored)) {
        // A running search restarts whatever the ranges are, as it is not tested against them.
        restart = PropertyBag::GetObject<TerrainPathing>(variable, "pathing") != nullptr;
    }
    if (!restart && variable.TryGetValue("path", stored)) {
        std::shared_ptr<Route> route = PropertyBag::GetObject<Route>(variable, "path");
        // A finished route has nothing left to walk, so a changed box cannot affect it.
        restart = route && !route->Done() && CrossesAhead(*route, ranges);
    }
    if (!restart) return;
    // Without a stored goal there is nothing to search for, and the object keeps its present path
    // state.
    if (!variable.TryGetValue("pathGoal", stored)) return;
    std::shared_ptr<GridPosition> goal = PropertyBag::GetObject<GridPosition>(variable, "pathGoal");
    if (!goal) return;
    // The new search runs from where the object stands now and takes the place of any running one.
    // It is stored before the path info is cleared, so if creating it throws, the old info still
    // stands.
    variable.SetItem("pathing",
                     Value::FromObject(simulation.CreatePathing(
                         simulated.Position(), town::Terrain::ComputeWorldPosition(*goal))));
    simulated.ClearPathInfo();
}

// The cells each box covers, kept inside the grid.
std::vector<CellRange> CellRangesOf(const Terrain& terrain, const std::vector<AlignedBox>& boxes) {
    // Rows and columns count from 0, so a grid 40 cells high has 39 as its last row.
    const int32_t maxRow = terrain.GridHeight() - 1;
    const int32_t maxCol = terrain.GridWidth() - 1;
    std::vector<CellRange> ranges;
    ranges.reserve(boxes.size());
    for (const AlignedBox& box : boxes) {
        CellRange range{town::Terrain::ComputeGridPosition(platform::Vector2(box.xmin, box.ymin)),
                        town::Terrain::ComputeGridPosition(platform::Vector2(box.xmax, box.ymax))};
        range.min.MakeValid(maxRow, maxCol);
        range.max.MakeValid(maxRow, maxCol);
        ranges.push_back(range);
    }
    return ranges;
}

}  // namespace

std::shared_ptr<TerrainPathing> Simulation::CreatePathing(const platform::Vector2& start,
                                                          const platform::Vector2& goal) const {
    if (!terrain) throw NullReferenceException("Simulation has no terrain");
    return std::make_shared<TerrainPathing>(*terrain, start, goal);
}

void Simulation::ResetAllAffectedPaths(const AlignedBox& box) {
    if (!terrain) return;
    // While a hold is open the box is only recorded, and the end of the outermost hold tests all
    // recorded boxes together.
    if (pathResetBatches > 0) {
        heldPathResets.push_back(box);
        return;
    }
    ResetPathsCrossing({box});
}

// Goes over the objects once for all boxes: 5 boxes and 200 objects make 200 visits, not 1000, and
// an object crossed by several boxes restarts once.
void Simulation::ResetPathsCrossing(const std::vector<AlignedBox>& boxes) {
    if (!terrain || boxes.empty()) return;
    const std::vector<CellRange> ranges = CellRangesOf(*terrain, boxes);
    pathResetVisits += simulateds.size();
    for (const std::shared_ptr<Simulated>& simulated : simulateds)
        ResetPathCrossing(*this, *simulated, ranges);
}

// Does the work of a hold's end over several calls; the caller repeats it until it answers true.
// The optional cursor marks that a release is under way and tells where it stopped.
bool Simulation::ReleasePathResetsInParts(const std::function<bool()>& spent) {
    // Asking the clock after every object would cost as much as looking at it.
    constexpr size_t kObjectsBetweenChecks = 64;
    // Only the first call gives up the hold. Later calls find the cursor set, so the count is not
    // lowered twice.
    if (!nextPathResetInParts) {
        --pathResetBatches;
        nextPathResetInParts = 0;
    }
    if (pathResetBatches > 0 || !terrain || heldPathResets.empty()) {
        // An outer hold keeps the boxes for its own end.
        if (!terrain) heldPathResets.clear();
        nextPathResetInParts.reset();
        return true;
    }
    const std::vector<CellRange> ranges = CellRangesOf(*terrain, heldPathResets);
    // This refers to the value inside the optional, so progress outlives a return of false. It
    // must not be used after the reset below.
    size_t& next = *nextPathResetInParts;
    while (next < simulateds.size()) {
        ResetPathCrossing(*this, *simulateds[next++], ranges);
        ++pathResetVisits;
        // With 130 objects the clock is asked after 64 and after 128. With exactly 128 it is asked
        // only after 64, since nothing remains after the last one.
        if (next % kObjectsBetweenChecks == 0 && next < simulateds.size() && spent()) return false;
    }
    heldPathResets.clear();
    nextPathResetInParts.reset();
    return true;
}

Simulation::PathResetBatch::PathResetBatch(Simulation& simulation)
    : simulation(simulation), uncaught(std::uncaught_exceptions()) {
    ++simulation.pathResetBatches;
}

// A destructor is noexcept by default, and an exception leaving it would end the program. Lifting
// that lets a failed restart reach the caller when the scope ends normally.
Simulation::PathResetBatch::~PathResetBatch() noexcept(false) {
    // Of two nested holds, the inner one lowers the count from 2 to 1 and leaves its boxes to the
    // outer.
    if (--simulation.pathResetBatches > 0) return;
    std::vector<AlignedBox> held;
    // The member list is emptied before the restarts, so one that throws leaves no old boxes for
    // the next hold.
    held.swap(simulation.heldPathResets);
    // A count no higher than at construction means the scope ended normally, even if the hold
    // itself was made during some earlier unwinding. A higher count means an exception is passing
    // through, and a second one escaping here would terminate the program.
    if (std::uncaught_exceptions() <= uncaught) {
        simulation.ResetPathsCrossing(held);
        return;
    }
    try {
        simulation.ResetPathsCrossing(held);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(std::string("Path restarts after a failed load: ") + error.what());
    }
}

// The terrain's checks come first, then the blockers are collected and thinned out by the sharing
// rules. A refusal by the terrain returns before collisions is cleared, so the caller's list then
// still holds its earlier content.
Simulation::Placement::RESULT Simulation::PlacementQuery(const AlignedBox& box,
                                                         std::vector<Simulated*>& collisions,
                                                         const Identity& id, bool debrisOnly) {
    if (terrain) {
        const std::optional<AlignedBox>& guide = terrain->FootprintGuide();
        // Only the minimum corner is compared with the guide; the size of the box plays no part.
        if (guide && (guide->xmin != box.xmin || guide->ymin != box.ymin)) {
            MVUtils::WarningLog(INVALID_FOOTPRINT_AREA);
            return Placement::RESULT::INVALID;
        }
        if (!terrain->CheckIsPurchasedArea(box)) {
            MVUtils::WarningLog(AREA_NOT_PURCHASED);
            return Placement::RESULT::INVALID;
        }
    }
    collisions.clear();
    if (scene) scene->FindPlacementBlockers(box, collisions);

    // Other blockers do not matter in this mode, though they remain in collisions even when the
    // answer is VALID.
    if (debrisOnly) {
        const bool debris = std::any_of(collisions.begin(), collisions.end(),
                                        [](Simulated* s) { return s->HasEntity<DebrisEntity>(); });
        return debris ? Placement::RESULT::INVALID : Placement::RESULT::VALID;
    }

    // An id that finds no object, or one that is no structure, gets no sharing and every blocker
    // counts.
    if (Simulated* queried = FindSimulated(id); queried && IsStructure(*queried)) {
        const std::shared_ptr<StructureDecorator> structure =
            queried->GetEntity<StructureDecorator>();
        if (structure->ShareableSpace()) {
            std::erase_if(collisions, [](Simulated* s) {
                return IsStructure(*s) && s->GetEntity<StructureDecorator>()->ShareableSpace();
            });
        } else if (structure->ShareableSpaceSnap()) {
            // Snapping structures share space only when their flips differ. The queried object has
            // its own flip, so it stays in the list and is left to the test for itself below.
            const bool flip = queried->Flip();
            std::erase_if(collisions, [flip](Simulated* s) {
                return IsStructure(*s) &&
                       s->GetEntity<StructureDecorator>()->ShareableSpaceSnap() &&
                       s->Flip() != flip;
            });
        }
    }

    if (collisions.empty()) return Placement::RESULT::VALID;
    // An object may overlap its own present place: blockers {A} for id A are VALID, but {A, B} are
    // INVALID.
    const bool onlyItself =
        collisions.size() == 1 && !IsNullIdentity(id) && collisions.front()->Id() == id;
    return onlyItself ? Placement::RESULT::VALID : Placement::RESULT::INVALID;
}

Simulation::Placement::RESULT Simulation::PlacementQuery(Simulated& selected,
                                                         std::vector<Simulated*>& collisions,
                                                         bool debrisOnly) {
    return PlacementQuery(selected.Box(), collisions, selected.Id(), debrisOnly);
}

Simulation::Placement::RESULT Simulation::PlacementQuery(const AlignedBox& box, const Identity& id,
                                                         bool debrisOnly) {
    std::vector<Simulated*> collisions;
    return PlacementQuery(box, collisions, id, debrisOnly);
}

Simulation::Placement::RESULT Simulation::PlacementQuery(Simulated& selected, bool debrisOnly) {
    std::vector<Simulated*> collisions;
    return PlacementQuery(selected.Box(), collisions, selected.Id(), debrisOnly);
}

}  // namespace town
