#pragma once
// The window 名字评分: the full analysis report of one name. The main window is hidden while a
// report is open and shown again when it closes.
#include <QDialog>
#include <string>
#include <vector>

#include "analysis/BirthChart.h"
#include "analysis/ScoringReport.h"

class QTextEdit;

namespace qiming {

class ScoringReportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ScoringReportWindow(const std::vector<ReportLine>& lines, QWidget* parent = nullptr);
  QTextEdit* view() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitView();
  QTextEdit* view_;
};

// Opens the report of `subjectGbk` (a full name followed by its score tag) for the birth boxes'
// texts. Modal (returns when the report is closed) or modeless (returns at once). `mainWindow`
// may be null.
void openScoringReport(QWidget* mainWindow, const std::string& subjectGbk,
                       const qiming::BirthInfo& birth, bool modal);

// The database file the reports open: start-up sets it to the data folder's data.dll.
void setScoringReportDatabasePath(const std::string& path);
std::string scoringReportDatabasePath();

}  // namespace qiming

using qiming::openScoringReport;
