/*
 * Joins the search edit, the drop-down lists and the dictionary lookups. A text change either
 * returns to the home side or asks for suggestions and starts a delayed offline preview; a search
 * starts the full lookup and adds to the back and next history. m_currentWord ties these paths
 * together: it is set before code here fills the edit, so the resulting text change is recognised
 * and asks for no suggestions. The lists are made on demand, belong to the dictionary page, and
 * are held by guarded pointers because the page may delete them first.
 */
#include "app/QueryWordBar.h"

#include "app/AppConstants.h"
#include "app/Lexorin.h"
#include "app/LineEdit.h"
#include "app/MainPage.h"
#include "app/QueryHistoryDlg.h"
#include "app/QueryWordAssociationModel.h"
#include "dictionary/DictionaryModel.h"
#include "foundation/ElidedText.h"
#include "foundation/GlobalVariables.h"
#include "ui_QueryWordBar.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
constexpr int kSuggestionWidth = 570;
constexpr int kDropDownHeight = 233;

// Drop-downs go away later, so that one may still be inside the slot that removed it.
void discard(QPointer<QueryHistoryDlg>& dropDown) {
    if (!dropDown)
        return;
    dropDown->hide();
    dropDown->deleteLater();
    // Cleared at once: the guarded pointer would empty itself only at the real deletion, and until
    // then on_btnHistory_clicked or showTypedText would reuse a list about to go.
    dropDown = nullptr;
}
} // namespace

QueryWordBar::QueryWordBar(QWidget* parent)
    : QWidget(parent), m_ui(new Ui_QueryWordBar), m_offlineTimer(new QTimer(this)) {
    // setupUi also connects slots such as on_btnClear_clicked by their names, so renaming a slot
    // or its widget cuts the connection without a compile error.
    m_ui->setupUi(this);
    m_ui->btnClear->hide();
    for (QWidget* watched : {static_cast<QWidget*>(m_ui->edtQuery), static_cast<QWidget*>(m_ui->btnBack),
                             static_cast<QWidget*>(m_ui->btnNext), m_ui->widgetSearchBox})
        watched->installEventFilter(this);
    m_ui->btnBack->setEnabled(false);
    m_ui->btnNext->setEnabled(false);
    m_ui->edtQuery->setShowPlaceHolderTextInFocus(true);
    setQueryBarStyle(0);
    connect(m_ui->edtQuery, &QLineEdit::textChanged, this, &QueryWordBar::queryTextchanged);
    if (Lexorin* window = GlobalVariables::getSharedGlobals()->m_pMainWindow)
        connect(window, &Lexorin::lexorinKeyPress, this, &QueryWordBar::lexorinEditkeyPressEvent);
    connect(m_ui->edtQuery, &LineEdit::enterWord, this, &QueryWordBar::onQueryWordContent);
    connect(m_offlineTimer, &QTimer::timeout, this, &QueryWordBar::offline_queryword);
}

QueryWordBar::~QueryWordBar() {
    // The drop-downs belong to the dictionary page, which may outlive the bar a moment.
    delete m_historyDlg.data();
    delete m_associationDlg.data();
    delete m_ui;
}

LineEdit* QueryWordBar::lineEdit() const {
    return m_ui->edtQuery;
}

QueryHistoryDlg* QueryWordBar::historyDropDown() const {
    return m_historyDlg;
}

QueryHistoryDlg* QueryWordBar::associationDropDown() const {
    return m_associationDlg;
}

void QueryWordBar::setQueryBarStyle(int) {
    setMinimumHeight(40);
    setMaximumHeight(40);
    m_ui->btnLexorinQuery->setFixedWidth(68);
    m_ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->btnLexorinQuery->setIcon(QIcon(QStringLiteral(":/picture/mainpage/search_normal.png")));
}

// Neither the edit nor the history is touched, which lets Back and Next show an entry without
// adding a new one.
void QueryWordBar::queryWord(const QString& word) {
    if (word.isEmpty())
        return;
    // A preview still waiting must not replace the full result.
    m_offlineTimer->stop();
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
    for (QueryHistoryDlg* dropDown : {m_historyDlg.data(), m_associationDlg.data()}) {
        if (dropDown) {
            dropDown->hide();
            dropDown->reset();
        }
    }
    // Suggestions still on their way would otherwise open the list again over the result.
    disconnectAssociationModel();
}

void QueryWordBar::on_btnLexorinQuery_clicked() {
    const QString text = m_ui->edtQuery->text().trimmed();
    if (text.isEmpty())
        return;
    queryWord(text);
    setQueryWord(text);
    lineEditSetFocus();
}

// The word becomes the entry after the one shown; entries after it are dropped.
void QueryWordBar::setQueryWord(const QString& word) {
    if (!m_history.isEmpty() && m_history.last() == word)
        return;
    // With [a, b, c] and a shown, the index is 0: searching d cuts the stack to [a] and pushes,
    // giving [a, d] and index 1. From the home side the index is -1, so all entries go before the
    // push.
    m_history.resize(m_historyIndex + 1);
    m_history.push(word);
    m_historyIndex = m_history.size() - 1;
    m_ui->btnBack->setEnabled(true);
    m_ui->btnNext->setEnabled(false);
}

void QueryWordBar::onQueryWordContent(QString word) {
    setQueryWordContent(word, false);
    setQueryWord(word);
    lineEditSetFocus();
}

void QueryWordBar::setQueryWordContent(QString word, bool bInQueryHistory) {
    // Set before setText, whose textChanged signal runs queryTextchanged at once; showTypedText
    // then finds the same word and returns without asking for suggestions.
    m_currentWord = word;
    if (!bInQueryHistory)
        return;
    m_offlineTimer->stop();
    m_ui->edtQuery->setText(word);
}

void QueryWordBar::on_btnClear_clicked() {
    m_ui->edtQuery->clear();
}

void QueryWordBar::lineEditSetFocus() {
    m_ui->edtQuery->setFocus();
}

void QueryWordBar::lineEditKillFocus() {
    m_ui->edtQuery->killFocus();
}

void QueryWordBar::clearEditContent() {
    m_ui->edtQuery->clear();
}

void QueryWordBar::selectAllContent() {
    m_ui->edtQuery->selectAll();
}

void QueryWordBar::edtQueryInvalid() {
    m_ui->edtQuery->repaint();
}

QRect QueryWordBar::calcListViewPosition() const {
    const QWidget* edit = m_ui->edtQuery;
    return QRect(edit->x() + 8, edit->y() + edit->height() + 11,
                 m_ui->widgetSearchBox->width() - m_ui->widget->width() + 12, kDropDownHeight);
}

void QueryWordBar::queryHistoryWidgetHide(QPoint globalPos) {
    hideDropDown(m_historyDlg, globalPos);
}

void QueryWordBar::associationWordWidgetHide(QPoint globalPos) {
    hideDropDown(m_associationDlg, globalPos);
}

void QueryWordBar::hideDropDown(QueryHistoryDlg* dropDown, QPoint globalPos) {
    if (!dropDown || !dropDown->isVisible())
        return;
    if (dropDown->rect().contains(dropDown->mapFromGlobal(globalPos)))
        return;
    dropDown->hide();
    dropDown->reset();
}

// Text that is blank after trimming takes one of two ways. With no current word the call ends
// early, so a lone space shows only the clear button. With a current word the edit is emptied; if
// it still held spaces, this slot runs again from within setText before the outer call goes on to
// the home side.
void QueryWordBar::queryTextchanged(QString text) {
    if (m_ui->edtQuery->text().trimmed().isEmpty()) {
        if (m_currentWord.isEmpty()) {
            if (!text.isEmpty())
                m_ui->btnClear->show();
            return;
        }
        m_ui->edtQuery->setText(QString());
    }
    if (m_ui->edtQuery->text().isEmpty())
        showHomeSide();
    else
        showTypedText(text);
}

void QueryWordBar::showTypedText(const QString& text) {
    m_ui->btnClear->show();
    if (!m_currentWord.isEmpty() && m_currentWord == text)
        return;
    if (!m_associationDlg) {
        m_associationDlg = makeDropDown();
        connectDropDown(m_associationDlg);
        connect(m_associationDlg, &QueryHistoryDlg::editKeyPress, m_ui->edtQuery,
                &LineEdit::editkeyPressEvent);
    }
    discard(m_historyDlg);
    // Typing on before an answer comes would connect again; the unique flag keeps one answer from
    // reaching the slot twice.
    connect(QueryWordAssociationModel::getSharedModel(),
            &QueryWordAssociationModel::AssociationWordListFetched, this,
            &QueryWordBar::setAssociationWordList, Qt::UniqueConnection);
    const QString trimmed = text.trimmed();
    // Has to be set, and the signal connected, before the fetch: an offline hit calls
    // setAssociationWordList from inside fetchAssociationData, and that compares this text with
    // the edit.
    m_suggestedText = trimmed;
    QueryWordAssociationModel::getSharedModel()->fetchAssociationData(trimmed, 0, -1);
    offline_querywordTimer(trimmed);
}

// The main window shows the dictionary page, and the page its home side.
void QueryWordBar::returnToHomeSide() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    if (globals->m_pMainWindow)
        globals->m_pMainWindow->switchToPage(PageDictionary, false);
    if (globals->m_pMainPage)
        globals->m_pMainPage->switchToDailySentencePage(1);
}

void QueryWordBar::showHomeSide() {
    returnToHomeSide();
    discard(m_associationDlg);
    m_ui->btnClear->hide();
    // The preview timer may still be running; with no current word offline_queryword fetches
    // nothing, so no meaning replaces the home side.
    m_currentWord.clear();
    m_ui->edtQuery->setShowPlaceHolderTextInFocus(true);
}

// Drop-downs float over the dictionary page.
QueryHistoryDlg* QueryWordBar::makeDropDown() {
    QWidget* page = GlobalVariables::getSharedGlobals()->m_pMainPage;
    return new QueryHistoryDlg(page ? page : parentWidget());
}

void QueryWordBar::connectDropDown(QueryHistoryDlg* dropDown) {
    connect(m_ui->edtQuery, &LineEdit::keyUpPress, dropDown, &QueryHistoryDlg::onKeyUp);
    connect(m_ui->edtQuery, &LineEdit::keyDownPress, dropDown, &QueryHistoryDlg::onKeyDown);
    connect(dropDown, &QueryHistoryDlg::changeQueryWordContent, this, &QueryWordBar::onQueryWordContent);
    connect(dropDown, &QueryHistoryDlg::queryWordOffline, this, &QueryWordBar::offline_querywordTimer);
}

void QueryWordBar::disconnectAssociationModel() {
    disconnect(QueryWordAssociationModel::getSharedModel(),
               &QueryWordAssociationModel::AssociationWordListFetched, this,
               &QueryWordBar::setAssociationWordList);
}

void QueryWordBar::offline_querywordTimer(QString sWord) {
    m_offlineTimer->stop();
    // Each call restarts the wait: changes at 0, 10 and 15 ms give one preview at about 35 ms.
    m_offlineTimer->start(kOfflinePreviewDelayMs);
    m_currentWord = sWord;
    // Comparing trimmed text lets a typed trailing space stay: "cat " is previewed as "cat" and
    // the edit is left alone. A different word, previewed from a list row, is written in.
    if (sWord != m_ui->edtQuery->text().trimmed())
        m_ui->edtQuery->setText(sWord);
}

void QueryWordBar::offline_queryword() {
    // The timer repeats by default, so stopping it here makes each start give one preview.
    m_offlineTimer->stop();
    if (!m_currentWord.isEmpty())
        DictionaryModel::getSharedModel()->fetchOnlyOfflineMeaningByWord(m_currentWord, true);
}

// A list is shown only under the text it was asked for: the edit may have taken another
// word meanwhile (a result shown, a word clicked in a page).
void QueryWordBar::setAssociationWordList(QStringList word_list, QStringList content_list, int type) {
    // The type must be the 0 that showTypedText passes, and the list may have been discarded while
    // the answer was on its way.
    if (type == 0 && m_associationDlg && !word_list.isEmpty() &&
        m_suggestedText == m_ui->edtQuery->text().trimmed()) {
        m_associationDlg->show_association_wordList(word_list, suggestionLines(word_list, content_list));
        m_associationDlg->setGeometry(calcListViewPosition());
        m_associationDlg->show();
        lineEditSetFocus();
    }
    // Disconnected after accepted and refused answers alike; the next typed text connects again.
    disconnectAssociationModel();
}

// Each line is its word, the separator and the meaning; the gap takes the separator's place
// after the word, which may hold the separator's character itself ("C#").
QStringList QueryWordBar::suggestionLines(const QStringList& words, const QStringList& lines) {
    const QFont font(QStringLiteral("Arial"));
    QStringList shown;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        const QString word = words.value(i);
        if (line.startsWith(word + ASSOCIATION_WORD_SEPARATOR))
            line.replace(word.size(), ASSOCIATION_WORD_SEPARATOR.size(), ASSOCIATION_WORD_GAP);
        shown.append(ElidedText::getSharedElidedText()->getElidedText(font, line, kSuggestionWidth));
    }
    return shown;
}

void QueryWordBar::on_btnHistory_clicked() {
    discard(m_associationDlg);
    if (!m_historyDlg) {
        m_historyDlg = makeDropDown();
        // A new list starts closed, whatever the flag said about the discarded one.
        m_historyShown = false;
        connectDropDown(m_historyDlg);
    }
    if (m_historyShown) {
        m_historyDlg->hide();
        m_historyDlg->reset();
        m_historyShown = false;
        return;
    }
    m_historyDlg->setGeometry(calcListViewPosition());
    m_historyDlg->update_query_history();
    m_historyDlg->show();
    m_historyDlg->raise();
    m_historyShown = true;
    lineEditSetFocus();
}

// With [a, b] and b shown, the first click looks up a and the second goes to index -1, the home
// side. The entries stay, so Next can return to a.
void QueryWordBar::on_btnBack_clicked() {
    if (m_historyIndex >= 0) {
        m_ui->btnNext->setEnabled(true);
        --m_historyIndex;
        if (m_historyIndex < 0) {
            returnToHomeSide();
            DictionaryModel::getSharedModel()->abortReply();
            m_ui->btnBack->setEnabled(false);
            m_ui->edtQuery->clear();
        } else {
            queryWord(m_history.at(m_historyIndex));
        }
    }
    lineEditSetFocus();
}

// From the home side the index goes from -1 to 0, so the oldest entry comes first. Reaching the
// newest entry turns the button off.
void QueryWordBar::on_btnNext_clicked() {
    if (m_historyIndex < m_history.size() - 1) {
        ++m_historyIndex;
        if (m_historyIndex == m_history.size() - 1) {
            DictionaryModel::getSharedModel()->abortReply();
            m_ui->btnNext->setEnabled(false);
        }
        m_ui->btnBack->setEnabled(true);
        queryWord(m_history.at(m_historyIndex));
    }
    lineEditSetFocus();
}

void QueryWordBar::keyPressEvent(QKeyEvent* e) {
    const QString text = m_ui->edtQuery->text().trimmed();
    switch (e->key()) {
    case Qt::Key_Space:
        // Space clears the edit when its whole trimmed text is selected; ignoring the event lets
        // it travel on to the parent widget.
        if (!text.isEmpty() && text == m_ui->edtQuery->selectedText().trimmed()) {
            m_ui->edtQuery->clear();
            e->ignore();
            return;
        }
        break;
    case Qt::Key_Escape:
        m_ui->edtQuery->clear();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_btnLexorinQuery_clicked();
        break;
    default:
        break;
    }
    if (isSearchKey(e->key()))
        QWidget::keyPressEvent(e);
}

void QueryWordBar::lexorinEditkeyPressEvent(QKeyEvent* e) {
    // Shortcuts such as Ctrl+C must not pull the focus into the edit.
    if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
        return;
    lineEditSetFocus();
    m_ui->edtQuery->typeFromResultSide(e);
}

bool QueryWordBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->edtQuery || watched == m_ui->widgetSearchBox) {
        if (event->type() == QEvent::FocusIn) {
            m_editHasFocus = true;
        } else if (event->type() == QEvent::FocusOut) {
            const QWidget* focused = QApplication::focusWidget();
            // When no widget has the focus, as when the application loses it, both flags stay.
            // Moving to a widget other than the edit clears m_historyShown, so the next click on
            // the history button opens the list.
            if (focused && focused->objectName() != QLatin1String("edtQuery")) {
                m_editHasFocus = false;
                m_historyShown = false;
            }
        }
    } else if ((watched == m_ui->btnBack || watched == m_ui->btnNext) &&
               event->type() == QEvent::MouseButtonPress && !static_cast<QWidget*>(watched)->isEnabled()) {
        // A disabled button emits no clicked signal, but the filter still sees the press and can
        // keep the typing focus in the edit.
        lineEditSetFocus();
    }
    return QWidget::eventFilter(watched, event);
}
