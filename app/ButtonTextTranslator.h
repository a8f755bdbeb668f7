#pragma once
#include <QTranslator>

namespace fluvora {

// The toolkit's own dialogs (files, printing) name their OK and Cancel buttons with the language file's
// words, so a button means one thing in one word throughout the program, whatever word the toolkit's
// own translation prefers.
class ButtonTextTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace fluvora
