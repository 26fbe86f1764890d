#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vexaline {

namespace {

std::tm LocalNow(double* fraction) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    if (fraction != nullptr) {
        *fraction = static_cast<double>(now.tv_nsec) / 1e9;
    }
    return local;
}

}  // namespace

std::string SystemClock::Today() const {
    std::tm local = LocalNow(nullptr);
    char date[40];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    return date;
}

double SystemClock::SecondsSinceMidnight() const {
    double fraction = 0;
    std::tm local = LocalNow(&fraction);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vexaline
