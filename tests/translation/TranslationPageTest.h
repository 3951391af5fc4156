#pragma once

#include "tools/standin/StandInServer.h"

#include <QObject>
#include <QString>

class QTextEdit;
class TranslationFunctionPage;
class TranslationPage;
class Ui_TranslationFunctionPageClass;

namespace TranslationTest {
extern const QString kApi;
extern const QString kDict;
// Longer than any answer of the stand-in takes, however busy the machine: for the program's
// waits that a case does not test, and for a case's own waits on the program.
constexpr int kPatientMs = 60000;

QString str(const char* key);
// The stand-in's translation of a text.
QString translated(const QString& text);
QList<StandInRequest> speechRequests(StandInServer* server);
// The text of the message box's note; empty while no note shows.
QString msgBoxText();
// A mouse move without buttons over a text position of a pane.
void hover(QTextEdit* pane, int position);
} // namespace TranslationTest

// The translation page shown against the stand-in, for the test programs of the page. Each
// case starts on an empty source in normal mode, with its own stand-in address; what a case
// leaves running ends in its cleanup.
class TranslationPageTest : public QObject {
    Q_OBJECT
protected:
    TranslationFunctionPage* page() const;
    const Ui_TranslationFunctionPageClass& ui() const;
    QString result() const;
    void translate(const QString& text);
    void waitIdle();
    void setContrast(bool on);

    StandInServer* m_server = nullptr;
    TranslationPage* m_page = nullptr;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
};
