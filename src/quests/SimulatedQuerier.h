// The matcher of a world-object query: it ignores the trigger and matches its properties
// against data it builds from the present world, the tasks or the player's resources.
#pragma once

#include <memory>
#include <vector>

#include "gamestate/Identity.h"
#include "quests/Matcher.h"
#include "quests/ResourceMatcher.h"

namespace town {

class Simulated;

class SimulatedQuerier : public Matcher {
  public:
    static constexpr const char* INSTANCE_ID = "simulated_guid";
    static constexpr const char* DEFINITION_ID = "simulated_id";
    static constexpr const char* INCLUDE_INVENTORY = "include_inventory";
    static constexpr const char* COSTUME_ID = "costume_id";
    static constexpr const char* TASK_ID = "task_id";
    static constexpr const char* INSTANCE_COUNT = "instance_count";
    static constexpr const char* TASK_COUNT = "task_count";
    static constexpr const char* CRAFT_REWARD = "craft_reward";
    static constexpr const char* COLLECT_READY = "ready_to_collect";
    static constexpr const char* RESOURCE_ID = "resource_id";
    static constexpr const char* BUILDING_COMPLETE = "complete_buildings_only";
    static constexpr const char* SIMULATED_CANDIDATE = "simulated_candidate";

    // The candidates and stored items of an object query.
    class QuerySimulatedFinder {
      public:
        virtual ~QuerySimulatedFinder() = default;
        virtual std::vector<Simulated*> FindCandidatesToQuery(Game& game) const = 0;
        virtual int32_t GetNumInventoryItems(Game& game) const = 0;
    };
    // The one queryable object with the identity.
    class InstanceFinder : public QuerySimulatedFinder {
      public:
        InstanceFinder(Identity id, bool onlyCompleteBuildings)
            : id(std::move(id)), m_bOnlyCompleteBuildings(onlyCompleteBuildings) {}
        std::vector<Simulated*> FindCandidatesToQuery(Game& game) const override;
        int32_t GetNumInventoryItems(Game& game) const override;
        Identity id;
        bool m_bOnlyCompleteBuildings;
    };
    // Every object of the definition id, in world order.
    class TypeFinder : public QuerySimulatedFinder {
      public:
        TypeFinder(int32_t definitionId, bool onlyCompleteBuildings)
            : definitionId(definitionId), m_bOnlyCompleteBuildings(onlyCompleteBuildings) {}
        std::vector<Simulated*> FindCandidatesToQuery(Game& game) const override;
        int32_t GetNumInventoryItems(Game& game) const override;
        int32_t definitionId;
        bool m_bOnlyCompleteBuildings;
    };
    class TaskFinder {
      public:
        explicit TaskFinder(int32_t definitionId) : definitionId(definitionId) {}
        int32_t definitionId;
    };
    class ResourceFinder {
      public:
        explicit ResourceFinder(int32_t definitionId) : definitionId(definitionId) {}
        int32_t definitionId;
    };

    // The finder of the first key among "simulated_guid", "simulated_id", "task_id" and
    // "resource_id" (none is logged, and the query never matches), then the count, task,
    // craft and costume properties that the data gives.
    static std::unique_ptr<SimulatedQuerier> FromDict(const DictPtr& dict);

    // One run of the query over the present game; the data is not read. 0 without a game.
    uint32_t MatchAmount(Game* game, const DictPtr& data) const override;
    std::string DescribeSubject(Game*) const override { return ""; }

    bool HasFinder() const { return simFinder || taskFinder || resourceFinder; }

  private:
    uint32_t MatchCount(const MatchableProperty& property, const DictPtr& query) const;
    uint32_t MatchTaskCount(const MatchableProperty& property, const DictPtr& query) const;
    uint32_t MatchCostume(const MatchableProperty& property, const DictPtr& query) const;
    uint32_t MatchCraftReward(const DictPtr& query, Game* game) const;

    std::unique_ptr<QuerySimulatedFinder> simFinder;
    std::unique_ptr<TaskFinder> taskFinder;
    std::unique_ptr<ResourceFinder> resourceFinder;
    std::unique_ptr<ResourceMatcher> resourceSubMatcher;
    bool collectReady = false;
    bool m_bIncludeInventory = false;
    bool buildingComplete = false;
};

}  // namespace town
