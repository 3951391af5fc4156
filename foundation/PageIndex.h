#pragma once

#include <Qt>

// The index of the main window's page stack.
enum EPages : int {
    PageDictionary = 0,
    PageTranslation = 1,
};

// Keys typed outside the search edit that go into it: digits and letters by key code,
// so lower case and Shift or Alt held count too.
inline bool isSearchKey(int key) {
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}
