/*
 * Cuts the connections from all descendants, at any depth, to the owner.
 */
#include "foundation/ChildSignals.h"

#include <QObject>

void ChildSignals::cut(QObject* owner) {
    const QList<QObject*> children = owner->findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, owner, nullptr);
}
