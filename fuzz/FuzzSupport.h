#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: one application object and fresh data, configuration and
// cache folders for the whole run, and a check that stops the run with a message.
namespace FuzzSupport {
// Call first in LLVMFuzzerTestOneInput; does its work once.
void start();
// A folder of its own under the run's temporary root, made empty.
QString freshFolder(const QString& name);
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
[[noreturn]] void fail(const char* what, const QString& detail);
// The input cut into pieces at each separator line "--8<--\n".
QList<QByteArray> pieces(const uint8_t* data, size_t size);
} // namespace FuzzSupport

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzSupport::fail(#condition, (detail));                                                         \
    } while (false)
