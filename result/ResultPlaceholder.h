#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A result view whose page is not drawn yet: it shows one line of plain text, the kind
// of dictionary and the word, and counts how often it was asked to show one.
class ResultPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit ResultPlaceholder(QWidget* parent = nullptr);

    QString shownText() const;
    int renderings() const { return m_renderings; }

protected:
    void showText(const QString& text);

private:
    QLabel* m_text;
    int m_renderings = 0;
};
