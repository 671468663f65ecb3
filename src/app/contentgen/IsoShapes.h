// The pieces the world's pictures are built from, seen by the town camera: boxes whose ground
// diamond is twice as wide as high, lit from the left, their roofs, and name plates.
#pragma once

#include <string_view>

#include "app/contentgen/IsoCanvas.h"

namespace town::contentgen {

// A box standing on the ground: its front ground corner, how far its base reaches to the left
// and to the right of that corner (art pixels across), and its wall height.
struct IsoBox {
    Point front;
    float left = 0;
    float right = 0;
    float wall = 0;

    // Corners of the base (h 0) or of a level h above it.
    Point Front(float h = 0) const { return {front.x, front.y - h}; }
    Point Left(float h = 0) const { return {front.x - left, front.y - left / 2 - h}; }
    Point Right(float h = 0) const { return {front.x + right, front.y - right / 2 - h}; }
    Point Back(float h = 0) const {
        return {front.x + right - left, front.y - (left + right) / 2 - h};
    }
    // A point of the left face (t 0 at the front corner, 1 at the left one) or of the right.
    Point OnLeft(float t, float h) const;
    Point OnRight(float t, float h) const;
};

// The box's lit left face, shaded right face and its top.
void DrawBox(IsoCanvas& canvas, const IsoBox& box, platform::Color32 colour);

// A gable roof over the box, its ridge `rise` above the top running left to right (parallel
// to the right face), jutting out by `eave` art pixels; its gable end wears the wall colour.
void DrawGableRoof(IsoCanvas& canvas, const IsoBox& box, float rise, float eave,
                   platform::Color32 roof, platform::Color32 wall);

// A parallelogram patch of the left (or right) face from t0 to t1 and height h0 to h1: doors
// and windows.
void DrawLeftPatch(IsoCanvas& canvas, const IsoBox& box, float t0, float t1, float h0, float h1,
                   platform::Color32 colour);
void DrawRightPatch(IsoCanvas& canvas, const IsoBox& box, float t0, float t1, float h0, float h1,
                    platform::Color32 colour);

// A light board with a dark rim and the name in the demo font centred on a point; the letters
// are as big as the frame's width allows, at most two art pixels a dot.
void DrawNamePlate(IsoCanvas& canvas, Point centre, std::string_view name);

// A boulder: a rounded lump lit from the upper left, its shadow side darker.
void DrawBoulder(IsoCanvas& canvas, Point centre, float rx, float ry, platform::Color32 colour);

// A soft dark ellipse on the ground.
void DrawGroundShadow(IsoCanvas& canvas, Point centre, float rx, float ry, uint8_t alpha);

}  // namespace town::contentgen
