#include "offline/OfflineMappedFile.h"

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A read fault maps the pages around it that the page cache holds, within windows of
// this size: release them all.
constexpr quintptr kFaultWindow = 64 * 1024;

// Reading a page of a mapping past the end of a file cut shorter raises SIGBUS. While a
// thread reads through readSafely(), the signal returns to it instead; any other SIGBUS
// goes where it went before.
thread_local sigjmp_buf* t_safeRead = nullptr;
struct sigaction g_previousBusAction {};

void onBusError(int signal, siginfo_t* info, void* context) {
    if (sigjmp_buf* jump = t_safeRead)
        siglongjmp(*jump, 1);
    if ((g_previousBusAction.sa_flags & SA_SIGINFO) && g_previousBusAction.sa_sigaction) {
        g_previousBusAction.sa_sigaction(signal, info, context);
    } else if (g_previousBusAction.sa_handler != SIG_DFL && g_previousBusAction.sa_handler != SIG_IGN) {
        g_previousBusAction.sa_handler(signal);
    } else {
        // The faulting read runs again, and ends the process as it would have.
        ::signal(SIGBUS, SIG_DFL);
    }
}

void catchBusErrors() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        // Not blocked while handled: the jump back leaves the handler without restoring
        // the signal mask.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBusAction);
    });
}
} // namespace

bool OfflineMappedFile::readSafely(void (*read)(void*), void* context) {
    catchBusErrors();
    sigjmp_buf* const outer = t_safeRead;
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0) != 0) {
        t_safeRead = outer;
        return false;
    }
    t_safeRead = &jump;
    read(context);
    t_safeRead = outer;
    return true;
}

QByteArray OfflineMappedFile::copySafely(const QByteArray& viewed) {
    QByteArray copied(viewed.size(), Qt::Uninitialized);
    char* const to = copied.data();
    auto read = [&] { std::memcpy(to, viewed.constData(), size_t(viewed.size())); };
    return readSafely(read) ? copied : QByteArray();
}

QByteArray OfflineMappedFile::view(const char* path, bool* exists) const {
    qint64 present = m_size;
    if (isMapped() || exists) {
        struct stat status {};
        const bool found = ::stat(path, &status) == 0;
        if (exists)
            *exists = found;
        if (found && status.st_dev == m_device && status.st_ino == m_inode)
            present = qMin<qint64>(present, status.st_size);
    }
    return QByteArray::fromRawData(m_data, static_cast<int>(present));
}

void OfflineMappedFile::release(qint64 from, qint64 to) const {
    if (!isMapped() || from >= to)
        return;
    const auto base = reinterpret_cast<quintptr>(m_data);
    const quintptr first = qMax(base, (base + quintptr(from)) & ~(kFaultWindow - 1));
    const quintptr end = (base + quintptr(qMin<qint64>(to, m_size)) + kFaultWindow - 1) & ~(kFaultWindow - 1);
    static const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr last = qMin(end, (base + m_size + page - 1) & ~(page - 1));
    if (first < last)
        ::madvise(const_cast<char*>(m_data) + (first - base), last - first, MADV_DONTNEED);
}
