#include "app/contentgen/DemoTones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace town::contentgen {

namespace {

constexpr int kRate = 22050;
// A sound's tone is cut to this many seconds: enough to hear, small to ship.
constexpr double kLongestBeep = 0.5;
constexpr double kShortestBeep = 0.05;
constexpr double kFade = 0.005;
// The music's phrase: one note per half second, in Hz.
constexpr double kPhrase[] = {261.63, 329.63, 392.00, 329.63};
constexpr double kNoteSeconds = 0.5;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// A mono 16-bit PCM WAV file of the samples (-1 to 1).
std::string Wav(const std::vector<double>& samples) {
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    std::string wav = "RIFF";
    PutU32(wav, 36 + data);
    wav += "WAVEfmt ";
    PutU32(wav, 16);
    PutU16(wav, 1);  // PCM
    PutU16(wav, 1);  // mono
    PutU32(wav, kRate);
    PutU32(wav, kRate * 2);
    PutU16(wav, 2);
    PutU16(wav, 16);
    wav += "data";
    PutU32(wav, data);
    for (double s : samples)
        PutU16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))));
    return wav;
}

// A sine of `hz` for `seconds` at `level`, faded in and out so that it starts and ends silent.
void AddNote(std::vector<double>& samples, double hz, double seconds, double level) {
    const int count = static_cast<int>(seconds * kRate);
    const int fade = static_cast<int>(kFade * kRate);
    for (int i = 0; i < count; ++i) {
        const double edge = std::min(
            {1.0, static_cast<double>(i) / fade, static_cast<double>(count - 1 - i) / fade});
        samples.push_back(level * edge * std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    }
}

// A pitch of its own for each sound name, between 440 and about 880 Hz.
double PitchOf(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return 440.0 * std::pow(2.0, static_cast<double>(hash % 12) / 12.0);
}

// The "length" of a clip description, in seconds; 0 without one.
double LengthOf(const std::filesystem::path& description) {
    std::ifstream in(description);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t key = s.find("\"length\"");
    if (key == std::string::npos) return 0.0;
    const size_t colon = s.find(':', key);
    return colon == std::string::npos ? 0.0 : std::atof(s.c_str() + colon + 1);
}

}  // namespace

bool WriteDemoTones(const std::filesystem::path& content, const std::filesystem::path& out,
                    const WriteFile& write) {
    bool ok = write(out / "StreamingAssets/Sound/Music.json",
                    "{\n  \"music\": [\n    {\n      \"name\": \"InGame\",\n"
                    "      \"file\": \"Sound/Music/InGame\"\n    }\n  ]\n}\n");
    ok = write(out / "Resources/Sound/Music/InGame.audio",
               "{\"length\": 60.0, \"frequency\": 22050}\n") &&
         ok;
    std::vector<double> phrase;
    for (double hz : kPhrase) AddNote(phrase, hz, kNoteSeconds, 0.2);
    ok = write(out / "Resources/Sound/Music/InGame.wav", Wav(phrase)) && ok;

    const std::filesystem::path sounds = content / "Resources/Sound";
    std::vector<std::filesystem::path> descriptions;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (entry.is_regular_file() && entry.path().extension() == ".audio" &&
            entry.path().parent_path().filename() != "Music")
            descriptions.push_back(entry.path());
    }
    std::sort(descriptions.begin(), descriptions.end());
    for (const auto& description : descriptions) {
        const std::string name = description.stem().string();
        std::vector<double> beep;
        // "Silence" is a clip that must stay silent.
        const double level = name == "Silence" ? 0.0 : 0.3;
        AddNote(beep, PitchOf(name), std::clamp(LengthOf(description), kShortestBeep, kLongestBeep),
                level);
        const std::filesystem::path relative =
            std::filesystem::relative(description, content).replace_extension(".wav");
        ok = write(out / relative, Wav(beep)) && ok;
    }
    return ok;
}

}  // namespace town::contentgen
