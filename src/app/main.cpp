// qiming: the desktop program.
#include <QApplication>
#include <cstdio>

#include "Dialogs.h"
#include "MainWindow.h"
#include "MappedProbe.h"
#include "QtWaiter.h"
#include "RealServices.h"
#include "Skin.h"
#include "platform/DataFolder.h"
#include "platform/RandomSource.h"
#include "platform/RealPlatform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The desktop start benchmark's probe, only when its variable is set.
  qiming::MappedProbe::installIfAsked(app);
  app.setApplicationName(QStringLiteral("qiming"));
  app.setWindowIcon(qiming::programIcon());
  // The window may sit in the tray with no window shown; the program ends only through the main
  // window.
  app.setQuitOnLastWindowClosed(false);

  // The skin goes on before the first widget is made, so no widget is styled twice; start-up's
  // own skin step then finds it in place.
  qiming::applySkin(app);
  // Qt's own dialogs and boxes speak Chinese.
  qiming::installChineseTranslations();

  qiming::RealPlatform platform;
  // The data folder is made ready before anything reads it; on a failure start-up goes on and
  // reports the database it cannot open.
  qiming::DataFolderReport data = qiming::prepareDataFolder(
      platform.dataFolder(), qiming::installedDataDirectory(platform.programDirectory()));
  if (!data.ok) std::fprintf(stderr, "qiming: %s\n", data.error.c_str());
  qiming::QtWaiter waiter;
  qiming::setDefaultWaiter(&waiter);
  qiming::programRandom().seed(platform.tickCount());

  int rc = 1;
  {
    qiming::RealServices services(platform);
    qiming::MainWindow window(services);
    qiming::endProgramWhenAsked(window, app);
    if (window.startUp()) rc = app.exec();
  }
  qiming::setDefaultWaiter(nullptr);
  return rc;
}
