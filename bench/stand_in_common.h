/* What the benchmark's stand-in programs share: writing all of a buffer,
 * sleeping, and holding memory that is resident, not only reserved. */
#ifndef STAND_IN_COMMON_H
#define STAND_IN_COMMON_H

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void send_all(int descriptor, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            exit(1);
        }
        bytes += written;
        length -= (size_t)written;
    }
}

static void sleep_ns(long nanoseconds) {
    struct timespec pause = {nanoseconds / 1000000000L, nanoseconds % 1000000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

static char* hold(size_t bytes) {
    char* held = malloc(bytes > 0 ? bytes : 1);
    if (held == NULL) {
        exit(1);
    }
    memset(held, 1, bytes);
    __asm__ volatile("" : : "r"(held) : "memory");
    return held;
}

#endif
