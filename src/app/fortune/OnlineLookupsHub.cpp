#include "fortune/OnlineLookupsHub.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>

#include "MainWindow.h"
#include "QtText.h"
#include "WindowLuck.h"
#include "analysis/ThreeTalentLuck.h"
#include "fortune/LookupToolPages.h"

namespace qiming {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBirthSexToolPage = 2;

// What a control holds as a lookup input; a radio button gives "1" when checked.
std::string inputText(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return fromQt(line->text());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return fromQt(combo->currentText());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->isChecked() ? "1" : "";
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return fromQt(plain->toPlainText());
  if (auto* rich = qobject_cast<QTextEdit*>(w)) return fromQt(rich->toPlainText());
  if (auto* label = qobject_cast<QLabel*>(w)) return fromQt(label->text());
  return {};
}

void showText(QWidget* w, const std::string& gbk) {
  // Line breaks travel as "\r\n"; Qt's boxes break lines at "\n".
  const QString text = toQt(gbk).replace(u"\r\n"_s, u"\n"_s);
  if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
    plain->setPlainText(text);
  else if (auto* rich = qobject_cast<QTextEdit*>(w))
    rich->setPlainText(text);
  else if (auto* line = qobject_cast<QLineEdit*>(w))
    line->setText(text);
}

}  // namespace

OnlineLookupsHub::OnlineLookupsHub(MainWindow* window) : QObject(window), window_(window) {
  setObjectName(u"在线查询"_s);
}

void OnlineLookupsHub::adopt(QWidget* page) {
  if (page->findChild<QTabWidget*>(u"高级选择夹2"_s)) ensureBirthSexRow();
  for (const OnlineLookup& lookup : onlineLookups()) {
    auto* button = page->findChild<QAbstractButton*>(toQt(lookup.button));
    if (!button) continue;
    const OnlineLookup* which = &lookup;
    connect(button, &QAbstractButton::clicked, this, [this, which] { run(*which); });
  }
  if (auto* input = page->findChild<QWidget*>(u"编辑框_输入汉字"_s))
    input->installEventFilter(this);
}

QWidget* OnlineLookupsHub::control(std::string_view name) const {
  return window_->findChild<QWidget*>(toQt(name));
}

LookupFields OnlineLookupsHub::readInputs(const OnlineLookup& lookup) const {
  LookupFields inputs;
  for (std::string_view name : lookup.inputs) {
    QWidget* w = control(name);
    inputs.set(name, w ? inputText(w) : std::string());
  }
  return inputs;
}

void OnlineLookupsHub::show(const LookupFields& fields) {
  for (const auto& field : fields.fields())
    if (QWidget* w = control(field.control)) showText(w, field.text);
}

void OnlineLookupsHub::run(const OnlineLookup& lookup) {
  const LookupFields inputs = readInputs(lookup);
  show(lookup.pending);
  QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(control(lookup.button));
  if (lookup.holdsButton && button) button->setEnabled(false);

  LookupContext context;
  context.hosts = readServiceHosts(window_->settings());
  context.luck = windowThreeTalentLuck();
  context.timeoutSeconds = timeoutSeconds_;
  WebClient client;
  // The window keeps working during the wait, and may even be closed: nothing of it is touched
  // afterwards unless it is still there.
  QPointer<OnlineLookupsHub> alive(this);
  const LookupFields outputs = runLookup(lookup, inputs, context, client);
  if (!alive) return;
  show(outputs);
  if (lookup.holdsButton && button) button->setEnabled(true);
  emit lookupFinished(static_cast<int>(lookup.kind));
}

bool OnlineLookupsHub::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (auto* line = qobject_cast<QLineEdit*>(watched)) line->clear();
  }
  return QObject::eventFilter(watched, event);
}

// The mother's row of 生男生女 belongs to the fun-tools page's own form; a form without it gets
// this one, so the lookup is there either way. Empty age and month boxes are filled.
void OnlineLookupsHub::ensureBirthSexRow() {
  if (!control("按钮开始推算男女")) {
    auto* tools = window_->findChild<QTabWidget*>(u"高级选择夹2"_s);
    QWidget* page = tools ? tools->widget(kBirthSexToolPage) : nullptr;
    if (!page) return;
    auto* layout = qobject_cast<QBoxLayout*>(page->layout());
    if (!layout) layout = new QVBoxLayout(page);
    layout->insertWidget(0, makeBirthSexRow(page));
    // Alone on the page, the row stays at its top.
    if (layout->count() == 1) layout->addStretch();
  }
  auto fill = [this](std::string_view name, int first, int last) {
    auto* box = qobject_cast<QComboBox*>(control(name));
    if (box && box->count() == 0)
      for (int n = first; n <= last; ++n) box->addItem(QString::number(n));
  };
  fill("组合框生男生女岁数", kMotherAgeFirst, kMotherAgeLast);
  fill("组合框生男生女月", 1, 12);
}

}  // namespace qiming
