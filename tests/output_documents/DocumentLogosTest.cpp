// The two logos of the documents' header: drawn at build time, found as files by their default paths and
// registered as built-in pictures for "res://" sources.
#include "DocumentsDb.h"

#include "common/qt/Pictures.h"
#include "output/documents/PrintPartlist.h"
#include "output/pictures/RegisteredPictureLookup.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "resources/RegisterResources.h"
#include "tests/output/OutputFakes.h"

#include <QImage>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

// The picture cell of a one-row document laid out at 600 dpi.
const CellPicture* LaidOutPicture(TTablePrinter& printer, const std::string& uri) {
    printer.SetTableDef({R"(<?xml version="1.0" encoding="UTF-8"?>)", "<tables>",
                         R"(<table borderWidth="0.25mm" width="100%"><row><col width="60%" picture=")" + uri +
                             R"(" PictureDPI="300"></col><col width="0">x</col></row></table>)",
                         "</tables>"});
    if (printer.PageCount() != 1)
        return nullptr;
    return printer.Page(0).Child(0).Child(0).Picture().get();
}

TEST(DocumentLogos, FilesAndRegisteredPicturesGiveTheSameLogos) {
    test::DefaultTexts texts;
    test::LogoFolder logos;
    PictureResources resources;
    RegisterMainResources(resources);
    test::FixedMetrics metrics = test::FixedMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    printer.ResourcePictures = RegisteredPictureLookup(resources);
    struct Case {
        const char* file;
        const char* name;
    };
    for (const Case& c :
         {Case{"Pics\\hu\\LSLogo.png", "res://LSLogo.png"}, Case{"Pics\\hu\\RSLogo.png", "res://rslogo"}}) {
        const QImage drawn(QString::fromStdString((logos.path() / "Pics" / "hu").string()) + "/" +
                           QString(c.file).section('\\', -1));
        ASSERT_FALSE(drawn.isNull()) << c.file;
        // Meant at 300 dpi for a cell of about 23 mm height: a wide strip, laid out at twice its pixels.
        EXPECT_GT(drawn.width(), 2 * drawn.height()) << c.file;
        const CellPicture* fromFile = LaidOutPicture(printer, std::string("file://") + c.file);
        ASSERT_NE(fromFile, nullptr) << c.file;
        EXPECT_EQ(fromFile->Width(), drawn.width() * 2);
        EXPECT_EQ(fromFile->Height(), drawn.height() * 2);
        const CellPicture* registered = LaidOutPicture(printer, c.name);
        ASSERT_NE(registered, nullptr) << c.name;
        EXPECT_EQ(registered->Width(), drawn.width() * 2) << c.name;
        EXPECT_EQ(registered->Height(), drawn.height() * 2) << c.name;
    }
    const CellPicture* unknown = LaidOutPicture(printer, "res://NoSuchLogo");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Width(), 0) << "a name that is not registered gives an empty picture";
}

// The default logo paths point into the working folder: without the files the document is rejected.
TEST(DocumentLogos, AMissingLogoFileRejectsTheDocument) {
    test::DefaultTexts texts;
    test::TempDir empty;
    test::WorkingDirScope here(empty.path());
    test::DocumentsDb db;
    DocumentLines lines;
    ASSERT_TRUE(PrintPartlist(db.Sources(), 1, false, lines));
    test::FixedMetrics metrics = test::FixedMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    printer.SetTableDef(lines);
    EXPECT_THROW(printer.PageCount(), ETPTableDef);
}

} // namespace
} // namespace fluvora
