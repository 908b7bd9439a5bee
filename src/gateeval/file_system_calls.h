#pragma once

#include <sys/types.h>

#include <cstddef>

namespace gateeval {

// The system calls through which output files are written. Tests put in
// calls that fail as a full disk or a broken device would.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int openNew(const char* path, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);

    static FileSystemCalls& system();
};

} // namespace gateeval
