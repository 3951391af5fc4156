#pragma once

class QWebElement;

// Service texts that pages show as markup: what each reads as and which elements it makes.
class ServiceMarkup {
public:
    // The table's columns: value (the service text), shown (its text on the page), elements
    // (a selector) and count (how many of them the text makes in its place).
    static void addRows();
    // Whether every element inside the slot carries no attribute but a class.
    static bool onlyClasses(const QWebElement& slot);
};
