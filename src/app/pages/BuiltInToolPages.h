#pragma once
// The fun-tools pages whose content is built in: the almanac of auspicious days (with its year
// box), the festival list, the birth-planning form, the zodiac fortunes of 2012 and the
// zodiac-year table. The content comes from the fortune core; these pages are its wiring.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qiming {

class Platform;

// ToolPage 0: a year box (default: the current year of the platform's clock) above the
// read-only table 编辑框3. The table is computed when the page is first shown and whenever the
// year changes.
class AlmanacToolPage : public QWidget {
  Q_OBJECT
 public:
  AlmanacToolPage(Platform& platform, QWidget* parent = nullptr);
  QSpinBox* yearBox() const { return year_; }
  QPlainTextEdit* table() const { return table_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showYear();
  QSpinBox* year_;
  QPlainTextEdit* table_;
  int shownYear_ = 0;
};

// ToolPage 2: the birth-sex form. Row 1 asks the online prediction (its button is connected by
// the online lookups); row 2 answers from the built-in chart. Both answer into
// 编辑框生男生女查询结果.
class BirthPlanningToolPage : public QWidget {
  Q_OBJECT
 public:
  explicit BirthPlanningToolPage(QWidget* parent = nullptr);
  // Fills the age and month lists; only the first call adds items (a later visit used to add
  // "18" .. "45" again). The texts the boxes show are kept.
  void fillLists();
  QPlainTextEdit* result() const { return result_; }

 private:
  void answerFromChart();
  QLineEdit* name1_;
  QComboBox *age_, *month_, *age1_, *sex_;
  QPlainTextEdit* result_;
  bool filled_ = false;
};

// ToolPage 4: the list of the twelve animals' fortunes of 2012 and the chosen one's text. A
// typed text that is no item leaves the text shown.
class ZodiacFortuneToolPage : public QWidget {
  Q_OBJECT
 public:
  explicit ZodiacFortuneToolPage(QWidget* parent = nullptr);

 private:
  void showFortune(const QString& item);
  QComboBox* items_;
  QPlainTextEdit* text_;
};

// A page holding one read-only text box (ToolPages 1 and 5).
QWidget* makeTextToolPage(QWidget* parent, const QString& boxName, const QString& text,
                          bool fixedPitch = false);

}  // namespace qiming
