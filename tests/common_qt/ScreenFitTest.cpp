#include "common/qt/ScreenFit.h"

#include <gtest/gtest.h>

namespace fluvora {
namespace {

TEST(ScreenFit, AWindowWidenedByTheTreeStaysOnTheScreen) {
    const ScreenBox screen{0, 0, 1280, 1000};
    struct Case {
        ScreenBox frame;
        int grow;
        ScreenBox expected;
    };
    const Case cases[] = {
        {{128, 50, 1024, 710}, 200, {56, 50, 1224, 710}}, // centred: moved left just enough
        {{0, 50, 1024, 710}, 200, {0, 50, 1224, 710}},    // room on the right
        {{200, 50, 1200, 710}, 200, {0, 50, 1280, 710}},  // wider than the screen: the screen's width
        {{56, 50, 1224, 710}, -200, {56, 50, 1024, 710}}, // narrowed in place
        {{-30, 50, 900, 710}, 200, {0, 50, 1100, 710}},   // partly off the left edge: brought back
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidenWithinScreen(c.frame, c.grow, screen), c.expected) << c.frame.x << " " << c.grow;
    // A screen that starts right of another: its own left edge counts.
    EXPECT_EQ(WidenWithinScreen({1400, 0, 1000, 700}, 200, {1280, 0, 1280, 1024}),
              (ScreenBox{1360, 0, 1200, 700}));
    // Without a known screen the window grows as asked.
    EXPECT_EQ(WidenWithinScreen({10, 0, 1000, 700}, 200, {}), (ScreenBox{10, 0, 1200, 700}));
}

} // namespace
} // namespace fluvora
