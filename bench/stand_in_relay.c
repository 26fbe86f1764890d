/* A stand-in for the targets of a whole letter and of the big data files,
 * which only the real program can be led through: it runs the program named
 * after the style in a pseudo-terminal of its own, passes the keys on and its
 * output back, and adds one fault (the first argument):
 *   relay          none
 *   spinning       it never sleeps, waiting or not
 *   padding        32 bytes that change nothing after every piece of output
 *   double-clear   one more clear of the whole screen before the first screen
 *   hungry-letter  it takes 20 MB more at the tenth key
 *   slow-output    every piece of output waits 50 ms
 *   quadratic      every piece of output waits 2 ms times the square of the
 *                  LETTERS file's size in tens of megabytes
 *   file-hoarding  it reads the whole LETTERS file into memory at the start
 * Usage: stand_in_relay STYLE PROGRAM [ARGUMENT...] */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "stand_in_common.h"

enum { MEGABYTE = 1024 * 1024, HUNGRY_AT_KEY = 10 };

static off_t letters_size(void) {
    struct stat status;
    return stat("LETTERS", &status) == 0 ? status.st_size : 0;
}

static void hoard_letters(void) {
    off_t size = letters_size();
    char* copy = hold((size_t)size);
    int file = open("LETTERS", O_RDONLY);
    for (off_t done = 0; file >= 0 && done < size;) {
        ssize_t got = read(file, copy + done, (size_t)(size - done));
        if (got <= 0) {
            break;
        }
        done += got;
    }
    if (file >= 0) {
        close(file);
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s STYLE PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const char* style = argv[1];
#define IS(name) (strcmp(style, name) == 0)
    long output_delay_ns = 0;
    if (IS("slow-output")) {
        output_delay_ns = 50000000L;
    } else if (IS("quadratic")) {
        double tens = (double)letters_size() / (10.0 * MEGABYTE);
        output_delay_ns = (long)(2000000.0 * tens * tens);
    }
    if (IS("file-hoarding")) {
        hoard_letters();
    }
    struct winsize size = {25, 80, 0, 0};
    ioctl(0, TIOCGWINSZ, &size);
    struct termios outer;
    int have_modes = tcgetattr(0, &outer) == 0;
    int inner;
    pid_t child = forkpty(&inner, NULL, have_modes ? &outer : NULL, &size);
    if (child < 0) {
        return 1;
    }
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    if (have_modes) { /* keys pass on as they come */
        struct termios raw = outer;
        cfmakeraw(&raw);
        tcsetattr(0, TCSANOW, &raw);
    }
    int keys = 0;
    int first = 1;
    struct pollfd watched[2] = {{0, POLLIN, 0}, {inner, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, IS("spinning") ? 0 : -1) < 0 && errno != EINTR) {
            break;
        }
        char buffer[65536];
        if (watched[0].revents & POLLIN) {
            ssize_t got = read(0, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            send_all(inner, buffer, (size_t)got);
            if (++keys == HUNGRY_AT_KEY && IS("hungry-letter")) {
                hold(20 * MEGABYTE);
            }
        }
        if (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t got = read(inner, buffer, sizeof buffer);
            if (got <= 0) {
                break; /* the program has ended */
            }
            if (output_delay_ns > 0) {
                sleep_ns(output_delay_ns);
            }
            if (first && IS("double-clear")) {
                send_all(1, "\033[H\033[2J", 7);
            }
            first = 0;
            send_all(1, buffer, (size_t)got);
            if (IS("padding")) {
                send_all(1,
                         "\0337\0338\0337\0338\0337\0338\0337\0338\0337\0338\0337\0338\0337\0338"
                         "\0337\0338",
                         32);
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (have_modes) {
        tcsetattr(0, TCSANOW, &outer);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
