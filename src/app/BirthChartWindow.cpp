#include "BirthChartWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include "QtText.h"
#include "text/GbkText.h"

using namespace Qt::StringLiterals;

namespace qiming {

namespace {

QString multiLine(const std::string& gbk) { return toQt(replaceText(gbk, "\r\n", "\n")); }

QPlainTextEdit* textBox(const QString& name, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setTabChangesFocus(true);
  return box;
}

}  // namespace

BirthChartWindow::BirthChartWindow(const BirthInfo& birth, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  qRegisterMetaType<BirthChartWindowTexts>();
  setObjectName(u"生辰八字"_s);
  setWindowTitle(u"生辰八字"_s);
  // A little larger than the classic 430 x 301, so the naming hint shows its 宜 and 忌 lines
  // whole.
  resize(460, 360);

  auto* analysisGroup = new QGroupBox(u"五行分析"_s, this);
  analysis_ = textBox(u"编辑框_分析"_s, analysisGroup);
  elements_ = new QListWidget(analysisGroup);
  elements_->setObjectName(u"列表框_五行"_s);
  elements_->setSelectionMode(QAbstractItemView::MultiSelection);
  elements_->setFixedWidth(80);
  elements_->setUniformItemSizes(true);
  auto* analysisLayout = new QHBoxLayout(analysisGroup);
  analysisLayout->setContentsMargins(4, 4, 4, 4);
  analysisLayout->addWidget(analysis_, 1);
  analysisLayout->addWidget(elements_);

  auto* nameGroup = new QGroupBox(u"姓名分析"_s, this);
  missing_ = new QLabel(nameGroup);
  missing_->setObjectName(u"标签_五行"_s);
  missing_->hide();
  namingHint_ = textBox(u"编辑框_姓"_s, nameGroup);
  auto* nameLayout = new QVBoxLayout(nameGroup);
  nameLayout->setContentsMargins(4, 4, 4, 4);
  nameLayout->setSpacing(2);
  nameLayout->addWidget(missing_);
  nameLayout->addWidget(namingHint_, 1);

  // The window is small: a compact face; the element list keeps room for its seven rows and the
  // naming hint gets the rest.
  for (QWidget* w : std::initializer_list<QWidget*>{analysis_, elements_, namingHint_})
    w->setStyleSheet(u"font-size: 12px; padding: 0px 2px;"_s);
  for (QGroupBox* g : {analysisGroup, nameGroup})
    g->setStyleSheet(u"QGroupBox { padding: 4px 4px 2px 4px; }"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(analysisGroup, 1);
  layout->addWidget(nameGroup, 1);

  // The workers compute the texts; only this thread touches the controls.
  connect(this, &BirthChartWindow::chartComputed, this, &BirthChartWindow::showChart,
          Qt::QueuedConnection);
  refresh(birth);
}

BirthChartWindow::~BirthChartWindow() {
  // The workers emit through this window: they must be done before the window goes.
  for (QThread* worker : workers_) {
    worker->wait();
    delete worker;
  }
}

void BirthChartWindow::refresh(const BirthInfo& birth) {
  int generation = ++generation_;
  std::string reason = noChartReason(birth, true);
  if (!reason.empty()) {
    showNoChart(reason);
    return;
  }
  // Finished workers are let go; a running one finishes on its own and its result, now stale,
  // is dropped.
  std::erase_if(workers_, [](QThread* w) {
    if (!w->isFinished()) return false;
    delete w;
    return true;
  });
  QThread* worker = QThread::create(
      [this, birth, generation] { emit chartComputed(birthChartWindowTexts(birth), generation); });
  workers_.push_back(worker);
  worker->start();
}

void BirthChartWindow::showNoChart(const std::string& reason) {
  analysis_->setPlainText(u"\n"_s + toQt(reason));
  namingHint_->clear();
  elements_->clear();
  missing_->clear();
  missing_->hide();
  emit chartShown();
}

void BirthChartWindow::showChart(const BirthChartWindowTexts& texts, int generation) {
  if (generation != generation_) return;
  analysis_->setPlainText(multiLine(texts.analysis));
  namingHint_->setPlainText(multiLine(texts.namingHint));
  elements_->clear();
  missing_->clear();
  missing_->hide();
  for (const std::string& item : texts.listItems) elements_->addItem(toQt(item));
  for (int row : texts.selectedItems)
    if (QListWidgetItem* item = elements_->item(row)) item->setSelected(true);
  missing_->setText(toQt(texts.labelText));
  missing_->setVisible(texts.labelVisible);
  emit chartShown();
}

BirthChartWindow* openBirthChart(QWidget* mainWindow, const BirthInfo& birth) {
  auto* window = new BirthChartWindow(birth, mainWindow);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->show();
  return window;
}

}  // namespace qiming
