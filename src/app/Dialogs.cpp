#include "Dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <deque>

namespace qiming {
namespace {

struct TestState {
  bool on = false;
  std::deque<Answer> answers;
  std::deque<QString> fileNames;
  std::deque<QString> printFiles;
  std::vector<ShownDialog> shown;
};

TestState& state() {
  static TestState s;
  return s;
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The boxes' buttons read Chinese whether or not Qt's translations are installed.
void setChineseButtonTexts(QMessageBox& box) {
  static const std::pair<QMessageBox::StandardButton, const char16_t*> kTexts[] = {
      {QMessageBox::Ok, u"确定"},
      {QMessageBox::Cancel, u"取消"},
      {QMessageBox::Yes, u"是"},
      {QMessageBox::No, u"否"}};
  for (const auto& [button, text] : kTexts)
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf16(text));
}

}  // namespace

bool installChineseTranslations() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* candidate = new QTranslator(app);
  if (!candidate->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete candidate;
    return false;
  }
  QCoreApplication::installTranslator(candidate);
  translator = candidate;
  return true;
}

void Dialogs::message(QWidget* parent, MessageIcon icon, const QString& title,
                      const QString& text) {
  if (state().on) {
    state().shown.push_back({icon, title, text, false});
    return;
  }
  QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("messageBox"));
  setChineseButtonTexts(box);
  box.exec();
}

bool Dialogs::ask(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) {
  if (state().on) {
    state().shown.push_back({icon, title, text, true});
    if (state().answers.empty()) return false;
    Answer a = state().answers.front();
    state().answers.pop_front();
    return a == Answer::Yes;
  }
  QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("questionBox"));
  setChineseButtonTexts(box);
  return box.exec() == QMessageBox::Yes;
}

QString Dialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& defaultSuffix) {
  if (state().on) {
    if (state().fileNames.empty()) return {};
    QString name = state().fileNames.front();
    state().fileNames.pop_front();
    return name;
  }
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QRegularExpressionMatch m = firstPattern.match(f);
    if (m.hasMatch()) dialog.setDefaultSuffix(m.captured(1).toLower());
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

bool Dialogs::print(QWidget* parent, const std::function<void(QPrinter&)>& render) {
  if (state().on) {
    state().shown.push_back({MessageIcon::None, QStringLiteral("打印"), QString(), false});
    if (state().printFiles.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(state().printFiles.front());
    state().printFiles.pop_front();
    render(printer);
    return true;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  render(printer);
  return true;
}

void Dialogs::setTestMode(bool on) {
  state().on = on;
  clear();
}

void Dialogs::setNextAnswer(Answer answer) { state().answers.push_back(answer); }
void Dialogs::setNextFileName(const QString& fileName) { state().fileNames.push_back(fileName); }
void Dialogs::setNextPrintFile(const QString& pdfFileName) {
  state().printFiles.push_back(pdfFileName);
}
const std::vector<ShownDialog>& Dialogs::shown() { return state().shown; }

void Dialogs::clear() {
  state().answers.clear();
  state().fileNames.clear();
  state().printFiles.clear();
  state().shown.clear();
}

}  // namespace qiming
