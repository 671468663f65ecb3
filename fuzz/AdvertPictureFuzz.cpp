// An advert's picture as the advert server hands it out (JPEG or PNG): the advert list names
// one advert whose picture is already in the cache, so the bytes go through the decoding that
// ends a picture's download. A picture that reads is served with a texture whose PNG form reads
// back to the same size and pixels (checked up to a million pixels, so that a small file naming
// a large picture stays quick); one that does not read is served as failed, and the request is
// not left ready.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/services/CirrantAdData.h"
#include "backend/services/CirrantAdServer.h"
#include "platform/engine/Texture2D.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/ReplyListener.h"

namespace {

constexpr int64_t kRoundTripPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::BackendFuzzing;
    using town::fuzz::Check;
    BackendFuzzing::SignIn();
    town::fuzz::WriteScratch("data/Cirrant/AdServer/picture", std::span(data, size));
    const std::shared_ptr<town::CirrantAdServer>& server =
        town::CirrantInternal::instance()->AdServer();
    server->RequestAd("", false, nullptr);
    BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), R"({"Adverts":[{"AdID":"picture"}]})");
    BackendFuzzing::DropRequests();
    std::filesystem::remove(server->AdFilePath() + "/picture");

    const town::fuzz::ReplyListener& listener = BackendFuzzing::Listener();
    Check(listener.Count("OnAdServed") == 1, "the advert is not served once");
    if (!listener.advertSuccess) {
        Check(!server->AdAvailable(""), "an advert whose picture failed is left ready");
        return 0;
    }
    const std::shared_ptr<town::platform::Texture2D>& texture = listener.advert->Texture();
    Check(texture && texture->width() > 0 && texture->height() > 0,
          "a served advert has no picture");
    Check(server->AdAvailable(""), "a served advert is not ready");
    if (int64_t{texture->width()} * texture->height() > kRoundTripPixels) return 0;
    const std::vector<uint8_t> png = texture->EncodeToPNG();
    town::platform::Texture2D again(2, 2);
    Check(again.LoadImage(png), "the picture's PNG form does not read");
    Check(again.width() == texture->width() && again.height() == texture->height(),
          "the picture's PNG form reads to another size");
    Check(again.GetPixels32() == texture->GetPixels32(),
          "the picture's PNG form reads to other pixels");
    return 0;
}
