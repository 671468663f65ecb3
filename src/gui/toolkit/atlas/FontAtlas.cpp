/*
 * Turns a line-based text description of a bitmap font into glyph and kerning tables and answers
 * lookups in them. The static Load cuts the text into lines, GetKeyValuePair splits each line into
 * typed pairs, and LineReader checks the kind of each required key before the values go into a new
 * atlas. The member Load moves such a result into the object itself. Item and Kerning build their
 * dictionaries from the arrays on first use, so a lookup can parse the whole description and can
 * throw. Malformed lines end the parse with a FormatException that carries the line number,
 * counted from 1.
 */
#include "gui/toolkit/atlas/FontAtlas.h"

#include <charconv>
#include <map>

#include "foundation/Exception.h"
#include "foundation/Utf16.h"
#include "platform/engine/resources/TextAsset.h"

namespace town::Quen {

namespace {

using PairValue = FontAtlas::FontPair::Value;
using Pairs = std::map<std::string, PairValue, std::less<>>;

// Being noreturn lets Int and Text end on a call to it without returning a value.
[[noreturn]] void Fail(size_t lineNumber, const std::string& what) {
    throw FormatException("Font description line " + std::to_string(lineNumber) + ": " + what);
}

// The plus sign is removed because from_chars does not accept one. The whole text has to be used
// up, so "12a" gives none, as do an empty text and a number outside the 32-bit range.
std::optional<int32_t> ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads the required keys of one line, each of the kind asked for.
class LineReader {
  public:
    // Keeps a reference to the pairs, so the reader must not outlive the map of its line.
    LineReader(const Pairs& pairs, size_t lineNumber) : pairs_(pairs), line_(lineNumber) {}

    const PairValue& Find(std::string_view key) const {
        auto found = pairs_.find(key);
        if (found == pairs_.end()) Fail(line_, "missing key \"" + std::string(key) + "\"");
        return found->second;
    }
    int32_t Int(std::string_view key) const {
        const PairValue& v = Find(key);
        if (const auto* i = std::get_if<int32_t>(&v)) return *i;
        Fail(line_, "\"" + std::string(key) + "\" is not an integer");
    }
    // Only 1 means true; any other integer is false, and a value that is no integer still fails.
    bool Flag(std::string_view key) const { return Int(key) == 1; }
    std::string Text(std::string_view key) const {
        const PairValue& v = Find(key);
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        Fail(line_, "\"" + std::string(key) + "\" is not a quoted text");
    }
    // A number without a comma was stored as a single integer, not as a list, so it fails here
    // whatever the count.
    std::vector<int32_t> Ints(std::string_view key, size_t count) const {
        const PairValue& v = Find(key);
        const auto* list = std::get_if<std::vector<int32_t>>(&v);
        if (list == nullptr || list->size() != count) {
            Fail(line_,
                 "\"" + std::string(key) + "\" is not " + std::to_string(count) + " integers");
        }
        return *list;
    }

  private:
    const Pairs& pairs_;
    size_t line_;
};

// The word "space" stands for the blank. Of any other text only the first UTF-16 unit is used, so
// "ab" gives a.
char16_t Letter(const std::string& text, size_t lineNumber) {
    if (text == "space") return u' ';
    std::u16string units = Utf16::FromUtf8(text);
    if (units.empty()) Fail(lineNumber, "empty \"letter\"");
    return units.front();
}

}  // namespace

// Reads the pair that begins at pos and leaves pos behind it, so repeated calls walk along the
// line. buffer is scratch space that the caller lends, so its storage can be reused from call to
// call. size=32 gives the key size with the integer 32; none means there is no further pair.
std::optional<FontAtlas::FontPair> FontAtlas::GetKeyValuePair(std::string_view line, size_t& pos,
                                                              std::string& buffer) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    buffer.clear();
    std::optional<std::string> key;
    bool quoted = false;
    bool inQuotes = false;
    while (pos < line.size()) {
        char c = line[pos];
        if (inQuotes) {
            ++pos;
            // Inside quotes blanks and equals signs are plain text. A quote closes the text only
            // before a blank or the end of the line, otherwise it is a character of its own: in
            // letter=""" the first opens, the second is kept and the third closes.
            if (c != '"') {
                buffer += c;
            } else if (pos == line.size() || line[pos] == ' ') {
                break;
            } else {
                buffer += '"';
            }
            continue;
        }
        // What was gathered so far is the key; the buffer starts again for the value.
        if (c == '=') {
            key = buffer;
            buffer.clear();
            ++pos;
        } else if (c == ' ') {
            ++pos;
            break;
        } else if (c == '"') {
            inQuotes = true;
            quoted = true;
            ++pos;
        } else {
            buffer += c;
            ++pos;
        }
    }
    if (!key) {
        // A lone token (the line kind) comes back as a key without value.
        if (quoted) return std::nullopt;
        key = buffer;
        buffer.clear();
    }
    // This is also the way out at the end of a line: nothing was gathered, so the key is empty and
    // the caller's loop stops.
    if (key->empty()) return std::nullopt;
    FontPair pair;
    pair.key = std::move(*key);
    // Quotes decide the kind before the content does: "12" stays a text, and "" is an empty text
    // that LineReader::Text accepts, not a missing value.
    if (quoted) {
        pair.value = buffer;
    } else if (buffer.empty()) {
        // Holds neither number nor text, so each typed read of LineReader rejects it.
        pair.value = std::monostate();
    } else if (buffer.find(',') == std::string::npos) {
        std::optional<int32_t> i = ParseInt(buffer);
        if (!i) throw FormatException("\"" + pair.key + "\" is not an integer: " + buffer);
        pair.value = *i;
    } else {
        std::vector<int32_t> list;
        std::string_view rest = buffer;
        // Takes one number per round; for the last one comma is npos and substr returns all that
        // is left. A trailing comma leaves an empty piece, which ParseInt refuses. rest looks into
        // buffer, so buffer must not change during the loop.
        while (true) {
            size_t comma = rest.find(',');
            std::optional<int32_t> i = ParseInt(rest.substr(0, comma));
            if (!i) throw FormatException("\"" + pair.key + "\" is not integers: " + buffer);
            list.push_back(*i);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        pair.value = std::move(list);
    }
    return pair;
}

std::unique_ptr<FontAtlas> FontAtlas::Load(std::string_view description) {
    auto atlas = std::make_unique<FontAtlas>();
    FontData& info = atlas->info;
    std::string buffer;
    size_t lineNumber = 0;
    size_t start = 0;
    // The comparison includes the end so that a last line without a line break is read too. start
    // then becomes size + 1 and the loop ends; after a closing line break there is one more, empty
    // line, which is skipped.
    while (start <= description.size()) {
        size_t end = description.find('\n', start);
        if (end == std::string_view::npos) end = description.size();
        std::string_view line = description.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Removes the carriage return of a CRLF ending, which would otherwise become part of the
        // last value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        size_t pos = 0;
        std::optional<FontPair> kind;
        Pairs pairs;
        try {
            kind = GetKeyValuePair(line, pos, buffer);
            if (!kind) continue;
            while (auto pair = GetKeyValuePair(line, pos, buffer)) {
                // A key that occurs twice in a line keeps its last value.
                pairs[pair->key] = std::move(pair->value);
            }
        } catch (const FormatException& e) {
            // The tokenizer does not know the line, so its message is thrown again with the number
            // in front.
            Fail(lineNumber, e.what());
        }
        LineReader read(pairs, lineNumber);
        const std::string& k = kind->key;
        // A kind that none of the branches names is passed over, but its pairs have been parsed by
        // now and can still have failed.
        if (k == "info") {
            info.face = read.Text("face");
            info.size = read.Int("size");
            info.bold = read.Flag("bold");
            info.italic = read.Flag("italic");
            info.charset = read.Text("charset");
            info.unicode = read.Flag("unicode");
            info.stretchH = read.Int("stretchH");
            info.smooth = read.Flag("smooth");
            info.aa = read.Flag("aa");
            std::vector<int32_t> padding = read.Ints("padding", 4);
            std::copy(padding.begin(), padding.end(), info.padding.begin());
            std::vector<int32_t> spacing = read.Ints("spacing", 2);
            info.spacing =
                platform::Vector2(static_cast<float>(spacing[0]), static_cast<float>(spacing[1]));
        } else if (k == "common") {
            info.lineHeight = read.Int("lineHeight");
            info._base = read.Int("base");
            info.scale = platform::Vector2(static_cast<float>(read.Int("scaleW")),
                                           static_cast<float>(read.Int("scaleH")));
            info.pages = read.Int("pages");
            info.packed = read.Flag("packed");
        } else if (k == "page") {
            // Files are kept in the order of their lines; no page number is read here.
            info.files.push_back(read.Text("file"));
        } else if (k == "char") {
            auto glyph = std::make_shared<SerializedCharData>();
            glyph->chnl = read.Int("chnl");
            glyph->id = read.Int("id");
            glyph->size = platform::Rect(
                static_cast<float>(read.Int("x")), static_cast<float>(read.Int("y")),
                static_cast<float>(read.Int("width")), static_cast<float>(read.Int("height")));
            // Negated so a glyph's top-left is the pen position minus the offset.
            glyph->offset = platform::Vector2(-static_cast<float>(read.Int("xoffset")),
                                              static_cast<float>(read.Int("yoffset")));
            glyph->xadvance = read.Int("xadvance");
            glyph->page = read.Int("page");
            glyph->letter = Letter(read.Text("letter"), lineNumber);
            atlas->charArray.push_back(std::move(glyph));
        } else if (k == "kerning") {
            atlas->kernArray.emplace_back(read.Int("first"), read.Int("second"),
                                          read.Int("amount"));
        }
    }
    // The counts are taken from what was read, and the dictionary builders later compare their
    // sizes with them.
    info.count = static_cast<int32_t>(atlas->charArray.size());
    info.kernCount = static_cast<int32_t>(atlas->kernArray.size());
    return atlas;
}

// Parses into a separate atlas first, so a FormatException leaves this one's tables as they were.
// Without an asset, or with an empty one, nothing changes.
void FontAtlas::Load() {
    if (fnt == nullptr || fnt->bytes().empty()) return;
    std::unique_ptr<FontAtlas> parsed = Load(fnt->text());
    info = std::move(parsed->info);
    charArray = std::move(parsed->charArray);
    kernArray = std::move(parsed->kernArray);
}

// A dictionary as large as info.count is kept; otherwise it is built anew from charArray, which is
// loaded first if empty. On return chars holds a map, perhaps an empty one, and Item relies on
// that.
void FontAtlas::BuildCharDictionary() {
    if (chars && chars->size() == static_cast<size_t>(info.count)) return;
    if (charArray.empty()) Load();
    chars.emplace();
    chars->reserve(charArray.size());
    // When two glyphs share a letter, the later one wins.
    for (const auto& glyph : charArray) (*chars)[glyph->letter] = glyph->charData();
}

// Works as BuildCharDictionary does, with info.kernCount as the measure and the pair of ids as the
// key.
void FontAtlas::BuildKernDictionary() {
    if (kernings && kernings->size() == static_cast<size_t>(info.kernCount)) return;
    if (kernArray.empty()) Load();
    kernings.emplace();
    kernings->reserve(kernArray.size());
    for (const KernData& k : kernArray) (*kernings)[KernPair{k.first, k.second}] = k.amount;
}

// An unknown character gets a default CharData instead of an error.
FontAtlas::CharData FontAtlas::Item(char16_t chr) {
    BuildCharDictionary();
    auto found = chars->find(chr);
    return found == chars->end() ? CharData() : found->second;
}

// A pair without an entry needs no adjustment, hence 0. The searched pair is kept in the member
// kernSearch, so each call changes the object.
int32_t FontAtlas::Kerning(int32_t first, int32_t second) {
    BuildKernDictionary();
    kernSearch = KernPair{first, second};
    auto found = kernings->find(kernSearch);
    return found == kernings->end() ? 0 : found->second;
}

// Gives the first page file whose name is not empty, or none when there is no such page.
std::optional<std::string> FontAtlas::filename() const {
    for (const std::string& file : info.files) {
        if (!file.empty()) return file;
    }
    return std::nullopt;
}

}  // namespace town::Quen
