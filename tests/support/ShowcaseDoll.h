// A resident doll made straight from the placeholder rig for the golden screenshots: walking or
// working at a point of its clip, facing either way, in its own clothes or the apron costume, or
// rendered into a texture shown on a quad.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Vector3.h"

namespace town {
class DisplayControllerManager;
class Paperdoll;
class PaperdollRenderTexture;
namespace platform {
class Camera;
}
}  // namespace town

namespace town::test {

class ShowcaseDoll {
  public:
    struct Options {
        std::string state = "walk";
        // Faces right on screen (mirrored) when set.
        bool facingRight = false;
        // Dressed in the rig's apron costume (of resident did 201's blueprint).
        bool apron = false;
        // Drawn into a texture shown on a quad instead of in the world.
        bool renderTexture = false;
    };

    // Stands at `at` in the world; the render-texture doll uses the manager's textures.
    ShowcaseDoll(const Options& options, platform::Vector3 at, DisplayControllerManager* dcm);
    ~ShowcaseDoll();

    // Once per frame after the world's: levels of detail and the texture's picture.
    void Update(platform::Camera* camera);

    // "walk:right:apron:texture" style option words from a command line, "," between them;
    // none for a word it does not know.
    static std::optional<Options> Parse(const std::string& words);

  private:
    std::unique_ptr<Paperdoll> prototype_;
    std::shared_ptr<Paperdoll> doll_;
    std::unique_ptr<PaperdollRenderTexture> textured_;
    std::shared_ptr<PaperdollRenderTexture> quad_;
};

}  // namespace town::test
