#include "pages/NicknamePage.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "SettingsPanel.h"
#include "generation/Nickname.h"
#include "lists/NameListModel.h"
#include "pages/DetailTable.h"
#include "pages/ListFiller.h"
#include "pages/PageKit.h"
#include "platform/RandomSource.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

ListRow toListRow(const NicknameRow& row) { return detailListRow(row); }

}  // namespace

NicknamePage::NicknamePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* patterns = new QHBoxLayout;
  const QString rows[3][3] = {{u"单选框AA型"_s, u"【AA型】"_s, u"如(贝贝)"_s},
                              {u"单选框小A型"_s, u"【小A型】"_s, u"如(小宇)"_s},
                              {u"单选框A儿型"_s, u"【A儿型】"_s, u"如(花儿)"_s}};
  for (int i = 0; i < 3; ++i) {
    patterns_[i] = new QRadioButton(rows[i][1], this);
    patterns_[i]->setObjectName(rows[i][0]);
    patterns->addWidget(patterns_[i]);
    patterns->addWidget(new QLabel(rows[i][2], this));
    patterns->addSpacing(12);
  }
  patterns_[0]->setChecked(true);
  patterns->addStretch();
  typed_ = new QLineEdit(this);
  typed_->setObjectName(u"编辑框自定义测算"_s);
  typed_->setMaximumWidth(100);
  typed_->hide();
  patterns->addWidget(typed_);
  auto* rate = new QPushButton(u"自定义测算"_s, this);
  rate->setObjectName(u"按钮自定义测算"_s);
  connect(rate, &QPushButton::clicked, this, &NicknamePage::rate);
  patterns->addWidget(rate);
  layout->addLayout(patterns);

  QStringList titles;
  for (std::string_view t : nicknameTitles()) titles << toQt(t);
  model_ = new NameListModel(titles, this);
  results_ = makeListView(this, u"超级列表框取小名"_s, model_, {50, 70, 110, 70, 110, 420});
  connect(results_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { copyRow(index.row()); });
  layout->addWidget(results_, 1);
  layout->addWidget(makeNote(
      this,
      u"“小名”一般只在家庭和亲朋好友之间使用。但“小名”却是我们“尊姓大名”的前身。同一小名，不同人使用，数里评价不同"_s));

  filler_ = new ListFiller(model_, this);
  connect(filler_, &ListFiller::finished, this, [this] {
    host_.panel->generateButton()->setEnabled(true);
    emit filled();
  });
}

void NicknamePage::attach(GenerationHost host) { host_ = std::move(host); }

bool NicknamePage::filling() const { return filler_->busy(); }

void NicknamePage::generate() {
  static constexpr NicknamePattern kPatterns[3] = {NicknamePattern::AA, NicknamePattern::XiaoA,
                                                   NicknamePattern::AEr};
  int chosen = -1;
  for (int i = 0; i < 3 && chosen < 0; ++i) {
    if (patterns_[i]->isChecked()) chosen = i;
  }
  if (chosen < 0) return;
  host_.panel->generateButton()->setEnabled(false);
  std::string surname = host_.currentSurname ? host_.currentSurname() : std::string();
  // The worker draws from a generator of its own, seeded from the program's on this thread, so
  // no two threads ever share a generator.
  RandomSource& program = programRandom();
  uint32_t seed =
      static_cast<uint32_t>(program.next()) * 32768u + static_cast<uint32_t>(program.next());
  NicknamePattern pattern = kPatterns[chosen];
  filler_->start([pattern, surname, seed](const auto& add, const std::atomic<bool>& cancelled) {
    RandomSource random(seed);
    for (const NicknameRow& row : NicknameRun(pattern, surname, random)) {
      if (cancelled) return;
      add(toListRow(row));
    }
  });
}

void NicknamePage::rate() {
  typed_->show();
  typed_->setFocus();
  // A rating replaces the list: a run still filling it ends here.
  if (filler_->busy()) {
    filler_->cancel();
    host_.panel->generateButton()->setEnabled(true);
  }
  model_->clear();
  std::string surname = fromQt(host_.panel->surnameBox()->text());
  if (host_.setCurrentSurname) host_.setCurrentSurname(surname);
  auto row = RateNickname(surname, fromQt(typed_->text()));
  if (!row) return;
  model_->appendRows({toListRow(*row)});
}

void NicknamePage::copyRow(int row) {
  NicknameRow r;
  for (int c = 0; c < kNicknameColumns; ++c) r[static_cast<size_t>(c)] = model_->gbkText(row, c);
  QApplication::clipboard()->setText(toQt(nicknameCopyText(r)));
}

}  // namespace qiming
