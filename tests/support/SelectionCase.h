#pragma once

#include "tests/support/ShellFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QProcess;
class QWebFrame;
class SelectResultWindow;
class StandInServer;

// The base of the desktop selection's test programs: for every case the stand-in on an
// address of its own, selections switched on and a main window, and other programs (xclip)
// that own the PRIMARY selection. Its slots are the programs' init and cleanup.
class SelectionCase : public QObject {
    Q_OBJECT
public:
    // Runs the cases under the program's own application object, whose event handling
    // passes the selection on.
    static int run(QObject* (*make)(), int argc, char* argv[]);

protected:
    static const QString kDictPath;
    // How long an answer or a page load may take on a busy machine.
    static constexpr int kLoadMs = 30000;

    Lexorin* window() { return m_shell->window(); }

    // Makes an xclip process own the PRIMARY selection with `text` and waits until this
    // program has handled the change. The floating window it opened closes only when told.
    bool select(const QString& text);

    static QWebFrame* frameOf(SelectResultWindow* floating);
    static QString textOf(SelectResultWindow* floating, const char* selector);
    static int countOf(SelectResultWindow* floating, const char* selector);
    // The mouse rests in the window.
    static void hold(SelectResultWindow* floating);

    std::unique_ptr<ShellFixture> m_shell;
    StandInServer* m_server = nullptr;
    QStringList m_lookups; // words of the floating window's lookups, in order

private slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    QList<QProcess*> m_owners;
};

#define LEXORIN_SELECTION_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char* argv[]) {                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return SelectionCase::run([]() -> QObject* { return new TestObject(); }, argc, argv);                \
    }
