#pragma once
// The two user-data imports of the File menu with their dialogs: from another database file of the
// program (miImportUserData) and from the first version's export file (miImportUserDataFromV1XX), and the
// tree and grid brought up to date afterwards.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace fluvora {

class TBrowser;

class TUserDataImports {
public:
    // Shows the messages window with the lines (modally).
    using ShowMessages = std::function<void(const std::vector<std::string>&)>;
    // applyCaptions applies the current language file's captions to a form; it reaches the messages window.
    TUserDataImports(TBrowser& browser, std::function<void(QWidget&)> applyCaptions);
    // Replaces how the messages window is shown (tests never show a modal window).
    void SetShowMessages(ShowMessages show) { showMessages_ = std::move(show); }

    // The menu handlers: each import under the database error policy. An EFVXFileError of the old-version
    // import is shown with its own message.
    void miImportUserDataClick();
    void miImportUserDataFromV1XXClick();

    // Two questions (all user data goes; bring the offers too?), the file dialog, the import, the refreshed
    // tree and grid memory and the success message. A refused file shows its message and changes nothing.
    void ImportUserData();
    // One question, the file dialog, the import of the .fvx file, the refresh and the success message.
    void ImportUserDataFromV1xx();

private:
    // The tree rebuilt, the grid memory forgotten, and the grid emptied so it never shows deleted rows.
    void RefreshAfterImport();
    QString Text(const char* id) const;
    QString Text(const char* id, const QString& fileName) const;

    TBrowser& browser_;
    std::function<void(QWidget&)> applyCaptions_;
    ShowMessages showMessages_;
};

} // namespace fluvora
