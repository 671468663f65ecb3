// The skinned doll's materials: the device's better variants for the doll and its props, and
// the mask that reveals a doll gradually.
#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/ContentPath.h"
#include "presentation/Paperdoll.h"

namespace town {

// These three are static, so the dolls share one set of shaders. FindShaders fills them on demand:
// maskShader is the usual mask, and altMaskShader takes its place for a material whose own shader
// bears altShader's name.
std::shared_ptr<platform::Shader> Paperdoll::maskShader;
std::shared_ptr<platform::Shader> Paperdoll::altMaskShader;
std::shared_ptr<platform::Shader> Paperdoll::altShader;

namespace {

using Lod = CommonUtils::LevelOfDetail;
using MaterialList = std::vector<std::shared_ptr<platform::Material>>;

// Erases the first occurrence wherever it stands, not just at the end: "coat_lr2" gives "coat" and
// "coat_lr2_red" gives "coat_red". A name without the part comes back unchanged.
std::string WithoutFirst(std::string name, std::string_view part) {
    if (size_t at = name.find(part); at != std::string::npos) name.erase(at, part.size());
    return name;
}

// Strips the whole run of twos at the end, so "hat22" gives "hat", while "hat2b" stays as it is. A
// name made of twos alone ends up empty.
std::string WithoutTrailingTwos(std::string name) {
    while (!name.empty() && name.back() == '2') name.pop_back();
    return name;
}

// Building materials come from an atlas tool whose shaders are named, not linked.
void ReResolveShader(PaperdollType type, platform::Material& material) {
    if (type == PaperdollType::Building)
        material.SetShader(platform::Shader::Find(material.shaderName()));
}

// Old materials may be shared by other dolls made from the same template: a material leaves
// the resource cache only once no renderer draws with it any more.
void UnloadUnused(const MaterialList& old) {
    for (const auto& material : old) {
        const bool used = std::any_of(
            platform::Renderer::Registered().begin(), platform::Renderer::Registered().end(),
            [&](const platform::Renderer* renderer) {
                const MaterialList& list = renderer->sharedMaterials();
                return std::find(list.begin(), list.end(), material) != list.end();
            });
        if (!used) platform::Resources::UnloadAsset(material);
    }
}

// The renderer's own copies of its materials, made on first use as the engine names them.
const MaterialList& OwnMaterials(platform::Renderer& renderer) {
    // Works on a copy of the list, so the renderer sees no change until the finished list is set.
    // The name suffix marks a material that is already a copy, which keeps repeated calls from
    // copying the copies. Without this step SetMaskPercentage would change materials that other
    // dolls draw with.
    MaterialList list = renderer.sharedMaterials();
    bool copied = false;
    for (auto& material : list) {
        constexpr std::string_view kInstance = " (Instance)";
        if (!material || material->name.ends_with(kInstance)) continue;
        auto copy = std::make_shared<platform::Material>(*material);
        copy->name += kInstance;
        material = std::move(copy);
        copied = true;
    }
    if (copied) renderer.SetSharedMaterials(std::move(list));
    return renderer.sharedMaterials();
}

}  // namespace

// The folder ends in a slash because callers append the material name directly. Characters and the
// remaining type share one folder.
const char* Paperdoll::PaperdollTypes(PaperdollType type) {
    switch (type) {
        case PaperdollType::Building:
            return "Art/HJT_ModelAtlasCreator_Generated/Buildings/";
        case PaperdollType::Character:
        case PaperdollType::Other:
            break;
    }
    return "Materials/lod/character/";
}

// A shader is looked up while its pointer is still null, so one that was not found is searched for
// again on the next call.
void Paperdoll::FindShaders() {
    if (!maskShader) maskShader = platform::Shader::Find("Unlit/TransparentMask");
    if (!altMaskShader) altMaskShader = platform::Shader::Find("Custom/RGBAlphaOverlay_Mask");
    if (!altShader) altShader = platform::Shader::Find("Custom/RGBAlphaOverlay");
}

// Gathered anew on each call. A missing or destroyed root gives an empty list, and the material
// passes rely on that: they read rootSceneObject inside their renderer loops without checking it
// again.
std::vector<std::shared_ptr<platform::SkinnedMeshRenderer>> Paperdoll::SkinnedRenderers() const {
    if (!rootSceneObject || rootSceneObject->IsDestroyed()) return {};
    return rootSceneObject->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true);
}

void Paperdoll::ApplyMaterialLOD() {
    if (currentMaterialName) MVUtils::WarningLog("M: " + *currentMaterialName);
    // currentMaterialName doubles as the "already done" mark. Unset, empty or "default" lets the
    // pass run; the object name of the first renderer, stored below, stops later calls. At the low
    // level, or while the doll has no renderers, the mark stays "default", so a later call can
    // still do the swap.
    if (currentMaterialName && !currentMaterialName->empty() && *currentMaterialName != "default")
        return;
    currentMaterialName = "default";
    if (CommonUtils::TextureLod() == Lod::Low) return;

    const auto renderers = SkinnedRenderers();
    const std::string folder = PaperdollTypes(paperDollType);
    if (!renderers.empty()) currentMaterialName = renderers.front()->sceneObject()->name();
    for (const auto& renderer : renderers) {
        MaterialList swapped = renderer->sharedMaterials();
        MaterialList old;
        for (size_t index = 0; index < swapped.size(); ++index) {
            const std::shared_ptr<platform::Material> material = swapped[index];
            if (!material) {
                MVUtils::ErrorLog("ApplyMaterialLOD Mat Is Null For Obj: " +
                                  rootSceneObject->name() + " at index: " + std::to_string(index));
                continue;
            }
            // For a character, "face_lr2" is looked up as "face" in "Materials/lod/character/". A
            // material without that part is looked up under its own name and may find itself, in
            // which case the slot is left alone.
            const std::string name = WithoutFirst(material->name, "_lr2");
            std::shared_ptr<platform::Material> found;
            if (ContentPath::Accept(folder + name, "a material"))
                found = TextureLibrarian::LookUp(name, folder, false);
            if (!found) {
                MVUtils::ErrorLog("Did not find material: " + name + " for the material " +
                                  material->name + " at " + folder +
                                  ". Consider making one to use higher res textures on higher end "
                                  "devices.");
                continue;
            }
            if (found == material) continue;
            ReResolveShader(paperDollType, *found);
            // A material that fills several slots is noted once, with names deciding what counts
            // as the same.
            const bool noted = std::any_of(old.begin(), old.end(), [&](const auto& kept) {
                return kept->name == material->name;
            });
            if (!noted) old.push_back(material);
            swapped[index] = found;
        }
        renderer->SetSharedMaterials(std::move(swapped));
        // Must follow SetSharedMaterials: until the new list is set, this renderer still lists the
        // old materials and they would count as used.
        UnloadUnused(old);
    }
}

// The prop is tested for null and not used further: the pass goes over the skinned renderers of
// the whole doll. It also stores currentMaterialName, the mark ApplyMaterialLOD tests.
void Paperdoll::ApplyPropLOD(platform::SceneObject* prop) {
    const Lod level = CommonUtils::TextureLod();
    if (!prop || level == Lod::Low) return;
    const auto renderers = SkinnedRenderers();
    const std::string folder = PaperdollTypes(paperDollType);
    if (!renderers.empty()) currentMaterialName = renderers.front()->sceneObject()->name();
    for (const auto& renderer : renderers) {
        MaterialList swapped = renderer->sharedMaterials();
        MaterialList old;
        for (auto& material : swapped) {
            if (!material) {
                MVUtils::ErrorLog("ApplyPropLOD Mat Is Null For: Obj: " + rootSceneObject->name());
                continue;
            }
            // At the standard level "cap2" becomes "cap"; above it "cap_lr2" becomes "cap". A name
            // that has nothing to strip yields its own path and is skipped before anything is
            // loaded.
            const std::string candidate =
                folder + (level == Lod::Standard ? WithoutTrailingTwos(material->name)
                                                 : WithoutFirst(material->name, "_lr2"));
            if (candidate == folder + material->name) continue;
            if (!ContentPath::Accept(candidate, "a material")) continue;
            auto better = platform::Resources::Load<platform::Material>(candidate);
            if (!better || better == material) continue;
            ReResolveShader(paperDollType, *better);
            old.push_back(material);
            material = std::move(better);
        }
        renderer->SetSharedMaterials(std::move(swapped));
        UnloadUnused(old);
    }
}

void Paperdoll::SetMaskPercentage(float pct) {
    const float value = std::clamp(pct, 0.0f, 1.0f);
    FindShaders();
    // Decided once for the whole call: a doll of several materials masks only its first, and
    // only a call that finds the doll masked may end the mask.
    const bool masked = assignedShader != nullptr;
    for (const auto& renderer : SkinnedRenderers()) {
        for (const auto& material : OwnMaterials(*renderer)) {
            if (!material) continue;
            // On an unmasked doll a call with 0.5 stores the first material's shader, gives that
            // material the mask shader and sets _Mask to 0.5; later materials just get the value.
            // A following call with 0 finds masked true and restores the stored shader. A first
            // call with 0 puts the mask on and leaves it on, since masked was false when it began.
            if (!assignedShader) {
                assignedShader = material->shader();
                const bool alt = CommonUtils::CheckReloadShader() && assignedShader &&
                                 assignedShader->name() == altShader->name();
                material->SetShader(alt ? altMaskShader : maskShader);
            } else if (masked && value == 0.0f) {
                material->SetShader(assignedShader);
                assignedShader.reset();
                // Has to leave here: assignedShader is empty again, so the next material would be
                // taken for the first one and masked anew.
                return;
            }
            material->SetFloat("_Mask", value);
        }
    }
}

}  // namespace town
