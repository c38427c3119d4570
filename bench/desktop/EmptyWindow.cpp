// The limit programs of the desktop start: an empty QMainWindow of the main window's size, shown
// at once, with the same start-up probe as the program (see MappedProbe.h). Built a second time
// with QIMING_LIMIT_WITH_TEXT, the window shows two lines of Chinese text, one regular and one
// bold, as every window of the program does: the CJK font files it then maps are the share of
// the memory that any Chinese window pays.
#include <QApplication>
#include <QMainWindow>

#include "MappedProbe.h"
#ifdef QIMING_LIMIT_WITH_TEXT
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qiming::MappedProbe::installIfAsked(app);
  QMainWindow window;
  window.resize(1060, 660);
#ifdef QIMING_LIMIT_WITH_TEXT
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(QString::fromUtf16(u"澄溪嘉木起名软件"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  layout->addWidget(new QLabel(QString::fromUtf16(u"姓氏 名字 五格 三才 生辰八字 农历 节气")));
  layout->addStretch();
  window.setCentralWidget(page);
#endif
  window.show();
  return app.exec();
}
