// The GUI toolkit's hot paths: hit test plus delivery of one touch over many rectangles (with
// Box2D's query and point test over the same shapes beside it), the end-of-frame refresh queue,
// loading and reading a language sheet (with a bare expat pass over the same bytes), and
// parsing a font description.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempGameFolder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Screen.h"
#include "platform/services/Folders.h"

#ifdef TOWN_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

using town::GUIMainView;
using town::Quen::ZNEvent;

// Rectangles of 40 x 40 GUI pixels on a grid over the 1280 x 720 screen, overlapping in rows.
struct Layout {
    std::vector<town::platform::Vector2> centres;  // world units
    std::vector<town::platform::Vector2> touches;  // screen pixels
};

// The result depends only on the count, so the toolkit and Box2D benchmarks get the same centres
// and the same touches.
Layout MakeLayout(int count) {
    Layout layout;
    const int columns = 40;
    for (int i = 0; i < count; ++i) {
        // Forty columns 0.4 apart run from -7.8 to 7.8.
        float x = -7.8f + 0.4f * static_cast<float>(i % columns);
        // Rows are 0.3 apart and start again after 29, so positions would repeat from index 1160
        // on. With 1,000 rectangles there are 25 rows, and the highest is at -4.3 + 0.3 * 24 =
        // 2.9.
        float y = -4.3f + 0.3f * static_cast<float>((i / columns) % 29);
        layout.centres.push_back({x, y});
    }
    // The two multipliers scatter the touches while the remainders keep them on the screen. Touch
    // 14, for example, is at (1358 % 1280, 742 % 720) = (78, 22).
    for (int i = 0; i < 64; ++i) {
        layout.touches.push_back(
            {static_cast<float>((i * 97) % 1280), static_cast<float>((i * 53) % 720)});
    }
    return layout;
}

void BM_RayHitAndDeliver(benchmark::State& state) {
    town::platform::Screen::SetResolution(1280, 720);
    auto engine = std::make_unique<town::platform::Engine>(
        std::make_shared<town::platform::FixedStepClock>(0.1));
    GUIMainView* view = GUIMainView::GetInstance();
    Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    int64_t delivered = 0;
    for (size_t i = 0; i < layout.centres.size(); ++i) {
        auto object = town::platform::SceneObject::Create("button");
        object->SetActive(false);
        object->SetParent(view->sceneObject(), false);
        // The depth cycles through seven values. A rectangle and the one in the row above it are
        // 40 apart in index, and 40 % 7 = 5, so these overlapping neighbours never share a depth.
        object->transform().SetPosition(
            {layout.centres[i].x, layout.centres[i].y, static_cast<float>(i % 7)});
        auto rect = object->AddComponent<town::ZN2DRectangle>();
        rect->size = {40.0f, 40.0f};
        object->SetActive(true);
        // Every listener holds a reference to the one local counter, so the listeners must not be
        // called after this function returns. The engine is shut down before that.
        rect->EventDispatch.AddListener(
            town::Quen::ZNEventDispatcher::ListenerType::Keyed(&delivered, [&delivered](ZNEvent&) {
                ++delivered;
                return false;
            }));
    }
    // A frame runs before the first touch, so work left over from activating the rectangles is not
    // timed.
    engine->RunFrame();
    size_t next = 0;
    for (auto _ : state) {
        town::platform::Vector2 at = layout.touches[next++ % layout.touches.size()];
        // The hits come back as a reference to a list kept outside this function, so they are
        // delivered at once, before the next RayHit.
        std::vector<town::Quen::ITouchable*>& hits = view->RayHit(at);
        // A new event for each touch keeps the used flag of an earlier delivery from carrying
        // over.
        ZNEvent evt;
        evt.type = ZNEvent::TOUCH_MOVE;
        evt.position = at;
        view->UpdateAndSendEvent(evt, hits);
        benchmark::DoNotOptimize(evt.used);
    }
    // This is the average number of listener calls for a touch: 3 calls over 2 touches would show
    // as 1.5. It shows how much delivery work lies behind the time.
    state.counters["delivered_per_event"] =
        static_cast<double>(delivered) / static_cast<double>(state.iterations());
    // The engine and the resolution are process-wide state, so both are put back before the next
    // benchmark sets up its own.
    engine->Shutdown();
    town::platform::Screen::Reset();
}
BENCHMARK(BM_RayHitAndDeliver)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

#ifdef TOWN_HAVE_BOX2D
// The query reports fixtures whose bounding boxes overlap the search box, which may include near
// misses, and TestPoint then settles each one exactly. The point must be set before the query, as
// b2Vec2 does not initialise itself.
class Collect : public b2QueryCallback {
  public:
    b2Vec2 point;
    int hits = 0;
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point)) ++hits;
        // Returning true continues the query, so all overlapping boxes are counted and not just
        // the first.
        return true;
    }
};

void BM_Box2DQueryAndTestPoint(benchmark::State& state) {
    Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    b2World world(b2Vec2(0.0f, 0.0f));
    for (const auto& c : layout.centres) {
        b2BodyDef def;
        // Kinematic bodies do not collide with each other, so the overlapping boxes create no
        // contacts.
        def.type = b2_kinematicBody;
        def.position.Set(c.x, c.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, so each box is 0.4 units on a side.
        box.SetAsBox(0.2f, 0.2f);
        body->CreateFixture(&box, 1.0f);
    }
    // A step of zero time moves nothing, but it lets the world deal with the newly created
    // fixtures before the timing starts.
    world.Step(0.0f, 1, 1);
    size_t next = 0;
    for (auto _ : state) {
        town::platform::Vector2 at = layout.touches[next++ % layout.touches.size()];
        // The same screen-to-world mapping as the main view: 80 pixels a unit, centre at 0.
        Collect collect;
        // Touch (78, 22) becomes (-7.025, -4.225), which lies in the box centred at (-7.0, -4.3)
        // and just below the one at (-7.0, -4.0).
        collect.point.Set((at.x - 640.0f) / 80.0f, (at.y - 360.0f) / 80.0f);
        b2AABB box;
        // QueryAABB takes a box and not a point, so a tiny one is put around the touch.
        box.lowerBound = collect.point - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = collect.point + b2Vec2(1e-4f, 1e-4f);
        world.QueryAABB(&collect, box);
        benchmark::DoNotOptimize(collect.hits);
    }
}
BENCHMARK(BM_Box2DQueryAndTestPoint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
#endif

// Counts the calls it gets; a thousand of them are queued twice a frame.
struct Counter {
    int64_t calls = 0;
    void Refresh() { ++calls; }
};

void BM_RefreshQueueOneFrame(benchmark::State& state) {
    auto engine = std::make_unique<town::platform::Engine>(
        std::make_shared<town::platform::FixedStepClock>(0.1));
    GUIMainView* view = GUIMainView::GetInstance();
    // The queued callbacks refer to these elements by address, so the vector gets its full size
    // here and must not grow afterwards.
    std::vector<Counter> counters(1000);
    for (auto _ : state) {
        // The whole set is queued once and then again, so the repeat of a counter arrives 1,000
        // additions after its first entry and not right beside it.
        for (int twice = 0; twice < 2; ++twice) {
            for (Counter& c : counters) {
                view->AddRefreshEvent(town::RefreshQueue::Callback::Of(&c, &Counter::Refresh));
            }
        }
        view->SendRefreshEvent();
    }
    benchmark::DoNotOptimize(counters.front().calls);
    engine->Shutdown();
}
BENCHMARK(BM_RefreshQueueOneFrame)->Unit(benchmark::kMicrosecond);

// Keys run from !!KEY_0 to one below the count. The escaped ampersand gives the parser an entity
// to resolve in every entry.
std::string Sheet(int entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n";
    for (int i = 0; i < entries; ++i) {
        xml += "  <entry name=\"!!KEY_" + std::to_string(i) + "\">Text number " +
               std::to_string(i) + " &amp; more</entry>\n";
    }
    return xml + "</entries>\n";
}

// A resources folder with the settings and a 5,000-entry English sheet.
struct LanguageFolder {
    town::bench::TempGameFolder folder{"town-gui-touch"};
    std::string sheet = Sheet(5000);
    LanguageFolder() {
        auto languages = folder.Root() / "content/Resources/Languages";
        std::filesystem::create_directories(languages);
        std::ofstream(languages / "LocalizationSettings.json")
            << R"({"sheetTitles": ["Sheet1"], "useSystemLanguagePerDefault": false})";
        std::ofstream(languages / "BackupLocalizationSettings.json")
            << R"({"sheetTitles": ["Sheet1"], "useSystemLanguagePerDefault": false})";
        std::ofstream(languages / "EN_Sheet1.xml", std::ios::binary) << sheet;
        // The root has to point at this folder before Language::Init is called, which the
        // benchmarks do after constructing this object.
        town::platform::Folders::SetResourcesRoot((folder.Root() / "content/Resources").string());
    }
    // The destructor body runs before the members are destroyed, so the process-wide language and
    // folder state is reset while the temporary folder still exists.
    ~LanguageFolder() {
        town::Language::Reset();
        town::platform::Folders::Reset();
    }
};

void BM_LanguageInit5000(benchmark::State& state) {
    LanguageFolder languages;
    for (auto _ : state) {
        // Resetting first makes each Init load the sheet from the beginning. Nothing is reset
        // after the last pass, so the lookup below still finds a loaded language.
        town::Language::Reset();
        town::Language::Init("");
    }
    benchmark::DoNotOptimize(town::Language::Get("!!KEY_4999"));
}
BENCHMARK(BM_LanguageInit5000)->Unit(benchmark::kMillisecond);

void BM_ExpatBarePass5000(benchmark::State& state) {
    std::string sheet = Sheet(5000);
    for (auto _ : state) {
        // An expat parser handles one document, so each pass creates and frees its own. No
        // handlers are set, which leaves the bare cost of parsing.
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_Status status =
            XML_Parse(parser, sheet.data(), static_cast<int>(sheet.size()), XML_TRUE);
        benchmark::DoNotOptimize(status);
        XML_ParserFree(parser);
    }
}
BENCHMARK(BM_ExpatBarePass5000)->Unit(benchmark::kMillisecond);

void BM_LanguageGet(benchmark::State& state) {
    LanguageFolder languages;
    town::Language::Init("");
    int i = 0;
    std::vector<std::string> keys;
    // Steps of 37 pick 136 keys spread over the sheet, from 0 to 4995. They are built in advance
    // so that only the lookup and its returned string are timed.
    for (int k = 0; k < 5000; k += 37) keys.push_back("!!KEY_" + std::to_string(k));
    for (auto _ : state) {
        std::string text = town::Language::Get(keys[static_cast<size_t>(i++) % keys.size()]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_LanguageGet);

// The glyph count must be above zero when pairs are asked for, since the kerning lines take
// remainders by it.
std::string Font(int glyphs, int pairs) {
    std::string text =
        "info face=\"Bench\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=19 base=15 scaleW=512 scaleH=512 pages=1 packed=0\n"
        "page id=0 file=\"bench_0.png\"\nchars count=" +
        std::to_string(glyphs) + "\n";
    for (int i = 0; i < glyphs; ++i) {
        int code = 0x4E00 + i;
        std::string letter;
        // These three bytes are the UTF-8 form of the code, a pattern that holds from 0x0800 to
        // 0xFFFF. The first code, 0x4E00, becomes E4 B8 80.
        letter += static_cast<char>(0xE0 | (code >> 12));
        letter += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        letter += static_cast<char>(0x80 | (code & 0x3F));
        // Glyphs sit in cells of 16 pixels, 32 to a row, which fills the declared width of 512.
        // Glyph 33 is at (16, 16).
        text += "char id=" + std::to_string(code) + " x=" + std::to_string(i % 32 * 16) +
                " y=" + std::to_string(i / 32 * 16) +
                " width=12 height=14 xoffset=1 yoffset=2 xadvance=13 page=0 chnl=15 letter=\"" +
                letter + "\"\n";
    }
    text += "kernings count=" + std::to_string(pairs) + "\n";
    for (int i = 0; i < pairs; ++i) {
        // Both codes stay within the glyphs written above. With 500 glyphs the pattern repeats
        // every 500 lines, so 2,000 lines hold 500 different pairs four times each.
        text += "kerning first=" + std::to_string(0x4E00 + i % glyphs) +
                " second=" + std::to_string(0x4E00 + (i * 7) % glyphs) + " amount=-1\n";
    }
    return text;
}

void BM_FontParse500Glyphs2000Pairs(benchmark::State& state) {
    std::string text = Font(500, 2000);
    for (auto _ : state) {
        auto font = town::Quen::FontAtlas::Load(text);
        benchmark::DoNotOptimize(font->info.count);
    }
    // The total over all passes lets the report show parsing speed in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FontParse500Glyphs2000Pairs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
