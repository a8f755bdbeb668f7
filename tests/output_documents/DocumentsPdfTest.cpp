// Both documents of a realistic offer in Hungarian, printed through Qt's PDF printer and read back with
// pdftotext: the labels of the language file and the amounts in the Hungarian number form.
#include "DocumentsDb.h"
#include "LaidOutDocument.h"

#include "common/core/ResourceStrings.h"
#include "output/documents/PrintPartlist.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "tests/output/OutputFakes.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fluvora {
namespace {

// pdftotext is the independent judge here: without it the test fails in CI and is skipped elsewhere.
bool HavePdfToText() {
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty())
        return true;
    if (std::getenv("CI") != nullptr)
        ADD_FAILURE() << "pdftotext is missing (poppler-utils)";
    return false;
}

// Prints the document as the preview's printer would, into a PDF, and returns pdftotext's layout text
// with no-break spaces as plain blanks.
QString PrintedText(const DocumentLines& document, const test::TempDir& dir, int& pages) {
    test::LaidOutDocument laidOut(document);
    TTablePrinter& tpDoc = laidOut.printer;
    const QString pdf = QString::fromStdString(dir.file("document.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    tpDoc.PrintAll(printer);
    pages = tpDoc.PageCount();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QChar(0x00A0), ' ');
    return text;
}

struct HungarianOffer {
    test::DefaultTexts texts;
    test::LogoFolder logos;
    test::TempDir out;
    test::DocumentsDb db;
    HungarianOffer() {
        test::LoadLanguageFile("Magyar");
        db.app.locale = NumberLocale::hungarian();
        db.InsertOfferOfChimneys(1, 3);
    }
};

void ExpectAll(const QString& text, const QStringList& wanted) {
    for (const QString& w : wanted)
        EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n--- printed text ---\n" << text.toStdString();
}

// Chimneys of 2, 3 and 4 pieces at 251 000, 252 000 and 253 000 Ft: 2 270 000 net; 18 pallets at 4 500
// (81 000) and packing at 1 200 (21 600); sum 2 372 600, VAT 27 % 640 602, owing 3 013 202.
TEST(DocumentsPdf, PriceOfferInHungarian) {
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext missing";
    HungarianOffer f;
    DocumentLines lines;
    ASSERT_TRUE(PrintPriceoffer(f.db.Sources("2024. 03. 15."), 1, true, lines));
    int pages = 0;
    const QString text = PrintedText(lines, f.out, pages);
    EXPECT_EQ(pages, 2) << "three chimneys: the notes start page 2";
    if (std::getenv("FLUVORA_SHOW_PDF_TEXT"))
        std::cout << text.toStdString();
    ExpectAll(text, {"AJÁNLAT",
                     "Budapesti gyár | Szegedi gyár",
                     "Vevő neve:",
                     "Kovács és Társa Építőipari Bt.",
                     "Ajánlat neve:",
                     "Társasház Budapest",
                     "Érvényes:",
                     "Az ajánlat 30 napig érvényes.",
                     "Termék",
                     "Engedmény",
                     "Egységár",
                     "Érték (HUF)",
                     "1. QRV14S - 8,33 fm",
                     "3. QRV14S - 7,67 fm",
                     "Tisztítóajtó",
                     "Torkolati kúp",
                     "Raklap: EUR raklap",
                     "12,50 %",
                     "251 000",
                     "502 000",
                     "1 012 000",
                     "Kémények összesen",
                     "9 db",
                     "2 270 000",
                     "Raklapok összesen",
                     "18 db",
                     "81 000",
                     "Csomagolási díjak összesen",
                     "21 600",
                     "Összesen",
                     "2 372 600",
                     "ÁFA 27 %",
                     "640 602",
                     "Fizetendő",
                     "3 013 202",
                     "Megjegyzés:",
                     "Szállítás áprilisban, daruval.",
                     "A fenti termékeket megrendelem:",
                     "Megrendelő",
                     "1/2",
                     "2/2"});
}

// The first chimney: two pieces at 12.5 % discount. Unit prices R(0.875 x 6 500) = 5 688, R(0.875 x 11 200)
// = 9 800, R(0.875 x 16 800) = 14 700; values 48 x 5 688 = 273 024, 2 x 9 800 = 19 600, 2 x 14 700 = 29 400;
// parts 322 024; 4 pallets 18 000, packing 4 800; net 344 824, VAT 93 102 (93 102.48), gross 437 926.
TEST(DocumentsPdf, PartListInHungarian) {
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext missing";
    HungarianOffer f;
    DocumentLines lines;
    ASSERT_TRUE(PrintPartlist(f.db.Sources("2024. 03. 15."), 1001, true, lines));
    int pages = 0;
    const QString text = PrintedText(lines, f.out, pages);
    EXPECT_EQ(pages, 1);
    ExpectAll(text, {"ALKATRÉSZJEGYZÉK",
                     "Vevő neve:",
                     "Kovács és Társa Építőipari Bt.",
                     "Kéménytípus:",
                     "QRV14S",
                     "8,33 fm",
                     "Rendelt [db]",
                     "2 db",
                     "2024. 03. 15.",
                     "egységár",
                     "Érték (HUF)",
                     "köpenyelem",
                     "4100021",
                     "24 db",
                     "48 db",
                     "5 688",
                     "273 024",
                     "9 800",
                     "19 600",
                     "14 700",
                     "29 400",
                     "Összesen engedménnyel",
                     "322 024",
                     "Raklap",
                     "4 db",
                     "18 000",
                     "Csomagolási díj",
                     "4 800",
                     "Nettó eladási ár",
                     "344 824",
                     "ÁFA 27 %",
                     "93 102",
                     "Bruttó eladási ár",
                     "437 926"});
}

} // namespace
} // namespace fluvora
