/*
 * Fills in an advert's details and opens its link when it is clicked. OpenAdPage counts the click,
 * then lets the advert type and the link's scheme, taken by SchemeOf, decide whether the link goes
 * to the system.
 */
#include "backend/services/CirrantAdData.h"

#include <cctype>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "platform/engine/Texture2D.h"
#include "platform/services/UrlOpener.h"

namespace town {

namespace {

// The link's scheme in lower case; empty when it has none.
std::string SchemeOf(const std::string& link) {
    const size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0) return std::string();
    std::string scheme = link.substr(0, colon);
    for (char& c : scheme) {
        // A character that cannot stand in a scheme means the colon belongs to something else:
        // "Market:app" gives "market", "a/b:c" gives an empty text.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::string();
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

}  // namespace

// Counters and user data are left alone, so a caller replacing an advert carries them over with
// SetCachedData and SetUserData.
void CirrantAdData::SetData(std::shared_ptr<platform::Texture2D> texture, std::string id,
                            std::string path, int64_t starts, int64_t expires, int16_t displays,
                            CirrantAdType type, std::shared_ptr<CirrantDictionary> localizations) {
    (void)displays;
    mTexture = std::move(texture);
    mAdID = std::move(id);
    mAdPath = std::move(path);
    mAdStarts = starts;
    mAdExpires = expires;
    mAdType = type;
    mLocalizations = std::move(localizations);
}

bool CirrantAdData::OpenAdPage() {
    // The click counts even when nothing is opened.
    ++mTimesClicked;
    if ((mAdType != CirrantAdType::Web && mAdType != CirrantAdType::Market) || mAdPath.empty())
        return false;
    const std::string scheme = SchemeOf(mAdPath);
    const bool web = scheme == "http" || scheme == "https";
    const bool store = scheme == "market" || scheme == "itms-apps";
    // A Market advert may carry a web link or a store link, a Web advert only a web link.
    if (web || (mAdType == CirrantAdType::Market && store))
        return platform::UrlOpener::OpenURL(mAdPath);
    CirrantDebug::Log(
        "CirrantAdData: not opening the link of " + mAdID + ": scheme \"" + scheme + "\"",
        CirrantDebug::LogType::Warning);
    return false;
}

}  // namespace town
