/*
 * Sits between the dictionary model and the windows. Local and online results pass through
 * switchToQueryResultPage, which first drops an online answer that would spoil a good offline
 * page, then lets route pick the floating window or the dictionary page by the flag. It remembers
 * the last offline answer shown, so the offline result has to arrive before the online one for
 * that protection to work. Offline-only results skip this path. In the other direction, a changed
 * desktop selection is tidied, compared with the last one and handed to the main window.
 */
#include "app/LexorinAppDelegate.h"

#include "app/Lexorin.h"
#include "app/MainPage.h"
#include "app/QueryWordBar.h"
#include "dictionary/DictionaryModel.h"
#include "dictionary/DictionaryModelBaseInfo.h"
#include "dictionary/DictionaryModelCollins.h"
#include "dictionary/DictionaryModelEE.h"
#include "dictionary/DictionaryModelOxford.h"
#include "foundation/GlobalVariables.h"
#include "foundation/LogCategories.h"
#include "foundation/config.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>

namespace {

// Every run of whitespace becomes one blank; blanks at the ends stay, as one each.
QString joinedSelection(const QString& text) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // Split keeps empty parts, which is what leaves one blank at each end: "  a \n b " splits into
    // "", "a", "b", "" and joins to " a b ". The Unicode option makes \s match blanks such as the
    // ideographic space too.
    return text.split(whitespace).join(QLatin1Char(' '));
}

// Whether a result holds an entry of the word that a page shows: base information other
// than the service's "no entry", or an Oxford, Collins or English–English entry.
bool holdsEntry(const QVector<QSharedPointer<Dictionary>>& dicts) {
    for (const QSharedPointer<Dictionary>& model : dicts) {
        if (const auto base = qSharedPointerDynamicCast<DictionaryModelBaseInfo>(model)) {
            // A "no entry" base does not settle the matter: the loop goes on, and a later Oxford,
            // Collins or English–English entry still counts. An empty list gives false.
            if (base->translateType() != DictionaryModelBaseInfo::TranslateNoEntry)
                return true;
        } else if (const auto oxford = qSharedPointerDynamicCast<DictionaryModelOxford>(model)) {
            if (oxford->isOxfordExistent())
                return true;
        } else if (qSharedPointerDynamicCast<DictionaryModelCollins>(model) ||
                   qSharedPointerDynamicCast<DictionaryModelEE>(model)) {
            return true;
        }
    }
    return false;
}
} // namespace

LexorinAppDelegate::LexorinAppDelegate(QObject* parent) : QObject(parent) {
    GlobalVariables::getSharedGlobals()->m_pAppDelegate = this;
    DictionaryModel* model = DictionaryModel::getSharedModel();
    connect(model, &DictionaryModel::localMeaningFetched, this,
            &LexorinAppDelegate::on_local_meaning_fetched);
    connect(model, &DictionaryModel::onlineMeaningFetched, this,
            &LexorinAppDelegate::on_online_meaning_fetched);
    connect(model, &DictionaryModel::onlyLocalMeaningFetched, this,
            &LexorinAppDelegate::on_only_local_meaning_fetched);
    connect(QApplication::clipboard(), &QClipboard::selectionChanged, this,
            &LexorinAppDelegate::on_selection_changed);
}

LexorinAppDelegate::~LexorinAppDelegate() {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    // A delegate made later may have registered itself; its pointer is left alone.
    if (globals->m_pAppDelegate == this)
        globals->m_pAppDelegate = nullptr;
    DictionaryModel::getSharedModel()->disconnect(this);
}

void LexorinAppDelegate::on_local_meaning_fetched(QString word, QVector<QSharedPointer<Dictionary>> dicts,
                                                  int desktopFloatWindowFlag) {
    switchToQueryResultPage(word, dicts, desktopFloatWindowFlag, SearchWordOffline);
}

void LexorinAppDelegate::on_online_meaning_fetched(QString word, QVector<QSharedPointer<Dictionary>> dicts,
                                                   int desktopFloatWindowFlag) {
    switchToQueryResultPage(word, dicts, desktopFloatWindowFlag, SearchWordOnline);
}

void LexorinAppDelegate::on_only_local_meaning_fetched(QString word,
                                                       QVector<QSharedPointer<Dictionary>> dicts) {
    // Shown without route or its checks, and m_offlineAnswer is not updated.
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    if (!globals->m_pMainWindow || !globals->m_pMainPage)
        return;
    if (globals->m_pMainWindow->currentIndex() != PageDictionary)
        globals->m_pMainWindow->switchToPage(PageDictionary, false);
    globals->m_pMainPage->switchToOfflineQueryResultPage(word, dicts);
}

void LexorinAppDelegate::switchToQueryResultPage(const QString& word,
                                                 const QVector<QSharedPointer<Dictionary>>& dicts,
                                                 const int& flag, SearchWordType type) {
    if (type == SearchWordOnline && keepsOfflinePage(word, dicts, flag)) {
        qCDebug(lcLookup).noquote()
            << QStringLiteral("no online entry for \"%1\"; the offline one stays").arg(word);
        return;
    }
    // Forgotten before routing, so that a new offline answer which route turns away cannot leave
    // an older one protecting a page. It is recorded only once it has been passed on.
    if (type == SearchWordOffline)
        m_offlineAnswer = OfflineAnswer();
    if (route(word, dicts, flag, type) && type == SearchWordOffline)
        m_offlineAnswer = {word, flag, holdsEntry(dicts)};
}

// True when the result went to its window.
bool LexorinAppDelegate::route(const QString& word, const QVector<QSharedPointer<Dictionary>>& dicts,
                               int flag, SearchWordType type) {
    GlobalVariables* globals = GlobalVariables::getSharedGlobals();
    Lexorin* window = globals->m_pMainWindow;
    if (isFloatingWindowFlag(flag)) {
        if (!window)
            return false;
        window->setBasicMeaningWindow(word, dicts, DesktoFloatingWindowFlag(flag), type);
        return true;
    }
    MainPage* page = globals->m_pMainPage;
    if (!window || !page)
        return false;
    // With another page in front, only a result flagged for the dictionary page goes on; the rest
    // are dropped so they do not pull the user away.
    if (window->currentIndex() != PageDictionary && flag != DesktopFlagDictionaryPage)
        return false;
    // An answer that comes after the user typed on or cleared the edit is no longer asked for.
    if (type == SearchWordOnline && flag == DesktopFlagMainWindow &&
        page->queryBar()->currentWord() != word) {
        qCDebug(lcLookup).noquote() << QStringLiteral("online answer for \"%1\" comes too late").arg(word);
        return false;
    }
    // Only the offline answer switches pages. switchToPage with false also stops the audio, so an
    // online answer following it does not cut off a pronunciation in progress.
    if (type == SearchWordOffline)
        window->switchToPage(PageDictionary, false);
    page->switchToQueryResultPage(word, dicts);
    return true;
}

// The service has no entry for many words the offline dictionaries know (rare words,
// traditional characters): its answer must not replace a page that found the word.
bool LexorinAppDelegate::keepsOfflinePage(const QString& word,
                                          const QVector<QSharedPointer<Dictionary>>& dicts, int flag) const {
    // The flag must match as well as the word, because the same word may be looked up in the
    // floating window and on the page. If the offline answer found nothing, the online one
    // replaces it, even without an entry.
    return m_offlineAnswer.found && m_offlineAnswer.word == word && m_offlineAnswer.flag == flag &&
           !holdsEntry(dicts);
}

void LexorinAppDelegate::on_selection_changed() {
    const QString text = QApplication::clipboard()->text(QClipboard::Selection);
    // Exactly 30000 characters still pass. A longer text is stored unjoined, so that selecting it
    // again does not log it again.
    if (text.size() > kMaxSelectionLength) {
        if (text != m_lastSelection) {
            m_lastSelection = text;
            qCDebug(lcLookup) << "selection of" << text.size() << "characters not looked up";
        }
        return;
    }
    const QString joined = joinedSelection(text);
    // Compared after joining, so "a  b" followed by "a b" counts as the same selection and starts
    // no second lookup.
    if (joined == m_lastSelection)
        return;
    m_lastSelection = joined;
    qCDebug(lcLookup).noquote() << joined;
    // A blank selection is remembered, but there is nothing to look up.
    if (joined.trimmed().isEmpty())
        return;
    // The selection was remembered above even if lookups are switched off. Switching them on and
    // selecting the same text again therefore does nothing until a different selection comes
    // between.
    Lexorin* window = GlobalVariables::getSharedGlobals()->m_pMainWindow;
    if (window && config::getShared()->enableTextSelected())
        window->onTextSelect(joined);
}
