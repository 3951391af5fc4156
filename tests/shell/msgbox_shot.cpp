// Opens the word-book name entry over the main window and saves the screen around it as
// pictures (not a test): OUT-empty.png with the placeholder, OUT-typed.png with a name,
// OUT-refused.png after a name that breaks the rule was confirmed:
//   shell_msgbox_shot OUT
// Under an X server set LEXORIN_TEST_X11=1, else the box is drawn offscreen.
#include "app/Lexorin.h"
#include "app/LexorinApplication.h"
#include "app/MsgBox.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/ShotTools.h"
#include "tests/support/TestEnvironment.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {
void type(QLineEdit* field, const QString& text) {
    field->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

// The screen around the box, so that its margin shows as the desktop draws it.
bool save(MsgBox* box, const QString& path) {
    ShotTools::settle(300);
    const QRect around = box->frameGeometry().adjusted(-20, -20, 20, 20);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, around.x(), around.y(),
                                                                        around.width(), around.height());
    return !screen.isNull() && screen.save(path);
}
} // namespace

int main(int argc, char* argv[]) {
    TestEnvironment::prepare();
    LexorinApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QCursor::setPos(4000, 4000);
    ShellFixture shell;
    ShotTools::settle(500);
    MsgBox* box = MsgBox::getShared();
    bool saved = true;
    QTimer::singleShot(0, box, [box, out, &saved] {
        QLineEdit* field = box->findChild<QLineEdit*>(QStringLiteral("wordbookName"));
        saved = save(box, out + QStringLiteral("-empty.png"));
        type(field, QStringLiteral("生词本_1"));
        saved = save(box, out + QStringLiteral("-typed.png")) && saved;
        type(field, QStringLiteral("my words!"));
        QTest::keyClick(field, Qt::Key_Return);
        saved = save(box, out + QStringLiteral("-refused.png")) && saved;
        QTest::keyClick(field, Qt::Key_Escape);
    });
    box->getWordbookName(QStringLiteral("新建单词本"), QStringLiteral("请输入单词本名称"),
                         QStringLiteral("例如：生词本_1"));
    return saved ? 0 : 1;
}
