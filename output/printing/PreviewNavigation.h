#pragma once
// Moving between the pages of the print preview: the page a navigation button asks for, whether the
// preview goes there, and the state of the four buttons and the page label afterwards.
#include <string>

namespace fluvora {

enum class NavButton { First, Prev, Next, Last };

struct NavigationState {
    int currentPage = 1;
    // A new page became current and must be previewed.
    bool moved = false;
    bool firstEnabled = false;
    bool prevEnabled = false;
    bool nextEnabled = false;
    bool lastEnabled = false;
    // The page label: the current page number, "/" and the page count.
    std::string pageText;
};

// The outcome of pressing a button on page `current` of a document of `count` pages: the target (1, current
// - 1, current + 1 or count) becomes current when count >= 1, it lies within 1..count and differs from the
// current page; then First and Prev are enabled above page 1, Next and Last below the count.
NavigationState Navigate(NavButton button, int current, int count);

// The page shown after the document was laid out again with `count` pages: page `current` while the
// document still has it, else its last page (page 1 of none); the buttons and the label as for that page.
NavigationState KeepPage(int current, int count);

} // namespace fluvora
