#include "SettingsPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "QtText.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

QLabel* label(const QString& text, QWidget* parent, const QString& name = {}) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

// A combo box whose list opens at the item that matches its text (an editable box's text may be
// set without choosing an item; the list would then open at its first item).
class OpenAtTextComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    int match = findText(currentText());
    if (match >= 0 && match != currentIndex()) {
      QSignalBlocker quiet(this);
      setCurrentIndex(match);
    }
    QComboBox::showPopup();
  }
};

// Whether a box's items all have one size (the birth boxes' numbers of one length): its list
// then measures one item instead of every one each time the skin or the font reaches the box,
// and the box does not measure them for its width, which its caller sets (fitToText).
enum class ItemSizes { Vary, Same };

QComboBox* comboBox(const QString& name, const QStringList& items, const QString& text,
                    bool editable, QWidget* parent, ItemSizes sizes = ItemSizes::Vary) {
  auto* box = new OpenAtTextComboBox(parent);
  box->setObjectName(name);
  if (sizes == ItemSizes::Same) {
    if (auto* list = qobject_cast<QListView*>(box->view())) list->setUniformItemSizes(true);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  // Items first: an editable box would lay its text out again for every item added.
  box->addItems(items);
  box->setEditable(editable);
  box->setMaxVisibleItems(12);
  if (editable) {
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditText(text);
  } else {
    box->setCurrentText(text);
  }
  return box;
}

// Wide enough for `text` beside the drop-down arrow (the skin's padding included).
void fitToText(QComboBox* box, const QString& text) {
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(text) + 44);
}

QStringList numberItems(int from, int to, bool twoDigits) {
  QStringList items;
  for (int i = from; i <= to; ++i) {
    items << (twoDigits ? u"%1"_s.arg(i, 2, 10, QLatin1Char('0')) : QString::number(i));
  }
  return items;
}

// A restriction row: the check box and its five element radios, enabled only while ticked.
QHBoxLayout* elementRow(const QString& boxName, const QString& caption, int group,
                        QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(boxName);
  row->addWidget(box);
  auto* buttons = new QButtonGroup(parent);
  buttons->setObjectName(u"五行组"_s + QString::number(group));
  static const char16_t* const kElements[] = {u"金", u"木", u"水", u"火", u"土"};
  QList<QRadioButton*> radios;
  for (const char16_t* e : kElements) {
    QString element = QString::fromUtf16(e);
    auto* radio = new QRadioButton(element, parent);
    radio->setObjectName(u"单选框"_s + element + QString::number(group));
    radio->setEnabled(false);
    buttons->addButton(radio);
    row->addWidget(radio);
    radios << radio;
  }
  row->addStretch();
  QObject::connect(box, &QCheckBox::clicked, parent, [radios](bool ticked) {
    for (QRadioButton* r : radios) r->setEnabled(ticked);
  });
  return row;
}

}  // namespace

const std::array<const char*, 5>& SettingsPanel::birthKeys() {
  static const std::array<const char*, 5> keys = {"年", "月", "日", "时", "分"};
  return keys;
}

SettingsPanel::SettingsPanel(QWidget* parent) : QGroupBox(u"请设置宝宝相关信息："_s, parent) {
  setObjectName(u"请设置宝宝相关信息"_s);
  // Four rows in two halves, so that the pages below get the room: the baby's data and the
  // name options on the left, the element restrictions and the buttons on the right.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 4, 8, 4);
  outer->setSpacing(18);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  left->setSpacing(4);
  right->setSpacing(4);
  outer->addLayout(left, 0);
  outer->addLayout(right, 1);

  // Surname, sex, blood type.
  auto* first = new QHBoxLayout;
  first->addWidget(label(u"姓氏："_s, this));
  surname_ = new QLineEdit(u"王"_s, this);
  surname_->setObjectName(u"编辑框_姓1"_s);
  surname_->setMaximumWidth(90);
  first->addWidget(surname_);
  boy_ = new QRadioButton(u"男"_s, this);
  boy_->setObjectName(u"单选框选择男"_s);
  boy_->setChecked(true);
  girl_ = new QRadioButton(u"女"_s, this);
  girl_->setObjectName(u"单选框选择女"_s);
  auto* sex = new QButtonGroup(this);
  sex->addButton(boy_);
  sex->addButton(girl_);
  first->addSpacing(8);
  first->addWidget(boy_);
  first->addWidget(girl_);
  first->addSpacing(8);
  first->addWidget(label(u"血型："_s, this));
  first->addWidget(comboBox(u"组合框10_血型"_s,
                            {u"血型"_s, u"A型"_s, u"B型"_s, u"O型"_s, u"AB型"_s}, u"血型"_s, true,
                            this));
  first->addStretch();
  left->addLayout(first);

  // Birth date and time: the date kind, then 年 月 日 时 分.
  auto* birthGroup = new QGroupBox(this);
  birthGroup->setObjectName(u"宝宝生日"_s);
  birthGroup->setFlat(true);
  auto* birth = new QHBoxLayout(birthGroup);
  birth->setContentsMargins(0, 0, 0, 0);
  birth->setSpacing(3);
  birth->addWidget(label(u"宝宝生日："_s, birthGroup));
  dateKind_ = comboBox(u"组合框出生日1"_s, {u"生日"_s, u"预产期"_s, u"未知"_s}, u"生日"_s, true,
                       birthGroup);
  fitToText(dateKind_, u"预产期"_s);
  birth->addWidget(dateKind_);
  birth->addSpacing(4);
  QStringList hours = numberItems(1, 23, true);
  hours << u"00"_s;
  QStringList minutes = numberItems(1, 59, true);
  minutes << u"00"_s;
  const QStringList items[5] = {numberItems(1970, 2060, false), numberItems(1, 12, true),
                                numberItems(1, 31, true), hours, minutes};
  const QString names[5] = {u"组合框年1"_s, u"组合框月1"_s, u"组合框日1"_s, u"组合框时1"_s,
                            u"组合框分1"_s};
  const QString designTexts[5] = {u"2014"_s, u"01"_s, u"01"_s, u"01"_s, u"01"_s};
  for (int i = 0; i < 5; ++i) {
    birthBoxes_[i] =
        comboBox(names[i], items[i], designTexts[i], true, birthGroup, ItemSizes::Same);
    fitToText(birthBoxes_[i], i == 0 ? u"0000"_s : u"00"_s);
    birth->addWidget(birthBoxes_[i]);
    birth->addWidget(label(toQt(birthKeys()[i]), birthGroup));
  }
  birth->addStretch();
  left->addWidget(birthGroup);

  // Name length and threshold.
  auto* options = new QHBoxLayout;
  options->addWidget(label(u"名字个数："_s, this));
  options->addWidget(
      comboBox(u"组合框设置名字个数"_s, {u"二字"_s, u"三字"_s}, u"三字"_s, false, this));
  options->addSpacing(10);
  auto* threshold = new QCheckBox(u"自动挑选评分为："_s, this);
  threshold->setObjectName(u"选择框自定义分数"_s);
  threshold->setChecked(true);
  options->addWidget(threshold);
  auto* score = new QLineEdit(u"90"_s, this);
  score->setObjectName(u"编辑框分数"_s);
  score->setMaximumWidth(44);
  options->addWidget(score);
  options->addWidget(label(u"分以上的名字"_s, this));
  options->addStretch();
  left->addLayout(options);

  // The fixed character.
  auto* fixedGroup = new QGroupBox(this);
  fixedGroup->setObjectName(u"名字限定"_s);
  fixedGroup->setFlat(true);
  auto* fixed = new QHBoxLayout(fixedGroup);
  fixed->setContentsMargins(0, 0, 0, 0);
  fixed->addWidget(label(u"名字限定："_s, fixedGroup));
  auto* fixedBox = new QCheckBox(u"第"_s, fixedGroup);
  fixedBox->setObjectName(u"选择框自定义名字"_s);
  auto* position = comboBox(u"组合框名字限定字位数"_s, {u"2"_s, u"3"_s}, u"2"_s, false, fixedGroup);
  position->setEnabled(false);
  auto* character = new QLineEdit(u"玉"_s, fixedGroup);
  character->setObjectName(u"编辑框限定字"_s);
  character->setMaximumWidth(60);
  character->setEnabled(false);
  connect(fixedBox, &QCheckBox::clicked, this, [position, character](bool ticked) {
    position->setEnabled(ticked);
    character->setEnabled(ticked);
  });
  fixed->addWidget(fixedBox);
  fixed->addWidget(position);
  fixed->addWidget(label(u"限定为"_s, fixedGroup));
  fixed->addWidget(character);
  fixed->addSpacing(10);
  fixed->addWidget(label(u"一般不建议勾选"_s, fixedGroup, u"标签_不建议"_s));
  fixed->addStretch();
  left->addWidget(fixedGroup);

  // Element restrictions, the buttons and the note.
  right->addLayout(elementRow(u"选择框第二个字"_s, u"第二个字五行限定"_s, 1, this));
  right->addLayout(elementRow(u"选择框第三个字"_s, u"第三个字五行限定"_s, 2, this));
  right->addLayout(elementRow(u"选择框第四个字"_s, u"第四个字五行限定"_s, 3, this));
  auto* buttons = new QHBoxLayout;
  generate_ = new QPushButton(u"生成"_s, this);
  generate_->setObjectName(u"按钮生成"_s);
  stop_ = new QPushButton(u"停止"_s, this);
  stop_->setObjectName(u"按钮停止"_s);
  export_ = new QPushButton(u"导出"_s, this);
  export_->setObjectName(u"按钮导出"_s);
  buttons->addWidget(generate_);
  buttons->addWidget(stop_);
  buttons->addWidget(export_);
  buttons->addStretch(1);
  right->addLayout(buttons);
  auto* note =
      label(u"说明：五行限定/自动挑选评分只能在《宝宝取名》下才生效！！！！！"_s, this, u"说明"_s);
  right->addWidget(note);
  left->addStretch();
  right->addStretch();
}

BirthInfo SettingsPanel::birthInfo() const {
  BirthInfo info;
  std::string* fields[5] = {&info.year, &info.month, &info.day, &info.hour, &info.minute};
  for (int i = 0; i < 5; ++i) *fields[i] = fromQt(birthBoxes_[i]->currentText());
  info.sex = boy_->isChecked() ? "男" : (girl_->isChecked() ? "女" : "");
  info.dateKind = fromQt(dateKind_->currentText());
  return info;
}

}  // namespace qiming
