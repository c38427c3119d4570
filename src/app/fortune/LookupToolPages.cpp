#include "fortune/LookupToolPages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

#include "QtText.h"
#include "online/OnlineLookup.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

QComboBox* choiceBox(QWidget* parent, const QString& name,
                     const std::vector<std::string_view>& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (std::string_view item : items) box->addItem(toQt(item));
  box->setMinimumContentsLength(4);
  return box;
}

QComboBox* numberBox(QWidget* parent, const QString& name, int first, int last) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (int n = first; n <= last; ++n) box->addItem(QString::number(n));
  return box;
}

QLineEdit* inputLine(QWidget* parent, const QString& name, int width) {
  auto* line = new QLineEdit(parent);
  line->setObjectName(name);
  line->setMaximumWidth(width);
  return line;
}

QPushButton* startButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setDefault(true);
  return button;
}

QPlainTextEdit* answerBox(QWidget* parent, const QString& name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

QLabel* answerLabel(QWidget* parent, const QString& name, const QString& caption = {}) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  // A service's text is shown as it is: markup in it is never rendered (nor its images fetched).
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel* hint(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

// A tool page's column of rows, flush with the page's edges.
QVBoxLayout* pageColumn(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

// A row of captioned controls, left-aligned.
QHBoxLayout* questionRow(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  page->addLayout(row);
  return row;
}

void addCaptioned(QHBoxLayout* row, QWidget* parent, const QString& caption, QWidget* control) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(control);
  row->addWidget(label);
  row->addWidget(control);
  row->addSpacing(8);
}

// A pairing tool: the man's and the woman's choice of one list ("组合框" + what, and the same
// with "1"), the button that pairs them and the box of the answer. 星座配对 also shows the
// answer's caption and first line above the box, in two labels (answerLabel and answerLabel
// + "1").
struct PairingTool {
  int toolPage;
  const char16_t* what;
  const std::vector<std::string_view>* items;
  const char16_t* button;
  const char16_t* buttonCaption;
  const char16_t* answer;
  const char16_t* answerLabel;  // nullptr: no labels above the box
};

const PairingTool* pairingTool(int toolPage) {
  static const PairingTool tools[] = {
      {3, u"血型", &kBloodTypes, u"按钮查看血型配对", u"查看", u"编辑框血型配对", nullptr},
      {7, u"星座", &kConstellations, u"按钮查看星座配对", u"开始配对", u"编辑框星座配对结果",
       u"标签星座配对结果"},
      {11, u"生肖", &kZodiacAnimals, u"按钮查看生肖", u"查看配对", u"编辑框生肖查看", nullptr},
  };
  for (const PairingTool& tool : tools)
    if (tool.toolPage == toolPage) return &tool;
  return nullptr;
}

QWidget* pairingPage(QWidget* parent, const PairingTool& tool) {
  const QString what = QString::fromUtf16(tool.what);
  auto* page = new QWidget(parent);
  QVBoxLayout* layout = pageColumn(page);
  QHBoxLayout* row = questionRow(layout);
  addCaptioned(row, page, u"男方"_s + what + u"："_s,
               choiceBox(page, u"组合框"_s + what, *tool.items));
  addCaptioned(row, page, u"女方"_s + what + u"："_s,
               choiceBox(page, u"组合框"_s + what + u"1"_s, *tool.items));
  row->addWidget(
      startButton(page, QString::fromUtf16(tool.button), QString::fromUtf16(tool.buttonCaption)));
  row->addStretch();
  if (tool.answerLabel) {
    const QString label = QString::fromUtf16(tool.answerLabel);
    layout->addWidget(answerLabel(page, label, what + u"配对结果："_s));
    layout->addWidget(answerLabel(page, label + u"1"_s));
  }
  layout->addWidget(answerBox(page, QString::fromUtf16(tool.answer)), 1);
  return page;
}

QWidget* fingerprintPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  QVBoxLayout* layout = pageColumn(page);
  layout->addWidget(hint(page,
                         u"从拇指到小指，依次看一只手五个手指的指纹：圆形的斗记作 o，"
                         u"流向一侧的箕记作 x，五个字母就是您的指纹代码，例如 xxoox。"_s));
  QHBoxLayout* row = questionRow(layout);
  auto* code = inputLine(page, u"编辑框指纹代码"_s, 120);
  code->setMaxLength(20);
  addCaptioned(row, page, u"指纹代码："_s, code);
  row->addWidget(startButton(page, u"按钮指纹代码测算"_s, u"立刻测算"_s));
  row->addStretch();
  auto* answer = new QGroupBox(page);
  auto* answerLayout = new QVBoxLayout(answer);
  answerLayout->addWidget(
      answerLabel(answer, u"标签指纹代码为"_s, toQt(kFingerprintCaption).trimmed()));
  answerLayout->addWidget(answerLabel(answer, u"标签指纹代码"_s));
  answerLayout->addSpacing(6);
  answerLayout->addWidget(new QLabel(u"性格解析："_s, answer));
  answerLayout->addWidget(answerLabel(answer, u"标签性格解析"_s));
  answerLayout->addStretch();
  layout->addWidget(answer, 1);
  return page;
}

QWidget* numberLuckPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  QVBoxLayout* layout = pageColumn(page);
  QHBoxLayout* row = questionRow(layout);
  addCaptioned(row, page, u"号码："_s, inputLine(page, u"编辑框分析号码"_s, 200));
  // No kind is chosen at first; the service then reads the number without one.
  auto* kinds = new QButtonGroup(page);
  const std::pair<QString, QString> radios[] = {{u"单选框QQ号"_s, u"QQ号"_s},
                                                {u"单选框手机号"_s, u"手机号"_s},
                                                {u"单选框其它号码"_s, u"其它号码"_s}};
  for (const auto& [name, caption] : radios) {
    auto* radio = new QRadioButton(caption, page);
    radio->setObjectName(name);
    kinds->addButton(radio);
    row->addWidget(radio);
  }
  row->addSpacing(8);
  row->addWidget(startButton(page, u"按钮号码吉凶开始分析"_s, u"开始分析"_s));
  row->addStretch();
  auto* number = answerBox(page, u"编辑框分析号码结果"_s);
  number->setMaximumHeight(number->fontMetrics().lineSpacing() * 3);
  layout->addWidget(number);
  layout->addWidget(answerBox(page, u"编辑框分析号码结果1"_s), 1);
  layout->addWidget(answerBox(page, u"编辑框分析号码结果2"_s), 1);
  return page;
}

QWidget* acrosticPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  QVBoxLayout* layout = pageColumn(page);
  QHBoxLayout* row = questionRow(layout);
  auto* text = inputLine(page, u"编辑框_输入汉字"_s, 200);
  text->setMaxLength(16);
  text->setPlaceholderText(u"例如：春暖花开"_s);
  addCaptioned(row, page, u"输入汉字："_s, text);
  addCaptioned(row, page, u"体裁："_s, choiceBox(page, u"组合框五言绝句"_s, kPoemForms));
  addCaptioned(row, page, u"藏法："_s, choiceBox(page, u"组合框隐藏方式"_s, kHidingPlaces));
  row->addWidget(startButton(page, u"按钮开始作诗"_s, u"开始作诗"_s));
  row->addWidget(answerLabel(page, u"标签藏头诗提示"_s));
  row->addStretch();
  layout->addWidget(answerBox(page, u"编辑框_诗词"_s), 1);
  return page;
}

}  // namespace

QWidget* makeLookupToolPage(int toolPage, QWidget* parent) {
  if (const PairingTool* tool = pairingTool(toolPage)) return pairingPage(parent, *tool);
  switch (toolPage) {
    case 6: return fingerprintPage(parent);
    case 10: return numberLuckPage(parent);
    case 14: return acrosticPage(parent);
    default: return nullptr;
  }
}

QWidget* makeBirthSexRow(QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(u"生男生女在线推算"_s);
  QVBoxLayout* layout = pageColumn(block);
  QHBoxLayout* row = questionRow(layout);
  addCaptioned(row, block, u"妈妈姓名："_s, inputLine(block, u"编辑框生男生女名字"_s, 120));
  addCaptioned(row, block, u"妈妈年龄："_s,
               numberBox(block, u"组合框生男生女岁数"_s, kMotherAgeFirst, kMotherAgeLast));
  addCaptioned(row, block, u"受孕月份："_s, numberBox(block, u"组合框生男生女月"_s, 1, 12));
  row->addWidget(startButton(block, u"按钮开始推算男女"_s, u"开始推算"_s));
  row->addStretch();
  auto* answer = answerBox(block, u"编辑框生男生女查询结果"_s);
  answer->setMaximumHeight(answer->fontMetrics().lineSpacing() * 6);
  layout->addWidget(answer);
  return block;
}

}  // namespace qiming
