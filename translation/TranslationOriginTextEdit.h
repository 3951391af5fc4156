#pragma once

#include "translation/ParaInfo.h"

#include <QTextCharFormat>
#include <QTextEdit>
#include <QVector>

// The source pane. In contrast mode the sentence under the mouse, or the one whose result
// paragraph is under the mouse, is coloured; the rest of the text takes the plain format.
class TranslationOriginTextEdit : public QTextEdit {
    Q_OBJECT
public:
    static const QColor kHighlight;

    explicit TranslationOriginTextEdit(QWidget* parent = nullptr);

    void setWordContrast(bool contrast);
    void setSplitWord(const QVector<QString>& words) { m_vecWords = words; }
    void setParaInfoVec(const QVector<ParaInfo>& places) { m_vecParaInfo = places; }
    bool getParaInfoByPosition(int position, ParaInfo& info) const;
    // The coloured range, start and length; length 0 when nothing is coloured.
    QPair<int, int> highlightedRange() const;

signals:
    void originMouseMoveLine(int index);
    void recoveryDefaultSatus();
    void mouseLeftButtonClicked();

public slots:
    void onTranslationMouseMoveLine(int index);
    void onRecoveryDefaultSatus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The whole text in the plain format, selected by a copy of `user` that becomes the
    // pane's cursor.
    void plainWhole(const QTextCursor& user);
    // The record's sentence in the highlight colour, the pane's cursor selecting it.
    void colour(const ParaInfo& info);

    QVector<QString> m_vecWords;
    QVector<ParaInfo> m_vecParaInfo;
    QTextCharFormat m_plainFormat;
    bool m_bPressed = false;
    bool m_bContrast = false;
};
