/*
 * Keeps an ordered list of subjects with their target textures and has one shared camera rig draw
 * them in turn. Entries are added first, and a BatchUpdate call then renders what the list holds
 * at that moment.
 */
#include "presentation/ULRenderTextureBatch.h"

namespace town {

ULRenderTextureBatch::ULRenderTextureBatch(int32_t workingLayer)
    : renderTextureCameraRig(std::make_unique<ULRenderTextureCameraRig>(workingLayer)) {}

ULRenderTextureBatchEntry* ULRenderTextureBatch::AddEntry(
    platform::SceneObject* subject, std::shared_ptr<ULRenderTexture> target,
    ULRenderTextureCameraRig::RelativeCamDelegate camDelegate) {
    auto entry = std::make_unique<ULRenderTextureBatchEntry>();
    entry->subject = subject;
    entry->target = std::move(target);
    entry->camDelegate = std::move(camDelegate);
    batchList.push_back(std::move(entry));
    // The batch owns the entry, so callers must not delete it. Growing the list moves only the
    // owning pointers, which keeps this address valid.
    return batchList.back().get();
}

ULRenderTextureBatchEntry* ULRenderTextureBatch::AddEntry(
    platform::SceneObject* subject, int32_t squareSize, const std::string& shaderIdentifier,
    ULRenderTextureCameraRig::RelativeCamDelegate camDelegate) {
    // A null subject gives the plain name "_material".
    const std::string name = (subject ? subject->name() : std::string()) + "_material";
    return AddEntry(subject, std::make_shared<ULRenderTexture>(squareSize, shaderIdentifier, name),
                    std::move(camDelegate));
}

void ULRenderTextureBatch::BatchUpdate(bool useCamDelegate) {
    // An empty callback kept once, so the choice below is between two existing objects.
    static const ULRenderTextureCameraRig::RelativeCamDelegate none;
    for (const auto& entry : batchList) {
        if (!entry->target) continue;
        renderTextureCameraRig->RenderSubjectToTexture(entry->subject, *entry->target,
                                                       useCamDelegate ? entry->camDelegate : none);
    }
}

}  // namespace town
