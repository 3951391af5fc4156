/*
 * A single word-wrapped label fills the widget, and each text put into it raises the rendering
 * count, even when the text is unchanged.
 */
#include "result/ResultPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

ResultPlaceholder::ResultPlaceholder(QWidget* parent) : QWidget(parent), m_text(new QLabel(this)) {
    // By default QLabel guesses the format, so a text that looks like HTML would be drawn as
    // markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setWordWrap(true);
    m_text->setMargin(24);
    m_text->setObjectName(QStringLiteral("lblResultPlaceholder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

QString ResultPlaceholder::shownText() const {
    return m_text->text();
}

void ResultPlaceholder::showText(const QString& text) {
    m_text->setText(text);
    ++m_renderings;
}
