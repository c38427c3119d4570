#include "pages/PoetryPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "BusyPopup.h"
#include "QtText.h"
#include "WindowLuck.h"
#include "generation/PoemNaming.h"
#include "lists/NameDetailRow.h"
#include "lists/NameListActions.h"
#include "lists/NameListModel.h"
#include "online/WebSearch.h"
#include "pages/DetailTable.h"
#include "pages/ListFiller.h"
#include "platform/Platform.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// The view is never made so short that fewer than rows rows show under its header.
void showAtLeastRows(QTableView* view, int rows) {
  view->setMinimumHeight(view->horizontalHeader()->sizeHint().height() +
                         rows * view->verticalHeader()->defaultSectionSize() +
                         2 * view->frameWidth());
}

}  // namespace

PoetryPage::PoetryPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* dynasties = new QGridLayout;
  dynasties->setSpacing(4);
  for (int i = 0; i < kDynastyCount; ++i) {
    auto* button = addButton(this, u"按钮朝代"_s + QString::number(i + 1),
                             toQt(dynastyCaptions()[static_cast<size_t>(i)]));
    connect(button, &QPushButton::clicked, this, [this, i] { LoadPoets(i + 1); });
    dynasties->addWidget(button, i / 7, i % 7);
  }
  layout->addLayout(dynasties);

  // The browser and the names share the page's height in a splitter the user may move; at
  // first they have half each, and no list shows fewer than kMinimumRows rows.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName(u"分隔条诗词模式"_s);
  split->setChildrenCollapsible(false);
  auto* browserPane = new QWidget(split);
  auto* browser = new QHBoxLayout(browserPane);
  browser->setContentsMargins(0, 0, 0, 0);
  poets_ = new NameListModel({u"编号"_s, u"诗人"_s}, this);
  poetView_ = makeListView(browserPane, u"超级列表框诗人"_s, poets_, {60});
  connect(poetView_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { LoadTitles(index.row()); });
  browser->addWidget(poetView_, 2);
  titles_ = new NameListModel({u"编号"_s, u"诗词标题"_s}, this);
  titleView_ = makeListView(browserPane, u"超级列表框诗词标题"_s, titles_, {60});
  connect(titleView_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { LoadPoem(index.row()); });
  browser->addWidget(titleView_, 3);
  poem_ = new QPlainTextEdit(browserPane);
  poem_->setObjectName(u"编辑框诗内容"_s);
  poem_->setPlaceholderText(u"选择朝代、诗人和诗词标题，或在此输入诗词"_s);
  browser->addWidget(poem_, 3);

  results_ = NameListModel::forNameDetails(this);
  resultView_ =
      makeListView(split, u"超级列表框诗词模式"_s, results_, {60, 90, 150, 90, 90, 90, 130});

  for (QTableView* view : {poetView_, titleView_, resultView_}) showAtLeastRows(view, kMinimumRows);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  // The names' actions stand at the right, level with the names, in a column as tall as the
  // browser and the names together: four buttons beside the names alone would hold the names
  // list at their height.
  auto* body = new QHBoxLayout;
  body->addWidget(split, 1);
  auto* actions = new QVBoxLayout;
  actions->addStretch();
  auto* search = addButton(this, u"按钮百度搜一下"_s, u"百度搜一下"_s);
  connect(search, &QPushButton::clicked, this, &PoetryPage::searchSelectedName);
  actions->addWidget(search);
  // Print, export and 收藏所选 are the result lists' actions, connected by the lists hub.
  actions->addWidget(addButton(this, u"按钮打印"_s, u"打印"_s));
  actions->addWidget(addButton(this, u"按钮导出1"_s, u"导出"_s));
  actions->addWidget(addButton(this, u"按钮3"_s, u"收藏所选"_s));
  body->addLayout(actions);
  layout->addLayout(body, 1);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(u"进度条诗词模式"_s);
  progress_->setRange(0, 1);
  progress_->setValue(0);
  layout->addWidget(progress_);
  connect(results_, &QAbstractItemModel::rowsInserted, this,
          [this] { progress_->setValue(results_->rowCount()); });

  busyDelay_ = new QTimer(this);
  busyDelay_->setSingleShot(true);
  busyDelay_->setInterval(kBusyDelayMs);
  connect(busyDelay_, &QTimer::timeout, this, &PoetryPage::showBusyPopup);

  filler_ = new ListFiller(results_, this);
  connect(filler_, &ListFiller::finished, this, [this] {
    if (services_.generateButton) services_.generateButton->setEnabled(true);
    emit filled();
  });
}

void PoetryPage::attach(PoetryServices services) { services_ = std::move(services); }

bool PoetryPage::filling() const { return filler_->busy(); }

void PoetryPage::showBusyPopup() {
  if (popup_) return;
  popup_ = new BusyPopup(window());
  QRect frame = window()->geometry();
  popup_->move(frame.center() - QPoint(popup_->width() / 2, popup_->height() / 2));
  popup_->show();
}

bool PoetryPage::runLoad(const std::function<void()>& load) {
  // The wait for the gateway keeps the window working, so a second click can arrive meanwhile.
  if (loading_) return false;
  loading_ = true;
  busyDelay_->start();
  load();
  busyDelay_->stop();
  if (popup_) popup_->close();
  loading_ = false;
  return true;
}

void PoetryPage::LoadPoets(int dynasty) {
  if (dynasty < 1 || dynasty > kDynastyCount || !services_.select) return;
  runLoad([this, dynasty] {
    dynasty_ = std::to_string(dynasty);
    poets_->clear();
    const std::string where = poetsWhere(dynasty_);
    std::string names = services_.select("zuo", "zuo", where);
    std::string ids = services_.select("zuo", "z_id", where);
    QList<ListRow> rows;
    for (const PoetRow& poet : poetRows(names, ids))
      rows.append(ListRow{{toQt(poet.id), toQt(poet.name)}, -1});
    poets_->setRows(std::move(rows));
  });
}

void PoetryPage::LoadTitles(int poetRow) {
  if (!services_.select) return;
  runLoad([this, poetRow] {
    titles_->clear();
    // Both numbers came from outside (the poet id is the gateway's answer): only plain numbers
    // are put into the statement.
    std::string poetId = poets_->gbkText(poetRow, 0);
    if (!isPoemTableNumber(dynasty_) || !isPoemTableNumber(poetId)) return;
    std::vector<std::string> titles =
        titleRows(services_.select("poem", "title", titlesWhere(dynasty_, poetId)));
    QList<ListRow> rows;
    rows.reserve(static_cast<qsizetype>(titles.size()));
    for (size_t k = 0; k < titles.size(); ++k)
      rows.append(ListRow{{QString::number(k + 1), toQt(titles[k])}, -1});
    titles_->setRows(std::move(rows));
  });
}

void PoetryPage::LoadPoem(int titleRow) {
  if (!services_.value) return;
  runLoad([this, titleRow] {
    poem_->clear();
    std::string title = titles_->gbkText(titleRow, 1);
    if (title.empty()) return;
    std::string text = poemBoxText(services_.value("poem", "content", poemWhere(title)));
    QString shown = toQt(text);
    shown.replace(u"\r\n"_s, u"\n"_s);
    poem_->setPlainText(shown);
  });
}

void PoetryPage::PoemNamingRun() {
  const std::string poem = fromQt(poem_->toPlainText());
  if (poem.empty() || filler_->busy()) return;
  const std::string surname = services_.surname ? services_.surname() : std::string();
  const std::string pool = poemPool(poem);
  const qsizetype count = static_cast<qsizetype>((pool.size() / 2) * (pool.size() / 2));
  progress_->setRange(0, static_cast<int>(std::max<qsizetype>(count, 1)));
  progress_->setValue(0);
  if (services_.generateButton) services_.generateButton->setEnabled(false);
  // The luck is read here, on the window's thread, and the worker keeps its own copy.
  filler_->start([surname, pool, luck = windowThreeTalentLuck()](
                     const auto& add, const std::atomic<bool>& cancelled) {
    long long k = 0;
    for (const std::string& name : PoemCandidatesFromPool(surname, pool)) {
      if (cancelled) return;
      add(detailListRow(FillNameDetailRow(++k, name, luck)));
    }
  });
}

void PoetryPage::searchSelectedName() {
  if (!services_.platform) return;
  int row = selectedRow(resultView_);
  std::string name = row < 0 ? std::string() : results_->gbkText(row, kColumnName);
  std::string host = services_.webSearchHost ? services_.webSearchHost() : std::string();
  std::string url = webSearchUrl(host, name);
  if (!url.empty()) services_.platform->openUrl(url);
}

}  // namespace qiming
