#pragma once
// Runs the online lookups of the main window: the buttons of 生男生女, 血型配对, 指纹预测,
// 星座配对, 分析号码, 生肖配对 and 藏头诗 on the fun-tools page and 开始算命 on 生辰八字. Controls
// are found by their names, so a page only has to lay them out under the names the lookups use.
//
// A click reads the lookup's input controls, shows what it shows while waiting, sends the request
// to the service's host from the settings ([网络], read at each click) and writes the outputs.
// The request waits through the program's Waiter, so the window keeps working meanwhile; a click
// on another lookup then runs inside the wait. The acrostic poem keeps its button disabled while
// it runs. Releasing the left mouse button in 编辑框_输入汉字 empties it, so every click there
// starts a new input.
#include <QObject>
#include <optional>

#include "online/OnlineLookup.h"

class QWidget;

namespace qiming {

class MainWindow;

class OnlineLookupsHub : public QObject {
  Q_OBJECT
 public:
  explicit OnlineLookupsHub(MainWindow* window);

  // Connects the lookup buttons a page just made brings (pages are made when first shown).
  void adopt(QWidget* page);

  // The request's limit (the web client's default when unset).
  void setTimeoutSeconds(std::optional<int> seconds) { timeoutSeconds_ = seconds; }
  // Runs one lookup as its button does.
  void run(const OnlineLookup& lookup);

 signals:
  // A lookup has written its outputs.
  void lookupFinished(int kind);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* control(std::string_view name) const;
  LookupFields readInputs(const OnlineLookup& lookup) const;
  void show(const LookupFields& fields);
  void ensureBirthSexRow();

  MainWindow* window_;
  std::optional<int> timeoutSeconds_;
};

}  // namespace qiming
