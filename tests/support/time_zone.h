#pragma once

// The local time zone and the clock of a test: TZ set while the guard lives
// and read again, the previous value (or none) back after; the program's
// clock moved to a moment and running on from it.

#include "utils/app_clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <ctime>

namespace testing_support {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : m_previous(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_previous;
    bool m_had;
};

// A zone whose calendar day is not UTC's at this moment: UTC+14 in the
// later part of the UTC day, UTC-10 in the earlier. An entry the stand-in
// stamps now falls on another UTC day than the user's today there.
inline const char* zoneOnAnotherDayThanUtc()
{
    return app_clock::nowUtc().time().hour() >= 10 ? "Pacific/Kiritimati" : "Pacific/Honolulu";
}

// The program's clock reads `at` now (and runs on) while the guard lives.
class ScopedNow {
public:
    explicit ScopedNow(const QDateTime& at) { app_clock::setNow(at); }
    ~ScopedNow() { app_clock::setNow({}); }
    ScopedNow(const ScopedNow&) = delete;
    ScopedNow& operator=(const ScopedNow&) = delete;
};

} // namespace testing_support
