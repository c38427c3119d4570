/*
 * Builds the name-scoring page: a row holding the given-name box, the score button and a hidden
 * hint, with a wrapped note beneath. The button and Enter in the box both run startScoring. It
 * checks the trimmed given name first, then the surname read through surname_, and either shows a
 * hint beside the box or opens the scoring report for surname plus given name with birth_'s data.
 * Any edit by the user hides the hint again.
 */
#include "pages/ScorePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "ScoringReportWindow.h"
#include "WindowLuck.h"
#include "analysis/GivenName.h"
#include "analysis/NameScore.h"

namespace qiming {

using namespace Qt::StringLiterals;

ScorePage::ScorePage(QWidget* parent, std::function<std::string()> surname,
                     std::function<BirthInfo()> birth)
    : QWidget(parent), surname_(std::move(surname)), birth_(std::move(birth)) {
  auto* label = new QLabel(u"宝宝名字"_s, this);
  nameBox_ = new QLineEdit(this);
  nameBox_->setObjectName(u"编辑框姓名评分"_s);
  nameBox_->setMaximumWidth(220);
  nameBox_->setPlaceholderText(u"不含姓氏，如：浩然"_s);
  label->setBuddy(nameBox_);
  scoreButton_ = new QPushButton(u"开始评分"_s, this);
  scoreButton_->setObjectName(u"按钮名字评分"_s);
  // Enter on the focused button presses it, as it would in a dialog.
  scoreButton_->setAutoDefault(true);
  hint_ = new QLabel(this);
  hint_->setObjectName(u"提示_评分"_s);
  hint_->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(nameBox_, 1);
  row->addWidget(scoreButton_);
  row->addWidget(hint_);
  row->addStretch(1);
  auto* note = new QLabel(
      u"输入宝宝的名字（一到三个汉字，不含姓氏），按回车或点“开始评分”，即可看到姓名的五格、"
      "三才与生辰八字的完整评分报告。"_s,
      this);
  note->setObjectName(u"说明_评分"_s);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(10);
  layout->addLayout(row);
  layout->addWidget(note);
  layout->addStretch(1);

  connect(scoreButton_, &QPushButton::clicked, this, &ScorePage::startScoring);
  connect(nameBox_, &QLineEdit::returnPressed, this, &ScorePage::startScoring);
  // textEdited comes only from user edits, so setting the text from code leaves a shown hint in
  // place.
  connect(nameBox_, &QLineEdit::textEdited, hint_, &QWidget::hide);
}

void ScorePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus is taken after the base handler on every show, so typing goes straight into the box.
  nameBox_->setFocus(Qt::OtherFocusReason);
}

void ScorePage::showHint(const QString& text) {
  hint_->setText(text);
  hint_->show();
  // Focus goes back to the box so the user can retype at once.
  nameBox_->setFocus(Qt::OtherFocusReason);
}

void ScorePage::startScoring() {
  // Trimming first lets " 浩然 " be checked as 浩然.
  std::string givenName = fromQt(nameBox_->text().trimmed());
  if (!isGivenName(givenName)) {
    showHint(u"请输入一到三个汉字的名字"_s);
    return;
  }
  std::string surname = surname_();
  // A surname made only of spaces or tabs counts as unset: for "  ", find_first_not_of returns
  // npos.
  if (surname.find_first_not_of(" \t") == std::string::npos) {
    showHint(u"请先在姓氏中填写姓氏"_s);
    return;
  }
  hint_->hide();
  std::string fullName = surname + givenName;
  // The report's subject is the full name followed by the tag scoreTag makes from its score under
  // the window's luck.
  std::string subject = fullName + scoreTag(scoreName(fullName, windowThreeTalentLuck()));
  openScoringReport(window(), subject, birth_(), false);
}

}  // namespace qiming
