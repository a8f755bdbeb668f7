#pragma once
// Whether the captions of a form can be read whole: a control's caption within its control, every tab of
// a tab bar within the bar (no scroll arrows) and unelided, every header of a table within its column, and
// the form within the smallest screen the program supports.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

namespace fluvora::test {

inline constexpr int kSmallestScreenWidth = 1024;
inline constexpr int kSmallestScreenHeight = 768;

// Room beside the frame or indicator of a control for its text.
inline int TextRoom(QWidget* w) {
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    if (qobject_cast<QAbstractButton*>(w))
        return w->width() - 8;
    if (qobject_cast<QGroupBox*>(w))
        return w->width() - 16;
    return w->width();
}

// The caption a control shows; empty for controls without one (word-wrapped and picture labels included).
inline QString CaptionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->wordWrap() || !label->pixmap().isNull() ? QString() : label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

inline int WidestLine(const QFontMetrics& m, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QRegularExpression("\\r?\\n")))
        widest = std::max(widest, m.horizontalAdvance(QString(line).remove('&')));
    return widest;
}

// What a shown form cannot show whole, one line per fault.
inline std::vector<std::string> CaptionMisfits(QWidget& form) {
    std::vector<std::string> faults;
    const std::string formName = form.objectName().toStdString();
    if (form.width() > kSmallestScreenWidth || form.height() > kSmallestScreenHeight)
        faults.push_back(formName + " is " + std::to_string(form.width()) + " x " +
                         std::to_string(form.height()) + " pixels");
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&form))
            continue;
        const QString text = CaptionOf(control);
        if (!control->objectName().isEmpty() && !text.isEmpty() &&
            WidestLine(control->fontMetrics(), text) > TextRoom(control))
            faults.push_back(formName + "." + control->objectName().toStdString() + " \"" +
                             text.toStdString() + "\" needs " +
                             std::to_string(WidestLine(control->fontMetrics(), text)) + " of " +
                             std::to_string(control->width()) + " pixels");
    }
    for (QTabBar* bar : form.findChildren<QTabBar*>()) {
        if (!bar->isVisibleTo(&form))
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const int needed = bar->fontMetrics().horizontalAdvance(QString(bar->tabText(i)).remove('&'));
            if (!bar->rect().contains(tab) || needed > tab.width())
                faults.push_back(formName + " tab \"" + bar->tabText(i).toStdString() +
                                 "\" does not fit its bar");
        }
    }
    for (QTableView* table : form.findChildren<QTableView*>()) {
        if (!table->isVisibleTo(&form))
            continue;
        const QHeaderView* header = table->horizontalHeader();
        const int margins = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; table->model() != nullptr && c < table->model()->columnCount(); ++c) {
            const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
            if (table->isColumnHidden(c) || text.isEmpty())
                continue;
            const int needed = header->fontMetrics().horizontalAdvance(text) + margins;
            if (needed > header->sectionSize(c))
                faults.push_back(formName + "." + table->objectName().toStdString() + " header \"" +
                                 text.toStdString() + "\" needs " + std::to_string(needed) + " of " +
                                 std::to_string(header->sectionSize(c)) + " pixels");
        }
    }
    return faults;
}

} // namespace fluvora::test
