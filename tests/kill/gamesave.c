/* The game as racetest plays it under Wine: opens its save with no lock (waiting in the open for
 * as long as another program holds a lease on it), keeps it open for WAIT_US microseconds, writes
 * its whole save in place from the file GAME and closes it.
 *
 *   gamesave SAVE GAME WAIT_US
 *
 * Prints how long the open waited, in microseconds. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    char buf[1 << 20];
    int in = open(argv[2], O_RDONLY);
    ssize_t n = in >= 0 ? read(in, buf, sizeof buf) : -1;
    if (n <= 0)
        return 2;
    long long start = now_us();
    int fd = open(argv[1], O_RDWR);
    if (fd < 0)
        return 1;
    long long waited = now_us() - start;
    usleep((useconds_t)atol(argv[3]));
    if (pwrite(fd, buf, (size_t)n, 0) != n)
        return 1;
    close(fd);
    printf("%lld\n", waited);
    return 0;
}
