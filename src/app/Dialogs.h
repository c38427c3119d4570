#pragma once
// Message boxes and file dialogs. Every window asks through here, so a test can answer in
// advance (setNextAnswer, setNextFileName) and read afterwards what would have been shown;
// in test mode nothing ever waits for a click.
#include <QString>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace qiming {

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class Answer { Yes, No };

struct ShownDialog {
  MessageIcon icon = MessageIcon::None;
  QString title;
  QString text;
  bool question = false;
};

// Loads Qt's own Chinese translations (qtbase_zh_CN), so that the standard buttons, menus and
// labels of Qt's dialogs read Chinese (确定, 取消, 是, 否). False when they are not installed; the
// message boxes made here set their button texts themselves either way.
bool installChineseTranslations();

class Dialogs {
 public:
  // A box with an OK button.
  static void message(QWidget* parent, MessageIcon icon, const QString& title, const QString& text);
  // A Yes/No box; true on Yes.
  static bool ask(QWidget* parent, MessageIcon icon, const QString& title, const QString& text);
  // A save dialog; the empty text when cancelled. Choosing a filter whose first pattern is
  // "*.ext" makes ext the suffix added to a name typed without one.
  static QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& defaultSuffix);
  // The print dialog; when the user confirms, `render` draws the document on the chosen
  // printer. False when cancelled.
  static bool print(QWidget* parent, const std::function<void(QPrinter&)>& render);

  // ---- for tests ----
  // In test mode no dialog is shown: messages are recorded, questions take the next queued answer
  // (No when none is queued) and save dialogs the next queued file name (empty when none).
  static void setTestMode(bool on);
  static void setNextAnswer(Answer answer);
  static void setNextFileName(const QString& fileName);
  // The next print dialog is confirmed with a PDF printer writing to this file (none queued:
  // the print dialog is cancelled).
  static void setNextPrintFile(const QString& pdfFileName);
  static const std::vector<ShownDialog>& shown();
  static void clear();
};

}  // namespace qiming
