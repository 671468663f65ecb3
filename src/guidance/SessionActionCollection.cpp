/*
 * Holds the member steps of a group and gives each run of the group its own member trackers. Parse
 * fills the list of steps once through the factory, which may recurse when a member is itself a
 * group. For each run, SetDynamicProperties stores an empty tracker list, PreActivate replaces it
 * with a filled one, and Members reads it back for the derived groups.
 */
#include "guidance/SessionActionCollection.h"

#include <string>
#include <utility>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"
#include "quests/DumbCondition.h"

namespace town {

namespace {
constexpr const char* kCollection = "collection";
}

void SessionActionCollection::Parse(const DictPtr& data, uint32_t id, ConditionPtr startConditions,
                                    uint32_t originatedFromQuest) {
    SessionActionDefinition::Parse(data, id, std::move(startConditions),
                                   std::make_shared<DumbCondition>(0), originatedFromQuest);
    RequiredKey(data, "actions");
    const ListPtr actions = MVUtils::LoadList(data, "actions", ListKind::Dictionary);
    // The first member shares the group's id. For a group with id 7 and three entries the ids are
    // 7, 8 and 9; if the second cannot be built, the group holds 7 and 9.
    uint32_t memberId = id;
    for (const Value& member : *actions) {
        SessionActionDefinitionPtr step = SessionActionFactory::Create(
            member.AsDictionary(), std::make_shared<ConstantCondition>(0, true),
            originatedFromQuest, memberId++);
        if (step) collection.push_back(std::move(step));
    }
}

void SessionActionCollection::SetDynamicProperties(DictPtr& propertiesDict) const {
    // Members dereferences the stored pointer without a null test, so a list has to be there even
    // before PreActivate.
    propertiesDict->Set(kCollection, Value::FromObject(std::make_shared<Trackers>()));
}

void SessionActionCollection::PreActivate(Game& /*game*/, SessionActionTracker& action) const {
    auto members = std::make_shared<Trackers>();
    for (const SessionActionDefinitionPtr& step : collection)
        members->push_back(std::make_shared<SessionActionTracker>(
            step, std::make_shared<ConstantCondition>(0, true), false, action.Tag(), false));
    // The list is replaced, not extended, so activating the same tracker again starts with new
    // member trackers.
    action.SetDynamic(kCollection, Value::FromObject(std::move(members)));
    action.MarkStarted();
}

SessionActionCollection::Trackers SessionActionCollection::Members(
    const SessionActionTracker& action) {
    // The vector is copied but its trackers are shared: a caller can change a member's status
    // through it, not the run's list.
    return *action.GetDynamic<std::shared_ptr<Trackers>>(kCollection);
}

DictPtr SessionActionCollection::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    ListPtr actions = List::Create(ListKind::Dictionary);
    for (const SessionActionDefinitionPtr& step : collection) actions->Add(Value(step->ToDict()));
    dict->Set("actions", Value(actions));
    return dict;
}

}  // namespace town
