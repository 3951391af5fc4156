// Selects a text from another process and saves the floating window that opens, on a grey
// ground, as a picture (not a test). Needs an X server and xclip:
//   LEXORIN_TEST_X11=1 xvfb-run -a floating_shot TEXT OUT.png
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "dictionary/DictionaryModel.h"
#include "floating/SelectResultWindow.h"
#include "foundation/config.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <cstdio>

namespace {
void waitFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TEXT OUT.png\n", argv[0]);
        return 2;
    }
    StandInFixture::start();
    config::getShared()->setSelectTextEnable(true);
    ShellFixture shell;
    shell.window()->move(700, 300);
    QCursor::setPos(120, 90);
    QSignalSpy online(DictionaryModel::getSharedModel(), &DictionaryModel::onlineMeaningFetched);
    QProcess owner;
    owner.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("primary")});
    owner.write(QString::fromLocal8Bit(argv[1]).toUtf8());
    owner.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    while (!shell.window()->selectResultWindow() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QPointer<SelectResultWindow> floating = shell.window()->selectResultWindow();
    if (!floating)
        return 1;
    // The mouse rests in the window, which keeps it open.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(floating, &enter);
    while (online.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    waitFor(600);
    if (!floating)
        return 1;
    const QPixmap window = floating->grab();
    QImage shot(window.size() + QSize(40, 40), QImage::Format_RGB32);
    shot.fill(QColor(0xe8, 0xea, 0xed));
    QPainter(&shot).drawPixmap(20, 20, window);
    owner.kill();
    owner.waitForFinished(2000);
    return shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
