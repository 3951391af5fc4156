/*
 * Puts the shared message box through its notes, yes-or-no questions and name entry, checking
 * text, buttons, place, answers and how long it stays. A note returns to its caller at once,
 * whereas a question or name entry holds the caller until it is answered. The cases therefore
 * queue their keys and clicks, by a timer or onMessageBox, before they open such a box. Because
 * the box is shared, it can carry text, style and timers from one call to the next, and many
 * checks are about what must not be left over.
 */
#include "app/AppConstants.h"
#include "app/Lexorin.h"
#include "app/MainPage.h"
#include "app/MsgBox.h"
#include "foundation/Resource.h"
#include "home/HomePage.h"
#include "home/HomepageDailysentence.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellCase.h"
#include "tests/support/TestSeams.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationPage.h"

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>

namespace {
QString boxText(MsgBox* box, const char* label) {
    return box->findChild<QLabel*>(QLatin1String(label))->text();
}

QLineEdit* nameField(MsgBox* box) {
    return box->findChild<QLineEdit*>(QStringLiteral("wordbookName"));
}

// Types text into the field as an input method commits it, Chinese included.
void typeInto(QWidget* field, const QString& text) {
    // One event commits the whole text at the cursor, so a field that still holds text has to be
    // cleared first if the new text is to stand alone.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

// What the message box shows while a variant is up.
struct BoxLook {
    // Stays false when the box never came up, so a case has to check it before it relies on the
    // other fields.
    bool shown = false;
    QStringList parts; // those not hidden, in the form's order
    QSize size;
    QString title;
    QString content;
    QString noText;
    QString noStyle;
    QColor noColour; // as drawn, when the button is shown
    QString yesText;
};

BoxLook lookOf(MsgBox* box) {
    BoxLook look;
    look.shown = box->isVisible();
    for (const char* name : {"widgetTitle", "lblTitle", "btnClose", "widgetImage", "lblContent", "widget",
                             "wordbookName", "widgetButton", "btnNo", "btnYes"}) {
        // isHidden asks about the part itself and not about its parents, so parts inside a hidden
        // container are still listed unless they were hidden on their own.
        if (!box->findChild<QWidget*>(QLatin1String(name))->isHidden())
            look.parts << QLatin1String(name);
    }
    look.size = box->size();
    look.title = boxText(box, "lblTitle");
    look.content = boxText(box, "lblContent");
    QPushButton* no = ShellCase::boxButton(box, "btnNo");
    look.noText = no->text();
    look.noStyle = no->styleSheet();
    // Grabbed near the left edge at half height, away from the middle of the button where the
    // caption would colour the pixel. A hidden button leaves the colour invalid.
    if (no->isVisible())
        look.noColour = no->grab().toImage().pixelColor(4, no->height() / 2);
    look.yesText = ShellCase::boxButton(box, "btnYes")->text();
    return look;
}

// Runs a variant of the message box; a modal one is looked at once it is up and dismissed
// with Escape.
BoxLook runBoxVariant(MsgBox* box, const QString& variant) {
    // These three are notes and return at once. The other variants wait for an answer, so their
    // look has to be taken from inside the call.
    const bool modal = !QStringList{"showBox", "aboutMsgBox", "showExportWordBookBox"}.contains(variant);
    auto look = std::make_shared<BoxLook>();
    // Queued before the box is opened: the waiting call runs its own event loop, the timer fires
    // in it, and the Escape sent at the end lets the call return.
    if (modal)
        QTimer::singleShot(0, box, [box, look] {
            *look = lookOf(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    const QString title = QStringLiteral("新建单词本");
    const QString text = QStringLiteral("content");
    const QString placeholder = QStringLiteral("placeholder");
    // A name that matches no branch opens nothing, and the look comes back with shown still false.
    if (variant == QLatin1String("showBox"))
        box->showBox(text, QPoint(), -1);
    else if (variant == QLatin1String("aboutMsgBox"))
        box->aboutMsgBox(text, AboutMsgBoxTips);
    else if (variant == QLatin1String("showExportWordBookBox"))
        box->showExportWordBookBox(text, QPoint(100, 100), 0);
    else if (variant == QLatin1String("selectMsgBox"))
        box->selectMsgBox(title, text);
    else if (variant == QLatin1String("showDeleteWordBook"))
        box->showDeleteWordBook();
    else if (variant == QLatin1String("showClearWordBook"))
        box->showClearWordBook();
    else if (variant == QLatin1String("logoutConfirm"))
        box->logoutConfirm();
    else if (variant == QLatin1String("wordBookMsgBox"))
        box->wordBookMsgBox(title, text, placeholder);
    else if (variant == QLatin1String("getText"))
        box->getText(title, text, placeholder);
    else if (variant == QLatin1String("getWordbookName"))
        box->getWordbookName(title, text, placeholder);
    // A note may come up with a delay, as aboutMsgBox does, so its look is taken once it is
    // visible; if that does not happen in time, the empty look is returned.
    if (!modal && QTest::qWaitFor([box] { return box->isVisible(); }))
        *look = lookOf(box);
    return *look;
}

} // namespace

// The program's one message box: its notes, questions and name entry. The cases share one
// main window, which the box centres on.
class TestShellMsgBox : public ShellCase {
    Q_OBJECT
public:
    TestShellMsgBox() : ShellCase(false) {}

private slots:
    // -1 centres the box; 0 to 3 name the corner of the box that is to lie on the given point.
    void msgBox_placesNotes_data() {
        QTest::addColumn<int>("corner");
        QTest::newRow("centre") << -1;
        QTest::newRow("top-left") << 0;
        QTest::newRow("top-right") << 1;
        QTest::newRow("bottom-left") << 2;
        QTest::newRow("bottom-right") << 3;
    }

    void msgBox_placesNotes() {
        QFETCH(int, corner);
        MsgBox* box = MsgBox::getShared();
        const QPoint pos(400, 300);
        box->showBox(QStringLiteral("note"), pos, corner);
        QVERIFY(box->isVisible());
        const QRect shown = box->geometry();
        QCOMPARE(shown.size(), QSize(322, 202));
        Lexorin* window = shell().window();
        // The box is centred 70 pixels to the right of the window's centre. For a window of 802 ×
        // 628 at the screen's origin, rect().center() is 400,313 and the box's centre has to be
        // 470,313.
        const QPoint centre = window->mapToGlobal(QPoint(0, 0)) + window->rect().center() + QPoint(70, 0);
        // In the order of the corner numbers. QRect's right and bottom are the last pixels inside,
        // so with corner 3 at 400,300 a box of 322 × 202 starts at 79,99.
        const QPoint expected[] = {shown.topLeft(), shown.topRight(), shown.bottomLeft(),
                                   shown.bottomRight()};
        if (corner < 0)
            QCOMPARE(shown.center(), centre);
        else
            QCOMPARE(expected[corner], pos);
        QCOMPARE(boxButton(box, "btnNo")->text(), QStringLiteral("取消"));
    }

    // Pages ask for notes by signal; the window shows them in the message box.
    void msgBox_showsThePagesNotes_data() {
        QTest::addColumn<int>("page"); // 0 the daily sentence card, 1 and 2 the translation page
        QTest::newRow("home note") << 0;
        QTest::newRow("translation note") << 1;
        QTest::newRow("translation tip") << 2;
    }

    void msgBox_showsThePagesNotes() {
        QFETCH(int, page);
        MsgBox* box = MsgBox::getShared();
        // Hidden first, so that a visible box below has to come from the signal. The text differs
        // for each page, so one left by an earlier row would not match.
        box->hide();
        const QString note = QStringLiteral("note %1").arg(page);
        if (page == 0) {
            emit mainPage()->homePage()->dailySentence()->noteAsked(note);
        } else {
            TranslationFunctionPage* translation = shell().window()->GetTranslationPage()->functionPage();
            if (page == 1)
                emit translation->noteAsked(note);
            else
                emit translation->tipAsked(note);
        }
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), TestEnvironment::kPatientMs);
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblContent"))->text(), note);
        box->hide();
    }

    void msgBox_notesCloseAfterTwoSeconds() {
        MsgBox::releaseShared(); // a box as the program makes it, closing notes on its own
        MsgBox* box = MsgBox::getShared();
        QSignalSpy closed(box, &QDialog::finished);
        QElapsedTimer clock;
        // Started before the note is shown, so the time measured cannot come out shorter than the
        // time the note was up.
        clock.start();
        box->showBox(QStringLiteral("note"), QPoint(), -1);
        QVERIFY(box->isVisible());
        // Looks only at timers owned directly by the box; one of them must be running with the
        // auto-close interval.
        const QList<QTimer*> timers = box->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(std::any_of(timers.begin(), timers.end(), [](QTimer* timer) {
            return timer->isActive() && timer->interval() == MsgBox::kAutoCloseMs;
        }));
        QVERIFY(closed.wait(kAnswerMs));
        QVERIFY(!box->isVisible());
        // Qt's coarse timers may be off by 5 percent, so a wait of 2000 ms can end after 1900.
        QVERIFY(clock.elapsed() >= 1900);
        // This kind of note appears only after a short delay, hence the check that it is not
        // visible yet, and then closes on its own like the first.
        box->aboutMsgBox(QStringLiteral("about"), AboutMsgBoxSuccess);
        QVERIFY(!box->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), TestEnvironment::kPatientMs);
        QVERIFY(closed.wait(kAnswerMs));
        QVERIFY(!box->isVisible());
    }

    // The 11-pixel band around the white content is the box's own background.
    void msgBox_bandIsTheBoxsBackground() {
        MsgBox* box = MsgBox::getShared();
        box->showBox(QStringLiteral("band"), QPoint(), -1);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QImage shown = box->grab().toImage();
        const QColor band(238, 238, 236);
        // Two opposite corners and a point near the middle of the left and top sides, each within
        // 11 pixels of an edge.
        for (const QPoint& point :
             {QPoint(0, 0), QPoint(10, shown.height() / 2), QPoint(shown.width() - 1, shown.height() - 1),
              QPoint(shown.width() / 2, 5)})
            QCOMPARE(shown.pixelColor(point), band);
        // The first and last white pixels, counted from opposite corners. In a box 322 wide the
        // band on the right covers 311 to 321, so 322 - 12 = 310 is still white.
        for (const QPoint& point : {QPoint(11, 11), QPoint(shown.width() - 12, shown.height() - 12)})
            QCOMPARE(shown.pixelColor(point), QColor(Qt::white));
        box->closeMsgBox();
    }

    void msgBox_aboutNoteWithAnUnknownTypeKeepsTheIcon() {
        MsgBox* box = MsgBox::getShared();
        QLabel* icon = box->findChild<QLabel*>(QStringLiteral("labelImage"));
        // Gives the icon a known picture first. The unknown type 5 below has to leave that picture
        // in place rather than clear or replace it.
        box->aboutMsgBox(QStringLiteral("failed"), AboutMsgBoxFailed);
        QVERIFY(icon->styleSheet().contains(QLatin1String("msgbox_failed.png")));
        box->aboutMsgBox(QStringLiteral("five"), AboutMsgBoxType(5));
        QVERIFY(icon->styleSheet().contains(QLatin1String("msgbox_failed.png")));
        box->closeMsgBox();
    }

    // Return, Enter and Yes accept; Escape, No and the close button all give false.
    void msgBox_questions_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("return") << "return" << true;
        QTest::newRow("enter") << "enter" << true;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("yes") << "btnYes" << true;
        QTest::newRow("no") << "btnNo" << false;
        QTest::newRow("close") << "btnClose" << false;
    }

    void msgBox_questions() {
        QFETCH(QString, answer);
        QFETCH(bool, result);
        bool buttonsShown = false;
        // Set before the question is asked, because selectMsgBox does not return until this
        // handler has answered.
        onMessageBox([answer, &buttonsShown](MsgBox* box) {
            // Read while the box is open; after the answer it is hidden and both buttons would
            // count as not visible.
            buttonsShown = boxButton(box, "btnYes")->isVisible() && boxButton(box, "btnNo")->isVisible();
            if (answer == QLatin1String("return"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Enter);
            else if (answer == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(boxButton(box, answer.toLatin1().constData()), Qt::LeftButton);
        });
        QCOMPARE(MsgBox::getShared()->selectMsgBox(QStringLiteral("提示"), QStringLiteral("question")),
                 result);
        QVERIFY(buttonsShown);
        QVERIFY(!MsgBox::getShared()->isQuestionOpen());
    }

    void msgBox_notesLeaveAnOpenQuestionAlone_data() {
        QTest::addColumn<QString>("note");
        QTest::newRow("showBox") << "showBox";
        QTest::newRow("aboutMsgBox") << "aboutMsgBox";
        QTest::newRow("showExportWordBookBox") << "showExportWordBookBox";
    }

    void msgBox_notesLeaveAnOpenQuestionAlone() {
        QFETCH(QString, note);
        // Had the note started the box's timers, they would fall due before the look below
        // does, and Qt fires due timers in that order: the question would be closed by then.
        TestSeams::setAutoCloseMs(*MsgBox::getShared(), 1);
        bool stillAsking = false;
        // Lives in the case and not in the handler, because it has to fire after the handler has
        // returned, while selectMsgBox is still waiting.
        QTimer look;
        look.setSingleShot(true);
        connect(&look, &QTimer::timeout, [&stillAsking] {
            MsgBox* box = MsgBox::getShared();
            // A note that got through could close the box, hide the Yes button or replace the
            // text, and each of these makes this false.
            stillAsking =
                box->isVisible() && boxButton(box, "btnYes")->isVisible() &&
                box->findChild<QLabel*>(QStringLiteral("lblContent"))->text() == QLatin1String("question");
            // Sent whatever the look has found, as selectMsgBox would otherwise go on waiting.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        onMessageBox([note, &look](MsgBox* box) {
            if (note == QLatin1String("aboutMsgBox"))
                box->aboutMsgBox(QStringLiteral("note"), AboutMsgBoxTips);
            else if (note == QLatin1String("showBox"))
                box->showBox(QStringLiteral("note"), QPoint(), -1);
            else
                box->showExportWordBookBox(QStringLiteral("note"), QPoint(), -1);
            // aboutMsgBox shows its note kShowDelayMs later, and with auto-close at 1 ms the box
            // would close 1 ms after that. The look comes 30 ms after the delay, when both would
            // have fallen due.
            look.start(MsgBox::kShowDelayMs + 30);
        });
        QVERIFY(!MsgBox::getShared()->selectMsgBox(QStringLiteral("提示"), QStringLiteral("question")));
        QVERIFY(stillAsking);
    }

    // Every variant starts from the box's defaults, whatever came before it: here the
    // sign-out question and the export note, which both relabel its buttons.
    void msgBox_variants_data() {
        // An empty title or yesText in a row means that the part is hidden in that variant and its
        // text is not compared.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("noText");
        QTest::addColumn<bool>("exportLook");
        QTest::addColumn<QString>("yesText");
        const QStringList note{"widgetImage", "lblContent"};
        const QStringList question{"widgetTitle",  "lblTitle", "btnClose", "lblContent",
                                   "widgetButton", "btnNo",    "btnYes"};
        const QStringList nameEntry{"widgetTitle",  "lblTitle",     "btnClose", "lblContent", "widget",
                                    "wordbookName", "widgetButton", "btnNo",    "btnYes"};
        const QString tips = QStringLiteral("提示");
        const QString named = QStringLiteral("新建单词本");
        QTest::newRow("showBox") << "showBox" << note << ""
                                 << "content"
                                 << "取消" << false << "";
        QTest::newRow("aboutMsgBox") << "aboutMsgBox" << note << ""
                                     << "content"
                                     << "取消" << false << "";
        QTest::newRow("selectMsgBox") << "selectMsgBox" << question << named << "content"
                                      << "取消" << false << "确认";
        QTest::newRow("showDeleteWordBook")
            << "showDeleteWordBook" << question << tips << "确定删除该单词本吗？"
            << "取消" << false << "确认";
        QTest::newRow("showClearWordBook")
            << "showClearWordBook" << question << tips << "确定清空该单词本吗？"
            << "取消" << false << "确认";
        QTest::newRow("logoutConfirm") << "logoutConfirm" << question << tips << "确定退出当前账号吗？"
                                       << "取消" << false << "退出";
        QTest::newRow("showExportWordBookBox")
            << "showExportWordBookBox" << QStringList{"lblContent", "widgetButton", "btnNo"} << ""
            << "content"
            << "点击取消" << true << "";
        for (const char* variant : {"wordBookMsgBox", "getText", "getWordbookName"})
            QTest::newRow(variant) << variant << nameEntry << named << "content"
                                   << "取消" << false << "确认";
    }

    void msgBox_variants() {
        QFETCH(QString, variant);
        QFETCH(QStringList, parts);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, noText);
        QFETCH(bool, exportLook);
        QFETCH(QString, yesText);
        MsgBox* box = MsgBox::getShared();
        // Run only for what they leave behind: logoutConfirm changes the Yes button to 退出,
        // showExportWordBookBox changes the text and style of the No button.
        runBoxVariant(box, QStringLiteral("logoutConfirm"));
        runBoxVariant(box, QStringLiteral("showExportWordBookBox"));
        const BoxLook look = runBoxVariant(box, variant);
        // Hidden before the checks, so a failing check does not leave the box open for the next
        // row.
        box->hide();
        QVERIFY(look.shown);
        QCOMPARE(look.parts, parts);
        QCOMPARE(look.size, QSize(322, 202));
        if (!title.isEmpty())
            QCOMPARE(look.title, title);
        QCOMPARE(look.content, content);
        QCOMPARE(look.noText, noText);
        QCOMPARE(look.noStyle, exportLook ? BTNNOEXPORTSTYLE : BTNNODEFAULT_STYLE);
        if (parts.contains(QLatin1String("btnNo")))
            QCOMPARE(look.noColour, QColor(exportLook ? "#f8f8f8" : "#767676"));
        if (!yesText.isEmpty())
            QCOMPARE(look.yesText, yesText);
    }

    // A name needs 1 to 20 characters, made of letters, digits, underscores and ideographs, with
    // U+9FFF still accepted. The ideographic zero U+3007 and full-width letters are refused.
    void msgBox_wordBookNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("effective");
        QTest::newRow("Chinese, letters, digit, underscore") << "生词本_1" << true;
        QTest::newRow("the last ideograph") << QString(QChar(0x9fff)) << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << "a b" << false;
        QTest::newRow("punctuation") << "x!" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("ideographic zero") << QString(QChar(0x3007)) << false;
        QTest::newRow("full-width letter") << QString(QChar(0xff41)) << false;
        // Length is counted in characters and not in bytes: twenty ideographs take 60 bytes in
        // UTF-8 and are still accepted.
        QTest::newRow("twenty characters") << QString(20, QChar(0x5b57)) << true;
        QTest::newRow("twenty-one characters") << QString(21, QLatin1Char('a')) << false;
    }

    void msgBox_wordBookNames() {
        QFETCH(QString, name);
        QFETCH(bool, effective);
        QCOMPARE(MsgBox::isNameEffective(name), effective);
    }

    // The entry opens empty with the placeholder and the typing in its field.
    void msgBox_nameEntry_data() {
        QTest::addColumn<bool>("nameOnly");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("name, return") << true << "生词本_1"
                                      << "return"
                                      << "生词本_1";
        QTest::newRow("name, enter") << true << "生词本_1"
                                     << "enter"
                                     << "生词本_1";
        QTest::newRow("name, yes") << true << "生词本_1"
                                   << "btnYes"
                                   << "生词本_1";
        QTest::newRow("name, escape") << true << "生词本_1"
                                      << "escape"
                                      << "";
        QTest::newRow("name, no") << true << "生词本_1"
                                  << "btnNo"
                                  << "";
        QTest::newRow("name, close") << true << "生词本_1"
                                     << "btnClose"
                                     << "";
        // getText does not apply the naming rule, so a blank and an exclamation mark come back as
        // typed.
        QTest::newRow("text, return") << false << "a b!"
                                      << "return"
                                      << "a b!";
        QTest::newRow("text, escape") << false << "a b!"
                                      << "escape"
                                      << "";
    }

    void msgBox_nameEntry() {
        QFETCH(bool, nameOnly);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, result);
        MsgBox* box = MsgBox::getShared();
        // Planted text: the entry has to empty the field when it opens, or readyToType stays
        // false.
        nameField(box)->setText(QStringLiteral("left over"));
        bool readyToType = false;
        QTimer::singleShot(0, box, [box, typed, answer, &readyToType] {
            QLineEdit* field = nameField(box);
            // Checked before anything is typed, since typing changes the text this looks at.
            readyToType = field->text().isEmpty() &&
                          field->placeholderText() == QLatin1String("placeholder") &&
                          box->focusWidget() == field;
            typeInto(field, typed);
            if (answer == QLatin1String("return"))
                QTest::keyClick(field, Qt::Key_Return);
            else if (answer == QLatin1String("enter"))
                QTest::keyClick(field, Qt::Key_Enter);
            else if (answer == QLatin1String("escape"))
                QTest::keyClick(field, Qt::Key_Escape);
            else
                QTest::mouseClick(boxButton(box, answer.toLatin1().constData()), Qt::LeftButton);
        });
        const QString title = QStringLiteral("新建单词本");
        const QString got = nameOnly ? box->getWordbookName(title, QString(), QStringLiteral("placeholder"))
                                     : box->getText(title, QString(), QStringLiteral("placeholder"));
        // Dismissing the entry gives an empty string, whatever had been typed.
        QCOMPARE(got, result);
        QVERIFY(readyToType);
        QVERIFY(!box->isVisible());
        QVERIFY(!box->isQuestionOpen());
    }

    // A refused name keeps the entry open with the naming rule until the name will do.
    void msgBox_nameEntryRefusesABadName() {
        MsgBox* box = MsgBox::getShared();
        QStringList shownAfterRefusal;
        QTimer::singleShot(0, box, [box, &shownAfterRefusal] {
            QLineEdit* field = nameField(box);
            for (const QString& bad : {QStringLiteral("a b"), QStringLiteral("x!")}) {
                // typeInto inserts at the cursor, so without clearing, a refused name could mix
                // with the next one.
                field->clear();
                typeInto(field, bad);
                QTest::keyClick(field, Qt::Key_Return);
                // Recorded only while the entry is still open, so a bad name that was accepted
                // makes the list shorter than the two rules expected below.
                if (box->isVisible() && box->isQuestionOpen())
                    shownAfterRefusal << boxText(box, "lblContent");
            }
            field->clear();
            typeInto(field, QStringLiteral("生词本"));
            QTest::mouseClick(boxButton(box, "btnYes"), Qt::LeftButton);
        });
        QCOMPARE(box->getWordbookName(QStringLiteral("新建单词本"), QStringLiteral("name it"), QString()),
                 QStringLiteral("生词本"));
        const QString rule = Resource::getSharedResource()->getString(QStringLiteral("wordbook_name_rule"));
        QCOMPARE(shownAfterRefusal, QStringList({rule, rule}));
    }

    // The export note stays until it is closed or cancelled; closing it leaves alone
    // whatever has replaced it.
    void msgBox_exportNote() {
        MsgBox* box = MsgBox::getShared();
        // A note goes up first, so that the check on the timers also covers what it may have
        // started.
        box->showBox(QStringLiteral("note"), QPoint(), -1);
        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        QVERIFY(box->isVisible());
        QCOMPARE(box->geometry().bottomRight(), QPoint(300, 300));
        for (QTimer* timer : box->findChildren<QTimer*>())
            QVERIFY2(!timer->isActive(), "a timer would close the export note");
        QSignalSpy accepted(box, &QDialog::accepted);
        QSignalSpy rejected(box, &QDialog::rejected);
        // Cancelling ends the dialog as rejected, whereas closeExportWordBookBox below ends it as
        // accepted; the two spies tell the ways apart.
        QTest::mouseClick(boxButton(box, "btnNo"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(rejected.count(), 1);

        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        box->closeExportWordBookBox();
        QVERIFY(!box->isVisible());
        QCOMPARE(accepted.count(), 1);

        // Here a note has taken the place of the export note, and closing the export note must
        // leave it up.
        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        box->showBox(QStringLiteral("note"), QPoint(), -1);
        box->closeExportWordBookBox();
        QVERIFY(box->isVisible());
        box->closeMsgBox();

        box->showExportWordBookBox(QStringLiteral("exporting"), QPoint(300, 300), 3);
        bool stillAsking = false;
        // The same with a question in its place: the close call is made from inside the waiting
        // selectMsgBox, and Escape then ends it with false.
        QTimer::singleShot(0, box, [box, &stillAsking] {
            box->closeExportWordBookBox();
            stillAsking = box->isVisible() && box->isQuestionOpen();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!box->selectMsgBox(QStringLiteral("提示"), QStringLiteral("question")));
        QVERIFY(stillAsking);
    }

    // Slots named after an object of the form that has none would be reported when the
    // form connects its slots.
    void forms_slotsByNameFindTheirObjects() {
        // The log has to exist before the forms are built, because Qt prints its warnings while a
        // form connects its slots.
        MessageLog log;
        // Drops the box built earlier, so that getShared builds a new one under the log.
        MsgBox::releaseShared();
        QVERIFY(MsgBox::getShared());
        TranslationFunctionPage page;
        QVERIFY2(!log.contains(QStringLiteral("connectSlotsByName")), qPrintable(log.messages().join('\n')));
    }
};

LEXORIN_SHELL_TEST_MAIN(TestShellMsgBox)
#include "tst_shellmsgbox.moc"
