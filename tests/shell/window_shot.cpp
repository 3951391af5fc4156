// Searches a word in the main window, with the stand-in answering, and saves the whole
// window as a picture once the online answer is shown (not a test):
//   shell_window_shot OUT.png [WORD [TAB]]
// Under an X server set LEXORIN_TEST_X11=1, else the window is drawn offscreen.
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "dictionary/DictionaryModel.h"
#include "result/QueryResultPage.h"
#include "result/TabWidgetMovable.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/ShotTools.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <cstdio>

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WORD [TAB]]\n", argv[0]);
        return 2;
    }
    const QString word = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("abandon");
    StandInFixture::start();
    // The pointer stays off the window, so no hover shows.
    QCursor::setPos(4000, 4000);
    ShellFixture shell;
    QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
    shell.search(word);
    QElapsedTimer waited;
    waited.start();
    while (online.isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (online.isEmpty())
        std::fprintf(stderr, "no online answer for %s\n", qPrintable(word));
    if (argc > 3)
        shell.resultPage()->tabWidget()->setCurrentIndex(QString::fromLocal8Bit(argv[3]).toInt());
    // Pictures arrive after the load; give them a moment and let the page settle.
    ShotTools::settle(1500);
    return shell.window()->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
