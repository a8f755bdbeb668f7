#include "output/printing/PreviewNavigation.h"

namespace fluvora {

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
    NavigationState state;
    state.currentPage = current;
    if (count >= 1 && target >= 1 && target <= count && target != current) {
        state.currentPage = target;
        state.moved = true;
    }
    state.firstEnabled = state.prevEnabled = state.currentPage > 1;
    state.nextEnabled = state.lastEnabled = state.currentPage < count;
    state.pageText = std::to_string(state.currentPage) + "/" + std::to_string(count);
    return state;
}

} // namespace fluvora
