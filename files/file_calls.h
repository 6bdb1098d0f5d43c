// The system calls a save makes on the files it writes, behind one small interface, so that a
// test can watch their order (the new file on the disk before it is renamed) or make one fail.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace dir5 {

// Each call is the system call of its name, with its result and errno. A test derives from it,
// records, and calls on to the real call or answers with a failure of its own.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
    virtual ssize_t write(int descriptor, const char* data, std::size_t size) {
        return ::write(descriptor, data, size);
    }
    virtual int fchown(int descriptor, uid_t owner, gid_t group) {
        return ::fchown(descriptor, owner, group);
    }
    virtual int fchmod(int descriptor, mode_t mode) { return ::fchmod(descriptor, mode); }
    virtual int fsync(int descriptor) { return ::fsync(descriptor); }
    virtual int close(int descriptor) { return ::close(descriptor); }
    virtual int rename(const char* from, const char* to) { return ::rename(from, to); }
    virtual int unlink(const char* path) { return ::unlink(path); }
};

} // namespace dir5
