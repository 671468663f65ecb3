// The border's decor objects: the decor file's quads and their materials.
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Material.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/MVQuad.h"
#include "world/grid/Border.h"

namespace town {

namespace {

// Joined with an atlas's name when its material is looked up; sprite names that already hold a
// path do not use it.
constexpr const char* kAtlasMaterialFolder = "Materials/lod/";

}  // namespace

std::shared_ptr<platform::Material> Border::GetMeterialAndUVs(const std::string& sprite,
                                                              std::optional<platform::Rect>& rect) {
    // Cleared before any return, so a rectangle left over from the caller's previous sprite cannot
    // be mistaken for this one's.
    rect.reset();
    if (!BorderEnabled) return nullptr;
    if (sprite.find('/') != std::string::npos) {
        return TextureLibrarian::LookUp(sprite);
    }
    std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(sprite);
    if (!found || !found->atlas) return nullptr;
    // An atlas found without coordinates still yields its material, with rect left empty. Callers
    // therefore have to check rect separately from the returned pointer.
    if (found->atlasCoords) {
        rect.emplace();
        found->atlas->GetUVs(*found->atlasCoords, *rect);
    }
    return TextureLibrarian::LookUp(found->atlas->name, kAtlasMaterialFolder, false);
}

void Border::CreateBorderObjects() {
    if (!BorderEnabled) return;
    const Value parsed = Json::Parse(MVUtils::ReadAllText(BorderDecorFile()));
    if (!parsed.IsList()) {
        throw InvalidCastException("Border decor file is not a list: " + BorderDecorFile());
    }
    const ListPtr entries = parsed.AsList();
    const platform::Camera* camera = platform::Camera::main();
    // Objects are created as the list is walked, and a bad entry that throws does not undo the
    // ones before it.
    for (const Value& item : *entries) {
        const DictPtr entry = item.AsDictionary();
        const float width = MVUtils::LoadFloat(entry, "width");
        const float height = MVUtils::LoadFloat(entry, "height");
        const std::string sprite = MVUtils::LoadString(entry, "sprite").value_or("");
        platform::Vector3 position;
        MVUtils::LoadVector3(position, MVUtils::LoadDict(entry, "position"));

        platform::SceneObjectPtr object = OrvelGameResources::CreateEmpty(BORDER_OBJ_NAME);
        std::optional<platform::Rect> rect;
        std::shared_ptr<platform::Material> material = GetMeterialAndUVs(sprite, rect);
        // The offset is half the height, negated: a decoration 40 high gets (0, -20).
        MVQuad::SetupQuad(*object, std::move(material), width, height,
                          platform::Vector2(0.0f, -height / 2.0f), rect);
        // The position has to be set before LookAt, because the target is computed from it. The
        // target lies one step against the camera's view direction, so all decorations face the
        // same way, parallel to the view, rather than each turning to the camera's own position.
        // This happens once, at creation; without a camera they keep their initial rotation.
        object->transform().SetLocalPosition(position);
        if (camera != nullptr && camera->transform() != nullptr) {
            const platform::Transform& view = *camera->transform();
            object->transform().LookAt(object->transform().position() - view.forward(), view.up());
        }
    }
}

}  // namespace town
