/*
 * Drives the search edit, its drop-down and the shared dictionary, suggestion and history objects
 * behind them. initTestCase has to come first: it points the service URLs at a closed port, so
 * requests fail instead of bringing answers, and it installs the offline dictionary. The widget
 * tests build a ShellFixture or a bare drop-down and send it key and mouse events, while the model
 * tests call the shared objects directly. Those objects outlive a single test, so a test waits for
 * replies to end, empties the history or aborts its request before others rely on them.
 */
#include "app/LineEdit.h"
#include "app/ListItemDelegate.h"
#include "app/ListNormalItemDelegate.h"
#include "app/QueryHistoryDlg.h"
#include "app/QueryHistoryListView.h"
#include "app/QueryWordAssociationModel.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelCollins.h"
#include "foundation/FileAccess.h"
#include "foundation/KeptUrl.h"
#include "foundation/QueryHistoryDatabase.h"
#include "foundation/Resource.h"
#include "offline/OfflineDictionaryModel.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"

#include <QInputMethodEvent>
#include <QLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>

namespace {
// Every service of the URL table on a port that refuses connections.
void pointServicesAt(quint16 port) {
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(port);
    const QByteArray table = "{\"dict_pc_ovadi\":\"" + base + "/dict/index.php\",\"association_word\":\"" +
                             base + "/interface/index.php\",\"fyapi_ovadi\":\"" + base +
                             "/api.php\",\"dailysentence\":\"" + base +
                             "/index.php\",\"dailysentence_site\":\"" + base + "\"}";
    // The order matters from here on: the file has to exist and the variable has to name it before
    // loadStrings runs, and kept URLs are dropped last, so that none from an earlier table is
    // used.
    const QString path = TestEnvironment::makeFolder(QStringLiteral("closed")) + QStringLiteral("/url.json");
    QVERIFY(FileAccess::writeAtomically(path, table));
    qputenv(Resource::kUrlTableVariable, QFile::encodeName(path));
    Resource::getSharedResource()->loadStrings();
    TestSeams::forgetKeptUrls();
}

// A reply object that is gone can raise no error any more.
bool repliesGone(const QObject* owner) {
    // The search covers children at any depth. Without a manager there can be no reply under it,
    // so that case counts as gone.
    const auto* manager = owner->findChild<QNetworkAccessManager*>();
    return !manager || manager->findChildren<QNetworkReply*>().isEmpty();
}

// Both models are asked because a typed word followed by Return can start requests in either of
// them.
bool allRepliesGone() {
    return repliesGone(QueryWordAssociationModel::getSharedModel()) &&
           repliesGone(DictionaryModel::getSharedModel());
}

// Part of the warning Qt prints when an error is raised a second time on one network reply. The
// test searches the log for this part, so the text around it does not matter.
const QString kQtSecondError = QStringLiteral("must only be called once");
} // namespace

class TestSearchBox : public QObject {
    Q_OBJECT
private:
    // A member and not a local of initTestCase: its port stays in the URL table for the whole run,
    // so the object has to live as long as the test functions.
    ClosedPort m_closed;

private slots:
    void initTestCase() {
        pointServicesAt(m_closed.port());
        QVERIFY(OfflineDictionaryModel::getSharedModel()->installExistOfflineDictionary());
    }

    // Requests replaced while they fail: each one fails once, so Qt never complains of a
    // second error of one reply.
    void replacedRequestsFailOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("suggestions") << "suggestions";
        QTest::newRow("lookups") << "lookups";
        QTest::newRow("typed, then Return") << "typed";
    }
    // Starts requests in quick succession by one of three ways, waits until no reply is left and
    // only then looks for Qt's warning in the log.
    void replacedRequestsFailOnce() {
        QFETCH(QString, kind);
        // Declared before the shell, so it also covers messages from the shell's construction and,
        // being destroyed later, from its end.
        MessageLog log;
        ShellFixture shell;
        // Each word is the one before plus one letter, as if the user were still typing.
        const QStringList words = {QStringLiteral("worldwide h"), QStringLiteral("worldwide he"),
                                   QStringLiteral("worldwide hel")};
        if (kind == QLatin1String("suggestions")) {
            // No event loop runs between these calls, so a new request is made before the failure
            // of the one before can be delivered.
            for (const QString& word : words)
                QueryWordAssociationModel::getSharedModel()->fetchAssociationData(word, 0, -1);
        } else if (kind == QLatin1String("lookups")) {
            for (const QString& word : words)
                DictionaryModel::getSharedModel()->fetchMeaningByWord(word, false, 0, 0);
        } else {
            shell.edit()->setFocus();
            // The 23 characters are sent one by one with events processed after each, so failures
            // can arrive between two keys. Return then asks for the meaning while suggestion
            // requests may still be open.
            for (const QChar c : QStringLiteral("worldwide helping hands")) {
                QTest::keyClicks(shell.edit(), QString(c));
                QCoreApplication::processEvents();
            }
            QTest::keyClick(shell.edit(), Qt::Key_Return);
        }
        // An error may be raised late, so the log is worth reading only once the replies are gone;
        // checking earlier could pass too soon.
        QTRY_VERIFY_WITH_TIMEOUT(allRepliesGone(), 30000);
        QVERIFY2(!log.contains(kQtSecondError), qPrintable(log.messages().join(QLatin1Char('\n'))));
    }

    // A click on a row looks its word up, unless a ListItemDelegate draws the row: that
    // click only closes the drop-down.
    void rowClicks_data() {
        QTest::addColumn<QString>("delegate");
        QTest::addColumn<bool>("looksUp");
        QTest::newRow("the list's own") << "" << true;
        QTest::newRow("normal") << "normal" << true;
        QTest::newRow("no entry") << "none" << false;
    }
    void rowClicks() {
        QFETCH(QString, delegate);
        QFETCH(bool, looksUp);
        QWidget page;
        page.resize(600, 300);
        // Declared after its parent page, so it is destroyed first and leaves the page's child
        // list. In the other order the page would delete an object that lives on the stack.
        QueryHistoryDlg dropDown(&page);
        dropDown.setGeometry(0, 0, 552, 200);
        // Both lists go by the same index: the bare words first, then the lines as shown. The
        // signal checked below has to carry "goodbye", not the whole line.
        dropDown.show_association_wordList(
            {QStringLiteral("good"), QStringLiteral("goodbye")},
            {QStringLiteral("good   adj.好的"), QStringLiteral("goodbye   int.再见")});
        QueryHistoryListView* list = dropDown.listView();
        // Only row 1, the one clicked below, gets another delegate. The view does not take
        // ownership of a row delegate, so the list is passed as its parent to delete it.
        if (delegate == QLatin1String("normal"))
            list->setItemDelegateForRow(1, new ListNormalItemDelegate(list));
        else if (delegate == QLatin1String("none"))
            list->setItemDelegateForRow(1, new ListItemDelegate(list));
        page.show();
        // The rows need their final places before visualRect is used for the click.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy chosen(&dropDown, &QueryHistoryDlg::changeQueryWordContent);
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        // The drop-down closes for all three delegates; only the signal tells a lookup from a mere
        // close.
        QVERIFY(!dropDown.isVisible());
        QCOMPARE(chosen.count(), looksUp ? 1 : 0);
        if (looksUp)
            QCOMPARE(chosen.first().first().toString(), QStringLiteral("goodbye"));
    }

    void normalRowWord_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("word");
        QTest::newRow("three blanks") << "good   adj.好的"
                                      << "good";
        QTest::newRow("hash") << "good#adj.好的"
                              << "good";
        // The gap comes before the hash here, so the word ends at the gap. The single blank inside
        // "in vain" is no gap and stays in the word.
        QTest::newRow("hash after the gap") << "in vain   徒劳#x"
                                            << "in vain";
        QTest::newRow("no gap") << "good"
                                << "good";
    }
    void normalRowWord() {
        QFETCH(QString, line);
        QFETCH(QString, word);
        QCOMPARE(ListNormalItemDelegate::wordOf(line), word);
    }

    // The ground tells the selected row; the word is darker than the rest of the line.
    void normalRowPaints() {
        // No view takes part: the delegate gets a one-row model and a hand-made option and paints
        // straight into an image.
        QStringListModel model({QStringLiteral("good   adj.")});
        ListNormalItemDelegate delegate;
        for (const bool selected : {false, true}) {
            QImage row(200, 26, QImage::Format_RGB32);
            // Black stands for unpainted, so a ground that the delegate left out would show up in
            // the corner pixel.
            row.fill(Qt::black);
            QStyleOptionViewItem option;
            option.rect = row.rect();
            option.state = selected ? QStyle::State_Selected : QStyle::State_None;
            {
                // The inner block ends the painter before the image is read, as the pixels are
                // complete only when painting has ended.
                QPainter painter(&row);
                delegate.paint(&painter, option, model.index(0));
            }
            QCOMPARE(row.pixelColor(1, 1),
                     selected ? ListNormalItemDelegate::kSelected : ListNormalItemDelegate::kGround);
            // Glyph edges blend with the ground, but a fully covered pixel keeps the exact pen
            // colour. One such pixel for each of the two colours is enough.
            QSet<QRgb> inks;
            for (int x = 0; x < row.width(); ++x) {
                for (int y = 0; y < row.height(); ++y)
                    inks.insert(row.pixel(x, y));
            }
            QVERIFY(inks.contains(ListNormalItemDelegate::kWord.rgb()));
            QVERIFY(inks.contains(ListNormalItemDelegate::kLine.rgb()));
        }
    }

    // The placeholder is drawn at half the text's strength, with and without the focus; it
    // gives way while an input method composes.
    void placeholder_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("focused") << true;
        QTest::newRow("not focused") << false;
    }
    void placeholder() {
        QFETCH(bool, focused);
        ShellFixture shell;
        LineEdit* edit = shell.edit();
        edit->clear();
        // A widget has the keyboard focus only in the active window, so the focus checks below
        // need this wait.
        QVERIFY(QTest::qWaitForWindowActive(edit->window()));
        if (focused) {
            edit->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), TestEnvironment::kPatientMs);
        } else {
            edit->clearFocus();
            QTRY_VERIFY_WITH_TIMEOUT(!edit->hasFocus(), TestEnvironment::kPatientMs);
        }
        QWidget* window = edit->window();
        // The whole window is grabbed and cut to the edit's rectangle, so that whatever lies
        // behind the edit is in the picture too.
        const QImage shown = window->grab(QRect(edit->mapTo(window, QPoint()), edit->size())).toImage();
        int darkest = 255;
        // Right of the caret, which stands at the start.
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 40; x < shown.width(); ++x)
                darkest = qMin(darkest, qGray(shown.pixel(x, y)));
        }
        // Black at half strength on white comes to about 0x80. Full black would fall below the
        // range, and an edit without any placeholder would stay above it.
        QVERIFY2(darkest > 0x60 && darkest < 0xc0, qPrintable(QString::number(darkest, 16)));
        if (!focused)
            return;
        // "ni" is text still being composed, not committed, so the edit's own text stays empty and
        // only the composing can hide the placeholder.
        QInputMethodEvent composing(QStringLiteral("ni"), {});
        QCoreApplication::sendEvent(edit, &composing);
        QVERIFY(!edit->showPlaceHolderTextInFocus());
        // An event with neither composed nor committed text ends the composing and leaves the edit
        // empty, so the placeholder has to come back.
        QInputMethodEvent ended(QString(), {});
        QCoreApplication::sendEvent(edit, &ended);
        QVERIFY(edit->showPlaceHolderTextInFocus());
    }

    // The history drop-down on its white ground, under the edit, which keeps the focus: the
    // clear bar and a row per word, or, for an empty history, only its 9-pixel bottom.
    void historyDropDown_data() {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("two words") << QStringList{"first", "second"};
        QTest::newRow("empty") << QStringList();
    }
    void historyDropDown() {
        QFETCH(QStringList, words);
        QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
        // The database is shared and may hold words of earlier tests, which would change the row
        // count and the height checked below.
        QVERIFY(history->deleteALLHistory());
        for (const QString& word : words)
            QVERIFY(history->insertInToDataBase(word, QStringLiteral("释义")));
        ShellFixture shell;
        QApplication::setActiveWindow(shell.edit()->window());
        // The focus is taken away first, so that finding it on the edit afterwards shows that the
        // click on the button brought it there.
        shell.edit()->clearFocus();
        QTest::mouseClick(shell.widget("btnHistory"), Qt::LeftButton);
        QueryHistoryDlg* dropDown = shell.bar()->historyDropDown();
        QVERIFY(dropDown);
        QVERIFY(dropDown->isVisible());
        QTRY_VERIFY(shell.edit()->hasFocus());
        QCOMPARE(dropDown->words().size(), words.size());
        QCOMPARE(dropDown->clearBar()->isVisible(), !words.isEmpty());
        // Two words give 9 + 25 + 2 * 28 = 90 pixels: the bottom, the clear bar and two rows. An
        // empty history leaves just the 9.
        QCOMPARE(dropDown->height(), 9 + (words.isEmpty() ? 0 : 25 + 28 * words.size()));
        QCOMPARE(dropDown->layout()->contentsMargins(), QMargins(11, 0, 11, 5));
        QCOMPARE(dropDown->listView()->parentWidget()->layout()->contentsMargins(), QMargins(0, 0, 0, 9));
        const QImage shown = dropDown->grab().toImage();
        // This point lies in the margins, 5 pixels in where the left one is 11 wide and 3 up where
        // the bottom one is 5 high, so it shows the ground and not the list.
        QCOMPARE(shown.pixelColor(5, dropDown->height() - 3), QColor(Qt::white));
    }

    // An empty Collins list in the service's answer gives an empty Collins model, whether or
    // not the offline database has an entry for the word.
    void emptyCollinsList_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("in the offline database") << "good";
        QTest::newRow("not in it") << "hello";
    }
    void emptyCollinsList() {
        QFETCH(QString, word);
        DictionaryModel* model = DictionaryModel::getSharedModel();
        // Asks for the word first, so that the answer read next belongs to the current lookup. No
        // events run in between, so the refused connection cannot get in first.
        model->fetchMeaningByWord(word, false, 0, 0);
        QVERIFY(model->readAnswerText("{\"status\":1,\"message\":{\"baesInfo\":{\"word_name\":\"" +
                                      word.toUtf8() + "\",\"translate_type\":1},\"collins\":[]}}"));
        // Counted because the checks inside the loop would pass unseen if the result held no
        // Collins model at all.
        int found = 0;
        for (const auto& kind : model->currentResult()) {
            if (const auto collins = qSharedPointerDynamicCast<DictionaryModelCollins>(kind)) {
                ++found;
                QCOMPARE(collins->word(), word);
                QVERIFY(collins->Collins().isEmpty());
            }
        }
        QCOMPARE(found, 1);
        // Ends the request opened above, so that its failure does not reach the test that runs
        // next.
        model->abortReply();
    }
};

LEXORIN_TEST_MAIN(TestSearchBox)
#include "tst_searchbox.moc"
