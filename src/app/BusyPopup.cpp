#include "BusyPopup.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qiming {

using namespace Qt::StringLiterals;

BusyPopup::BusyPopup(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(u"BusyPopup"_s);
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_StyledBackground);
  setFixedSize(109, 73);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* picture = new QProgressBar(this);
  picture->setObjectName(u"加载图片"_s);
  picture->setRange(0, 0);  // a moving bar: the loading picture
  picture->setTextVisible(false);
  picture->setMaximumHeight(10);
  label_ = new QLabel(u"000%"_s, this);
  label_->setObjectName(u"透明标签1"_s);
  label_->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  layout->addWidget(label_);

  timer_ = new QTimer(this);
  timer_->setObjectName(u"时钟1"_s);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &BusyPopup::tick);
  timer_->start();
}

void BusyPopup::tick() {
  ++counter_;
  label_->setText(QString::number(counter_) + u'%');
  if (counter_ == kCloseAt) {
    timer_->stop();
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

}  // namespace qiming
