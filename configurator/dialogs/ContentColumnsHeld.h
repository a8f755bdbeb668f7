#pragma once
// A column sized to its contents is measured again, row by row, at every cell written: a whole column
// written so costs the square of the rows. Held at their widths while the cells are written, such columns
// are measured once, when the guard ends.
#include <QHeaderView>

#include <vector>

namespace fluvora {

class ContentColumnsHeld {
public:
    explicit ContentColumnsHeld(QHeaderView& header);
    ~ContentColumnsHeld();
    ContentColumnsHeld(const ContentColumnsHeld&) = delete;
    ContentColumnsHeld& operator=(const ContentColumnsHeld&) = delete;

private:
    QHeaderView& header_;
    std::vector<int> held_;
};

} // namespace fluvora
