// The flight of a good's icon between the HUD's goods widget and the town: a full step of the
// request's speed a frame, finished once within sqrt(2) steps of the target.
#include <gtest/gtest.h>

#include <cmath>

#include "session/Session.h"
#include "world/behaviours/GoodReturnRequest.h"
#include "world/behaviours/GoodToSimulatedDeliveryRequest.h"

namespace town {
namespace {

// The frame at which a flight from that distance to a still target finishes.
int FramesToFinish(float distance, float speed) {
    platform::Vector2 icon(0, 0);
    const platform::Vector2 target(distance * 0.6f, distance * 0.8f);
    for (int frame = 1; frame <= 1000; ++frame)
        if (GoodWidgetTransfer::Step(icon, target, speed)) return frame;
    return -1;
}

TEST(GoodWidgetTransferTest, AFlightEndsWithinTheSquareRootOfTwoStepsOfItsTarget) {
    struct Case {
        const char* kind;
        float distance;
        float speed;
        int frames;
    };
    const Case cases[] = {
        // 30 units away before the 10th step (within 42.4), 60 before the 9th.
        {"delivery from 300", 300.0f, GoodToSimulatedDeliveryRequest::SPEED, 10},
        // A return finishes within about 56.6 units: 50 away before its 1st step.
        {"return from 50", 50.0f, GoodReturnRequest::SPEED, 1},
        {"return from 60", 60.0f, GoodReturnRequest::SPEED, 2},
        {"already there", 0.0f, GoodReturnRequest::SPEED, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FramesToFinish(c.distance, c.speed), c.frames) << c.kind;

    // A full step also when closer than one step: the icon overshoots.
    platform::Vector2 icon(0, 0);
    GoodWidgetTransfer::Step(icon, platform::Vector2(10, 0), 30.0f);
    EXPECT_FLOAT_EQ(icon.x, 30.0f);
}

TEST(GoodWidgetTransferTest, AReturnFliesFromWhereTheDragEndedToTheWidget) {
    Session session;
    GoodReturnRequest request(platform::Vector2(5, 6), 101, "IconBread.png");
    const platform::Vector2 widget(300, 20);
    EXPECT_EQ(request.GetOriginalScreenPosition(session, widget), platform::Vector2(5, 6));
    EXPECT_EQ(request.GetTargetScreenPosition(session, widget), widget);
    EXPECT_EQ(request.speed, 40.0f);
    EXPECT_EQ(request.dRad, 20.0f);
    // A delivery starts at the widget; with no world to look at it goes back there.
    GoodToSimulatedDeliveryRequest delivery(nullptr, 101, "IconBread.png");
    EXPECT_EQ(delivery.GetOriginalScreenPosition(session, widget), widget);
    EXPECT_EQ(delivery.GetTargetScreenPosition(session, widget), widget);
    EXPECT_EQ(delivery.speed, 30.0f);
}

}  // namespace
}  // namespace town
