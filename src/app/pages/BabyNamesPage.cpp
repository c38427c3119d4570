#include "pages/BabyNamesPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "QtText.h"
#include "SettingsPanel.h"
#include "WindowLuck.h"
#include "generation/CandidatePool.h"
#include "lists/NameListModel.h"
#include "platform/RandomSource.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTickMs = 30;

template <typename T>
T* control(const SettingsPanel& panel, const QString& name) {
  return panel.findChild<T*>(name);
}

bool ticked(const SettingsPanel& panel, const QString& name) {
  auto* box = control<QCheckBox>(panel, name);
  return box && box->isChecked();
}

QString text(const SettingsPanel& panel, const QString& name) {
  if (auto* edit = control<QLineEdit>(panel, name)) return edit->text();
  if (auto* box = control<QComboBox>(panel, name)) return box->currentText();
  return {};
}

// Restriction group 1 or 2: its check box and which of its radios 金 木 水 火 土 is ticked.
PositionRestriction restriction(const SettingsPanel& panel, const QString& boxName, int group) {
  PositionRestriction r;
  r.ticked = ticked(panel, boxName);
  static const char16_t* const kElements[] = {u"金", u"木", u"水", u"火", u"土"};
  for (int e = 0; e < 5; ++e) {
    auto* radio = control<QRadioButton>(
        panel, u"单选框"_s + QString::fromUtf16(kElements[e]) + QString::number(group));
    if (radio && radio->isChecked()) {
      r.element = e;
      break;
    }
  }
  return r;
}

}  // namespace

BabyNameOptions readBabyNameOptions(const SettingsPanel& panel) {
  BabyNameOptions o;
  o.surname = fromQt(panel.surnameBox()->text());
  o.boy = panel.boyButton()->isChecked();
  o.girl = panel.girlButton()->isChecked();
  o.lengthText = fromQt(text(panel, u"组合框设置名字个数"_s));
  o.second = restriction(panel, u"选择框第二个字"_s, 1);
  o.third = restriction(panel, u"选择框第三个字"_s, 2);
  o.fixedTicked = ticked(panel, u"选择框自定义名字"_s);
  o.fixedPosition = fromQt(text(panel, u"组合框名字限定字位数"_s));
  o.fixedCharacter = fromQt(text(panel, u"编辑框限定字"_s));
  o.thresholdTicked = ticked(panel, u"选择框自定义分数"_s);
  o.thresholdText = fromQt(text(panel, u"编辑框分数"_s));
  return o;
}

BabyNamesPage::BabyNamesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  model_ = new NameListModel({u"名字"_s}, this);
  results_ = new QListView(this);
  results_->setObjectName(u"超级列表框1"_s);
  results_->setModel(model_);
  // Every row has the same height: the view never measures a hundred thousand rows one by one.
  results_->setUniformItemSizes(true);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setAlternatingRowColors(true);
  layout->addWidget(results_, 3);
  auto* group = new QGroupBox(u"自选列表"_s, this);
  group->setObjectName(u"自选列表"_s);
  auto* inner = new QVBoxLayout(group);
  pickList_ = new QPlainTextEdit(group);
  pickList_->setObjectName(u"超级编辑框1"_s);
  inner->addWidget(pickList_);
  layout->addWidget(group, 2);

  // The list follows the newest row until the user scrolls up, and again once he is back at the
  // bottom. Rows arriving or a resize change the range, not the value, so they never stop it.
  QScrollBar* bar = results_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this,
          [this, bar](int value) { following_ = value >= bar->maximum(); });

  timer_ = new QTimer(this);
  timer_->setObjectName(u"babyNameTimer"_s);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &BabyNamesPage::tick);
}

void BabyNamesPage::attach(GenerationHost host) {
  host_ = std::move(host);
  connect(host_.panel->stopButton(), &QPushButton::clicked, this, &BabyNamesPage::stop);
}

void BabyNamesPage::showCaption() { host_.panel->generateButton()->setText(toQt(run_.caption())); }

void BabyNamesPage::generate() {
  results_->setVisible(true);
  BabyNameOptions options = readBabyNameOptions(*host_.panel);
  if (host_.setCurrentSurname) host_.setCurrentSurname(options.surname);
  switch (run_.press(options)) {
    case BabyNameRun::Press::NeedSurname: host_.panel->surnameBox()->setFocus(); return;
    case BabyNameRun::Press::NothingChosen: break;
    case BabyNameRun::Press::Started:
      model_->clear();
      following_ = true;
      timer_->start();
      break;
    case BabyNameRun::Press::Paused: timer_->stop(); break;
    case BabyNameRun::Press::Resumed: timer_->start(); break;
  }
  showCaption();
  host_.panel->generateButton()->setEnabled(true);
}

void BabyNamesPage::stop() {
  run_.stop();
  timer_->stop();
  // The caption is the run's only while this page shows; elsewhere it reads 生成 anyway.
  host_.panel->generateButton()->setText(u"生成"_s);
}

void BabyNamesPage::tick() {
  if (!run_.ticking()) {
    timer_->stop();
    return;
  }
  auto result = run_.tick(readBabyNameOptions(*host_.panel), programRandom(), programShownNameSet(),
                          windowThreeTalentLuck());
  if (!result || !result->row) return;
  model_->appendRow({toQt(*result->row)});
  if (following_) results_->scrollToBottom();
}

}  // namespace qiming
