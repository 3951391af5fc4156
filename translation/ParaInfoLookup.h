#pragma once

#include "translation/ParaInfo.h"

#include <QVector>

// The first record, in list order, with start <= position <= end.
bool findParaInfo(const QVector<ParaInfo>& places, int position, ParaInfo& info);
