#include "floating/SelectResultWindow.h"

#include "dictionary/DictionaryModel.h"

#include <QCursor>
#include <QLabel>
#include <QVBoxLayout>

SelectResultWindow::SelectResultWindow(QWidget* parent) : QWidget(parent), m_text(new QLabel(this)) {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setObjectName(QStringLiteral("SelectResultWindow"));
    setAttribute(Qt::WA_StyledBackground);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_text);
    setFixedWidth(352);
}

void SelectResultWindow::queryWord(const QString& text) {
    m_cursor = QCursor::pos();
    DictionaryModel::getSharedModel()->fetchMeaningByWord(text, false, 0, DesktopFlagFloatingWindow);
}

void SelectResultWindow::setWordAndMeaning(const QString& word,
                                           const QVector<QSharedPointer<Dictionary>>& dicts, SearchWordType,
                                           GrabSelectMiniPageType) {
    m_word = word;
    ++m_shownCount;
    QStringList lines{word};
    for (const auto& dict : dicts)
        lines.append(dict->dictionaryName());
    m_text->setText(lines.join(QLatin1Char('\n')));
    adjustSize();
    move(m_cursor + QPoint(5, 8));
    show();
}

void SelectResultWindow::closeWindow() {
    emit windowClosing();
    close();
}

void SelectResultWindow::mousePressEvent(QMouseEvent*) {
    closeWindow();
}
