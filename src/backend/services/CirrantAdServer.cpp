/*
 * Keeps a list of known adverts with their show and click counts in a file, picks one advert for a
 * request and gets its picture. RequestAd sends the request through the module;
 * HandleAdRequestReturn filters the reply and chooses, AdCallback decodes the picture, and
 * HandleAdDownload displays it if asked and tells the delegate. The steps are tied together by
 * mActiveAdRequests, where a context holding the chosen advert waits under the request's name. The
 * server must be owned by a shared_ptr, since downloads and views take pointers to it.
 */
#include "backend/services/CirrantAdServer.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAdServerModule.h"
#include "backend/services/CirrantAdView.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "platform/engine/Texture2D.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/Random.h"
#include "platform/services/TimeZone.h"

namespace town {

namespace {

using LogType = CirrantDebug::LogType;
using Ad = CirrantAdData;

std::shared_ptr<CirrantValue> ValueOf(const std::shared_ptr<CirrantDictionary>& data,
                                      std::string_view key) {
    return data ? std::dynamic_pointer_cast<CirrantValue>(data->objectWithKey(key)) : nullptr;
}

std::string TextOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    return CirrantValue::ToText(ValueOf(data, key)).value_or("");
}

// Only an integer node counts: a text such as "5" or a double gives 0, as a null dictionary does.
int64_t IntOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    auto value = ValueOf(data, key);
    return value && value->Type() == CirrantObjectBase::IsType::Int ? value->IntVal() : 0;
}

// Days from 1970-01-01 in the Gregorian calendar. The year is counted from March, so a leap day
// falls at its end. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
// 146097 + 135080 - 719468 is 0.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// A date and time text as UTC seconds: "yyyy-MM-dd[ |T]HH:mm[:ss]" or "MM/dd/yyyy HH:mm[:ss]",
// optionally followed by "Z" or an offset "+hh:mm"; without a zone it is the device's local
// time. None when it does not read.
std::optional<int64_t> ParseDateTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    const char* s = text.c_str();
    if (std::sscanf(s, "%4d-%2d-%2d%n", &year, &month, &day, &used) == 3 ||
        std::sscanf(s, "%2d/%2d/%4d%n", &month, &day, &year, &used) == 3) {
        s += used;
    } else {
        return std::nullopt;
    }
    if (*s == 'T' || *s == ' ') {
        used = 0;
        if (std::sscanf(s + 1, "%2d:%2d%n", &hour, &minute, &used) != 2) return std::nullopt;
        s += 1 + used;
        if (*s == ':') {
            used = 0;
            if (std::sscanf(s + 1, "%2d%n", &second, &used) != 1) return std::nullopt;
            s += 1 + used;
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    const int64_t wall =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    if (*s == 0) return platform::TimeZone::LocalToUtc(wall);
    if ((*s == 'Z' || *s == 'z') && s[1] == 0) return wall;
    int oh = 0, om = 0;
    // The offset is how far the text is ahead of UTC, so it is subtracted: 12:00+02:00 becomes
    // 10:00 UTC and 12:00-05:00 becomes 17:00.
    if ((*s == '+' || *s == '-') && std::sscanf(s + 1, "%2d:%2d", &oh, &om) == 2)
        return wall - (*s == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    return std::nullopt;
}

Ad::CirrantAdType TypeOf(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "web") return Ad::CirrantAdType::Web;
    if (text == "market") return Ad::CirrantAdType::Market;
    if (text == "local") return Ad::CirrantAdType::Local;
    return Ad::CirrantAdType::Other;
}

// One byte a character up to U+00FF; a character above it as its UTF-8 bytes percent-encoded.
std::string ToFileText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
        if (i + length > utf8.size()) length = 1;
        // Leads up to 0xC3 cover U+0080 to U+00FF: C3 A9 becomes the single byte E9. A longer
        // character such as E2 82 AC becomes "%E2%82%AC".
        if (length == 2 && lead <= 0xC3) {
            out += static_cast<char>(((lead & 0x1F) << 6) |
                                     (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        } else if (length == 1) {
            out += utf8[i];
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            for (size_t k = 0; k < length; ++k) {
                const auto byte = static_cast<unsigned char>(utf8[i + k]);
                out += '%';
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            }
        }
        i += length;
    }
    return out;
}

// Each byte is one character up to U+00FF, so E9 turns back into C3 A9. Percent groups are ASCII
// and stay as they are.
std::string FromFileText(std::span<const uint8_t> bytes) {
    std::string out;
    for (uint8_t byte : bytes) {
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// Lowest byte first whatever the machine's own order, as Reader::Take expects: the 16-bit 258 is
// written as 02 01, and -1 as FF FF.
template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& utf8) {
    std::string text = ToFileText(utf8);
    // The length goes into 16 bits, so the text is cut to what fits, counted in file bytes and not
    // UTF-8 bytes.
    if (text.size() > 65535) text.resize(65535);
    Put(out, static_cast<uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Takes values off the front of the bytes, so calls must follow the order in which
// SaveAdReferences wrote them. Running out of bytes throws, which LoadAdReferences catches.
struct Reader {
    std::span<const uint8_t> in;
    template <typename T>
    T Take() {
        if (in.size() < sizeof(T)) throw std::runtime_error("the advert file ends early");
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
        in = in.subspan(sizeof(T));
        return static_cast<T>(v);
    }
    std::string Text() {
        const auto length = Take<uint16_t>();
        if (in.size() < length) throw std::runtime_error("the advert file ends early");
        std::string text = FromFileText(in.first(length));
        in = in.subspan(length);
        return text;
    }
};

}  // namespace

CirrantAdServer::CirrantAdServer()
    : CirrantObjectBase(IsType::Object),
      mAdFilePath(platform::Folders::PersistentDataPath() + "/Cirrant/AdServer"),
      mCirrantAdDataReferences(std::make_shared<CirrantArray<CirrantAdData>>()),
      mActiveAdRequests(std::make_shared<CirrantDictionary>()) {
    CirrantInternal::instance()->RegisterModule(std::make_shared<CirrantAdServerModule>());
    LoadAdReferences();
}

// Maps an advert id to its picture file. An empty id, or one that JoinInside refuses, gives no
// path and a warning, so callers must test the result unless the id has already passed here.
std::optional<std::string> CirrantAdServer::CachePath(const std::string& id) const {
    std::optional<std::string> path;
    if (!id.empty()) path = platform::FileSystem::JoinInside(mAdFilePath, id);
    if (!path) CirrantDebug::Log("Refused content path: " + id, LogType::Warning);
    return path;
}

void CirrantAdServer::RequestAd(const std::string& adName, bool displayAdOnComplete,
                                ContextPtr context) {
    const std::string name = adName.empty() ? kAnyAdvert : adName;
    // Whatever was ready under this name is dropped at once, so AdAvailable says no until the new
    // advert's picture is loaded.
    mActiveAdRequests->removeObjectWithKey(name);
    auto data = std::make_shared<CirrantDictionary>(2);
    data->addValue(std::make_shared<CirrantValue>(platform::DeviceFacts::PlatformName()),
                   "platform");
    data->addValue(std::make_shared<CirrantValue>(
                       mAdServer + "advert.json?" +
                       std::to_string(platform::Random::Shared().Next(0, 2147483647))),
                   "turl");
    // The name and the display wish travel in the context, because HandleAdRequestReturn is given
    // nothing else that tells which request a reply answers.
    if (!context) context = std::make_shared<CirrantContext>();
    context->addValue(std::make_shared<CirrantValue>(displayAdOnComplete), kAdvertDisplay);
    context->addValue(std::make_shared<CirrantValue>(name), kAdvertName);
    if (!CirrantInternal::instance()->CallModule(CirrantAdServerModule::kName, data, context))
        ReportFailure(context);
}

void CirrantAdServer::ReportFailure(const ContextPtr& context) {
    CirrantInternal::Delegate()->OnAdServed(false, nullptr, CirrantAdServerState::Failed, context);
}

void CirrantAdServer::HandleAdRequestReturn(const std::shared_ptr<CirrantDictionary>& returnData,
                                            const ContextPtr& context) {
    // Expired adverts go first, so one that is offered again starts with fresh counts.
    CleanupAds();
    std::shared_ptr<CirrantDictionary> list = returnData;
    if (list && list->containsKey("data"))
        list = std::dynamic_pointer_cast<CirrantDictionary>(list->objectWithKey("data"));
    std::shared_ptr<CirrantArray<CirrantObjectBase>> adverts;
    if (list) {
        const std::string platformName = CirrantPlatform::PrimaryPlatformName().value_or("");
        const bool own = !platformName.empty() && list->containsKey(platformName);
        adverts = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
            list->objectWithKey(own ? platformName : "Adverts"));
    }
    if (!adverts || adverts->count() == 0) {
        ReportFailure(context);
        return;
    }
    const int64_t now = CirrantTime::AdjustedServerTime();
    std::vector<AdPtr> candidates;
    for (int32_t i = 0; i < adverts->count(); ++i) {
        auto advert = std::dynamic_pointer_cast<CirrantDictionary>(adverts->objectAtIndex(i));
        if (!advert) continue;
        const std::string id = TextOf(advert, "AdID");
        // An id that would leave the cache folder names no advert here.
        if (!id.empty() && !CachePath(id)) continue;
        AdPtr known = CheckAdExists(id);
        // A limit of -1 means no limit. With 3, an advert shown twice stays and one shown three
        // times is skipped; an advert not yet on the list is not held to it.
        const int64_t limit = IntOf(advert, "AdNumShows");
        if (known && limit != -1 && known->TimesShown() >= limit) continue;
        int64_t start = IntOf(advert, "AdStart");
        int64_t end = IntOf(advert, "AdExpires");
        // A readable date text replaces the number; an unreadable one is logged and the number
        // stays.
        for (auto [key, target] :
             {std::pair{"AdStartTime", &start}, std::pair{"AdEndTime", &end}}) {
            const std::string text = TextOf(advert, key);
            if (text.empty()) continue;
            if (std::optional<int64_t> at = ParseDateTime(text))
                *target = *at;
            else
                CirrantDebug::Log("CirrantAdServer: cannot read the date " + text, LogType::Error);
        }
        // The window counts only when both ends are positive, and both ends belong to it: 100 to
        // 200 accepts 100 and 200 but not 201.
        if (!(start < 1 || end < 1 || (start <= now && now <= end))) continue;
        auto ad = std::make_shared<CirrantAdData>();
        ad->SetData(
            nullptr, id, TextOf(advert, "Path"), start, end, -1, TypeOf(TextOf(advert, "AdType")),
            std::dynamic_pointer_cast<CirrantDictionary>(advert->objectWithKey("AdLocalization")));
        ad->SetUserData(
            std::dynamic_pointer_cast<CirrantDictionary>(advert->objectWithKey("UserData")));
        // SetAdReference puts this new object in place of the known one, so without the copy the
        // counts and the show limit would start again.
        if (known) ad->SetCachedData(known->TimesShown(), known->TimesClicked());
        candidates.push_back(ad);
        SetAdReference(ad);
    }
    if (candidates.empty()) {
        ReportFailure(context);
        return;
    }
    const std::string name = context ? TextOf(context, kAdvertName) : std::string(kAnyAdvert);
    AdPtr chosen;
    // A plain name must match an id exactly; the any-advert name, or one with a percent sign,
    // takes the rotation instead.
    if (name != kAnyAdvert && name.find('%') == std::string::npos) {
        for (const AdPtr& ad : candidates)
            if (ad->AdID() == name) {
                chosen = ad;
                break;
            }
    } else {
        // The choice moves on each second: 10 seconds after the origin with 3 candidates, 10 % 3
        // picks index 1. A time before the origin is clamped to 0, since a negative remainder
        // would become a huge index.
        int64_t since = now - kRotationOrigin;
        if (since < 0) since = 0;
        chosen = candidates[static_cast<size_t>(since % static_cast<int64_t>(candidates.size()))];
    }
    if (!chosen || chosen->AdID().empty()) {
        ReportFailure(context);
        return;
    }
    SaveAdReferences();
    ContextPtr ready = context ? context : std::make_shared<CirrantContext>();
    ready->setValue(chosen, kAdvertData);
    // Must be stored before the picture is fetched: AdCallback looks the context up by this name,
    // and with a cached picture it runs right below.
    mActiveAdRequests->setValue(ready, name);

    std::string picture = chosen->AdID();
    const std::string language = CirrantInternal::instance()->CirrantLanguage();
    // The localizations map a language to a picture name; without an entry the id itself is the
    // name. The cache file is named by the id either way.
    const std::string localized = TextOf(chosen->Localizations(), language);
    if (!localized.empty()) picture = localized;
    // The optional holds a path here: refused ids were skipped in the loop and an empty id has
    // just been turned away.
    const std::string local = *CachePath(chosen->AdID());
    if (platform::FileSystem::FileExists(local)) {
        AdCallback(name, true, local);
        return;
    }
    // The callback holds the server weakly, so a pending download does not keep it alive and its
    // callback does nothing once the server is gone.
    std::weak_ptr<CirrantAdServer> self = weak_from_this();
    CirrantInternal::instance()->DownloadFileWithCirrant(
        name, mAdServer + picture, local,
        [self](const std::string& id, bool success, const std::string& path) {
            if (auto server = self.lock()) server->AdCallback(id, success, path);
        });
}

// The id is the request's name, not the advert's id. No context under it can mean the request was
// replaced or already displayed, and that is reported as a failure.
void CirrantAdServer::AdCallback(const std::string& id, bool success, const std::string& path) {
    auto context = std::dynamic_pointer_cast<CirrantContext>(mActiveAdRequests->objectWithKey(id));
    if (!context) {
        CirrantDebug::Log("CirrantAdModule: Error: No Context", LogType::Error);
        ReportFailure(nullptr);
        return;
    }
    auto ad = std::dynamic_pointer_cast<CirrantAdData>(context->objectWithKey(kAdvertData));
    bool loaded = false;
    if (ad && success && !path.empty()) {
        try {
            std::optional<std::vector<uint8_t>> bytes = platform::FileSystem::ReadAllBytes(path);
            if (bytes && !bytes->empty()) {
                auto texture = std::make_shared<platform::Texture2D>(2, 2);
                texture->name = ad->AdID();
                // The picture is attached only after it has decoded, and AdAvailable relies on
                // that. An unreadable or empty file, or an exception, ends as a failed download.
                if (texture->LoadImage(*bytes)) {
                    ad->Texture(texture);
                    loaded = true;
                }
            }
        } catch (const std::exception& e) {
            CirrantDebug::Log(std::string("CirrantAdServer: ") + e.what(), LogType::Error);
        }
    }
    HandleAdDownload(loaded ? ad : nullptr, context);
}

void CirrantAdServer::HandleAdDownload(const AdPtr& adData, const ContextPtr& context) {
    if (adData) {
        auto display = ValueOf(context, kAdvertDisplay);
        // DisplayAd takes the request out, so by the time the delegate hears Retrieved the advert
        // may no longer be available.
        if (display && CirrantValue::ToBool(display)) DisplayAd(TextOf(context, kAdvertName));
    } else {
        // A request whose picture failed is not left ready.
        mActiveAdRequests->removeObjectWithKey(TextOf(context, kAdvertName));
    }
    CirrantInternal::Delegate()->OnAdServed(
        adData != nullptr, adData,
        adData ? CirrantAdServerState::Retrieved : CirrantAdServerState::Failed, context);
}

// A request counts only once its picture is loaded; while the download runs the context is there
// but the texture is null.
bool CirrantAdServer::AdAvailable(const std::string& adName) const {
    auto context = std::dynamic_pointer_cast<CirrantContext>(
        mActiveAdRequests->objectWithKey(adName.empty() ? kAnyAdvert : adName));
    if (!context) return false;
    auto ad = std::dynamic_pointer_cast<CirrantAdData>(context->objectWithKey(kAdvertData));
    return ad && ad->Texture();
}

bool CirrantAdServer::DisplayAd(const std::string& adName) {
    const std::string name = adName.empty() ? kAnyAdvert : adName;
    if (!AdAvailable(name)) return false;
    auto context =
        std::dynamic_pointer_cast<CirrantContext>(mActiveAdRequests->objectWithKey(name));
    // The request is used up even if no view can be made. The local pointer fetched above keeps
    // the context alive after the removal.
    mActiveAdRequests->removeObjectWithKey(name);
    auto ad = std::dynamic_pointer_cast<CirrantAdData>(context->objectWithKey(kAdvertData));
    return CirrantAdView::CreateAdView(ad, shared_from_this(), context) != nullptr;
}

// Saved at once, so that the show limit holds after a restart. The count reaches the file only
// while data is the object in the reference list.
void CirrantAdServer::MarkAdAsShown(const AdPtr& data) {
    if (!data) return;
    data->SetAdShown();
    SaveAdReferences();
}

CirrantAdServer::AdPtr CirrantAdServer::CheckAdExists(const std::string& adID) const {
    for (int32_t i = 0; i < mCirrantAdDataReferences->count(); ++i) {
        const AdPtr& ad = mCirrantAdDataReferences->objectAtIndex(i);
        if (ad && ad->AdID() == adID) return ad;
    }
    return nullptr;
}

// Keeps one entry per id: a known id is replaced in its place, a new one is appended. Null is
// turned away, and the loops over the list rely on that.
void CirrantAdServer::SetAdReference(const AdPtr& data) {
    if (!data) return;
    for (int32_t i = 0; i < mCirrantAdDataReferences->count(); ++i) {
        if (mCirrantAdDataReferences->objectAtIndex(i)->AdID() == data->AdID()) {
            mCirrantAdDataReferences->setObjectAtIndex(data, i);
            return;
        }
    }
    mCirrantAdDataReferences->addObject(data);
}

void CirrantAdServer::CleanupAds() {
    const int64_t now = CirrantTime::AdjustedServerTime();
    bool removed = false;
    // Backwards, so a removal shifts only entries already visited.
    for (int32_t i = mCirrantAdDataReferences->count() - 1; i >= 0; --i) {
        const AdPtr ad = mCirrantAdDataReferences->objectAtIndex(i);
        // An expiry of 0 or less never runs out, and an advert expiring this very second is still
        // kept.
        if (ad->AdExpires() <= 0 || ad->AdExpires() >= now) continue;
        mCirrantAdDataReferences->removeObjectAtIndex(i);
        if (std::optional<std::string> path = CachePath(ad->AdID())) {
            // With an error code remove reports failure without throwing, so a picture that cannot
            // be deleted does not stop the cleanup.
            std::error_code ignored;
            std::filesystem::remove(*path, ignored);
        }
        removed = true;
    }
    if (removed) SaveAdReferences();
}

// Writes version, count and then each advert's fields; LoadAdReferences must read the same order
// and widths, and a changed layout needs a new version number. Localizations and user data are not
// stored; a later reply brings them again.
bool CirrantAdServer::SaveAdReferences() {
    try {
        std::vector<uint8_t> bytes;
        Put(bytes, kFormatVersionNumber);
        Put(bytes, mCirrantAdDataReferences->count());
        for (int32_t i = 0; i < mCirrantAdDataReferences->count(); ++i) {
            const AdPtr& ad = mCirrantAdDataReferences->objectAtIndex(i);
            PutText(bytes, ad->AdID());
            Put(bytes, ad->AdExpires());
            Put(bytes, ad->AdStarts());
            Put(bytes, static_cast<int32_t>(ad->AdType()));
            Put(bytes, ad->AdDisplays());
            Put(bytes, ad->TimesShown());
            Put(bytes, ad->TimesClicked());
            PutText(bytes, ad->AdPath());
        }
        if (!platform::FileSystem::CreateDirectory(mAdFilePath) ||
            !platform::FileSystem::WriteFileAtomic(mAdFilePath + "/" + kFileName,
                                                   std::span<const uint8_t>(bytes))) {
            CirrantDebug::Log(std::string("CirrantAdServer: cannot write ") + kFileName,
                              LogType::Error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantAdServer: ") + e.what(), LogType::Error);
        return false;
    }
}

void CirrantAdServer::LoadAdReferences() {
    mCirrantAdDataReferences->clear();
    try {
        std::optional<std::vector<uint8_t>> bytes =
            platform::FileSystem::ReadAllBytes(mAdFilePath + "/" + kFileName);
        // No file, as on a first run, leaves the list empty; so does a file with another version
        // number.
        if (!bytes) return;
        Reader reader{std::span<const uint8_t>(*bytes)};
        if (reader.Take<int32_t>() != kFormatVersionNumber) return;
        const auto count = reader.Take<int32_t>();
        // If the file ends early the exception leaves the loop, and adverts read in full before it
        // stay listed.
        for (int32_t i = 0; i < count; ++i) {
            auto ad = std::make_shared<CirrantAdData>();
            std::string id = reader.Text();
            const auto expires = reader.Take<int64_t>();
            const auto starts = reader.Take<int64_t>();
            const auto type = reader.Take<int32_t>();
            reader.Take<int16_t>();  // the display count, always -1
            const auto shown = reader.Take<int16_t>();
            const auto clicked = reader.Take<int16_t>();
            std::string path = reader.Text();
            // A type outside 0 to 3 becomes Other, so the cast only yields named values.
            ad->SetData(nullptr, std::move(id), std::move(path), starts, expires, -1,
                        type >= 0 && type <= 3 ? static_cast<Ad::CirrantAdType>(type)
                                               : Ad::CirrantAdType::Other,
                        nullptr);
            ad->SetCachedData(shown, clicked);
            mCirrantAdDataReferences->addObject(ad);
        }
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantAdServer: ") + e.what(), LogType::Error);
    }
}

}  // namespace town
