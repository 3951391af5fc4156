/*
 * Colours the sentence that belongs to a mouse position or to a given index by rewriting character
 * formats in the document itself. Each change first puts the whole text in the plain format and
 * then colours one record of m_vecParaInfo, so one sentence at most is coloured. The formatting
 * passes through the pane's own cursor, so the user's cursor and the scroll are saved beforehand
 * and dealt with afterwards. The mouse handlers do this only while m_bContrast is set, and signal
 * the index found or the return to plain.
 */
#include "translation/TranslationOriginTextEdit.h"

#include "translation/ParaInfoLookup.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

const QColor TranslationOriginTextEdit::kHighlight(0x53, 0xb4, 0xff);

TranslationOriginTextEdit::TranslationOriginTextEdit(QWidget* parent) : QTextEdit(parent) {
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    m_plainFormat.setFont(font);
    m_plainFormat.setForeground(QColor(0x44, 0x44, 0x44));
}

void TranslationOriginTextEdit::setWordContrast(bool contrast) {
    m_bContrast = contrast;
    // Turning the mode off removes a colour still showing; turning it on colours nothing until the
    // mouse moves.
    if (!contrast)
        onRecoveryDefaultSatus();
}

bool TranslationOriginTextEdit::getParaInfoByPosition(int position, ParaInfo& info) const {
    return findParaInfo(m_vecParaInfo, position, info);
}

QPair<int, int> TranslationOriginTextEdit::highlightedRange() const {
    int start = -1;
    int end = -1;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush) ||
                format.foreground().color() != kHighlight)
                continue;
            // The first coloured fragment fixes the start and each later one moves the end,
            // because a sentence can be split into several fragments. Fragments at 10 with length
            // 5 and at 16 with length 4 give (10, 10).
            if (start < 0)
                start = fragment.position();
            end = fragment.position() + fragment.length();
        }
    }
    return start < 0 ? qMakePair(0, 0) : qMakePair(start, end - start);
}

void TranslationOriginTextEdit::plainWhole(const QTextCursor& user) {
    QTextCursor whole(user);
    whole.select(QTextCursor::Document);
    whole.setCharFormat(m_plainFormat);
    // Leaves the whole document selected in the pane, so a caller must set the user's cursor again
    // before it returns.
    setTextCursor(whole);
}

// The range is kept inside the document, whose text may have changed since the split.
void TranslationOriginTextEdit::colour(const ParaInfo& info) {
    // characterCount() includes the final paragraph separator, so the last valid position is one
    // less. For 10 characters it is 11 and last is 10; a record of 8 to 15 is then cut to 8 to 10.
    const int last = document()->characterCount() - 1;
    const int start = qBound(0, info.start, last);
    const int end = qBound(start, info.end, last);
    QTextCursor sentence(document());
    sentence.setPosition(start);
    sentence.setPosition(end, QTextCursor::KeepAnchor);
    // Starts from the plain format because setCharFormat replaces the whole format: without the
    // copy the sentence would lose its font as well as its colour.
    QTextCharFormat highlight = m_plainFormat;
    highlight.setForeground(kHighlight);
    sentence.setCharFormat(highlight);
    setTextCursor(sentence);
}

// Emits nothing itself. The press and leave handlers add the recoveryDefaultSatus signal, while
// setWordContrast(false) restores the text silently.
void TranslationOriginTextEdit::onRecoveryDefaultSatus() {
    QScrollBar* bar = verticalScrollBar();
    const int scroll = bar->value();
    const QTextCursor user = textCursor();
    QTextCursor whole(document());
    whole.select(QTextCursor::Document);
    whole.setCharFormat(m_plainFormat);
    setTextCursor(user);
    // Comes last, since setTextCursor may scroll the pane to bring the cursor into view.
    bar->setValue(scroll);
}

void TranslationOriginTextEdit::mousePressEvent(QMouseEvent* event) {
    if (m_bContrast) {
        onRecoveryDefaultSatus();
        // Holds off the hover colouring until release, so that dragging a selection is left to
        // QTextEdit and its cursor is not replaced on each move.
        m_bPressed = true;
        emit recoveryDefaultSatus();
    }
    QTextEdit::mousePressEvent(event);
}

void TranslationOriginTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bContrast)
        m_bPressed = false;
    QTextEdit::mouseReleaseEvent(event);
}

// A terminated sentence is coloured without its terminator. The user's cursor is given the
// plain format, so that typing goes on in it rather than in the highlight.
void TranslationOriginTextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bContrast || m_bPressed) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const int scroll = bar->value();
    const int position = cursorForPosition(event->pos()).position();
    ParaInfo info;
    const bool found = getParaInfoByPosition(position, info);
    QTextCursor user = textCursor();
    plainWhole(user);
    // The position after the last character counts as no sentence, even if a record reaches it:
    // with 10 characters, position 10 leaves the text plain.
    if (!found || position >= document()->characterCount() - 1) {
        setTextCursor(user);
        bar->setValue(scroll);
        emit recoveryDefaultSatus();
        return;
    }
    colour(info);
    user.setCharFormat(m_plainFormat);
    setTextCursor(user);
    bar->setValue(scroll);
    emit originMouseMoveLine(info.index);
    QTextEdit::mouseMoveEvent(event);
}

void TranslationOriginTextEdit::leaveEvent(QEvent* event) {
    if (!m_bContrast) {
        QTextEdit::leaveEvent(event);
        return;
    }
    onRecoveryDefaultSatus();
    emit recoveryDefaultSatus();
}

// The colouring leaves the scroll where it was; moving the user's cursor to the sentence
// then brings it into view.
void TranslationOriginTextEdit::onTranslationMouseMoveLine(int index) {
    // The index is a place in this pane's own records, so these must be in the same order as those
    // of the sender. One out of range leaves the present colour alone.
    if (index < 0 || index >= m_vecParaInfo.size())
        return;
    const ParaInfo& info = m_vecParaInfo.at(index);
    QScrollBar* bar = verticalScrollBar();
    const int scroll = bar->value();
    QTextCursor user = textCursor();
    plainWhole(user);
    colour(info);
    bar->setValue(scroll);
    // Moves the anchor too, so a selection the user had is dropped here; the hover path keeps it.
    user.setPosition(qBound(0, info.start, document()->characterCount() - 1));
    user.setCharFormat(m_plainFormat);
    setTextCursor(user);
}
