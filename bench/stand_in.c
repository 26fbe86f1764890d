/* A stand-in program for checking the harness: the destination prompt with an
 * 8-cell overwrite field at row 22, columns 36 to 43, answering keys as
 * Vexaline's field does, in one of these styles (the first argument):
 *   lean           the fewest bytes for every key
 *   slow           as lean, after 5 ms of work before the first screen
 *   sleepy         as lean, after a 0.8 ms sleep before the first screen
 *   busy-child     as lean; a child it starts works 3 ms and stays
 *   terminal-bloat as lean under xterm-256color; under any other terminal
 *                  its first screen and its repaints cost half as much again
 *   hungry         as lean, holding 10 MB more from the start
 *   hungry-child   as lean; a child it starts holds 20 MB
 *   hungry-later   as lean, taking 20 MB more at the first key
 *   redrawing      the whole field row for every key
 *   silent         draws the prompt and never shows a key
 *   unanswered     never answers Backspace, Left or Home
 *   late           answers every 12th key of each kind 100 ms late
 *   split          answers every key in two parts, the second 30 ms later
 *   polling        as lean, and it wakes every millisecond while it waits
 *   polling-later  as lean, and once the first key came it wakes every 10 ms
 *   polling-child  as lean; a child it starts wakes every 10 ms
 * It repaints the whole prompt when told the terminal's size changed. It is
 * built as a static program, like the benchmark's floor, so that the lean one
 * starts as fast as a program can. */
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "stand_in_common.h"

enum { FIRST_COLUMN = 36, LAST_COLUMN = 43, ROW = 22, CELLS = LAST_COLUMN - FIRST_COLUMN + 1 };
enum { MEGABYTE = 1024 * 1024, LATE_EVERY = 12 };

static const char kPrompt[] = "\033[H\033[2J\033[20;28HCreate A New Letter File\033[22;36H";
static volatile sig_atomic_t resized = 0;

/* Busy for the given time: a program that does too much. */
static void work_for(long nanoseconds) {
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    do {
        clock_gettime(CLOCK_MONOTONIC, &now);
    } while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) <
             nanoseconds);
}

/* A child that does its part and then waits until it is ended. */
static void start_child(const char* style) {
    if (fork() != 0) {
        return;
    }
    if (strcmp(style, "busy-child") == 0) {
        work_for(3000000);
    } else if (strcmp(style, "hungry-child") == 0) {
        hold(20 * MEGABYTE);
    } else {
        for (;;) {
            poll(NULL, 0, 10);
        }
    }
    for (;;) {
        pause();
    }
}

static void on_resize(int signal_number) {
    (void)signal_number;
    resized = 1;
}

/* The prompt and the field as they stand, the cursor at column. */
static void draw_prompt(int bloated, const char* field, int column) {
    char screen[512];
    int size =
        snprintf(screen, sizeof screen, "%s%.*s\033[%d;%dH", kPrompt, CELLS, field, ROW, column);
    send_all(1, screen, (size_t)size);
    if (bloated) { /* as if every blank were written out rather than erased */
        static char blanks[(sizeof kPrompt + CELLS) / 2 + 16];
        memset(blanks, ' ', sizeof blanks);
        size =
            snprintf(screen, sizeof screen, "\0337\033[24;1H%.*s\0338", (int)sizeof blanks, blanks);
        send_all(1, screen, (size_t)size);
    }
}

/* The kind of a key, for the styles that single some out. */
enum Kind { PRINTABLE, BACKSPACE, LEFT, HOME, END, OTHER, KINDS };

static enum Kind kind_of(const char* key, ssize_t length) {
    if (key[0] == 0x7f) {
        return BACKSPACE;
    }
    if (key[0] != 0x1b) {
        return PRINTABLE;
    }
    char final = key[length - 1];
    return final == 'D' ? LEFT : final == 'H' ? HOME : final == 'F' ? END : OTHER;
}

/* Acts on one key in the field as Vexaline's destination field does in
 * overwrite mode; returns the size of the fewest bytes that show it. */
static int answer_key(enum Kind kind, char typed, char* field, int* column, char* answer,
                      size_t room) {
    int at = *column - FIRST_COLUMN;
    if (kind == BACKSPACE && at > 0) {
        field[at - 1] = ' ';
        *column -= 1;
        return snprintf(answer, room, "\b \b");
    }
    if (kind == PRINTABLE) {
        field[at] = typed;
        if (*column < LAST_COLUMN) {
            *column += 1;
            return snprintf(answer, room, "%c", typed);
        }
        return snprintf(answer, room, "%c\b", typed);
    }
    int target = *column;
    if (kind == LEFT) {
        target = *column > FIRST_COLUMN ? *column - 1 : *column;
    } else if (kind == HOME) {
        target = FIRST_COLUMN;
    } else if (kind == END) {
        int filled = CELLS;
        while (filled > 0 && field[filled - 1] == ' ') {
            filled -= 1;
        }
        target = FIRST_COLUMN + (filled < CELLS ? filled : CELLS - 1);
    }
    int size = target == *column       ? 0
               : target == *column - 1 ? snprintf(answer, room, "\b")
                                       : snprintf(answer, room, "\033[%dG", target);
    *column = target;
    return size;
}

int main(int argc, char** argv) {
    const char* style = argc > 1 ? argv[1] : "lean";
#define IS(name) (strcmp(style, name) == 0)
    const char* term = getenv("TERM");
    int bloated = IS("terminal-bloat") && (term == NULL || strcmp(term, "xterm-256color") != 0);
    int poll_ms = IS("polling") ? 1 : -1;
    if (IS("slow")) {
        work_for(5000000);
    }
    if (IS("sleepy")) {
        sleep_ns(800000);
    }
    if (IS("hungry")) {
        hold(10 * MEGABYTE);
    }
    if (IS("busy-child") || IS("hungry-child") || IS("polling-child")) {
        start_child(style);
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_resize; /* no SA_RESTART: the read returns to repaint */
    sigaction(SIGWINCH, &action, NULL);
    struct termios modes;
    if (tcgetattr(0, &modes) == 0) {
        cfmakeraw(&modes);
        tcsetattr(0, TCSANOW, &modes);
    }
    char field[CELLS + 1];
    memset(field, ' ', CELLS);
    field[CELLS] = '\0';
    int column = FIRST_COLUMN;
    draw_prompt(bloated, field, column);
    int seen[KINDS] = {0};
    int keys = 0;
    for (;;) {
        struct pollfd input = {0, POLLIN, 0};
        int ready = poll(&input, 1, poll_ms);
        if (resized) {
            resized = 0;
            draw_prompt(bloated, field, column);
        }
        if (ready <= 0) {
            continue;
        }
        char key[16];
        ssize_t length = read(0, key, sizeof key);
        if (length < 0 && errno == EINTR) {
            continue;
        }
        if (length <= 0) {
            return 0;
        }
        if (keys++ == 0 && IS("hungry-later")) {
            hold(20 * MEGABYTE);
        }
        if (IS("polling-later")) {
            poll_ms = 10;
        }
        enum Kind kind = kind_of(key, length);
        char answer[64];
        int size = answer_key(kind, key[0], field, &column, answer, sizeof answer);
        if (IS("redrawing")) {
            size = snprintf(answer, sizeof answer, "\033[%d;%dH%s\033[%d;%dH", ROW, FIRST_COLUMN,
                            field, ROW, column);
        }
        if (IS("silent") || (IS("unanswered") && kind != PRINTABLE && kind != END)) {
            continue;
        }
        if (IS("late") && ++seen[kind] % LATE_EVERY == 0) {
            sleep_ns(100000000);
        }
        if (IS("split")) { /* the cursor parked at the top until the second part */
            size += snprintf(answer + size, sizeof answer - (size_t)size, "\0337\033[H");
            send_all(1, answer, (size_t)size);
            sleep_ns(30000000);
            send_all(1, "\0338", 2);
            continue;
        }
        send_all(1, answer, (size_t)size);
    }
}
