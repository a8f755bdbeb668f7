// The chimney editor's page as a language file shows it: every caption of the page is in both shipped
// language files, and every caption fits its control at the narrowest layout (1024 with the tree).
#include "ChimneyRig.h"

#include "common/config/IniFile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <gtest/gtest.h>

#include <map>

namespace fluvora {
namespace {

using test::ChimneyRig;

// The captioned controls of the page: labels that are not value panels, buttons, check boxes, groups.
std::map<QString, QWidget*> CaptionedControls(TpOffersChimneys& page) {
    std::map<QString, QWidget*> out;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        const bool valuePanel = name.startsWith("pOC"); // caption strip, type caption, summary panels
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button != nullptr && button->text().isEmpty())
            continue; // the cleaner-door boxes take their caption from a label
        if ((qobject_cast<QLabel*>(w) && !valuePanel) || button != nullptr || qobject_cast<QGroupBox*>(w))
            out[name] = w;
    }
    return out;
}

std::map<QString, QString> Captions(const char* language) {
    const IniFile ini(test::SourceDir() / "data" / "Languages" / language);
    std::map<QString, QString> out;
    for (const std::string& line : ini.ReadSectionValues("Captions")) {
        const auto eq = line.find('=');
        if (line.rfind("fMain.", 0) == 0 && eq != std::string::npos)
            out[QString::fromStdString(line.substr(6, eq - 6))] = QString::fromStdString(line.substr(eq + 1));
    }
    return out;
}

// Room the control's frame or indicator takes beside its text.
int TextRoom(QWidget* w) {
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    if (qobject_cast<QAbstractButton*>(w))
        return w->width() - 12;
    if (qobject_cast<QGroupBox*>(w))
        return w->width() - 16;
    return w->width();
}

TEST(ChimneyPageCaptions, BothLanguagesCaptionEveryControlAndEachFits) {
    for (const char* language : {"English.lng", "Magyar.lng"}) {
        ChimneyRig rig("installed_hu");
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13);
        rig.page->setFont(font);
        rig.editor->Relayout();
        const std::map<QString, QString> captions = Captions(language);
        int checked = 0;
        for (const auto& [name, control] : CaptionedControls(*rig.page)) {
            const auto it = captions.find(name);
            if (it == captions.end()) {
                ADD_FAILURE() << language << " has no caption for " << name.toStdString();
                continue;
            }
            ++checked;
            const QString text = it->second;
            if (auto* label = qobject_cast<QLabel*>(control))
                label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setText(text);
            else if (auto* group = qobject_cast<QGroupBox*>(control))
                group->setTitle(text);
            const int needed = control->fontMetrics().horizontalAdvance(text);
            EXPECT_LE(needed, TextRoom(control))
                << language << ": " << name.toStdString() << " \"" << text.toStdString() << "\"";
        }
        EXPECT_GT(checked, 50) << language;
    }
}

} // namespace
} // namespace fluvora
