// A scrolling line graph: samples are averaged in groups into data points, and the last points
// are drawn as thick segments, the newest at the right.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

class ZNGraphSprite : public ZNSprite {
  public:
    float yMin = 0.0f;
    float yMax = 1.0f;
    // Turn each segment's thickness perpendicular to it.
    bool deskew = false;
    int32_t samplesPerPoint = 4;
    // Pixel position of each data point at the last build.
    std::vector<platform::Vector2> points;
    // Data points, oldest first.
    std::vector<float> data;
    float lineWidth = 4.0f;
    // Horizontal pixels per data point.
    float pointSpacing = 4.0f;
    // Data points were added since the last build.
    bool dirty = true;
    // The uvs of every segment's four vertices.
    static const std::array<platform::Vector2, 4> uvSet;
    std::shared_ptr<platform::Mesh> graphMesh;
    // Number of data points shown.
    int32_t dataPoints = 0;
    // Samples not yet averaged.
    std::vector<float> buffer;
    // The quad's index pattern, from which each segment's indices are made.
    std::vector<int32_t> triSet;

    platform::Color PenColor() const { return color; }
    // Used by the next build; does not rebuild.
    void SetPenColor(platform::Color pen) { color = pen; }

    void Add(float sample);
    void Add(const std::vector<float>& samples);
    // Averages every full group of samplesPerPoint while more than that many are waiting.
    void SubmitData();
    // Rebuilds when data points were added since the last build.
    void Draw();
    void Draw(float sample);
    void Draw(const std::vector<float>& samples);
    // The waiting samples become samplesPerPoint zeros; the data points stay.
    void Clear();
    void PlotPoint(float x, float y, platform::Vector2 point) {}

    // Settings below one sample a point, or a spacing or width not above 0, are refused with
    // an error: the graph then keeps no points and draws nothing.
    bool SettingsUsable();

    using ZNSprite::UpdateMesh;
    void AssembleMesh() override;
    // Hands the mesh to the sprite's mesh holder.
    virtual void UpdateMesh(std::shared_ptr<platform::Mesh> mesh);

    void OnEnable() override;
    // A graph stays on its view's refresh queue while inactive.
    void OnDisable() override {}

  private:
    bool refusalLogged_ = false;
};

}  // namespace town
