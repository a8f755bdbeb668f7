/*
 * Builds the common editor frame at the designed 780x560 size: a raised bold caption strip with OK
 * and Cancel created after it so they sit above it. The helpers place labels and edits at absolute
 * positions. The resize handler only re-spans the caption strip; the buttons and fields keep their
 * design geometry here.
 */
#include "common/qt/EditorPage.h"

#include <QResizeEvent>

namespace fluvora {

namespace {
constexpr int kCaptionHeight = 36;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
constexpr int kOkRightMargin = 212;
constexpr int kCancelRightMargin = 108;
} // namespace

TEditorPage::TEditorPage(const QString& pageName, const QString& captionName, const QString& okName,
                         const QString& cancelName, QWidget* parent)
    : TPage(pageName, parent) {
    // Sizing first makes every geometry below relative to the 780-wide design.
    resize(kDesignWidth, kDesignHeight);
    CaptionPanel = Make<QLabel>(captionName);
    CaptionPanel->setGeometry(0, 0, kDesignWidth, kCaptionHeight);
    CaptionPanel->setFrameShape(QFrame::Panel);
    CaptionPanel->setFrameShadow(QFrame::Raised);
    CaptionPanel->setAutoFillBackground(true);
    CaptionPanel->setBackgroundRole(QPalette::Button);
    CaptionPanel->setIndent(12);
    QFont f = CaptionPanel->font();
    f.setBold(true);
    f.setPixelSize(16);
    CaptionPanel->setFont(f);
    // The buttons sit on the caption strip (created after it, so above it), placed from the right edge.
    OkButton = MakeButton(okName, "OK");
    // This is x = 780 - 212 = 568, so OK ends at 664, 8 px before Cancel at 780 - 108 = 672, which
    // ends 12 px from the edge. These are the same margins as kOkButtonRightMargin and
    // kCancelButtonRightMargin.
    OkButton->setGeometry(kDesignWidth - kOkRightMargin, 4, kButtonWidth, kButtonHeight);
    CancelButton = MakeButton(cancelName, "Cancel");
    CancelButton->setGeometry(kDesignWidth - kCancelRightMargin, 4, kButtonWidth, kButtonHeight);
}

QLabel* TEditorPage::MakeLabel(const QString& name, const QString& caption, int left, int top, int width,
                               QWidget* parent) {
    auto* l = new QLabel(caption, parent ? parent : this);
    l->setObjectName(name);
    // The 20-high label is shifted down 4 px, so it ends on the same line as a 24-high field at
    // that top.
    l->setGeometry(left, top + 4, width, 20);
    return l;
}

QLineEdit* TEditorPage::MakeEdit(const QString& name, int left, int top, int width, int maxLength,
                                 QWidget* parent) {
    auto* e = new QLineEdit(parent ? parent : this);
    e->setObjectName(name);
    // A width of 0 gives 780 - 173 = 607, the width that the 173-margin Width rules keep once the
    // page is stretched.
    e->setGeometry(left, top, width > 0 ? width : kDesignWidth - 173, 24);
    // A maxLength of 0 or less leaves QLineEdit's default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

void TEditorPage::resizeEvent(QResizeEvent* event) {
    // The base class runs first, and then only the strip's width follows the new page width.
    TPage::resizeEvent(event);
    // The caption strip spans the page, as a panel aligned to the top does.
    CaptionPanel->setGeometry(0, 0, width(), kCaptionHeight);
}

} // namespace fluvora
