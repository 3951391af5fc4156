// Shows the translation page against the stand-in and saves four pictures of it into a
// folder, for looking at by eye (not a test). Needs an X server:
//   LEXORIN_TEST_X11=1 xvfb-run -a -s "-screen 0 1024x768x24" translation_shot OUT-FOLDER
#include "foundation/KeptUrl.h"
#include "foundation/Resource.h"
#include "tests/support/ShotTools.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestSeams.h"
#include "translation/TranslationBox.h"
#include "translation/TranslationFunctionPage.h"
#include "translation/TranslationPage.h"
#include "ui_TranslationBox.h"
#include "ui_TranslationFunctionPage.h"

#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {
// Window 0 means the whole screen, so whatever shows outside the page's own widget is in the
// picture too. The page sits at 30,30 with a size of 687 by 590 and ends near 717,620, inside the
// 760 by 660 area.
bool saveScreen(const QString& path) {
    return QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 760, 660).save(path);
}

void hoverSource(QTextEdit* pane, int position) {
    QTextCursor cursor(pane->document());
    cursor.setPosition(position);
    const QPoint at = pane->cursorRect(cursor).center();
    QMouseEvent move(QEvent::MouseMove, at, pane->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &move);
}
} // namespace

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    QApplication app(argc, argv);
    // Checked after QApplication is built, because that takes Qt's own options out of argc and
    // argv; what is left in argv[1] is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    StandInFixture::start();
    Resource::getSharedResource()->loadStrings();
    TestSeams::forgetKeptUrls();
    app.setStyleSheet(
        Resource::getSharedResource()->stringFromResourceFile(QStringLiteral(":/global/skin/lexorin1.qss")));
    TranslationPage page;
    page.resize(687, 590);
    page.move(30, 30);
    page.show();
    ShotTools::settle(300);
    TranslationFunctionPage* function = page.functionPage();
    const Ui_TranslationFunctionPageClass& ui = function->ui();

    ui.wgtTranslationBox->languageListViewItemClicked(1, false);
    ui.pEOriginal->setPlainText(QStringLiteral("partner: Good morning. How are you today?"));
    QTest::mouseClick(ui.btnTranslation, Qt::LeftButton);
    ShotTools::settle(800);
    bool saved = saveScreen(out + QStringLiteral("/credit.png"));
    // After a playback the speaker is back to its idle look.
    function->pronounce(false);
    ShotTools::settle(1500);
    // saveScreen stands left of the && so that this picture is still taken when an earlier one
    // failed; the other order would skip it.
    saved = saveScreen(out + QStringLiteral("/speakers.png")) && saved;

    // Only a press is sent, with no release, before the picture is taken.
    QTest::mousePress(ui.wgtTranslationBox->ui().wgtLanguage, Qt::LeftButton);
    ShotTools::settle(400);
    saved = saveScreen(out + QStringLiteral("/popup.png")) && saved;
    ui.wgtTranslationBox->languageListViewItemClicked(0, true);
    ShotTools::settle(200);

    function->onBtnTranslationContrast();
    // Four sentences with four different end marks, the last one in Chinese, give the contrast
    // mode several pieces to pair.
    ui.pEOriginal->setPlainText(QStringLiteral("The river was quiet. Boats rested by the bank! "
                                               "Who lit the lamps? 夜色渐深。"));
    QTest::mouseClick(ui.btnTranslation, Qt::LeftButton);
    ShotTools::settle(1500);
    // Position 25 falls inside "Boats", which starts at 21, so the mouse rests on the second
    // sentence.
    hoverSource(ui.pEOriginal, 25);
    ShotTools::settle(300);
    saved = saveScreen(out + QStringLiteral("/contrast.png")) && saved;
    // Exit code 0 means that all four pictures were saved, 1 that at least one was not, and 2,
    // returned above, that no folder was given.
    return saved ? 0 : 1;
}
