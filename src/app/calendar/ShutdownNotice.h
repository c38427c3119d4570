#pragma once
// The notice before the timed shutdown: it counts down the seconds left and offers 取消关机, so
// unsaved work elsewhere can be saved or the shutdown stopped. It does not block the window: the
// clock keeps ticking while it shows.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qiming {

class ShutdownNotice : public QDialog {
  Q_OBJECT
 public:
  explicit ShutdownNotice(QWidget* parent = nullptr);
  void setSecondsLeft(int seconds);
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void cancelRequested();

 protected:
  void reject() override;

 private:
  QLabel* text_;
  QPushButton* cancel_;
};

}  // namespace qiming
