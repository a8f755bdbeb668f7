#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace fluvora {

// The kind of a message dialog; it picks the icon and the title.
enum class MessageKind { Warning, Error, Information, Confirmation };

// The button sets the program's dialogs use.
enum class DialogButtons { Ok, Yes, YesNo, YesNoCancel };

// The button that closed a dialog; None when it was closed without one (window close, Escape on a
// dialog without an escape button).
enum class DialogAnswer { None, Ok, Yes, No, Cancel };

// What an open or save dialog is asked for. The filter is written as "description|mask" pairs joined by
// '|' ("*.prc|*.PRC"); a mask may hold several patterns separated by ';'.
struct FileDialogRequest {
    QString title;
    QString filter;
    QString defaultSuffix; // without the dot; added to a typed name that has no suffix
    QString proposedName;  // file name shown at first (a save dialog's suggestion)
    QString directory;     // starting folder; empty for the current one
};

// Everything a handler needs from the desktop that would block, wait for a person or reach outside the
// program. Handlers get it passed in instead of calling dialogs directly, so tests can script the
// answers and read back what was shown.
class UiServices {
public:
    virtual ~UiServices() = default;

    // A modal message with the given buttons; returns the button pressed.
    virtual DialogAnswer message(MessageKind kind, const QString& text, DialogButtons buttons) = 0;
    // The masked password prompt; nullopt when cancelled.
    virtual std::optional<QString> askPassword(const QString& caption, const QString& prompt) = 0;
    // File dialogs; the empty text when cancelled.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // Opens a document with the program the desktop associates with it; false when the desktop has none
    // (or refused).
    virtual bool openWithShell(const QString& fileName) = 0;
    virtual void beep() = 0;
    // Asks the application to end once control is back in its event loop.
    virtual void requestQuit() = 0;

    // Shorthands for the common cases.
    void showWarning(const QString& text) { message(MessageKind::Warning, text, DialogButtons::Ok); }
    void showError(const QString& text) { message(MessageKind::Error, text, DialogButtons::Ok); }
    void showInformation(const QString& text) { message(MessageKind::Information, text, DialogButtons::Ok); }
    // Yes/No question; true only for Yes.
    bool askYesNo(const QString& text, MessageKind kind = MessageKind::Confirmation) {
        return message(kind, text, DialogButtons::YesNo) == DialogAnswer::Yes;
    }
    DialogAnswer askYesNoCancel(const QString& text, MessageKind kind = MessageKind::Confirmation) {
        return message(kind, text, DialogButtons::YesNoCancel);
    }
};

// The filter of a FileDialogRequest in Qt's notation ("desc (patterns);;desc (patterns)"). A description that
// already ends with its patterns ("PDF (*.pdf)|*.pdf") is shown as it stands; otherwise every "*.ext" pattern
// is offered in lower and upper case as well, so that a filter of "*.prc|*.PRC" reads the same wherever file
// names are matched by case.
QString QtFileFilter(const QString& pairs);

// The Qt implementation: message boxes, QInputDialog, QFileDialog, the system clock and the desktop's
// URL handler. Dialogs are parented to the given window (which may change, e.g. once the main window
// exists).
// The message box of the desktop services: its title and button captions are the program's texts
// (common.scapdlg...), so a language file translates them.
std::unique_ptr<QMessageBox> BuildMessageBox(MessageKind kind, const QString& text, DialogButtons buttons,
                                             QWidget* parent);

class QtUiServices : public UiServices {
public:
    explicit QtUiServices(QWidget* parent = nullptr) : parent_(parent) {}
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    DialogAnswer message(MessageKind kind, const QString& text, DialogButtons buttons) override;
    std::optional<QString> askPassword(const QString& caption, const QString& prompt) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QDateTime now() const override;
    bool openWithShell(const QString& fileName) override;
    void beep() override;
    void requestQuit() override;

private:
    QWidget* parent_;
};

} // namespace fluvora
