#pragma once

#include <QString>
#include <functional>
#include <json/json.h>

// Walks the nodes of a JSON document, for tests that replace any one of them with a value
// of any type and check that a reader still does not throw.
namespace JsonNodes {
// Values of every JSON type, with the edges of numbers and of nesting.
const Json::Value& hostileValues();
// The number of nodes, the root included.
int count(const Json::Value& root);
// Calls `read` on copies of `root` in which one node (any, the root included) is replaced by
// one of the hostile values, for every node and value. The first exception read lets out,
// as "node N: message", or an empty text when none did.
QString firstThrow(const Json::Value& root, const std::function<void(const Json::Value& changed)>& read);
} // namespace JsonNodes
