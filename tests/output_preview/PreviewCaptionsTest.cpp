// The preview, the progress window and the printing page as the shipped language files caption them: each
// file captions every captioned control, and each caption fits its control.
#include "output/pages/TpPrinting.h"
#include "output/preview/TfPrintPv.h"
#include "output/preview/TfProgress.h"
#include "tests/output_preview/PreviewRig.h"

#include "common/config/IniFile.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <map>

namespace fluvora {
namespace {

// "control=caption" of one form in a language file.
std::map<QString, QString> Captions(const char* language, const std::string& form) {
    const IniFile ini(test::SourceDir() / "data" / "Languages" / language);
    std::map<QString, QString> out;
    for (const std::string& line : ini.ReadSectionValues("Captions")) {
        const auto eq = line.find('=');
        if (line.rfind(form + ".", 0) == 0 && eq != std::string::npos)
            out[QString::fromStdString(line.substr(form.size() + 1, eq - form.size() - 1))] =
                QString::fromStdString(line.substr(eq + 1));
    }
    return out;
}

// Room for a caption: a button's width less its frame, a label's width, the part of a panel button that the
// picture on its left leaves on both sides of the centred text.
int Room(QWidget* w) {
    if (auto* panel = qobject_cast<TPanelAsButton*>(w))
        return panel->width() - 2 * (15 + 58 + 4);
    if (qobject_cast<QPushButton*>(w))
        return w->width() - 12;
    return w->width();
}

void ExpectCaptionsFit(const char* language, const std::string& form, const std::vector<QWidget*>& controls) {
    const std::map<QString, QString> captions = Captions(language, form);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        const auto it = captions.find(name);
        if (it == captions.end()) {
            ADD_FAILURE() << language << " has no caption for " << form << "." << name.toStdString();
            continue;
        }
        const int width = QFontMetrics(control->font()).horizontalAdvance(it->second);
        EXPECT_LE(width, Room(control)) << language << ": " << form << "." << name.toStdString() << " \""
                                        << it->second.toStdString() << "\"";
    }
    for (const std::string window : {"fPrintPv", "fProgress"}) {
        if (form == window) {
            EXPECT_TRUE(captions.count(QString::fromStdString(window))) << language << " titles " << window;
        }
    }
}

TEST(PreviewCaptions, BothLanguagesCaptionEveryControlAndEachFits) {
    for (const char* language : {"English.lng", "Magyar.lng"}) {
        test::PreviewRig rig(1);
        TfPrintPv& f = *rig.form;
        ExpectCaptionsFit(language, "fPrintPv",
                          {f.bPageSetup, f.lPage, f.lZoom, f.bClose, f.bPrint, f.bSaveToPDF, f.lPDFResolution,
                           f.lPDFQuality});
        TfProgress progress(nullptr);
        ExpectCaptionsFit(language, "fProgress", {});
        TpPrinting page(nullptr);
        QFont face(QStringLiteral("Arial"));
        face.setPixelSize(13);
        page.setFont(face);
        ExpectCaptionsFit(language, "fMain",
                          {page.pPRCaption, page.bPROffer, page.bPROfferWODiscount, page.bPRPartlist,
                           page.bPRPartlistWPrices, page.bPRCancel});
    }
}

} // namespace
} // namespace fluvora
