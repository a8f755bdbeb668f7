// Length-limited fields: what the user types stays within the limit, a longer text the program puts there
// stays whole and can only get shorter.
#include "common/qt/FieldTexts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

TEST(FieldTexts, ALineEditKeepsAStoredTextWholeAndLimitsWhatIsTyped) {
    QLineEdit edit;
    edit.setMaxLength(100);
    const QString stored(150, QChar(u'ő'));
    SetFieldText(&edit, stored);
    EXPECT_EQ(edit.text(), stored);
    edit.end(false);
    QTest::keyClicks(&edit, "xy");
    EXPECT_EQ(edit.text(), stored) << "nothing added to an over-long text";
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, "xyz");
    EXPECT_EQ(edit.text(), QString(148, QChar(u'ő'))) << "a shortened text does not grow again";
    // A record of a text within the limit: the limit holds again, also after a longer one.
    SetFieldText(&edit, "Kovács");
    edit.end(false);
    QTest::keyClicks(&edit, QString(120, 'x'));
    EXPECT_EQ(edit.text(), "Kovács" + QString(94, 'x'));
    SetFieldText(&edit, stored);
    edit.clear();
    QTest::keyClicks(&edit, QString(120, 'x'));
    EXPECT_EQ(edit.text(), QString(100, 'x'));
}

TEST(FieldTexts, AMemoKeepsAStoredTextWholeAndDropsWhatIsTypedBeyondTheLimit) {
    QPlainTextEdit memo;
    LimitMemoLength(&memo, 20);
    const QString stored = QString(15, 'a') + "\n" + QString(14, 'b'); // 30 characters
    SetFieldText(&memo, stored);
    EXPECT_EQ(memo.toPlainText(), stored);
    QTextCursor at = memo.textCursor();
    at.setPosition(5);
    memo.setTextCursor(at);
    QTest::keyClicks(&memo, "xyz");
    EXPECT_EQ(memo.toPlainText(), stored) << "typed in the middle of an over-long text: dropped there";
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClicks(&memo, "xyz");
    EXPECT_EQ(memo.toPlainText(), QString(4, 'a') + QString(10, 'a') + "\n" + QString(14, 'b'));
    // Within the limit, what is pasted is cut where it went in; the text after it stays.
    SetFieldText(&memo, "abc");
    at.setPosition(1);
    memo.setTextCursor(at);
    memo.insertPlainText(QString(30, 'z'));
    EXPECT_EQ(memo.toPlainText(), "a" + QString(17, 'z') + "bc");
}

} // namespace
