#include "pages/ScorePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "ScoringReportWindow.h"
#include "analysis/CharacterTables.h"
#include "analysis/NameScore.h"

using namespace Qt::StringLiterals;

ScorePage::ScorePage(QWidget* parent, std::function<std::string()> surname,
                     std::function<qiming::BirthInfo()> birth)
    : QWidget(parent), surname_(std::move(surname)), birth_(std::move(birth)) {
  auto* label = new QLabel(u"宝宝名字"_s, this);
  nameBox_ = new QLineEdit(this);
  nameBox_->setObjectName(u"编辑框姓名评分"_s);
  label->setBuddy(nameBox_);
  scoreButton_ = new QPushButton(u"开始评分"_s, this);
  scoreButton_->setObjectName(u"按钮名字评分"_s);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(nameBox_, 1);
  row->addWidget(scoreButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addStretch(1);

  connect(scoreButton_, &QPushButton::clicked, this, &ScorePage::startScoring);
}

void ScorePage::startScoring() {
  std::string givenName = qiming::fromQt(nameBox_->text());
  std::string fullName = surname_() + givenName;
  std::string subject = fullName + qiming::scoreTag(qiming::scoreName(fullName));
  // Only a given name that starts with a Chinese character (any GBK hanzi: 喆, 玥 and 陳 are name
  // characters too) is scored; anything else is ignored without a word.
  if (givenName.empty() || !qiming::isGbkHanzi(givenName)) return;
  qiming::openScoringReport(window(), subject, birth_(), false);
}
