/*
 * Works out the page to show after a button press or a new layout. Both cases build the buttons
 * and label through one helper.
 */
#include "output/printing/PreviewNavigation.h"

#include <algorithm>

namespace fluvora {

namespace {
NavigationState StateOn(int page, int count, bool moved) {
    NavigationState state;
    state.currentPage = page;
    state.moved = moved;
    state.firstEnabled = state.prevEnabled = page > 1;
    state.nextEnabled = state.lastEnabled = page < count;
    state.pageText = std::to_string(page) + "/" + std::to_string(count);
    return state;
}
} // namespace

NavigationState Navigate(NavButton button, int current, int count) {
    int target = current;
    switch (button) {
    case NavButton::First:
        target = 1;
        break;
    case NavButton::Prev:
        target = current - 1;
        break;
    case NavButton::Next:
        target = current + 1;
        break;
    case NavButton::Last:
        target = count;
        break;
    }
    // An out-of-range or unchanged target keeps the current page with moved false. Prev on page 1
    // asks for 0 and stays.
    if (count >= 1 && target >= 1 && target <= count && target != current)
        return StateOn(target, count, true);
    return StateOn(current, count, false);
}

NavigationState KeepPage(int current, int count) {
    // max(count, 1) keeps the range valid with no pages: page 5 becomes 3 with 3 pages, or 1 with
    // none, labelled "1/0".
    const int page = std::clamp(current, 1, std::max(count, 1));
    return StateOn(page, count, page != current);
}

} // namespace fluvora
