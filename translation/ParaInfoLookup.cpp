/*
 * Scans linearly, counting both ends as inside; info is left untouched when nothing matches.
 */
#include "translation/ParaInfoLookup.h"

bool findParaInfo(const QVector<ParaInfo>& places, int position, ParaInfo& info) {
    for (const ParaInfo& place : places) {
        if (place.start <= position && position <= place.end) {
            info = place;
            return true;
        }
    }
    return false;
}
