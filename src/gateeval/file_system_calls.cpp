/*
 * Default FileSystemCalls: each call goes straight to POSIX or the C library, and system() gives
 * one shared instance.
 */
#include "file_system_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace gateeval {

int FileSystemCalls::openNew(const char* path, mode_t mode)
{
    // Fails if the path already exists or is a symbolic link; the descriptor is not inherited
    // across exec.
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

ssize_t FileSystemCalls::write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileSystemCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileSystemCalls::close(int fd)
{
    return ::close(fd);
}

int FileSystemCalls::rename(const char* from, const char* to)
{
    return std::rename(from, to);
}

FileSystemCalls& FileSystemCalls::system()
{
    static FileSystemCalls calls;
    return calls;
}

} // namespace gateeval
