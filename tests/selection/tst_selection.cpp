/*
 * Feeds selections to the program and checks which of them become lookups and with what text. A
 * selection goes through select(), the lookups collect in m_lookups, and the floating window is
 * fetched from window() afterwards. The rules that show are that runs of white space shrink to one
 * blank, that a text equal to the last selection is skipped, and that blank, overlong or
 * switched-off selections are remembered without being looked up. The order of the select() calls
 * therefore matters within a test, as each result depends on the selection before it.
 */
#include "app/Lexorin.h"
#include "app/LineEdit.h"
#include "floating/SelectResultWindow.h"
#include "foundation/config.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SelectionCase.h"

#include <QClipboard>
#include <QPointer>

// Which selections of other programs are looked up, and as what text.
class TestSelection : public SelectionCase {
    Q_OBJECT
private slots:
    void whitespaceRunsBecomeOneBlank_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("looked");
        // Two blanks, a line break and another blank form one run of four characters and become a
        // single blank.
        QTest::newRow("blanks and a line break") << "a  \n b"
                                                 << "a b";
        // The ends are not trimmed: a blank before or after the word survives as one blank.
        QTest::newRow("blanks around a word") << " a "
                                              << " a ";
        QTest::newRow("tab and line breaks") << "hello\t\r\nworld\n"
                                             << "hello world ";
        // The no-break space counts as white space too and comes out as an ordinary blank.
        QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << "a b";
        QTest::newRow("markup") << "<b>x</b> &amp;"
                                << "<b>x</b> &amp;";
    }

    void whitespaceRunsBecomeOneBlank() {
        QFETCH(QString, selected);
        QFETCH(QString, looked);
        QVERIFY(select(selected));
        QCOMPARE(m_lookups, QStringList{looked});
        // A guarded pointer, because the window is deleted when it closes; the pointer then turns
        // null instead of dangling.
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        QVERIFY(floating);
        QCOMPARE(floating->getQueryWord(), looked);
        // No dictionary knows these: the not-found page shows, with the markup as text.
        QTRY_VERIFY_WITH_TIMEOUT(floating->isVisible(), TestEnvironment::kPatientMs);
        QCOMPARE(textOf(floating, "body > .headText"), QStringLiteral("很抱歉，找不到该内容"));
        // The page has no b element, so the selected markup was put in as text and not parsed.
        QCOMPARE(countOf(floating, "b"), 0);
    }

    void theSameSelectionIsLookedUpOnce() {
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(QStringLiteral("hello")));
        // Two blanks at the end shrink to one, which leaves "hello ". That differs from "hello",
        // so it is looked up as a new selection.
        QVERIFY(select(QStringLiteral("hello  ")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello "}));
    }

    // Text selected in the program's own search edit is a selection like any other; the
    // same word selected in another program afterwards is not looked up again.
    void ownSelectionsAreLookedUp() {
        LineEdit* edit = m_shell->edit();
        edit->setText(QStringLiteral("hello"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QStringLiteral("hello"));
        QTRY_COMPARE_WITH_TIMEOUT(m_lookups, QStringList{"hello"}, TestEnvironment::kPatientMs);
        // The program itself holds the selection at this point, so the lookup above came from its
        // own edit and not from another program.
        QVERIFY(QApplication::clipboard()->ownsSelection());
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, QStringList{"hello"});
    }

    void switchedOffSelectionsAreOnlyRemembered() {
        // The old shell goes before the setting changes, so the new one starts with lookups
        // switched off.
        m_shell.reset();
        config::getShared()->setSelectTextEnable(false);
        m_shell = std::make_unique<ShellFixture>();
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, QStringList());
        QVERIFY(!window()->selectResultWindow());
        config::getShared()->setSelectTextEnable(true);
        // Still no lookup after switching on: "hello" was remembered while lookups were off and so
        // is not new. "world" is.
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, QStringList());
        QVERIFY(select(QStringLiteral("world")));
        QCOMPARE(m_lookups, QStringList{"world"});
    }

    void blankSelectionsOpenNothing_data() {
        QTest::addColumn<QString>("blank");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("line breaks") << "\n\n";
    }

    void blankSelectionsOpenNothing() {
        QFETCH(QString, blank);
        QVERIFY(select(QStringLiteral("hello")));
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        floating->closeWindow();
        // Closing takes effect later, so the test waits for the window to be deleted; otherwise
        // the check after the blank selection could find the old one.
        QTRY_VERIFY_WITH_TIMEOUT(!floating, TestEnvironment::kPatientMs);
        QVERIFY(select(blank));
        QCOMPARE(m_lookups, QStringList{"hello"});
        QVERIFY(!window()->selectResultWindow());
        // Remembered: the word selected again is a new selection.
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello"}));
    }

    void longSelectionsAreNotLookedUp() {
        // 29999 letters and one blank make 30000 characters, the longest text still looked up. One
        // more letter makes 30001, which is refused.
        const QString longest = QString(29999, QLatin1Char('w')) + QLatin1Char(' ');
        const QString tooLong = longest + QLatin1Char('x');
        MessageLog log;
        QVERIFY(select(QStringLiteral("hello")));
        QVERIFY(select(tooLong));
        QVERIFY(select(tooLong));
        QCOMPARE(m_lookups, QStringList{"hello"});
        // The overlong text must not be written to the log in full: a line with it would have over
        // 30000 characters.
        for (const QString& line : log.messages())
            QVERIFY(line.size() < 1000);
        // The long selection was the last one: the word is new again. (A window showing the
        // word would only be placed again, so it is closed first.)
        QPointer<SelectResultWindow> floating = window()->selectResultWindow();
        if (floating)
            floating->closeWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!floating, TestEnvironment::kPatientMs);
        QVERIFY(select(QStringLiteral("hello")));
        QCOMPARE(m_lookups, (QStringList{"hello", "hello"}));
        // The blank at the end is kept and counts towards the length, so the third lookup has the
        // full 30000 characters.
        QVERIFY(select(longest));
        QCOMPARE(m_lookups.size(), 3);
        QCOMPARE(m_lookups.last().size(), 30000);
    }
};

LEXORIN_SELECTION_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
