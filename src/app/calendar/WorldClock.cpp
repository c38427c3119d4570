#include "app/calendar/WorldClock.h"

#include <QTimeZone>

#include "QtText.h"
#include "calendar/CalendarClock.h"

namespace qiming {

QStringList worldClockValues(const QDateTime& utc) {
  QStringList values;
  for (const WorldClockZone& zone : kWorldClockZones) {
    // The zone table is compiled in; a system without the zone would show UTC rather than
    // nothing, so the row stays readable.
    QTimeZone tz(QByteArray(zone.zone));
    QDateTime local = tz.isValid() ? utc.toTimeZone(tz) : utc.toUTC();
    QDate d = local.date();
    QTime t = local.time();
    values << toQt(worldClockValueText(
        DateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()}));
  }
  return values;
}

QDateTime utcOfLocal(int year, int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime).toUTC();
}

}  // namespace qiming
