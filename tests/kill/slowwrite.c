/* Preloaded into vn2tool by killtest: every write to a data file, its temporary file or a backup
 * being copied goes out in small pieces with a pause after each, so that a kill lands in the
 * middle of a write. It notes in the file named by SLOWWRITE_LOG "C" when the backup copy starts,
 * "B" after the copy is renamed to its backup name, "W" when the first write of the data file or
 * its temporary file starts and "R" after the new file is renamed (or swapped) into place.
 * SLOWWRITE_HOLD_BEFORE and SLOWWRITE_HOLD_AFTER (milliseconds) hold the first swap of the data
 * file back, or the writer after it: "S" is noted when the hold before it starts, and "R" comes
 * before the hold after it, so that a script acts at that very moment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static int started;

static void note(const char* what) {
    const char* log = getenv("SLOWWRITE_LOG");
    if (!log)
        return;
    int fd = (int)syscall(SYS_open, log, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        syscall(SYS_write, fd, what, strlen(what));
        syscall(SYS_close, fd);
    }
}

/* Where a path lies: 1 directly in the folder SLOWWRITE_DIR (the data file or its temporary
 * file), 2 in its folder vn2edit-backup (a backup), 0 elsewhere. */
static int placeOf(const char* path) {
    const char* dir = getenv("SLOWWRITE_DIR");
    if (!dir)
        return 0;
    size_t len = strlen(dir);
    if (strncmp(path, dir, len) != 0 || path[len] != '/')
        return 0;
    const char* rest = path + len + 1;
    if (strchr(rest, '/') == NULL)
        return 1;
    if (strncmp(rest, "vn2edit-backup/", 15) == 0 && strchr(rest + 15, '/') == NULL)
        return 2;
    return 0;
}

/* The place of an open file (named, or unnamed and shown as "(deleted)"). */
static int slowed(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return placeOf(path);
}

static int copyStarted;

static void started_writing(int place) {
    if (place == 1 && !started) {
        started = 1;
        note("W");
    } else if (place == 2 && !copyStarted) {
        copyStarted = 1;
        note("C");
    }
}

static void renamed(const char* to) {
    int place = placeOf(to);
    if (place == 1)
        note("R");
    else if (place == 2)
        note("B");
}

static void pause_a_little(void) {
    struct timespec t = {0, 300 * 1000}; /* 0.3 ms */
    nanosleep(&t, NULL);
}

ssize_t write(int fd, const void* buf, size_t count) {
    int place = count == 0 ? 0 : slowed(fd);
    if (!place)
        return syscall(SYS_write, fd, buf, count);
    started_writing(place);
    const char* p = buf;
    size_t done = 0;
    while (done < count) {
        size_t piece = count - done < 1024 ? count - done : 1024;
        ssize_t w = syscall(SYS_write, fd, p + done, piece);
        if (w < 0)
            return done > 0 ? (ssize_t)done : w;
        done += (size_t)w;
        pause_a_little();
    }
    return (ssize_t)done;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    int place = count == 0 ? 0 : slowed(fd);
    if (!place)
        return syscall(SYS_pwrite64, fd, buf, count, offset);
    started_writing(place);
    const char* p = buf;
    size_t done = 0;
    while (done < count) {
        size_t piece = count - done < 1024 ? count - done : 1024;
        ssize_t w = syscall(SYS_pwrite64, fd, p + done, piece, offset + (off_t)done);
        if (w < 0)
            return done > 0 ? (ssize_t)done : w;
        done += (size_t)w;
        pause_a_little();
    }
    return (ssize_t)done;
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    return pwrite64(fd, buf, count, offset);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real)
        real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    int r = real(from, to);
    if (r == 0)
        renamed(to);
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static int (*real)(int, const char*, int, const char*);
    if (!real)
        real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    int r = real(fromDir, from, toDir, to);
    if (r == 0)
        renamed(to);
    return r;
}

static void hold(const char* variable) {
    const char* ms = getenv(variable);
    if (!ms || atol(ms) <= 0)
        return;
    long n = atol(ms);
    struct timespec t = {n / 1000, (n % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static int (*real)(int, const char*, int, const char*, unsigned);
    static int held;
    if (!real)
        real = (int (*)(int, const char*, int, const char*, unsigned))dlsym(RTLD_NEXT, "renameat2");
    int first = !held && placeOf(to) == 1;
    if (first) {
        held = 1;
        if (getenv("SLOWWRITE_HOLD_BEFORE")) {
            note("S");
            hold("SLOWWRITE_HOLD_BEFORE");
        }
    }
    int r = real(fromDir, from, toDir, to, flags);
    if (r == 0)
        renamed(to);
    if (first)
        hold("SLOWWRITE_HOLD_AFTER");
    return r;
}
