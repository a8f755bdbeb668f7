// The chimney editor's page as a language file shows it: every caption of the page is in both shipped
// language files, and every caption fits its control at the narrowest layout (1024 with the tree).
#include "ChimneyRig.h"

#include "common/config/IniFile.h"
#include "configurator/options/EditorLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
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

// The pallet list shows its longest pallet name whole ("EUR raklap (visszaváltható)" of the Hungarian
// demo, "Palet de unică folosință" of the Romanian one) at the narrowest layout and at a wide one.
TEST(ChimneyPageCaptions, ThePalletListShowsItsLongestNameWhole) {
    for (const char* fixture : {"installed_hu", "installed_ro"}) {
        for (int width : {821, 1024, 1280}) {
            ChimneyRig rig(fixture);
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(13);
            rig.page->setFont(font);
            rig.layoutWidth = width;
            rig.chooser->SetChimneyChooseBtns();
            rig.Click(ChooseButton::QRV);
            QComboBox* list = rig.page->cbOCPaletteType;
            ASSERT_GT(list->count(), 1) << fixture;
            int widest = 0;
            for (int i = 0; i < list->count(); ++i)
                widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
            // The text's room: the list less its frame and drop-down arrow.
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, list);
            EXPECT_LE(widest, text.width()) << fixture << " at " << width;
            const QLineEdit* quantity = rig.page->eOCPaletteQuantity;
            EXPECT_LE(list->geometry().right(), rig.page->lOCPaletteQuantity->x())
                << fixture << " at " << width;
            EXPECT_GE(quantity->width(), kMinPaletteQuantityEditWidth) << fixture << " at " << width;
        }
    }
}

} // namespace
} // namespace fluvora
