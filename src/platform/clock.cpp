/*
 * Takes the date from local calendar time and elapsed time from the steady clock, which setting
 * the system time does not move.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vexaline {

namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::string SystemClock::Today() const {
    std::tm local = LocalNow();
    char date[40];
    // tm_mon counts from 0 and tm_year from 1900: 0 and 100 give "01" and "2000".
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    return date;
}

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vexaline
