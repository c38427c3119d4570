#include "app/calendar/LunarDateBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <algorithm>

#include "QtText.h"
#include "calendar/MonthGrid.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

// Month entries carry number + 100 for a leap month.
int monthKey(int month, bool leap) { return month + (leap ? 100 : 0); }

QComboBox* makeBox(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setMaxVisibleItems(14);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

}  // namespace

LunarDateBox::LunarDateBox(QWidget* parent) : QWidget(parent) {
  setObjectName(u"农历日期框1"_s);
  year_ = makeBox(this, u"农历年"_s);
  month_ = makeBox(this, u"农历月"_s);
  day_ = makeBox(this, u"农历日"_s);
  for (int y = kFirstLunarYear; y <= kLastLunarYear; ++y) year_->addItem(QString::number(y), y);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(year_);
  layout->addWidget(month_);
  layout->addWidget(day_);
  for (QComboBox* box : {year_, month_, day_})
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
      if (filling_) return;
      if (box == year_) fillMonths();
      if (box != day_) fillDays();
      readBoxes();
    });
  setDate(QDate::currentDate());
}

void LunarDateBox::setDate(const QDate& date) {
  CivilDay first = firstShownDay(), last = lastShownDay();
  QDate d = std::clamp(date, QDate(first.year, first.month, first.day),
                       QDate(last.year, last.month, last.day));
  LunarDate lunar;
  if (solarToLunar(d.year(), d.month(), d.day(), lunar)) display(lunar);
}

bool LunarDateBox::setLunarDate(const LunarDate& lunar) {
  int y, m, d;
  if (!lunarToSolar(lunar, y, m, d)) return false;
  display(lunar);
  return true;
}

void LunarDateBox::display(const LunarDate& lunar) {
  filling_ = true;
  year_->setCurrentIndex(year_->findData(lunar.year));
  fillMonths();
  month_->setCurrentIndex(std::max(0, month_->findData(monthKey(lunar.month, lunar.leap))));
  fillDays();
  day_->setCurrentIndex(std::clamp(lunar.day - 1, 0, day_->count() - 1));
  filling_ = false;
  readBoxes();
}

void LunarDateBox::fillMonths() {
  bool was = filling_;
  filling_ = true;
  int keep = month_->currentData().toInt();
  month_->clear();
  LunarYearMonths months;
  if (lunarYearMonths(year_->currentData().toInt(), months)) {
    for (int i = 0; i < months.count; ++i)
      month_->addItem(toQt(lunarMonthTitle(months.number[i], months.leap[i])),
                      monthKey(months.number[i], months.leap[i]));
  }
  int index = month_->findData(keep);
  if (index < 0) index = month_->findData(keep % 100);  // a leap month the new year lacks
  month_->setCurrentIndex(std::max(0, index));
  filling_ = was;
}

void LunarDateBox::fillDays() {
  bool was = filling_;
  filling_ = true;
  int keep = day_->currentIndex();
  int key = month_->currentData().toInt();
  int length = lunarMonthLength(year_->currentData().toInt(), key % 100, key >= 100);
  day_->clear();
  for (int d = 1; d <= length; ++d) day_->addItem(toQt(lunarDayName(d)), d);
  day_->setCurrentIndex(std::clamp(keep, 0, std::max(0, day_->count() - 1)));
  filling_ = was;
}

void LunarDateBox::readBoxes() {
  int key = month_->currentData().toInt();
  LunarDate lunar{year_->currentData().toInt(), key % 100, day_->currentData().toInt(), key >= 100};
  int y, m, d;
  if (!lunarToSolar(lunar, y, m, d)) return;  // e.g. 1899's months before 1900-01-01
  QDate date(y, m, d);
  bool changed = date != date_;
  lunar_ = lunar;
  date_ = date;
  if (changed) emit dateChanged(date_);
}

}  // namespace qiming
