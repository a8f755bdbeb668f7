#pragma once
#include <string>
#include <vector>

namespace fluvora::pdf {

// Rectangle of a control in top-down pixel (point) coordinates.
struct TRptBounds {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

enum class TRptAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A node of a report: bounds, a name, a parent and its children in order. Controls do not own each
// other: whoever makes a control frees it, and a freed control leaves its parent and children.
class TRptControl {
public:
    explicit TRptControl(std::string name);
    virtual ~TRptControl();
    TRptControl(const TRptControl&) = delete;
    TRptControl& operator=(const TRptControl&) = delete;

    virtual std::string ClassName() const = 0;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    TRptBounds BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }

    TRptAlign Align() const { return align_; }
    void SetAlign(TRptAlign align);

    TRptControl* Parent() const { return parent_; }
    // Places the control on a parent (nullptr takes it off). Subclasses check the kind of parent.
    virtual void SetParent(TRptControl* parent);
    const std::vector<TRptControl*>& Children() const { return children_; }

protected:
    // The area in which aligned children are placed (the whole client area by default).
    virtual TRptBounds AlignArea() const { return {0, 0, width_, height_}; }
    void AlignControls();
    void AttachTo(TRptControl* parent);

private:
    std::string name_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TRptAlign align_ = TRptAlign::alNone;
    TRptControl* parent_ = nullptr;
    std::vector<TRptControl*> children_;
    bool aligning_ = false;
};

} // namespace fluvora::pdf
