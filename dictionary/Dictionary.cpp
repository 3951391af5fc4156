#include "dictionary/Dictionary.h"

bool Dictionary::parse(const Json::Value&) { return false; }
