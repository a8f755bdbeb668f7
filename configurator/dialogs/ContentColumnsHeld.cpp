/*
 * Switches every content-sized column of the header to Interactive on construction, remembering
 * which ones, and sets them back to ResizeToContents on destruction.
 */
#include "configurator/dialogs/ContentColumnsHeld.h"

namespace fluvora {

ContentColumnsHeld::ContentColumnsHeld(QHeaderView& header) : header_(header) {
    for (int c = 0; c < header_.count(); ++c)
        if (header_.sectionResizeMode(c) == QHeaderView::ResizeToContents) {
            held_.push_back(c);
            header_.setSectionResizeMode(c, QHeaderView::Interactive);
        }
}

ContentColumnsHeld::~ContentColumnsHeld() {
    for (int c : held_)
        header_.setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

} // namespace fluvora
