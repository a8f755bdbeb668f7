/*
 * Tests the dialog layer. QtFileFilter turns the program's description|mask filter pairs into Qt
 * name filters, and a non-native QFileDialog must then list files of both letter cases.
 * FakeUiServices records every message and file request and answers questions from a script.
 * QtUiServices can take a quit request before the event loop runs. BuildMessageBox takes its
 * titles and button captions from the program's resource texts.
 */
#include "common/qt/UiServices.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/FakeUiServices.h"
#include <QAbstractButton>
#include <QMessageBox>

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fluvora;

TEST(QtFileFilter, TurnsDescriptionMaskPairsIntoQtFiltersWithBothCasesUnlessTheDescriptionListsThem) {
    struct Case {
        const char* pairs;
        const char* expected;
    };
    // Pairs are split on "|" and masks within a pair on ";", and several filters join with ";;".
    // Each mask appears as given, then in lower and upper case, with repeats dropped. A
    // description that already lists every mask, ignoring case, stands alone. A description with
    // some other parenthesised text still gets the mask list, and a lone description gets "(*)".
    const Case cases[] = {
        {"", ""},
        {"*.prc|*.PRC", "*.prc (*.PRC *.prc)"},
        {"PDF (*.pdf)|*.pdf", "PDF (*.pdf)"},
        {"Excel (*.XLS)|*.xls", "Excel (*.XLS)"},
        {"Texts (*.txt *.log)|*.log;*.txt", "Texts (*.txt *.log)"},
        {"Texts (*.txt)|*.txt;*.log", "Texts (*.txt) (*.txt *.TXT *.log *.LOG)"},
        {"Notes (draft)|*.nt", "Notes (draft) (*.nt *.NT)"},
        {"Pictures|*.png;*.Bmp|All|*", "Pictures (*.png *.PNG *.Bmp *.bmp *.BMP);;All (*)"},
        {"Lonely", "Lonely (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.pairs)), QString::fromUtf8(c.expected)) << c.pairs;
}

// The dialog shows the filter exactly as the caller described it and still lists names in either case.
TEST(QtFileFilter, ADescriptionWithItsPatternsIsShownAsItStandsAndMatchesBothCases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"lower.pdf", "UPPER.PDF", "other.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    // Qt's own widget dialog is used so that its QFileSystemModel can be found as a child below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QtFileFilter(QStringLiteral("PDF (*.pdf)|*.pdf")));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("PDF (*.pdf)")});
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    dialog.setDirectory(dir.path());
    // The model fills in the background; what it lists once it has settled is what the user sees.
    const auto listedNames = [&] {
        QStringList listed;
        const QModelIndex root = model->index(dir.path());
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            // Names the filter rejects may be listed but disabled, so only enabled entries count
            // as shown.
            if (model->flags(index).testFlag(Qt::ItemIsEnabled)) // rejected names are hidden or disabled
                listed << model->fileName(index);
        }
        listed.sort();
        return listed;
    };
    const QStringList expected{QStringLiteral("UPPER.PDF"), QStringLiteral("lower.pdf")};
    // qWaitFor runs the event loop until the listing matches or five seconds pass; the streamed
    // names show what was listed when it fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedNames() == expected; }, 5000))
        << listedNames().join(QLatin1Char(' ')).toStdString();
}

TEST(UiServices, YesNoIsTrueOnlyForYes) {
    FakeUiServices ui;
    // The three scripted answers are used one per question, in order, and both No and None count
    // as not Yes.
    ui.answers = {DialogAnswer::Yes, DialogAnswer::No, DialogAnswer::None};
    EXPECT_TRUE(ui.askYesNo("first?"));
    EXPECT_FALSE(ui.askYesNo("second?", MessageKind::Warning));
    EXPECT_FALSE(ui.askYesNo("third?"));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[1].buttons, DialogButtons::YesNo);
    // A question asked without a kind is recorded as a Confirmation.
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Confirmation);
}

TEST(FakeUiServices, UnscriptedQuestionsAnswerAsIfClosedAndOkMessagesKeepTheScript) {
    FakeUiServices ui;
    ui.answers = {DialogAnswer::Yes};
    ui.showError("boom");
    EXPECT_EQ(ui.askYesNoCancel("save?"), DialogAnswer::Yes); // the script was not used by the error
    // With the script used up, a Yes/No/Cancel question answers Cancel, as a closed dialog would.
    EXPECT_EQ(ui.askYesNoCancel("save?"), DialogAnswer::Cancel);
    // A message offering only Yes answers None when unscripted.
    EXPECT_EQ(ui.message(MessageKind::Confirmation, "sure", DialogButtons::Yes), DialogAnswer::None);
    EXPECT_FALSE(ui.askPassword("Input Password", "Password:").has_value());
    // The file request returns an empty name, but it is still recorded with its filter, as the
    // checks below show.
    EXPECT_TRUE(ui.openFileName({"Import", "*.sdb|*.SDB", {}, {}, {}}).isEmpty());
    EXPECT_EQ(ui.messageTexts(), (QStringList{"boom", "save?", "save?", "sure"}));
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].filter, "*.sdb|*.SDB");
}

TEST(QtUiServices, QuitRequestedBeforeTheLoopRunsEndsItOnceItRuns) {
    QtUiServices ui;
    ui.requestQuit();
    QTimer guard;
    guard.setSingleShot(true);
    // If the early quit were lost, this guard would end the loop with 7 after five seconds, so an
    // exit code of 0 shows the queued quit ended it.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// The message boxes' titles and buttons are the program's texts, so the chosen language's file gives them.
TEST(UiServices, MessageBoxCaptionsComeFromTheProgramsTexts) {
    fluvora::RegisterCommonTexts(fluvora::Resources());
    // These keys override the registered defaults, so the box's captions can be told apart from
    // the built-in English ones.
    fluvora::Resources().set("common.scapdlgyes", "&Igen");
    fluvora::Resources().set("common.scapdlgno", "&Nem");
    fluvora::Resources().set("common.scapdlgcancel", "Mégse");
    fluvora::Resources().set("common.scapdlgconfirm", "Megerősítés");
    const auto box = fluvora::BuildMessageBox(fluvora::MessageKind::Confirmation, "Mentsük?",
                                              fluvora::DialogButtons::YesNoCancel, nullptr);
    EXPECT_EQ(box->windowTitle(), "Megerősítés");
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Igen");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "&Nem");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "Mégse");
    // Only the requested Yes, No and Cancel buttons exist; no Ok button is added.
    EXPECT_EQ(box->button(QMessageBox::Ok), nullptr);
    // Resetting puts the default texts back, so the next box shows the English "Error" and "OK".
    fluvora::Resources().resetToDefaults();
    const auto english =
        fluvora::BuildMessageBox(fluvora::MessageKind::Error, "x", fluvora::DialogButtons::Ok, nullptr);
    EXPECT_EQ(english->windowTitle(), "Error");
    EXPECT_EQ(english->button(QMessageBox::Ok)->text(), "OK");
}
