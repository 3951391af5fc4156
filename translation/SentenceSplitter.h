#pragma once

#include "translation/ParaInfo.h"

#include <QString>
#include <QVector>

// True for the six characters that end a sentence: . ? ! and their full-width forms.
bool isCharIn(wchar_t c);

// Appends the sentences of the text and their places in it. U+0000 and line feeds belong
// to no sentence but keep their positions.
void spiltWithSpChar(QString text, QVector<QString>& sentences, QVector<ParaInfo>& places);
