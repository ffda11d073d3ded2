/* A fault injector for the journal, loaded with LD_PRELOAD: while the file named by
 * TAVIMOR_FAULT_FLAG exists, writes to files under the folder TAVIMOR_FAULT_DIR fail as on a
 * full disk and their syncs fail as on a failing one. Every other file, and every write while
 * the flag is missing, goes through untouched.
 *
 * A failing write is made short first, as a disk filling up in the middle of a write does:
 * the first call writes half of the bytes for real and returns that count, the next one on
 * the same file fails with ENOSPC. fsync() and fdatasync() fail with EIO.
 *
 * TAVIMOR_FAULT_CALLS set to "write" or "sync" fails only those; unset, both fail.
 *
 * TAVIMOR_FAULT_LOG, if set, names a file that gets one line per failed call ("write 7",
 * "fsync 7"), so that a test can tell that the faults reached the program at all. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);
typedef ssize_t (*writev_fn)(int, const struct iovec*, int);
typedef int (*sync_fn)(int);

static __thread int shortened = -1; /* the file whose last write was made short */

/* The C library's own function of that name (dlsym's object pointer, through an integer). */
static uintptr_t next(const char* name) { return (uintptr_t)dlsym(RTLD_NEXT, name); }

static void note(const char* call, int fd) {
    const char* log = getenv("TAVIMOR_FAULT_LOG");
    if (log == NULL) return;
    char line[64];
    const int length = snprintf(line, sizeof line, "%s %d\n", call, fd);
    const int out = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    ((write_fn)next("write"))(out, line, (size_t)length);
    close(out);
}

/* Whether calls of a kind ("write", "sync") on `fd` fail now. errno is left as it was. */
static int faulty(const char* kind, int fd) {
    const char* flag = getenv("TAVIMOR_FAULT_FLAG");
    const char* dir = getenv("TAVIMOR_FAULT_DIR");
    const char* calls = getenv("TAVIMOR_FAULT_CALLS");
    if (flag == NULL || dir == NULL || fd < 0) return 0;
    if (calls != NULL && calls[0] != '\0' && strcmp(calls, kind) != 0) return 0;
    const int saved = errno;
    int result = 0;
    if (access(flag, F_OK) == 0) {
        char link[64];
        char target[PATH_MAX];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t length = readlink(link, target, sizeof target - 1);
        if (length > 0) {
            target[length] = '\0';
            const size_t prefix = strlen(dir);
            result = strncmp(target, dir, prefix) == 0 && target[prefix] == '/';
        }
    }
    errno = saved;
    return result;
}

/* The count a faulty write of `count` bytes may write for real: half of it on a first call,
 * nothing (the call fails) on the next. */
static size_t allowed(int fd, size_t count) {
    if (shortened != fd && count > 1) {
        shortened = fd;
        return count / 2;
    }
    shortened = -1;
    return 0;
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static write_fn real;
    if (real == NULL) real = (write_fn)next("write");
    if (faulty("write", fd)) {
        const size_t part = allowed(fd, count);
        note("write", fd);
        if (part > 0) return real(fd, bytes, part);
        errno = ENOSPC;
        return -1;
    }
    return real(fd, bytes, count);
}

static ssize_t faultyPwrite(const char* name, int fd, const void* bytes, size_t count,
                            off_t offset) {
    pwrite_fn real = (pwrite_fn)next(name);
    if (faulty("write", fd)) {
        const size_t part = allowed(fd, count);
        note(name, fd);
        if (part > 0) return real(fd, bytes, part, offset);
        errno = ENOSPC;
        return -1;
    }
    return real(fd, bytes, count, offset);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    return faultyPwrite("pwrite", fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
    return faultyPwrite("pwrite64", fd, bytes, count, offset);
}

ssize_t writev(int fd, const struct iovec* pieces, int count) {
    static writev_fn real;
    if (real == NULL) real = (writev_fn)next("writev");
    if (faulty("write", fd)) {
        note("writev", fd);
        errno = ENOSPC;
        return -1;
    }
    return real(fd, pieces, count);
}

static int faultySync(const char* name, int fd) {
    if (faulty("sync", fd)) {
        note(name, fd);
        errno = EIO;
        return -1;
    }
    return ((sync_fn)next(name))(fd);
}

int fsync(int fd) { return faultySync("fsync", fd); }

int fdatasync(int fd) { return faultySync("fdatasync", fd); }
