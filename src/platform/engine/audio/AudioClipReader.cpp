// Audio clip descriptions to AudioClip objects.
#include "platform/engine/audio/AudioClipReader.h"

#include <cmath>
#include <limits>

#include "platform/engine/resources/JsonReading.h"

namespace town::platform {

// Turns a JSON description into a clip that holds only its format and size, with name and path
// taken from the context. Fields that are absent keep the clip's defaults, but the size must be
// given, either in samples or in seconds.
std::shared_ptr<AudioClip> AudioClipReader::Read(std::span<const uint8_t> bytes,
                                                 const AssetFormats::Context& context,
                                                 std::string& error) {
    return JsonReading::Document(
        bytes, {"length", "samples", "frequency", "channels"}, error, [&](const JsonNode& root) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = AssetFormats::NameOf(context.path);
            clip->path = context.path;
            // Read before the size, because a length in seconds is converted with this rate.
            if (const JsonNode* rate = root.Get("frequency")) {
                clip->frequency = static_cast<int32_t>(JsonReading::At("frequency", [&] {
                    return JsonReading::Integer(*rate, 1, std::numeric_limits<int32_t>::max());
                }));
            }
            if (const JsonNode* channels = root.Get("channels")) {
                clip->channels = static_cast<int32_t>(JsonReading::At(
                    "channels", [&] { return JsonReading::Integer(*channels, 1, 8); }));
            }
            const JsonNode* length = root.Get("length");
            const JsonNode* samples = root.Get("samples");
            // The two tests are equal when both fields are present or both are missing, and either
            // case is refused.
            if ((length != nullptr) == (samples != nullptr)) {
                throw ResourceFormatError("needs exactly one of 'length' and 'samples'");
            }
            if (samples) {
                clip->samples = JsonReading::At("samples", [&] {
                    return JsonReading::Integer(*samples, 0, std::numeric_limits<int64_t>::max());
                });
            } else {
                double seconds =
                    JsonReading::At("length", [&] { return JsonReading::Double(*length); });
                // Written as a negated range so that a NaN fails too. The upper bound also keeps
                // the product with the largest rate well inside int64_t.
                if (!(seconds >= 0.0 && seconds < 1e7)) {
                    throw ResourceFormatError("not between 0 and 10000000 seconds", "length");
                }
                // Half a second at the default 44100 gives 22050 samples per channel.
                clip->samples = std::llround(seconds * clip->frequency);
            }
            return clip;
        });
}

}  // namespace town::platform
