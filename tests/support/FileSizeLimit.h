#pragma once

#include <sys/resource.h>

// Makes writes past `bytes` fail for the whole process while it lives (tests run as root, so
// a full disk is simulated this way); SIGXFSZ is ignored, so a write only comes up short.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit m_old{};
};
