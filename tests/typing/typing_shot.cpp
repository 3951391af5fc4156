// Draws the typing side of the main window into a picture, for looking at it by eye (not
// a test):
//   typing_shot OUT.png preview WORD       the offline preview of a typed word
//   typing_shot OUT.png suggestions TEXT   the suggestion drop-down under a typed text
//   typing_shot OUT.png history            the history drop-down over three searches
//   typing_shot OUT.png emptyhistory       the history drop-down of an empty history
//   typing_shot OUT.png unknown WORD       the page for a word no dictionary knows
// Under an X server set LEXORIN_TEST_X11=1, else the window is drawn offscreen.
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "foundation/QueryHistoryDatabase.h"
#include "result/QueryResultPage.h"
#include "tests/support/SampleResults.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/ShotTools.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QCursor>
#include <QPushButton>
#include <QtTest>
#include <cstdio>

namespace {
void showUnknownWord(const ShellFixture& shell, const QString& word) {
    auto unknown = SampleResults::baseInfo(word, DictionaryModelBaseInfo::TranslateNoEntry);
    unknown->setSuggestion({"abandon", "ability", "able", "about", "above", "abroad"});
    shell.bar()->setQueryWordContent(word, true);
    shell.mainPage()->switchToQueryResultPage(word, {unknown});
}
} // namespace

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png preview|suggestions|history|emptyhistory|unknown [TEXT]\n",
                     argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString text = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("abandon");
    StandInFixture::start();
    QCursor::setPos(4000, 4000);
    QueryHistoryDatabase* history = QueryHistoryDatabase::getSharedDatabase();
    history->deleteALLHistory();
    if (mode != QLatin1String("emptyhistory")) {
        history->insertInToDataBase(QStringLiteral("hello"), QStringLiteral("int. 喂;你好;"));
        history->insertInToDataBase(QStringLiteral("ability"), QStringLiteral("n. 能力;才能;本领;"));
        history->insertInToDataBase(QStringLiteral("abandon"),
                                    QStringLiteral("vt. 放弃;抛弃;离弃; n. 放任;纵情;"));
    }
    ShellFixture shell;
    if (mode == QLatin1String("emptyhistory")) {
        QTest::mouseClick(shell.widget("btnHistory"), Qt::LeftButton);
    } else if (mode == QLatin1String("history")) {
        QTest::mouseClick(shell.widget("btnHistory"), Qt::LeftButton);
        QTest::keyClick(shell.edit(), Qt::Key_Down);
    } else if (mode == QLatin1String("unknown")) {
        showUnknownWord(shell, text);
    } else {
        shell.edit()->setFocus();
        QTest::keyClicks(shell.edit(), text);
        // A press outside the drop-down closes it, so the preview shows whole.
        if (mode == QLatin1String("preview")) {
            ShotTools::settle(300);
            QTest::mouseClick(shell.edit(), Qt::LeftButton);
        }
    }
    ShotTools::settle(1500);
    return shell.window()->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
