#include "common/qt/FieldTexts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace fluvora {

namespace {

// A field's designed limit and how long its text may be now (the longer of the limit and its text), owned
// by the field.
class FieldLimit : public QObject {
public:
    FieldLimit(QObject* field, int limit) : QObject(field), Limit(limit), Allowed(limit) {}
    const int Limit;
    int Allowed;
};

// By its type: the class has no meta-object of its own, so findChild would take any child for it.
FieldLimit* LimitOf(const QObject* field) {
    for (QObject* child : field->children())
        if (auto* limit = dynamic_cast<FieldLimit*>(child))
            return limit;
    return nullptr;
}

// The allowance follows the text down to the limit, so typing never lengthens an over-long text.
FieldLimit* LineLimit(QLineEdit* edit) {
    if (FieldLimit* limit = LimitOf(edit))
        return limit;
    auto* limit = new FieldLimit(edit, edit->maxLength());
    QObject::connect(edit, &QLineEdit::textChanged, limit, [edit, limit] {
        limit->Allowed = std::max(limit->Limit, static_cast<int>(edit->text().size()));
        edit->setMaxLength(limit->Allowed);
    });
    return limit;
}

int MemoLength(const QPlainTextEdit* memo) {
    return memo->document()->characterCount() - 1; // without the closing paragraph mark
}

void KeepMemoInAllowance(QPlainTextEdit* memo, FieldLimit* limit) {
    const int length = MemoLength(memo);
    const int excess = length - limit->Allowed;
    if (excess > 0) {
        // What the user typed or pasted ends at the cursor; a text set from outside leaves the cursor at its
        // start, and then its end goes.
        const int typedEnd = memo->textCursor().position();
        const int end = typedEnd >= excess ? typedEnd : length;
        QTextCursor cut(memo->document());
        cut.setPosition(end - excess);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    limit->Allowed = std::max(limit->Limit, MemoLength(memo));
}

} // namespace

void SetFieldText(QLineEdit* edit, const QString& text) {
    FieldLimit* limit = LineLimit(edit);
    // Raised before the text changes, so neither the old nor the new text is cut on the way.
    const int longest =
        std::max({limit->Limit, static_cast<int>(edit->text().size()), static_cast<int>(text.size())});
    edit->setMaxLength(longest);
    edit->setText(text);
    limit->Allowed = std::max(limit->Limit, static_cast<int>(text.size()));
    edit->setMaxLength(limit->Allowed);
}

void LimitMemoLength(QPlainTextEdit* memo, int limit) {
    auto* owned = new FieldLimit(memo, limit);
    QObject::connect(memo, &QPlainTextEdit::textChanged, owned,
                     [memo, owned] { KeepMemoInAllowance(memo, owned); });
}

void SetFieldText(QPlainTextEdit* memo, const QString& text) {
    FieldLimit* limit = LimitOf(memo);
    if (limit != nullptr)
        limit->Allowed = INT_MAX;
    memo->setPlainText(text);
    if (limit != nullptr)
        limit->Allowed = std::max(limit->Limit, MemoLength(memo));
}

} // namespace fluvora
