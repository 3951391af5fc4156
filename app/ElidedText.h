#pragma once

#include <QFont>
#include <QObject>
#include <QString>

// Fits one line of text to a pixel width.
class ElidedText : public QObject {
    Q_OBJECT
public:
    static ElidedText* getSharedElidedText();

    // The text unchanged when narrower than width, else cut at the right with an ellipsis.
    QString getElidedText(const QFont& font, const QString& text, int width) const;

private:
    ElidedText() = default;
};
