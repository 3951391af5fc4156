/*
 * Offers a key by signal and returns the receiver's answer synchronously.
 */
#include "result/SearchKeyRelay.h"

SearchKeyRelay* SearchKeyRelay::getShared() {
    static SearchKeyRelay relay;
    return &relay;
}

bool SearchKeyRelay::offer(QKeyEvent* event) {
    // Stays false with no receiver; one must connect directly, as it writes to this local.
    bool taken = false;
    emit searchKeyOffered(event, &taken);
    return taken;
}
