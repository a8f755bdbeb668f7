#pragma once
#include "common/qt/UiServices.h"

#include <deque>
#include <functional>
#include <vector>

namespace fluvora {

// A UiServices for tests: records every request and answers from scripts instead of opening dialogs.
// Unscripted questions get the answer that closing the dialog would give (No, Cancel, or None for a
// dialog with the single button Yes); OK-only messages always answer Ok and never use the script.
class FakeUiServices : public UiServices {
public:
    struct Message {
        MessageKind kind;
        QString text;
        DialogButtons buttons;
    };
    struct PasswordRequest {
        QString caption;
        QString prompt;
    };

    // What happened, in order.
    std::vector<Message> messages;
    std::vector<PasswordRequest> passwordRequests;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<QString> shellOpened;
    bool shellSucceeds = true; // the desktop has a program for the documents
    int beeps = 0;
    int quitRequests = 0;

    // Scripted answers, used front first.
    std::deque<DialogAnswer> answers;
    std::deque<std::optional<QString>> passwords;
    std::deque<QString> openFiles;
    std::deque<QString> saveFiles;
    QDateTime clock = QDateTime(QDate(2024, 1, 15), QTime(10, 30, 0));
    // Runs while a message is shown, before it is answered: what happens meanwhile elsewhere (another copy
    // of the program writing the database while this one waits for the user).
    std::function<void(const Message&)> whileShown;

    DialogAnswer message(MessageKind kind, const QString& text, DialogButtons buttons) override {
        messages.push_back({kind, text, buttons});
        if (whileShown) {
            const Message shown = messages.back();
            whileShown(shown);
        }
        if (buttons == DialogButtons::Ok)
            return DialogAnswer::Ok;
        if (!answers.empty()) {
            DialogAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (buttons) {
        case DialogButtons::YesNo:
            return DialogAnswer::No;
        case DialogButtons::YesNoCancel:
            return DialogAnswer::Cancel;
        default:
            return DialogAnswer::None;
        }
    }
    std::optional<QString> askPassword(const QString& caption, const QString& prompt) override {
        passwordRequests.push_back({caption, prompt});
        // Taken by hand: GCC 12 reports a false "maybe uninitialized" for std::optional<QString> moved
        // through the generic take() at -O2.
        if (passwords.empty())
            return std::nullopt;
        const bool given = passwords.front().has_value();
        const QString text = given ? *passwords.front() : QString();
        passwords.pop_front();
        if (!given)
            return std::nullopt;
        return text;
    }
    QString openFileName(const FileDialogRequest& request) override {
        openRequests.push_back(request);
        return take(openFiles, QString());
    }
    QString saveFileName(const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return take(saveFiles, QString());
    }
    QDateTime now() const override { return clock; }
    bool openWithShell(const QString& fileName) override {
        shellOpened.push_back(fileName);
        return shellSucceeds;
    }
    void beep() override { ++beeps; }
    void requestQuit() override { ++quitRequests; }

    // Texts of the messages shown, in order.
    QStringList messageTexts() const {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out;
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue, T whenEmpty) {
        if (queue.empty())
            return whenEmpty;
        T v = std::move(queue.front());
        queue.pop_front();
        return v;
    }
};

} // namespace fluvora
