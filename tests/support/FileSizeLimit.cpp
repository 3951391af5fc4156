/*
 * Lowers the process's file size limit on construction and puts the saved limits back on
 * destruction.
 */
#include "tests/support/FileSizeLimit.h"

#include <signal.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit low = m_old;
    // The hard limit stays, so the soft one can be raised again.
    low.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &low);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
}
