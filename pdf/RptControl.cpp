/*
 * Keeps a tree of report controls with non-owning parent and child links, and places aligned
 * children inside their parent. Changing bounds, alignment or parent makes the affected parent run
 * AlignControls, which places the children and recurses into each placed one. A destroyed control
 * unlinks itself from its parent and orphans its children.
 */
#include "pdf/RptControl.h"

#include <algorithm>

namespace fluvora::pdf {

TRptControl::TRptControl(std::string name) : name_(std::move(name)) {}

TRptControl::~TRptControl() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (TRptControl* child : children_)
        child->parent_ = nullptr;
}

void TRptControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Only an aligned control moves its siblings, so only then is the parent laid out again; the
    // control's own children are always laid out again.
    if (parent_ && align_ != TRptAlign::alNone)
        parent_->AlignControls();
    AlignControls();
}

void TRptControl::SetAlign(TRptAlign align) {
    align_ = align;
    if (parent_)
        parent_->AlignControls();
}

void TRptControl::SetParent(TRptControl* parent) {
    AttachTo(parent);
}

void TRptControl::AttachTo(TRptControl* parent) {
    if (parent == parent_)
        return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->AlignControls();
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->AlignControls();
    }
}

void TRptControl::AlignControls() {
    // Stops a nested call on this control while its children are being placed.
    if (aligning_)
        return;
    aligning_ = true;
    TRptBounds area = AlignArea();
    auto place = [](TRptControl* c, int l, int t, int w, int h) {
        c->left_ = l;
        c->top_ = t;
        // Negative sizes from a used-up area are clamped to 0.
        c->width_ = std::max(w, 0);
        c->height_ = std::max(h, 0);
        c->AlignControls();
    };
    // All top children are placed before any bottom, left, right or client child, and each takes
    // its strip off the remaining area. Example: with an area 100 high, tops of 20 and 30 get 0-20
    // and 20-50, and a client child fills 50-100.
    for (TRptAlign kind : {TRptAlign::alTop, TRptAlign::alBottom, TRptAlign::alLeft, TRptAlign::alRight,
                           TRptAlign::alClient}) {
        for (TRptControl* c : children_) {
            if (c->align_ != kind)
                continue;
            switch (kind) {
            case TRptAlign::alTop:
                place(c, area.Left, area.Top, area.Width(), c->height_);
                area.Top += c->height_;
                break;
            case TRptAlign::alBottom:
                place(c, area.Left, area.Bottom - c->height_, area.Width(), c->height_);
                area.Bottom -= c->height_;
                break;
            case TRptAlign::alLeft:
                place(c, area.Left, area.Top, c->width_, area.Height());
                area.Left += c->width_;
                break;
            case TRptAlign::alRight:
                place(c, area.Right - c->width_, area.Top, c->width_, area.Height());
                area.Right -= c->width_;
                break;
            case TRptAlign::alClient:
                place(c, area.Left, area.Top, area.Width(), area.Height());
                break;
            case TRptAlign::alNone:
                break;
            }
        }
    }
    aligning_ = false;
}

} // namespace fluvora::pdf
