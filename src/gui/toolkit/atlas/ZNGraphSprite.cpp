// The graph sprite: averaging samples into points and building one quad per segment.
#include "gui/toolkit/atlas/ZNGraphSprite.h"

#include <cmath>
#include <numeric>

#include "foundation/MVUtils.h"
#include "platform/engine/MeshFilter.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

// Turns a stream of samples into a line of quads. Add collects samples in buffer, SubmitData
// averages them into data and raises dirty, and Draw rebuilds the mesh only when dirty is up.
// OnEnable must run first, since it sizes the arrays that AssembleMesh writes by index. The mesh
// is filled directly in world units, without the update record or the pivot shift of the base
// sprite.
const std::array<Vector2, 4> ZNGraphSprite::uvSet = {Vector2(0.0f, 0.0f), Vector2(0.0f, -1.0f),
                                                     Vector2(1.0f, 0.0f), Vector2(1.0f, -1.0f)};

bool ZNGraphSprite::SettingsUsable() {
    const char* problem = nullptr;
    if (samplesPerPoint < 1) {
        problem = "samplesPerPoint must be at least 1";
    } else if (!(pointSpacing > 0.0f)) {
        problem = "pointSpacing must be above 0";
    } else if (!(size.x > 0.0f)) {
        problem = "size.x must be above 0";
    }
    if (problem == nullptr) {
        // Usable settings arm the log again, so a later bad value is reported once more.
        refusalLogged_ = false;
        return true;
    }
    // Once until the settings are mended: Draw runs every frame.
    if (!refusalLogged_) MVUtils::ErrorLog(Value("ZNGraphSprite " + name() + ": " + problem));
    refusalLogged_ = true;
    return false;
}

void ZNGraphSprite::Add(float sample) {
    if (!SettingsUsable()) return;
    buffer.push_back(sample);
    if (static_cast<int64_t>(buffer.size()) >= samplesPerPoint) SubmitData();
}

void ZNGraphSprite::Add(const std::vector<float>& samples) {
    if (!SettingsUsable()) return;
    buffer.insert(buffer.end(), samples.begin(), samples.end());
    if (static_cast<int64_t>(buffer.size()) >= samplesPerPoint) SubmitData();
}

void ZNGraphSprite::SubmitData() {
    if (!SettingsUsable()) return;
    const auto group = static_cast<size_t>(samplesPerPoint);
    size_t used = 0;
    // Strictly more than a group must wait, so the newest samples stay behind. With groups of 4, 4
    // waiting samples give no point, 5 give one and leave 1, and 8 give one and leave 4.
    while (buffer.size() - used > group) {
        const auto first = buffer.begin() + static_cast<std::ptrdiff_t>(used);
        float sum = std::accumulate(first, first + static_cast<std::ptrdiff_t>(group), 0.0f);
        data.push_back(sum / static_cast<float>(samplesPerPoint));
        used += group;
        dirty = true;
    }
    // The used samples are removed in one go after the loop, which keeps the offsets in used valid
    // while it runs.
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(used));
}

void ZNGraphSprite::Draw() {
    if (!dirty) return;
    dirty = false;
    AssembleMesh();
}

void ZNGraphSprite::Draw(float sample) {
    Add(sample);
    Draw();
}

void ZNGraphSprite::Draw(const std::vector<float>& samples) {
    Add(samples);
    Draw();
}

void ZNGraphSprite::Clear() {
    // A full group of zeros is waiting afterwards, so the next single sample makes SubmitData add
    // a data point of 0.
    if (SettingsUsable()) buffer.assign(static_cast<size_t>(samplesPerPoint), 0.0f);
    Draw();
}

void ZNGraphSprite::OnEnable() {
    // Rounded up: width 64 at spacing 4 gives 16 points, width 65 gives 17. The count stays until
    // the next OnEnable, even if size or pointSpacing changes.
    dataPoints = SettingsUsable() ? static_cast<int32_t>(std::ceil(size.x / pointSpacing)) : 0;
    const auto count = static_cast<size_t>(dataPoints);
    points.assign(count, Vector2(0.0f, 0.0f));
    data.assign(count, 0.0f);
    buffer.clear();
    tris = NewArray<int32_t>(6 * count);
    uvs = NewArray<Vector2>(4 * count);
    verts = NewArray<Vector3>(4 * count);
    graphMesh = std::make_shared<platform::Mesh>();
    ZNSprite::OnEnable();
}

void ZNGraphSprite::AssembleMesh() {
    if (!graphMesh || dataPoints < 1 || !SettingsUsable()) return;
    // Drops the oldest points, which scrolls the graph and keeps every index below inside the
    // arrays made by OnEnable.
    if (data.size() > static_cast<size_t>(dataPoints)) {
        data.erase(data.begin(), data.end() - dataPoints);
    }
    const float xStep = size.x / static_cast<float>(dataPoints);
    const float yScale = size.y * (yMax - yMin) * 0.5f;
    auto at = [&](size_t i) { return Vector2(xStep * static_cast<float>(i), yScale * data[i]); };
    triSet = {1, 3, 2, 1, 2, 0};
    Vector2 offset(0.0f, lineWidth * 0.5f);
    std::vector<Vector3>& v = *verts;
    std::vector<Vector2>& uv = *uvs;
    std::vector<int32_t>& t = *tris;
    auto world = [](Vector2 p) { return Vector3(p.x, p.y, 0.0f) * kUnitsPerPixel; };
    for (size_t i = 0; i < data.size(); ++i) {
        points[i] = at(i);
        // The first point has no segment before it, so quad 0 keeps its zeros and covers no area.
        if (i == 0) continue;
        const Vector2 from = points[i - 1];
        const Vector2 to = points[i];
        if (deskew) {
            // Points are xStep apart in x, so no segment has length 0.
            Vector2 d = to - from;
            // The perpendicular of d, brought to half the line width. For d (4, 3) and width 4 it
            // is (-3, 4) times 0.4, or (-1.2, 1.6), whose length is 2.
            offset = Vector2(-d.y, d.x) * (lineWidth * 0.5f / d.magnitude());
        }
        v[4 * i] = world(from - offset);
        v[4 * i + 1] = world(from + offset);
        v[4 * i + 2] = world(to - offset);
        v[4 * i + 3] = world(to + offset);
        for (size_t k = 0; k < 4; ++k) uv[4 * i + k] = uvSet[k];
        // Shifts the pattern to this quad's vertices: segment 2 gets 9, 11, 10, 9, 10, 8.
        for (size_t k = 0; k < 6; ++k) t[6 * i + k] = triSet[k] + static_cast<int32_t>(4 * i);
    }
    graphMesh->SetVertices(v);
    graphMesh->SetUV(uv);
    graphMesh->SetTriangles(t);
    graphMesh->SetNormals(std::vector<Vector3>(v.size(), Vector3(0.0f, 0.0f, -1.0f)));
    graphMesh->SetColors(std::vector<platform::Color>(v.size(), color));
    UpdateMesh(graphMesh);
}

void ZNGraphSprite::UpdateMesh(std::shared_ptr<platform::Mesh> mesh) {
    if (platform::MeshFilter* filter = meshFilter()) filter->SetMesh(std::move(mesh));
}

}  // namespace town
