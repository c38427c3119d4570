// The limit program of the desktop start: an empty QMainWindow of the main window's size, shown
// at once, with the same start-up probe as the program (see MappedProbe.h).
#include <QApplication>
#include <QMainWindow>

#include "MappedProbe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qiming::MappedProbe::installIfAsked(app);
  QMainWindow window;
  window.resize(1060, 660);
  window.show();
  return app.exec();
}
