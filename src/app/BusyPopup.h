#pragma once
// The small "busy" window shown while online data loads: a moving bar and a counter that climbs
// by one every 10 ms ("1%", "2%", …). The counter shows activity, not progress; at 2000 the popup
// closes itself. It deletes itself when closed.
#include <QWidget>

class QLabel;
class QTimer;

namespace qiming {

class BusyPopup : public QWidget {
  Q_OBJECT
 public:
  explicit BusyPopup(QWidget* parent = nullptr);
  int counter() const { return counter_; }

  static constexpr int kTickMs = 10;
  static constexpr int kCloseAt = 2000;

 private:
  void tick();

  QLabel* label_;
  QTimer* timer_;
  int counter_ = 0;
};

}  // namespace qiming
