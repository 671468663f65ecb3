#include "app/contentgen/PlayWidgets.h"

#include <string>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

bool WritePlayWidgets(const std::filesystem::path& resources, const FrameOf& frameOf,
                      const WriteFile& write) {
    const Writer w(frameOf);
    // The text is set by the play mode ("+amount"); the label slides and removes itself.
    const std::string amount = Writer::Node("DisappearingResourceAmount", "0, 0, 0",
                                            {w.Text("+0"), R"({"type": "KXGUISlidingLabel"})"});
    return write(resources / "Prefabs/GUI/Widgets/DisappearingResourceAmount.template",
                 Root(amount));
}

}  // namespace town::contentgen
