#pragma once
// The server clock of the data gateway: read from the gateway once at start-up, then moved on by
// one second on every tick of a 1000 ms timer. Only the time of day is used.
#include <string>
#include <string_view>

namespace qiming {

class GatewayClock {
 public:
  // A clock that was never set holds the zero date-time, which has no time part.
  GatewayClock() = default;

  // Sets the time of day (the date stays as it is).
  void setTime(int hour, int minute, int second);
  // Reads the gateway's date-time text: year, month and day separated by "-" or "/", a space,
  // then hour, minute and second separated by ":" (the date may be left out). "上午 " before the
  // time is dropped; "下午 " is dropped and the time moved on by twelve hours, twelve o'clock
  // included, so "下午 12:10:00" reads as 00:10:00. Returns false, leaving the zero value, when
  // the text is not a date-time.
  bool setFromServerText(std::string_view text);
  void reset() { *this = GatewayClock(); }

  // One second later; after 23:59:59 comes 00:00:00.
  void tick();

  int hour() const { return secondOfDay_ / 3600; }
  int minute() const { return secondOfDay_ / 60 % 60; }
  int second() const { return secondOfDay_ % 60; }

  // The program's date-time text: "%d年%d月%d日", then "%d时%d分%d秒", "%d时%d分" or "%d时" as far
  // as the later fields are not zero (nothing at all at midnight).
  std::string dateTimeText() const;

 private:
  int year_ = 1899, month_ = 12, day_ = 30;
  int secondOfDay_ = 0;
};

}  // namespace qiming
