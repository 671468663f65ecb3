/*
 * Copies a text map into a Java HashMap through the phone plug-in bridge, working between one push
 * and one pop of a local reference frame so that only the map's handle leaves it.
 */
#include "services/social/KestoTemplatePluginUtils.h"

#include <variant>

#include "platform/services/PhonePlugin.h"

namespace town::KestoTemplate {

namespace {

using platform::PhonePlugin;

// A failed call and a result of another type both read as 0, so one test covers both.
int64_t HandleOf(const PhonePlugin::Result& result) {
    const auto* handle = std::get_if<int64_t>(&result.value);
    return result.ok && handle ? *handle : 0;
}

}  // namespace

int64_t PluginUtils::mapFromDictionary(const std::map<std::string, std::string>* dict) {
    PhonePlugin::CallStatic(kFrameClass, "PushLocalFrame", {kLocalFrameCapacity});
    const int64_t map = HandleOf(PhonePlugin::CallStatic(kMapClass, "<init>"));
    // Without a map the pairs are skipped, but the pop below still runs, so the push stays
    // matched.
    if (map != 0 && dict) {
        for (const auto& [key, value] : *dict) {
            const int64_t nativeKey =
                HandleOf(PhonePlugin::CallStatic(kStringClass, "<init>", {key}));
            const int64_t nativeValue =
                HandleOf(PhonePlugin::CallStatic(kStringClass, "<init>", {value}));
            PhonePlugin::CallStatic(kMapClass, "put",
                                    {map, std::string(kPutSignature), nativeKey, nativeValue});
        }
    }
    // The map is handed out of the frame; the strings go with it.
    return HandleOf(PhonePlugin::CallStatic(kFrameClass, "PopLocalFrame", {map}));
}

}  // namespace town::KestoTemplate
