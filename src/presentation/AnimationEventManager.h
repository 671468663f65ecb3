// A doll's animation-event files (each loaded once per blueprint) and its per-frame callbacks.
#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "presentation/AnimationEventData.h"

namespace town {

class ParticleSystemManager;

// The prototype doll's manager loads the files; each clone gets its own manager (ForClone)
// that shares the loaded files but builds its own event data and keeps its own callback list,
// so one doll neither suppresses another's effects nor clears its callbacks.
class AnimationEventManager {
  public:
    // A callback run once per frame with the particle manager; `target` tells callbacks
    // apart for removal.
    struct UpdateWithParticleSystemManagerDelegate {
        const void* target = nullptr;
        std::function<void(ParticleSystemManager*)> call;
    };

    AnimationEventManager();
    // A clone's manager: the same loaded files, no event data or callbacks yet.
    std::unique_ptr<AnimationEventManager> ForClone() const;

    // When the entry names "animation_events", loads that file.
    void AddAnimationEventsWithBlueprint(const DictPtr& dict);
    // Loads, parses and checks the file once. A path leaving the content root, a missing file
    // or one that does not parse or build throws FormatException naming the file (and entry).
    void AddAnimationEventsWithFile(const std::string& animationEventsFile);
    // This doll's event data of a loaded file (built on first ask); null for another file.
    std::shared_ptr<AnimationEventData> FindAnimationEventData(const std::string& key);

    // Empties the callback list; the loaded files stay.
    void Clear();
    // A callback whose target is listed already replaces the listed one.
    void RegisterParticleSystemDelegate(UpdateWithParticleSystemManagerDelegate d);
    void RemoveParticleSystemDelegate(const void* target);
    // Runs the callbacks in list order, as many as the list held when it started.
    void UpdateWithParticleSystemManager(ParticleSystemManager* psm);

    // This doll's event data by file path.
    tsl::ordered_map<std::string, std::shared_ptr<AnimationEventData>> animationEvents;
    std::vector<UpdateWithParticleSystemManagerDelegate> particleSystemManagerDelegates;

  private:
    // Parsed files by path, shared by a prototype and its clones.
    using LoadedFiles = tsl::ordered_map<std::string, DictPtr>;
    explicit AnimationEventManager(std::shared_ptr<LoadedFiles> files);

    std::shared_ptr<LoadedFiles> loadedFiles_;
};

}  // namespace town
