/*
 * Implements the desktop services with Qt dialogs, parenting each one to parent_ as it is when the
 * call is made. QtFileDialog filters are translated from "description|mask" pairs into Qt's
 * "description (patterns)" form, adding case variants of "*.ext" patterns unless the description
 * already lists its own patterns. Message boxes and the password prompt take their titles and
 * button captions from the program's "common" texts. File dialogs share prepareFileDialog, then
 * set open or save mode, and return the empty text when cancelled.
 */
#include "common/qt/UiServices.h"

#include "common/core/ResourceStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

namespace fluvora {

namespace {

// "*.ext" in both cases besides the pattern as written, without repeats.
void addPatternVariants(QStringList& out, const QString& pattern) {
    // The pattern as written comes first, so its own spelling leads the list; lower and upper case
    // follow only for "*.ext" masks.
    QStringList variants{pattern};
    if (pattern.startsWith(QLatin1String("*."))) {
        variants << pattern.toLower() << pattern.toUpper();
    }
    for (const QString& v : variants) {
        // Skipping patterns already present keeps "*.prc" from appearing twice when it is already
        // lower case.
        if (!v.isEmpty() && !out.contains(v))
            out << v;
    }
}

// The patterns in lower case, without repeats, for comparing two lists regardless of case and order.
QStringList foldedPatterns(const QStringList& patterns) {
    QStringList folded;
    for (const QString& p : patterns)
        if (!folded.contains(p.toLower()))
            folded << p.toLower();
    // Sorting makes the comparison ignore order as well as case.
    folded.sort();
    return folded;
}

// True when the description already ends with its own list of the mask's patterns ("PDF (*.pdf)"): the
// dialog shows it as it stands, and it matches names regardless of case, so nothing needs adding.
bool describesOwnPatterns(const QString& description, const QStringList& maskPatterns) {
    if (!description.endsWith(QLatin1Char(')')))
        return false;
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return false;
    // Strips the parentheses: for "PDF (*.pdf)", open is 4 and the length is 11, giving mid(5, 5),
    // which is "*.pdf".
    const QString listed = description.mid(open + 1, description.size() - open - 2);
    // Patterns inside the parentheses may be separated by spaces, semicolons or both.
    const QStringList own = listed.split(QRegularExpression(QStringLiteral("[ ;]+")), Qt::SkipEmptyParts);
    return !own.isEmpty() && foldedPatterns(own) == foldedPatterns(maskPatterns);
}

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

QString CommonCaption(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

// Titles and button captions are the program's own texts, so a language file translates them.
QString titleFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return CommonCaption("scapdlgwarning");
    case MessageKind::Error:
        return CommonCaption("scapdlgerror");
    case MessageKind::Information:
        return CommonCaption("scapdlginformation");
    case MessageKind::Confirmation:
        return CommonCaption("scapdlgconfirm");
    }
    return QString();
}

QMessageBox::StandardButtons buttonsFor(DialogButtons buttons) {
    switch (buttons) {
    case DialogButtons::Ok:
        return QMessageBox::Ok;
    case DialogButtons::Yes:
        return QMessageBox::Yes;
    case DialogButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    const QString filter = QtFileFilter(request.filter);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    dialog.setViewMode(QFileDialog::Detail);
}

QString runFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives the empty text when nothing is selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString QtFileFilter(const QString& pairs) {
    if (pairs.isEmpty())
        return QString();
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts alternate description and mask, so each step of two reads one pair.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // An odd count leaves the last description without a mask, and it then matches every file.
        const QString mask = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        QStringList maskPatterns;
        for (const QString& p : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            maskPatterns << p.trimmed();
        // A description that already lists exactly its mask's patterns is kept as written, with no
        // case variants added.
        if (describesOwnPatterns(description, maskPatterns)) {
            filters << description;
            continue;
        }
        QStringList patterns;
        for (const QString& p : maskPatterns)
            addPatternVariants(patterns, p);
        // A mask holding only separators still yields a usable filter.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // "Programs|*.prc" becomes "Programs (*.prc *.PRC)".
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    // Qt separates filters with ";;", and the first one is selected by default.
    return filters.join(QStringLiteral(";;"));
}

std::unique_ptr<QMessageBox> BuildMessageBox(MessageKind kind, const QString& text, DialogButtons buttons,
                                             QWidget* parent) {
    auto box =
        std::make_unique<QMessageBox>(iconFor(kind), titleFor(kind), text, buttonsFor(buttons), parent);
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "scapdlgok"},
        {QMessageBox::Yes, "scapdlgyes"},
        {QMessageBox::No, "scapdlgno"},
        {QMessageBox::Cancel, "scapdlgcancel"},
    };
    // box->button returns null for buttons not in this box's set, so only the buttons shown are
    // renamed.
    for (const auto& [which, id] : captions)
        if (QAbstractButton* button = box->button(which))
            button->setText(CommonCaption(id));
    return box;
}

DialogAnswer QtUiServices::message(MessageKind kind, const QString& text, DialogButtons buttons) {
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(kind, text, buttons, parent_);
    // With standard buttons, exec returns the StandardButton that was pressed.
    switch (box->exec()) {
    case QMessageBox::Ok:
        return DialogAnswer::Ok;
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Cancel:
        return DialogAnswer::Cancel;
    // Closing the box with the window or Escape, without a button, ends here.
    default:
        return DialogAnswer::None;
    }
}

std::optional<QString> QtUiServices::askPassword(const QString& caption, const QString& prompt) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    // Password echo mode masks what is typed.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(CommonCaption("scapdlgok"));
    dialog.setCancelButtonText(CommonCaption("scapdlgcancel"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtUiServices::openFileName(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    prepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtUiServices::saveFileName(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    prepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Callers that must not overwrite silently ask the question themselves, with their own text.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    return runFileDialog(dialog);
}

QDateTime QtUiServices::now() const {
    return QDateTime::currentDateTime();
}

bool QtUiServices::openWithShell(const QString& fileName) {
    // Made absolute, so a relative name resolves against the program's current folder, not the
    // desktop's.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

void QtUiServices::beep() {
    QApplication::beep();
}

void QtUiServices::requestQuit() {
    // Queued, so a request made before the event loop runs (a failed start) still ends it.
    if (QCoreApplication::instance() == nullptr)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

} // namespace fluvora
