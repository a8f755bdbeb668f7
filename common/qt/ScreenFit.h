#pragma once
// Where a window goes when it grows sideways (the navigation tree shown beside the pages): as wide as
// asked, but never wider than the screen's free area, and moved left as far as needed to stay inside it.
// Plain arithmetic on rectangles, so it is tested without a screen.

namespace fluvora {

struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

// frame: the window with its decorations; grow: the wanted extra width (negative shrinks); available: the
// screen area free of panels. Returns the new frame.
ScreenBox WidenWithinScreen(const ScreenBox& frame, int grow, const ScreenBox& available);

} // namespace fluvora
