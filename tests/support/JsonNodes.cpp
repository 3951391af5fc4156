/*
 * Puts each hostile value in the place of each node of a JSON document and hands the changed copy
 * to a reader, up to the first std::exception. count() and nodeAt() must agree on what a node is,
 * since the numbers below the count are the ones looked up.
 */
#include "tests/support/JsonNodes.h"

#include "foundation/JsonText.h"

namespace {
// Walks to the k-th node in document order; k counts down on the way.
Json::Value* nodeAt(Json::Value& node, int& k) {
    // In {"a":[1],"b":2}, k = 2 finds the 1: the root lowers k to 1, the array to 0.
    if (k-- == 0)
        return &node;
    if (node.isArray()) {
        for (Json::ArrayIndex i = 0; i < node.size(); ++i) {
            if (Json::Value* found = nodeAt(node[i], k))
                return found;
        }
    } else if (node.isObject()) {
        for (const std::string& name : node.getMemberNames()) {
            if (Json::Value* found = nodeAt(node[name], k))
                return found;
        }
    }
    // Not in this subtree: k is now lower by its node count, so the caller goes on with the next
    // sibling.
    return nullptr;
}
} // namespace

namespace JsonNodes {
const Json::Value& hostileValues() {
    static const Json::Value values = [] {
        Json::Value parsed;
        parseJsonText(QByteArray(R"(["x", "", 7, -1, 2.5, 1e20, -1e20, 18446744073709551615, true, null, [],
                                     ["x"], [[1]], [{"a":"b"}], {}, {"a":1}, {"0":"x"}])"),
                      parsed);
        return parsed;
    }();
    return values;
}

int count(const Json::Value& root) {
    int nodes = 1;
    if (root.isArray() || root.isObject()) {
        for (const Json::Value& child : root)
            nodes += count(child);
    }
    return nodes;
}

QString firstThrow(const Json::Value& root, const std::function<void(const Json::Value& changed)>& read) {
    const int nodes = count(root);
    for (int node = 0; node < nodes; ++node) {
        for (const Json::Value& value : hostileValues()) {
            // A fresh copy each time, so just one node differs from the root.
            Json::Value changed = root;
            // nodeAt() uses its counter up, so it gets a copy of the loop's.
            int at = node;
            *nodeAt(changed, at) = value;
            try {
                read(changed);
            } catch (const std::exception& e) {
                return QStringLiteral("node %1: %2").arg(node).arg(QString::fromUtf8(e.what()));
            }
        }
    }
    return QString();
}
} // namespace JsonNodes
