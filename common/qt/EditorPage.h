#pragma once
// The frame shared by the record editors' pages: a caption strip across the top with OK and Cancel at its
// right end, and fields placed at designed positions (absolute geometry, stretched by the mode machinery's
// resize rules).
#include "common/qt/TPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace fluvora {

class TEditorPage : public TPage {
    Q_OBJECT
public:
    // Designed size of a page: the fields are placed for this width and stretched from it.
    static constexpr int kDesignWidth = 780;
    static constexpr int kDesignHeight = 560;
    // Left edge of the field column and the height of one field row.
    static constexpr int kFieldLeft = 144;
    static constexpr int kRowHeight = 32;
    static constexpr int kFirstRowTop = 52;

protected:
    // Creates the caption strip and the two buttons (caption texts are set by the mode machinery).
    TEditorPage(const QString& pageName, const QString& captionName, const QString& okName,
                const QString& cancelName, QWidget* parent);

    // Label and field of one row at the page's field column; the field gets `width`, or the stretched
    // width W - 173 when width is 0.
    QLabel* MakeLabel(const QString& name, const QString& caption, int left, int top, int width = 124,
                      QWidget* parent = nullptr);
    QLineEdit* MakeEdit(const QString& name, int left, int top, int width, int maxLength,
                        QWidget* parent = nullptr);

    void resizeEvent(QResizeEvent* event) override;

public:
    QLabel* CaptionPanel;
    QToolButton* OkButton;
    QToolButton* CancelButton;
};

} // namespace fluvora
