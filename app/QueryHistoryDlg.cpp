/*
 * Fills and drives a drop-down list of past lookups or suggested words. Both fills end in
 * showRows, which keeps m_words beside the displayed lines, so that a row number finds its word.
 * Moving by arrow key emits queryWordOffline for a preview, while a click or Enter on a row goes
 * through fetchMeaningByIndex, which starts the lookup, hides the list and emits the word. Other
 * keys go out through editKeyPress.
 */
#include "app/QueryHistoryDlg.h"

#include "app/ListItemDelegate.h"
#include "app/QueryHistoryListView.h"
#include "dictionary/DictionaryModel.h"
#include "foundation/ElidedText.h"
#include "foundation/QueryHistoryDatabase.h"
#include "ui_QueryHistoryDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringListModel>

namespace {
constexpr int kRowHeight = 28;
constexpr unsigned int kVisibleRows = 8;
constexpr int kClearBarHeight = 25;
constexpr int kFrameHeight = 9;
constexpr int kHistoryLineWidth = 440;

const char kScrollBarStyle[] =
    "QScrollBar:vertical{width:8px;background: #dfdfdf;margin:0px, 0px, 0px, 0px;border:0px;}"
    "QScrollBar::handle:vertical{background: #b2b3b6;width:8px;min-height:30px;}";
} // namespace

QueryHistoryDlg::QueryHistoryDlg(QWidget* parent)
    : QWidget(parent), ui(new Ui_QueryHistoryDlgClass), m_model(new QStringListModel(this)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    connect(ui->listView, &QueryHistoryListView::selectedItem, this, &QueryHistoryDlg::listViewItemClicked);
    connect(ui->listView, &QListView::entered, this, &QueryHistoryDlg::listViewItemEntered);
    connect(ui->listView, &QueryHistoryListView::leaveList, this, &QueryHistoryDlg::listViewLeaved);
    ui->listView->verticalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    ui->wgtButton->hide();
    QFont font = ui->listView->font();
    font.setPixelSize(12);
    ui->listView->setFont(font);
}

QueryHistoryDlg::~QueryHistoryDlg() = default;

QStringList QueryHistoryDlg::lines() const {
    return m_model->stringList();
}

QueryHistoryListView* QueryHistoryDlg::listView() const {
    return ui->listView;
}

QWidget* QueryHistoryDlg::clearBar() const {
    return ui->wgtButton;
}

// Newest first; each line the word and its meaning, cut to the list's width.
void QueryHistoryDlg::update_query_history() {
    ui->wgtButton->hide();
    const QList<QueryHistoryItem> history = QueryHistoryDatabase::getSharedDatabase()->loadQueryHistory();
    QStringList words, lines;
    const QFont font = ui->listView->font();
    for (auto item = history.crbegin(); item != history.crend(); ++item) {
        words.append(item->word);
        const QString line = item->word.trimmed() + QLatin1Char(' ') + item->meaning;
        lines.append(ElidedText::getSharedElidedText()->getElidedText(font, line, kHistoryLineWidth));
    }
    showRows(words, lines);
    updateDialogHeight(static_cast<unsigned int>(words.size()), !words.isEmpty());
}

void QueryHistoryDlg::show_association_wordList(const QStringList& words, const QStringList& lines) {
    ui->wgtButton->hide();
    showRows(words, lines);
    // The clear bar belongs to the history alone. The height counts words, not lines.
    updateDialogHeight(static_cast<unsigned int>(words.size()), false);
}

void QueryHistoryDlg::showRows(const QStringList& words, const QStringList& lines) {
    m_words = words;
    m_model->setStringList(lines);
    ui->listView->setModel(m_model);
}

// The height stops growing at eight rows: 3 rows with the clear bar give 84 + 25 + 9 = 118, and 10
// rows give 224 + 25 + 9 = 258.
void QueryHistoryDlg::updateDialogHeight(unsigned int rows, bool withClearButton) {
    int height = kRowHeight * static_cast<int>(qMin(rows, kVisibleRows));
    if (withClearButton)
        height += kClearBarHeight;
    setFixedHeight(height + kFrameHeight);
    ui->wgtButton->setVisible(withClearButton);
}

// Loads nothing: it shows the rows of the last fill. With no rows, index(0) is invalid and no row
// becomes current. The focus comes here so that keyPressEvent gets the keys.
void QueryHistoryDlg::show_query_history() {
    show();
    ui->listView->setCurrentIndex(m_model->index(0));
    setFocus();
}

void QueryHistoryDlg::on_btnClearHistory_clicked() {
    QueryHistoryDatabase::getSharedDatabase()->deleteALLHistory();
    hide();
}

void QueryHistoryDlg::onKeyDown() {
    if (isVisible())
        moveCurrentRow(1);
}

void QueryHistoryDlg::onKeyUp() {
    if (isVisible())
        moveCurrentRow(-1);
}

// Moves the current row with wrap-around and previews the row's word.
void QueryHistoryDlg::moveCurrentRow(int step) {
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = ui->listView->currentIndex();
    // Without a current row, -1 for down and 0 for up make the first step land on the first or the
    // last row. Adding rows before the second % is needed because C++ keeps the sign: with 5 rows,
    // up from row 0 gives -1 % 5 = -1, then 4.
    const int row = current.isValid() ? current.row() : (step > 0 ? -1 : 0);
    const QModelIndex next = m_model->index(((row + step) % rows + rows) % rows);
    ui->listView->setCurrentIndex(next);
    fetchOfflineMeaningByIndex(next);
}

// Rows of a hand-edited history may have no word: they start nothing.
bool QueryHistoryDlg::isRowWord(const QModelIndex& index) const {
    // The size test covers a fill with more lines than words.
    return index.isValid() && index.row() < m_words.size() && !m_words.at(index.row()).trimmed().isEmpty();
}

void QueryHistoryDlg::fetchOfflineMeaningByIndex(const QModelIndex& index) {
    if (isRowWord(index))
        emit queryWordOffline(m_words.at(index.row()));
}

void QueryHistoryDlg::fetchMeaningByIndex(const QModelIndex& index) {
    if (!isRowWord(index))
        return;
    // A copy, so the word outlasts a refill of m_words during the calls below.
    const QString word = m_words.at(index.row());
    DictionaryModel::getSharedModel()->fetchMeaningByWord(word, true, 0, 0);
    hide();
    emit changeQueryWordContent(word);
}

// A row drawn by a ListItemDelegate is no entry: a click on it only closes the drop-down.
void QueryHistoryDlg::listViewItemClicked(const QModelIndex& index) {
    if (qobject_cast<ListItemDelegate*>(ui->listView->itemDelegate(index))) {
        hide();
        return;
    }
    fetchMeaningByIndex(index);
}

void QueryHistoryDlg::listViewItemEntered(const QModelIndex& index) {
    // Moving within one row changes nothing, so a row picked by arrow key stays current until the
    // pointer enters another row, or leaves the list and returns.
    if (!index.isValid() || index.row() == m_hoveredRow)
        return;
    m_hoveredRow = index.row();
    ui->listView->setCurrentIndex(index);
}

void QueryHistoryDlg::listViewLeaved() {
    m_hoveredRow = -1;
}

void QueryHistoryDlg::keyPressEvent(QKeyEvent* event) {
    if (ui->listView->isHidden())
        return;
    switch (event->key()) {
    case Qt::Key_Down:
        moveCurrentRow(1);
        return;
    case Qt::Key_Up:
        moveCurrentRow(-1);
        return;
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no current row, Enter is passed on through editKeyPress and the drop-down closes
        // without a lookup of its own.
        if (ui->listView->currentIndex().isValid()) {
            fetchMeaningByIndex(ui->listView->currentIndex());
        } else {
            emit editKeyPress(event, this, 0);
            hide();
        }
        return;
    default:
        break;
    }
    // Forwards a key only when no widget, or the one named edtQuery, has the focus; with the focus
    // on another widget the key is dropped here.
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->objectName() == QLatin1String("edtQuery"))
        emit editKeyPress(event, this, 0);
}
