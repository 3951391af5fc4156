#pragma once

#include "translation/ParaInfo.h"

#include <QTextEdit>
#include <QVector>

// The result pane. In contrast mode it names the paragraph under the mouse and scrolls to
// the paragraph of a sentence hovered in the source pane; it is never coloured.
class TranslationTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TranslationTextEdit(QWidget* parent = nullptr);

    void setWordConstrant(bool contrast);
    void setParaInfoVec(const QVector<ParaInfo>& places) { m_vecParaInfo = places; }
    bool getParaInfoByPosition(int position, ParaInfo& info) const;

signals:
    void translationMouseMoveLine(int index);
    void recoveryDefaultSatus();

public slots:
    void onOriginMouseMoveLineContrast(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QVector<ParaInfo> m_vecParaInfo;
    bool m_bContrast = false;
};
