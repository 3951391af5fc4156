#pragma once

#include "dictionary/Dictionary.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class GlobalVariables;
class MsgBox;
class QCheckBox;
class QPushButton;
class StandInServer;

// The base of the shell's test programs: each case gets the stand-in on an address of its
// own and a main window with its router (made for every case, or once for a program whose
// cases only use the message box), and notes of the message box stay up until a case closes
// them. Its slots are the programs' init and cleanup; the helpers are the cases' own.
class ShellCase : public QObject {
    Q_OBJECT
public:
    // Longer than any case: what closes on a timer stays until the case closes it.
    static constexpr int kStaysOpenMs = 3600 * 1000;
    // How long an answer or a page load may take on a busy machine.
    static constexpr int kAnswerMs = 60000;

    // Runs the cases under the program's own application object, so that its event handling
    // is under test; fails when the shared message box outlives that object.
    static int run(QObject* (*make)(), int argc, char* argv[]);

    // Runs `act` on the shared message box once its question (or note) is up.
    static void onMessageBox(std::function<void(MsgBox*)> act, int delayMs = 50);
    static QPushButton* boxButton(MsgBox* box, const char* name);

protected:
    explicit ShellCase(bool windowPerCase = true) : m_windowPerCase(windowPerCase) {}

    static const QString kDictPath;
    // Its lookups are parked at the stand-in until the test releases them.
    static const QString kHeldBackWord;

    ShellFixture& shell() { return *m_shell; }
    QueryWordBar* bar() { return shell().bar(); }
    LineEdit* edit() { return shell().edit(); }
    QueryResultPage* resultPage() { return shell().resultPage(); }
    MainPage* mainPage() { return shell().mainPage(); }

    static GlobalVariables* globals();
    static QPushButton* button(const ShellFixture& shell, const char* name);
    static QCheckBox* checkBox(const ShellFixture& shell, const char* name);
    static DictionaryVector resultWithBaseInfo(const QString& word, int translateType = 1);
    // Shows `word` on the result side of the dictionary page.
    void showResultSide(const QString& word);

    void holdNextLookup();
    // Answers the parked lookup once it is there and waits for the page to take the answer.
    bool releaseLookup();

    std::unique_ptr<ShellFixture> m_shell;
    StandInServer* m_server = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

private:
    bool m_windowPerCase;
};

#define LEXORIN_SHELL_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char* argv[]) {                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return ShellCase::run([]() -> QObject* { return new TestObject(); }, argc, argv);                    \
    }
