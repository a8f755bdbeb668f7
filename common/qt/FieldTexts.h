#pragma once
// Texts the program puts into length-limited fields. A field's limit bounds what its user types; a stored
// text that is longer (from older data or an import) is shown and kept whole, so a save of the record's other
// fields writes it back unchanged. While it is longer the user may shorten it but never lengthen it; once it
// is within the limit the limit holds again.
class QLineEdit;
class QPlainTextEdit;
class QString;

namespace fluvora {

// The edit's own maximum length (as the page gave it) is its limit.
void SetFieldText(QLineEdit* edit, const QString& text);

// What the user types or pastes into the memo is kept to `limit` characters: what goes beyond is dropped
// where it was put in.
void LimitMemoLength(QPlainTextEdit* memo, int limit);
// The memo's text, whole (see LimitMemoLength).
void SetFieldText(QPlainTextEdit* memo, const QString& text);

} // namespace fluvora
