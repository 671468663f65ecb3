// Events files loaded once per blueprint, event data and callbacks kept per doll.
#include "presentation/AnimationEventManager.h"

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
#include "presentation/ContentPath.h"

namespace town {

namespace {

// Builds the file's nodes, wrapping a failure with the file's name.
std::shared_ptr<AnimationEventData> Build(const std::string& file, const DictPtr& parsed) {
    auto data = std::make_shared<AnimationEventData>();
    try {
        data->LoadAnimationEventDataWithDictionary(parsed);
    } catch (const Exception& error) {
        // Whatever kind of Exception was thrown, it leaves here as a FormatException, with only
        // its message carried over.
        throw FormatException("Animation events file '" + file + "': " + error.Message());
    }
    return data;
}

}  // namespace

AnimationEventManager::AnimationEventManager()
    : AnimationEventManager(std::make_shared<LoadedFiles>()) {}

AnimationEventManager::AnimationEventManager(std::shared_ptr<LoadedFiles> files)
    : loadedFiles_(std::move(files)) {}

std::unique_ptr<AnimationEventManager> AnimationEventManager::ForClone() const {
    // Uses new because make_unique cannot reach the private constructor. The clone receives the
    // same table, so a file loaded later by either manager is known to both.
    return std::unique_ptr<AnimationEventManager>(new AnimationEventManager(loadedFiles_));
}

void AnimationEventManager::AddAnimationEventsWithBlueprint(const DictPtr& dict) {
    if (!dict) return;
    const Value* file = dict->Find("animation_events");
    if (!file || file->IsNull()) return;
    if (!file->IsString()) throw FormatException("\"animation_events\" is not a text");
    AddAnimationEventsWithFile(file->AsString());
}

void AnimationEventManager::AddAnimationEventsWithFile(const std::string& file) {
    // The table is shared, so the file may have been loaded by another manager. This one then has
    // no event data for it until FindAnimationEventData builds it.
    if (loadedFiles_->contains(file)) return;
    // Checked before the path reaches the resource loader.
    if (auto problem = ContentPath::Problem(file)) {
        throw FormatException("Animation events file '" + file + "' refused: " + *problem);
    }
    auto text = platform::Resources::Load<platform::TextAsset>(file);
    if (!text) throw FormatException("Animation events file '" + file + "' not found");
    Value parsed;
    if (!Json::TryParse(text->text(), parsed) || !parsed.IsDictionary()) {
        throw FormatException("Animation events file '" + file + "' is not a JSON object");
    }
    // Built here once so a bad file fails as its blueprint loads, not when a doll shows it.
    auto data = Build(file, parsed.AsDictionary());
    // Recorded only after the build succeeded. A file that fails leaves both maps unchanged, and
    // the next call tries it again from the start.
    loadedFiles_->insert({file, parsed.AsDictionary()});
    animationEvents.insert({file, std::move(data)});
}

std::shared_ptr<AnimationEventData> AnimationEventManager::FindAnimationEventData(
    const std::string& key) {
    // A clone starts with no event data, so its first ask builds from the shared parsed file
    // without loading it again, and later asks return that same object.
    if (auto it = animationEvents.find(key); it != animationEvents.end()) return it->second;
    auto file = loadedFiles_->find(key);
    if (file == loadedFiles_->end()) return nullptr;
    auto data = Build(key, file->second);
    animationEvents.insert({key, data});
    return data;
}

// Event data already built is kept too, along with whatever its nodes hold.
void AnimationEventManager::Clear() { particleSystemManagerDelegates.clear(); }

void AnimationEventManager::RegisterParticleSystemDelegate(
    UpdateWithParticleSystemManagerDelegate d) {
    for (auto& listed : particleSystemManagerDelegates) {
        // Replaced in place, so the callback keeps its turn. A node registers each time its clip
        // is set up, and without this it would run several times per frame.
        if (listed.target == d.target) {
            listed = std::move(d);
            return;
        }
    }
    particleSystemManagerDelegates.push_back(std::move(d));
}

void AnimationEventManager::RemoveParticleSystemDelegate(const void* target) {
    std::erase_if(particleSystemManagerDelegates,
                  [&](const auto& d) { return d.target == target; });
}

void AnimationEventManager::UpdateWithParticleSystemManager(ParticleSystemManager* psm) {
    const size_t count = particleSystemManagerDelegates.size();
    // The count fixed beforehand keeps callbacks added during the run for the next one: if the
    // first of three adds a fourth, three run now. The second test stops the loop when callbacks
    // shorten the list.
    for (size_t i = 0; i < count && i < particleSystemManagerDelegates.size(); ++i) {
        // A copy: the callback may change the list.
        auto call = particleSystemManagerDelegates[i].call;
        if (call) call(psm);
    }
}

}  // namespace town
