#pragma once
// The world clock's four values for one moment: each row's zone from the time-zone database
// (daylight saving included), written as the row shows it (DateTimeText and the weekday).
#include <QDateTime>
#include <QStringList>

namespace qiming {

// The values of the rows of kWorldClockZones, in their order, for a UTC moment.
QStringList worldClockValues(const QDateTime& utc);
// The current UTC moment for a local wall-clock reading of the program's clock (the computer's
// own time zone).
QDateTime utcOfLocal(int year, int month, int day, int hour, int minute, int second);

}  // namespace qiming
