#include "ScoringReportWindow.h"

#include <QPointer>
#include <QResizeEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "QtText.h"
#include "analysis/ReferenceDatabase.h"
#include "text/GbkText.h"

using namespace Qt::StringLiterals;

namespace qiming {

namespace {

// Set by start-up to the data folder's data.dll (and by the tests to theirs).
std::string& databasePathOverride() {
  static std::string path;
  return path;
}

}  // namespace

ScoringReportWindow::ScoringReportWindow(const std::vector<ReportLine>& lines, QWidget* parent)
    : QDialog(parent), view_(new QTextEdit(this)) {
  setWindowTitle(u"名字评分"_s);
  view_->setObjectName(u"超级编辑框1"_s);
  view_->setReadOnly(true);
  view_->setLineWrapMode(QTextEdit::WidgetWidth);

  // Every line in its own colour and size; the face stays the view's and the style regular.
  QTextCursor cursor(view_->document());
  bool first = true;
  for (const ReportLine& line : lines) {
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(line.colour));
    format.setFontPointSize(line.size);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    if (!first) cursor.insertBlock(QTextBlockFormat(), format);
    first = false;
    // Texts read from the database carry CR LF inside; each becomes a line of its own.
    cursor.insertText(toQt(replaceText(line.text, "\r\n", "\n")), format);
  }
  view_->moveCursor(QTextCursor::Start);

  resize(623, 429);
  fitView();
}

void ScoringReportWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  fitView();
}

void ScoringReportWindow::fitView() {
  view_->setGeometry(0, 0, qMax(0, width() - 5), qMax(0, height() - 25));
}

void setScoringReportDatabasePath(const std::string& path) { databasePathOverride() = path; }

std::string scoringReportDatabasePath() { return databasePathOverride(); }

void openScoringReport(QWidget* mainWindow, const std::string& subjectGbk, const BirthInfo& birth,
                       bool modal) {
  QPointer<QWidget> main = mainWindow;
  if (main) main->hide();

  auto* window =
      new ScoringReportWindow(buildScoringReport(subjectGbk, birth, scoringReportDatabasePath()));
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The hidden main window comes back when the report closes; closing the report must not end
  // the program as the last visible window would.
  window->setAttribute(Qt::WA_QuitOnClose, false);
  QObject::connect(window, &QDialog::finished, window, [main] {
    if (main) main->show();
  });
  if (modal) {
    window->setModal(true);
    window->exec();
  } else {
    window->show();
  }
}

}  // namespace qiming
