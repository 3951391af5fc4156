/*
 * Lists sample service texts with what each should turn into once it is shown as markup. A test's
 * data function calls addRows, its body puts each value into a page and compares the text and the
 * number of matching elements, and onlyClasses then looks at the attributes that a count cannot
 * show. Rows with a count of 0 name an element that must not come into being.
 */
#include "tests/support/ServiceMarkup.h"

#include <QWebElement>
#include <QtTest>

void ServiceMarkup::addRows() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<int>("count");
    QTest::newRow("bold") << "He <b>abandoned</b> it"
                          << "He abandoned it"
                          << "b" << 1;
    QTest::newRow("inline kinds") << "<strong>a</strong><em>b</em><i>c</i><u>d</u>x<sup>2</sup>y<sub>3</sub>"
                                  << "abcdx2y3"
                                  << "strong, em, i, u, sup, sub" << 6;
    QTest::newRow("line break") << "a<br>b"
                                << "ab"
                                << "br" << 1;
    QTest::newRow("span with class") << "<span class=\"k\">s</span>"
                                     << "s"
                                     << "span.k" << 1;
    QTest::newRow("unclosed") << "<b>open"
                              << "open"
                              << "b" << 1;
    // The selector b matches with or without the handlers, so this row's count says nothing about
    // them; only onlyClasses tells whether they are gone.
    QTest::newRow("event attributes") << "<b onclick=\"qtbridge.queryWord('x')\" onmouseover=\"x()\">b</b>"
                                      << "b"
                                      << "b" << 1;
    QTest::newRow("style") << "<span class=\"k\" style=\"background:url(http://h/x)\">s</span>"
                           << "s"
                           << "span" << 1;
    QTest::newRow("script link") << "<a href=\"javascript:qtbridge.queryWord('x')\">link</a>"
                                 << "link"
                                 << "a" << 0;
    QTest::newRow("web link") << "<a href=\"https://example.test/\">web</a>"
                              << "web"
                              << "a" << 0;
    QTest::newRow("script") << "<script>qtbridge.queryWord('x')</script>tail"
                            << "tail"
                            << "script" << 0;
    QTest::newRow("frame") << "<iframe src=\"https://example.test/\"></iframe>f"
                           << "f"
                           << "iframe" << 0;
    // The selector * matches any element, so 0 means that no sign was taken for the start of a
    // tag.
    QTest::newRow("stray signs") << "a < b > c & d"
                                 << "a < b > c & d"
                                 << "*" << 0;
}

bool ServiceMarkup::onlyClasses(const QWebElement& slot) {
    for (const QWebElement& made : slot.findAll(QStringLiteral("*"))) {
        const QStringList names = made.attributeNames();
        // The whole list is compared: an element with no attributes or with class alone passes,
        // while class together with style fails.
        if (!names.isEmpty() && names != QStringList{QStringLiteral("class")})
            return false;
    }
    return true;
}
