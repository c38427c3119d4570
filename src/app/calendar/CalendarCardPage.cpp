#include "app/calendar/CalendarCardPage.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "app/calendar/LunarDateBox.h"
#include "calendar/CalendarClock.h"
#include "text/GbkText.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// Where the card, the converter and the list sit on the page.
const QRect kCardRect(36, 49, 183, 213);
const QRect kListRect(34, 48, 202, 217);

// 透明标签4 (the digital clock) is placed with the card but handled apart by the converter.
const QRect kClockLabelRect(9, 144, 168, 24);

int numberIn(const QLineEdit* box) { return static_cast<int>(readNumber(fromQt(box->text()))); }

QPushButton* pageButton(QWidget* parent, const QString& name, const QString& text, int x) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Three buttons side by side over the card's width.
  b->setStyleSheet(u"QPushButton { min-width: 0px; padding: 4px 6px; }"_s);
  b->setGeometry(x, 12, 57, 28);
  return b;
}

}  // namespace

CalendarCardPage::CalendarCardPage(std::function<DateTime()> now,
                                   std::function<QDate()> selectedDay, QWidget* parent)
    : QWidget(parent), now_(std::move(now)), selectedDay_(std::move(selectedDay)) {
  connect(pageButton(this, u"按钮刷新"_s, u"刷新 "_s, 36), &QPushButton::clicked, this,
          &CalendarCardPage::refresh);
  connect(pageButton(this, u"按钮四柱"_s, u"四柱 "_s, 99), &QPushButton::clicked, this,
          &CalendarCardPage::toggleConverter);
  connect(pageButton(this, u"按钮节气"_s, u"节气 "_s, 162), &QPushButton::clicked, this,
          &CalendarCardPage::toggleTermList);

  card_ = new QWidget(this);
  card_->setObjectName(u"图片框4"_s);
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setGeometry(kCardRect);
  card_->setStyleSheet(
      u"QWidget#图片框4 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
      " stop:0 #ffffff, stop:1 #f6f8f7); border: 1px solid #d5dde3;"
      " border-radius: 10px; }"_s);
  auto* band = new QWidget(card_);
  band->setObjectName(u"日历牌顶"_s);
  band->setAttribute(Qt::WA_StyledBackground);
  band->setGeometry(0, 0, kCardRect.width(), 20);
  band->setStyleSheet(
      u"background: #c0392b; border-top-left-radius: 10px;"
      " border-top-right-radius: 10px;"_s);
  monthLine_ = cardLabel(u"透明标签1"_s);
  dayLine_ = cardLabel(u"透明标签2"_s);
  weekdayLine_ = cardLabel(u"透明标签3"_s);
  clockLine_ = cardLabel(u"透明标签4"_s);
  lunarLine_ = cardLabel(u"透明标签5"_s);
  pillarsLine_ = cardLabel(u"透明标签6"_s);
  monthLine_->setStyleSheet(u"font-size: 17px; font-weight: bold; color: #2b3440;"_s);
  dayLine_->setStyleSheet(u"font-size: 46px; font-weight: bold;"_s);
  weekdayLine_->setStyleSheet(u"font-size: 17px;"_s);
  clockLine_->setStyleSheet(u"font-size: 18px; color: #2f7d5b; font-family: monospace;"_s);
  lunarLine_->setStyleSheet(u"font-size: 12px; color: #c0392b;"_s);
  pillarsLine_->setStyleSheet(u"font-size: 11px; color: #5d6b78;"_s);

  converter_ = buildConverter();
  converter_->hide();

  terms_ = new QListWidget(this);
  terms_->setObjectName(u"选择列表框1"_s);
  terms_->setGeometry(kListRect);
  terms_->setStyleSheet(u"QListWidget { font-size: 12px; padding: 2px; }"_s);
  terms_->hide();
}

QLabel* CalendarCardPage::cardLabel(const QString& name) {
  auto* label = new QLabel(card_);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QLineEdit* CalendarCardPage::timeBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFixedWidth(34);
  box->setAlignment(Qt::AlignCenter);
  box->setMaxLength(2);
  return box;
}

QWidget* CalendarCardPage::buildConverter() {
  auto* frame = new QWidget(this);
  frame->setObjectName(u"图片框5"_s);
  frame->setAttribute(Qt::WA_StyledBackground);
  frame->setGeometry(kCardRect);
  frame->setStyleSheet(
      u"QWidget#图片框5 { background: #ffffff; border: 1px solid #d5dde3; border-radius: 10px; }"
      " QLabel { font-size: 11px; color: #5d6b78; }"
      " QLineEdit, QDateEdit, QComboBox { font-size: 12px; padding: 0px 2px; min-height: 18px; }"_s);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);

  auto row = [&](QLabel* caption, QWidget* field) {
    auto* h = new QHBoxLayout;
    h->setSpacing(3);
    h->addWidget(caption);
    h->addWidget(field, 1);
    layout->addLayout(h);
  };
  auto timeRow = [&](const QString& caption, QLineEdit*(&boxes)[3], const QString names[3]) {
    auto* h = new QHBoxLayout;
    h->setSpacing(3);
    h->addWidget(new QLabel(caption, frame));
    for (int i = 0; i < 3; ++i) {
      boxes[i] = timeBox(names[i], frame);
      h->addWidget(boxes[i]);
    }
    h->addStretch(1);
    layout->addLayout(h);
  };
  auto result = [&](const QString& caption, const QString& name) {
    layout->addWidget(new QLabel(caption, frame));
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setReadOnly(true);
    layout->addWidget(box);
    return box;
  };

  gregorianDate_ = new QDateEdit(frame);
  gregorianDate_->setObjectName(u"公历日期框"_s);
  gregorianDate_->setDisplayFormat(u"yyyy-MM-dd"_s);
  gregorianDate_->setCalendarPopup(true);
  row(new QLabel(u"公历日期:"_s, frame), gregorianDate_);
  const QString gregorianNames[3] = {u"公历时编辑框"_s, u"公历分编辑框"_s, u"公历秒编辑框"_s};
  timeRow(u"公历时间:"_s, gregorianTime_, gregorianNames);
  gregorianResult_ = result(u"公历换算四柱为:"_s, u"公历柱编辑框"_s);

  auto* rule = new QFrame(frame);
  rule->setFrameShape(QFrame::HLine);
  rule->setStyleSheet(u"color: #e3e8ec;"_s);
  layout->addWidget(rule);

  lunarCaption_ = new QLabel(u"农历日期:"_s, frame);
  lunarCaption_->setObjectName(u"透明标签11"_s);
  layout->addWidget(lunarCaption_);
  lunarDate_ = new LunarDateBox(frame);
  layout->addWidget(lunarDate_);
  const QString lunarNames[3] = {u"公历时1"_s, u"公历分1"_s, u"公历秒1"_s};
  timeRow(u"农历时间:"_s, lunarTime_, lunarNames);
  lunarResult_ = result(u"农历换算四柱为:"_s, u"立春编辑框3"_s);
  layout->addStretch(1);

  connect(gregorianDate_, &QDateEdit::dateChanged, this, &CalendarCardPage::recomputeGregorianRow);
  connect(lunarDate_, &LunarDateBox::dateChanged, this, &CalendarCardPage::recomputeLunarRow);
  for (QLineEdit* box : gregorianTime_)
    connect(box, &QLineEdit::textEdited, this, &CalendarCardPage::recomputeGregorianRow);
  for (QLineEdit* box : lunarTime_)
    connect(box, &QLineEdit::textEdited, this, &CalendarCardPage::recomputeLunarRow);
  return frame;
}

void CalendarCardPage::initialiseConverter(const DateTime& now) {
  gregorianDate_->setDate(QDate(now.year, now.month, now.day));
  lunarDate_->setDate(QDate(now.year, now.month, now.day));
  const int parts[3] = {now.hour, now.minute, now.second};
  for (int i = 0; i < 3; ++i) {
    gregorianTime_[i]->setText(QString::number(parts[i]));
    lunarTime_[i]->setText(QString::number(parts[i]));
  }
}

void CalendarCardPage::hideCard() {
  card_->hide();
  for (QLabel* l : {monthLine_, dayLine_, weekdayLine_, clockLine_, lunarLine_, pillarsLine_})
    l->setGeometry(1, 1, 1, 1);
}

void CalendarCardPage::showCard() {
  converter_->hide();
  terms_->hide();
  card_->setGeometry(kCardRect);
  card_->show();
  clockLine_->setGeometry(kClockLabelRect);
  monthLine_->setGeometry(8, 24, 168, 32);
  dayLine_->setGeometry(52, 54, 81, 58);
  weekdayLine_->setGeometry(35, 113, 113, 32);
  lunarLine_->setGeometry(0, 168, 179, 22);
  pillarsLine_->setGeometry(8, 189, 168, 18);
}

void CalendarCardPage::updateCard() {
  DateTime now = now_();
  CalendarCard card = calendarCardOf(now);
  monthLine_->setText(toQt(card.monthLine));
  dayLine_->setText(toQt(card.dayLine));
  weekdayLine_->setText(toQt(card.weekdayLine));
  lunarLine_->setText(toQt(card.lunarLine));
  pillarsLine_->setText(toQt(card.pillarsLine));
  QString dayColour = card.weekend ? u"rgb(255, 0, 0)"_s : u"rgb(0, 128, 128)"_s;
  QString weekdayColour = card.weekend ? u"rgb(255, 0, 0)"_s : u"black"_s;
  dayLine_->setStyleSheet(u"font-size: 46px; font-weight: bold; color: %1;"_s.arg(dayColour));
  weekdayLine_->setStyleSheet(u"font-size: 17px; color: %1;"_s.arg(weekdayColour));
}

void CalendarCardPage::showCommonEraMonth() {
  monthLine_->setText(toQt(commonEraMonthLine(now_())));
}

void CalendarCardPage::setDigitalClock(const QString& text) { clockLine_->setText(text); }

void CalendarCardPage::refresh() {
  card_->setGeometry(kCardRect);
  card_->show();
  clockLine_->setGeometry(kClockLabelRect);
  clockLine_->show();
  converter_->hide();
  terms_->hide();
}

void CalendarCardPage::toggleConverter() {
  if (converter_->isVisible()) {
    converter_->hide();
    card_->show();
    clockLine_->setGeometry(kClockLabelRect);
  } else {
    converter_->show();
    card_->hide();
    clockLine_->setGeometry(1, 1, 1, 1);
    terms_->hide();
  }
  converter_->setGeometry(kCardRect);
  converter_->raise();
  QDate selected = selectedDay_();
  LunarDate lunar;
  if (solarToLunar(selected.year(), selected.month(), selected.day(), lunar)) {
    lunarCaption_->setText(toQt(converterLunarCaption(lunar)));
    lunarDate_->setLunarDate(lunar);
  }
  recomputeGregorianRow();
  recomputeLunarRow();
}

void CalendarCardPage::toggleTermList() {
  terms_->setGeometry(kListRect);
  terms_->clear();
  converter_->hide();
  terms_->setVisible(!terms_->isVisible());
  terms_->raise();
  for (const std::string& line : solarTermListLines(selectedDay_().year()))
    terms_->addItem(toQt(line));
}

void CalendarCardPage::recomputeGregorianRow() {
  QDate d = gregorianDate_->date();
  DateTime t{d.year(),
             d.month(),
             d.day(),
             numberIn(gregorianTime_[0]),
             numberIn(gregorianTime_[1]),
             numberIn(gregorianTime_[2])};
  gregorianResult_->setText(toQt(pillarsLine(fourPillarsOf(t))));
}

void CalendarCardPage::recomputeLunarRow() {
  QDate d = lunarDate_->date();
  DateTime t{d.year(),
             d.month(),
             d.day(),
             numberIn(lunarTime_[0]),
             numberIn(lunarTime_[1]),
             numberIn(lunarTime_[2])};
  lunarResult_->setText(toQt(pillarsLine(fourPillarsOf(t))));
}

}  // namespace qiming
