/*
 * Imitates a browser view: each view keeps its own history, while scripts shared by all views
 * decide which pages follow a load and which loads fail. LoadURL, GoBack and GoForward move the
 * current index and then call Show, which announces the page and runs the page scripts. The one
 * script with an effect is kPostAddressScript, which posts the current address as a message. Init
 * should come before the first load, because callbacks that are not set are skipped.
 */
#include "platform/services/WebView.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <utility>

#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

// For each prefix, pages holds a queue of page chains, one chain used up per load, while errors
// holds a single message that fails every matching load until Reset.
struct Scripts {
    std::map<std::string, std::deque<std::vector<std::string>>> pages;
    std::map<std::string, std::string> errors;
};

Scripts& Current() {
    static Scripts scripts;
    return scripts;
}

// Pointers to the living views, not owned: the constructor adds one and the destructor removes it.
std::vector<WebView*>& Views() {
    static std::vector<WebView*> views;
    return views;
}

// The entry whose key is the longest prefix of url; none when no key is one.
template <typename Map>
typename Map::mapped_type* LongestPrefix(Map& map, const std::string& url) {
    typename Map::mapped_type* found = nullptr;
    size_t length = 0;
    for (auto& [prefix, value] : map) {
        // With the keys "shop" and "shop/gift", the url "shop/gift/1" matches both and the length
        // goes from 4 to 9. Testing found as well lets an empty prefix match, since its size is
        // not above the starting 0.
        if (url.starts_with(prefix) && (!found || prefix.size() > length)) {
            found = &value;
            length = prefix.size();
        }
    }
    return found;
}

}  // namespace

WebView::WebView() {
    Views().push_back(this);
    drawer_ = ImmediateGUI::Add([this] { DrawPage(); });
}

WebView::~WebView() {
    // The drawer holds this view's pointer, so it must go before the view does.
    ImmediateGUI::Remove(drawer_);
    std::erase(Views(), this);
}

void WebView::Init(bool transparent, const std::string& userAgent, Callbacks callbacks) {
    initialized_ = true;
    transparent_ = transparent;
    userAgent_ = userAgent;
    callbacks_ = std::move(callbacks);
}

void WebView::AddPageScript(std::string script) { pageScripts_.push_back(std::move(script)); }

void WebView::LoadURL(const std::string& url) {
    loaded_.push_back(url);
    // An error wins over scripted pages: the history stays as it was and started is not called,
    // though the address is already in loaded_.
    if (const std::string* error = LongestPrefix(Current().errors, url)) {
        if (callbacks_.error) callbacks_.error(*error);
        return;
    }
    // A new address drops the pages ahead of the current one, as a browser does.
    if (!history_.empty()) history_.resize(current_ + 1);
    // With three pages and current_ at 1, the first two are kept and the new address becomes index
    // 2.
    history_.push_back(url);
    current_ = history_.size() - 1;
    Show();
    std::deque<std::vector<std::string>>* scripted = LongestPrefix(Current().pages, url);
    // Once the queue for the prefix is used up, a load shows just its own address.
    if (!scripted || scripted->empty()) return;
    // Taken out first: a handler may load again.
    const std::vector<std::string> pages = std::move(scripted->front());
    scripted->pop_front();
    for (const std::string& page : pages) {
        // Cut anew on each turn, since a handler called by Show may have moved current_ or loaded
        // something.
        history_.resize(current_ + 1);
        history_.push_back(page);
        current_ = history_.size() - 1;
        Show();
    }
}

void WebView::EvaluateJS(const std::string& script) {
    evaluated_.push_back(script);
    // Other scripts are only recorded; this one needs an exact match and a current page.
    if (script == kPostAddressScript && !history_.empty()) Post("url:" + Url());
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
}

void WebView::SetVisibility(bool visible) { visible_ = visible; }

bool WebView::CanGoBack() const { return !history_.empty() && current_ > 0; }

bool WebView::CanGoForward() const { return !history_.empty() && current_ + 1 < history_.size(); }

void WebView::GoBack() {
    if (!CanGoBack()) return;
    --current_;
    Show();
}

void WebView::GoForward() {
    if (!CanGoForward()) return;
    ++current_;
    Show();
}

std::string WebView::Url() const { return history_.empty() ? std::string() : history_[current_]; }

// Margins wider than the screen give 0: 800 less 500 and 400 would be -100.
int WebView::Width() const { return std::max(0, Screen::width() - margins_.left - margins_.right); }

int WebView::Height() const {
    return std::max(0, Screen::height() - margins_.top - margins_.bottom);
}

void WebView::ScriptPages(const std::string& prefix, std::vector<std::string> next) {
    // Appends, so two calls with one prefix script its first and second load.
    Current().pages[prefix].push_back(std::move(next));
}

void WebView::ScriptLoadError(const std::string& prefix, std::string message) {
    Current().errors[prefix] = std::move(message);
}

const std::vector<WebView*>& WebView::Alive() { return Views(); }

// Clears the shared scripts only; living views keep their history and callbacks.
void WebView::Reset() { Current() = Scripts(); }

void WebView::Show() {
    // Copied before the callback, which may load another page; the message below still names the
    // page that was announced.
    const std::string url = Url();
    if (callbacks_.started) callbacks_.started(url);
    // Copied: a script's message may install another page script.
    const std::vector<std::string> scripts = pageScripts_;
    for (const std::string& script : scripts)
        if (script == kPostAddressScript) Post("url:" + url);
}

void WebView::DrawPage() const {
    if (!visible_) return;
    constexpr float kFrame = 3;
    constexpr float kInset = 8;
    const Rect area(static_cast<float>(margins_.left), static_cast<float>(margins_.top),
                    static_cast<float>(Width()), static_cast<float>(Height()));
    ImmediateGUI::DrawRect(area, Color(0.2f, 0.22f, 0.28f, 1));
    // Drawn 3 inside the first rectangle on each side, which leaves that one visible as a frame:
    // an area 100 wide gets a page 94 wide.
    ImmediateGUI::DrawRect(
        Rect(area.x + kFrame, area.y + kFrame, area.width - 2 * kFrame, area.height - 2 * kFrame),
        Color(0.96f, 0.96f, 0.93f, 1));
    if (history_.empty()) return;
    std::string_view address = history_[current_];
    // Drops the fragment from the shown address; without a "#" find gives npos and the whole
    // address stays.
    address = address.substr(0, address.find('#'));
    ImmediateGUI::Label(
        Rect(area.x + kInset, area.y + kInset, area.width - 2 * kInset, area.height - 2 * kInset),
        address, 16, Color(0.1f, 0.1f, 0.15f, 1), ImmediateGUI::TextAnchor::UpperLeft);
}

void WebView::Post(const std::string& message) {
    if (callbacks_.message) callbacks_.message(message);
}

}  // namespace town::platform
