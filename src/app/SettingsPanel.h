#pragma once
// The group "请设置宝宝相关信息：" at the top of the main window: surname, sex, blood type, the
// birth date and time, the generate and stop buttons and the generation options. It only builds
// the controls and keeps their enabling rules; the main window wires them to the settings file.
#include <QGroupBox>
#include <array>

#include "analysis/BirthChart.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qiming {

class SettingsPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit SettingsPanel(QWidget* parent = nullptr);

  QLineEdit* surnameBox() const { return surname_; }
  QRadioButton* boyButton() const { return boy_; }
  QRadioButton* girlButton() const { return girl_; }
  QPushButton* generateButton() const { return generate_; }
  QPushButton* stopButton() const { return stop_; }
  QPushButton* exportButton() const { return export_; }
  // The date kind box (生日, 预产期, 未知).
  QComboBox* dateKindBox() const { return dateKind_; }
  // The five birth boxes in the order 年 月 日 时 分.
  const std::array<QComboBox*, 5>& birthBoxes() const { return birthBoxes_; }

  // The texts of the birth boxes, the date kind and the chosen sex, as they are now.
  BirthInfo birthInfo() const;

  // The settings keys of the birth boxes under [年月日], in the order of birthBoxes().
  static const std::array<const char*, 5>& birthKeys();

 private:
  QLineEdit* surname_;
  QRadioButton* boy_;
  QRadioButton* girl_;
  QPushButton* generate_;
  QPushButton* stop_;
  QPushButton* export_;
  QComboBox* dateKind_;
  std::array<QComboBox*, 5> birthBoxes_{};
};

}  // namespace qiming
