/* A stand-in program for checking the harness: the destination prompt with an
 * 8-cell field at row 22, columns 36 to 43, answering keys in one of these ways:
 *   lean       the fewest bytes for every key
 *   polling    as lean, and it wakes every 10 ms while it waits
 *   redrawing  the whole field row for every key
 *   silent     draws the prompt and never shows a key
 *   slow       as lean, after 5 ms of work before the first screen
 *   hungry     as lean, holding 10 MB more memory
 * It is built as a static program, like the benchmark's floor, so that the
 * lean one starts as fast as a program can. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum { FIRST_COLUMN = 36, LAST_COLUMN = 43, ROW = 22, POLL_MS = 10 };
enum { SLOW_NS = 5000000, HUNGRY_BYTES = 10 * 1024 * 1024 };

static const char kPrompt[] =
    "\033[2J\033[20;28HCreate A New Letter File\033[22;36H        \033[22;36H";

static void send(const char *bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(1, bytes, length);
        if (written <= 0) {
            exit(1);
        }
        bytes += written;
        length -= (size_t)written;
    }
}

/* Busy for the given time: a program that does too much before its first screen. */
static void work_for(long nanoseconds) {
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    do {
        clock_gettime(CLOCK_MONOTONIC, &now);
    } while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) <
             nanoseconds);
}

int main(int argc, char **argv) {
    const char *style = argc > 1 ? argv[1] : "lean";
    int polling = strcmp(style, "polling") == 0;
    int redrawing = strcmp(style, "redrawing") == 0;
    int silent = strcmp(style, "silent") == 0;
    if (strcmp(style, "slow") == 0) {
        work_for(SLOW_NS);
    }
    if (strcmp(style, "hungry") == 0) {
        char *held = malloc(HUNGRY_BYTES);
        if (held == NULL) {
            return 1;
        }
        memset(held, 1, HUNGRY_BYTES); /* resident, not only reserved */
        __asm__ volatile("" : : "r"(held) : "memory");
    }
    struct termios modes;
    if (tcgetattr(0, &modes) == 0) {
        cfmakeraw(&modes);
        tcsetattr(0, TCSANOW, &modes);
    }
    send(kPrompt, sizeof kPrompt - 1);
    int column = FIRST_COLUMN;
    char field[LAST_COLUMN - FIRST_COLUMN + 2];
    memset(field, ' ', sizeof field - 1);
    field[sizeof field - 1] = '\0';
    for (;;) {
        if (polling) {
            struct pollfd input = {0, POLLIN, 0};
            if (poll(&input, 1, POLL_MS) == 0) {
                continue;
            }
        }
        char key[16];
        ssize_t length = read(0, key, sizeof key);
        if (length <= 0) {
            return 0;
        }
        char answer[64];
        int size = 0;
        if (key[0] == 0x7f) {
            column = column > FIRST_COLUMN ? column - 1 : column;
            field[column - FIRST_COLUMN] = ' ';
            size = snprintf(answer, sizeof answer, "\b \b");
        } else if (key[0] == 0x1b) {
            char final = key[length - 1];
            int target = final == 'D' ? column - 1
                         : final == 'H' ? FIRST_COLUMN
                         : final == 'F' ? LAST_COLUMN
                                        : column;
            target = target < FIRST_COLUMN ? FIRST_COLUMN : target;
            size = target == column - 1 ? snprintf(answer, sizeof answer, "\b")
                                        : snprintf(answer, sizeof answer, "\033[%dG", target);
            column = target;
        } else {
            field[column - FIRST_COLUMN] = key[0];
            size = column < LAST_COLUMN ? snprintf(answer, sizeof answer, "%c", key[0])
                                        : snprintf(answer, sizeof answer, "%c\b", key[0]);
            column = column < LAST_COLUMN ? column + 1 : LAST_COLUMN;
        }
        if (redrawing) {
            size = snprintf(answer, sizeof answer, "\033[%d;%dH%s\033[%d;%dH", ROW, FIRST_COLUMN,
                            field, ROW, column);
        }
        if (!silent) {
            send(answer, (size_t)size);
        }
    }
}
