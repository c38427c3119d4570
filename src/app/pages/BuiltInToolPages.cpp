#include "pages/BuiltInToolPages.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include "QtText.h"
#include "fortune/Almanac.h"
#include "fortune/BirthPlanningChart.h"
#include "fortune/ZodiacFortunes.h"
#include "platform/Platform.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

QPlainTextEdit* readOnlyBox(QWidget* parent, const QString& name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

// An editable list box: what the user types is read as it stands and never added as an item.
QComboBox* editableBox(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(6);
  return box;
}

// Adds the items and keeps the text the box showed (adding the first item would show it).
void appendKeepingText(QComboBox* box, const QStringList& items) {
  QString shown = box->currentText();
  box->addItems(items);
  box->setCurrentIndex(box->findText(shown));
  box->setEditText(shown);
}

QStringList numbers(int from, int to) {
  QStringList list;
  for (int n = from; n <= to; ++n) list << QString::number(n);
  return list;
}

}  // namespace

// ---- ToolPage 0 ----

AlmanacToolPage::AlmanacToolPage(Platform& platform, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  year_ = new QSpinBox(this);
  year_->setObjectName(u"黄道吉日年份"_s);
  year_->setRange(kFirstAlmanacYear, kLastAlmanacYear);
  year_->setSuffix(u" 年"_s);
  year_->setValue(platform.now().year);
  auto* label = new QLabel(u"查看年份："_s, this);
  label->setBuddy(year_);
  row->addWidget(label);
  row->addWidget(year_);
  row->addStretch(1);
  layout->addLayout(row);
  table_ = readOnlyBox(this, u"编辑框3"_s);
  layout->addWidget(table_, 1);
  connect(year_, &QSpinBox::valueChanged, this, [this] {
    if (isVisible()) showYear();
  });
}

void AlmanacToolPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  showYear();
}

void AlmanacToolPage::showYear() {
  if (shownYear_ == year_->value()) return;
  shownYear_ = year_->value();
  table_->setPlainText(toQt(auspiciousDaysTable(shownYear_)));
}

// ---- ToolPage 2 ----

BirthPlanningToolPage::BirthPlanningToolPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(u"清宫图生男生女预测"_s, this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  title->setFont(big);
  layout->addWidget(title);
  auto* note = new QLabel(u"说明：年龄请按母亲的虚岁选择，月份为农历月份。"_s, this);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* form = new QGridLayout;
  auto addRow = [this, form](int row, const QString& caption, QWidget* name, QComboBox* age,
                             const QString& thirdCaption, QComboBox* third, QPushButton* button) {
    auto* label = new QLabel(caption, this);
    form->addWidget(label, row * 2, 0, 1, 7);
    form->addWidget(new QLabel(u"母亲姓名："_s, this), row * 2 + 1, 0);
    form->addWidget(name, row * 2 + 1, 1);
    form->addWidget(new QLabel(u"虚岁："_s, this), row * 2 + 1, 2);
    form->addWidget(age, row * 2 + 1, 3);
    form->addWidget(new QLabel(thirdCaption, this), row * 2 + 1, 4);
    form->addWidget(third, row * 2 + 1, 5);
    form->addWidget(button, row * 2 + 1, 6);
  };
  auto* name = new QLineEdit(this);
  name->setObjectName(u"编辑框生男生女名字"_s);
  age_ = editableBox(this, u"组合框生男生女岁数"_s);
  month_ = editableBox(this, u"组合框生男生女月"_s);
  auto* predict = new QPushButton(u"开始推算"_s, this);
  predict->setObjectName(u"按钮开始推算男女"_s);
  addRow(0, u"一、预测宝宝性别（按受孕月份推算）"_s, name, age_, u"受孕月份："_s, month_, predict);

  name1_ = new QLineEdit(this);
  name1_->setObjectName(u"编辑框生男生女名字1"_s);
  age1_ = editableBox(this, u"组合框生男生女岁数1"_s);
  age1_->setEditText(u"22"_s);
  sex_ = editableBox(this, u"组合框生男生女男女"_s);
  sex_->addItems({u"小王子"_s, u"小公主"_s});
  sex_->setCurrentIndex(0);
  auto* plan = new QPushButton(u"开始推算"_s, this);
  plan->setObjectName(u"按钮开始想要男女推算"_s);
  addRow(1, u"二、想要男孩或女孩（推算宜受孕的农历月份）"_s, name1_, age1_, u"想要："_s, sex_,
         plan);
  form->setColumnStretch(1, 1);
  layout->addLayout(form);

  result_ = readOnlyBox(this, u"编辑框生男生女查询结果"_s);
  layout->addWidget(result_, 1);
  connect(plan, &QPushButton::clicked, this, &BirthPlanningToolPage::answerFromChart);
}

void BirthPlanningToolPage::fillLists() {
  if (filled_) return;
  filled_ = true;
  appendKeepingText(month_, numbers(1, 12));
  appendKeepingText(age_, numbers(kChartFirstAge, kChartLastAge));
  appendKeepingText(age1_, numbers(kChartFirstAge, kChartLastAge));
}

void BirthPlanningToolPage::answerFromChart() {
  result_->clear();
  result_->setPlainText(toQt(birthPlanningAnswer(
      fromQt(name1_->text()), fromQt(age1_->currentText()), fromQt(sex_->currentText()))));
}

// ---- ToolPage 4 ----

ZodiacFortuneToolPage::ZodiacFortuneToolPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  items_ = editableBox(this, u"组合框生肖人士运程"_s);
  for (const std::string& item : zodiacFortuneItems()) items_->addItem(toQt(item));
  items_->setCurrentIndex(0);
  layout->addWidget(items_);
  text_ = readOnlyBox(this, u"编辑框龙年总体运势"_s);
  layout->addWidget(text_, 1);
  showFortune(items_->currentText());
  connect(items_, &QComboBox::textActivated, this, &ZodiacFortuneToolPage::showFortune);
  connect(items_->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { showFortune(items_->currentText()); });
}

void ZodiacFortuneToolPage::showFortune(const QString& item) {
  int animal = zodiacFortuneAnimalOf(fromQt(item));
  if (animal >= 0) text_->setPlainText(toQt(zodiacFortuneText(animal)));
}

// ---- ToolPages 1 and 5 ----

QWidget* makeTextToolPage(QWidget* parent, const QString& boxName, const QString& text,
                          bool fixedPitch) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  QPlainTextEdit* box = readOnlyBox(page, boxName);
  if (fixedPitch) {
    // Columns line up when a Chinese character is two Latin characters wide.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({u"Noto Sans Mono CJK SC"_s, font.family()});
    font.setStyleHint(QFont::Monospace);
    box->setFont(font);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
  }
  box->setPlainText(text);
  layout->addWidget(box);
  return page;
}

}  // namespace qiming
