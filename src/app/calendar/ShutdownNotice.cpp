#include "app/calendar/ShutdownNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiming {

using namespace Qt::StringLiterals;

ShutdownNotice::ShutdownNotice(QWidget* parent) : QDialog(parent) {
  setObjectName(u"关机提示"_s);
  setWindowTitle(u"定时关机"_s);
  setModal(false);
  text_ = new QLabel(this);
  text_->setObjectName(u"关机倒计时"_s);
  text_->setWordWrap(true);
  text_->setMinimumWidth(260);
  cancel_ = new QPushButton(u"取消关机"_s, this);
  cancel_->setObjectName(u"取消关机"_s);
  cancel_->setDefault(true);
  connect(cancel_, &QPushButton::clicked, this, &ShutdownNotice::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  setSecondsLeft(30);
}

void ShutdownNotice::setSecondsLeft(int seconds) {
  text_->setText(
      u"设定的关机时间已到，计算机将在 %1 秒后关闭。\n请保存正在进行的工作；如不想关机，请按“取消关机”。"_s
          .arg(seconds));
}

void ShutdownNotice::reject() {
  // Closing the notice in any way (the button, Esc, the title bar) stops the shutdown.
  emit cancelRequested();
  QDialog::reject();
}

}  // namespace qiming
