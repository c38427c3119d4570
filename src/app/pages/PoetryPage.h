#pragma once
// Main page 8 诗词模式: the poem browser (dynasty, poet, title, poem) and the names built from a
// poem.
//
// The browser asks the data gateway on the window thread; the wait keeps the window working, so
// the main window stays shown and a small busy popup appears over it only when a load takes
// longer than kBusyDelayMs (a load of milliseconds then shows nothing at all). While one load
// runs, further loads are ignored. The statements and the way replies become rows are the
// core's (generation/PoemNaming.h).
//
// The generate button on this page lists every pair of the poem's characters that have an
// element behind the surname, with the eight detail columns: the names are made on a worker,
// which hands the rows over in batches; the progress bar runs to the number of names, and the
// generate button stays disabled until the last row is listed.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "BusyPopup.h"

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace qiming {

class ListFiller;
class NameListModel;
class Platform;

struct PoetryServices {
  // One select of the gateway: the raw reply, the empty text when it does not answer.
  std::function<std::string(const std::string& table, const std::string& fields,
                            const std::string& where)>
      select;
  // The second piece of a select's reply split at "々☆", or empty.
  std::function<std::string(const std::string& table, const std::string& field,
                            const std::string& where)>
      value;
  // The current surname as the settings file holds it (the generate button has just saved it).
  std::function<std::string()> surname;
  // The search engine's address (scheme and host), for 百度搜一下.
  std::function<std::string()> webSearchHost;
  Platform* platform = nullptr;
  QPushButton* generateButton = nullptr;
};

class PoetryPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBusyDelayMs = 300;
  // The fewest rows the poet, title and name lists show, however the page is divided.
  static constexpr int kMinimumRows = 3;

  explicit PoetryPage(QWidget* parent = nullptr);

  void attach(PoetryServices services);

  // A dynasty button (number 1 to 14): the dynasty's poets.
  void LoadPoets(int dynasty);
  // The poet row's titles, in the dynasty of the last dynasty button.
  void LoadTitles(int poetRow);
  // The title row's poem into the poem box.
  void LoadPoem(int titleRow);
  // The generate button pressed while this page shows; does nothing for an empty poem box.
  void PoemNamingRun();
  // 百度搜一下: the selected result's name in the search engine, in the user's browser.
  void searchSelectedName();

  bool loading() const { return loading_; }
  bool filling() const;
  // The busy popup while it shows.
  BusyPopup* busyPopup() const { return popup_; }

  NameListModel* poetModel() const { return poets_; }
  NameListModel* titleModel() const { return titles_; }
  NameListModel* resultModel() const { return results_; }
  QPlainTextEdit* poemBox() const { return poem_; }
  QProgressBar* progressBar() const { return progress_; }

 signals:
  // The worker has listed every name.
  void filled();

 private:
  // Runs one load with the busy popup shown after kBusyDelayMs; false when a load already runs.
  bool runLoad(const std::function<void()>& load);
  void showBusyPopup();

  PoetryServices services_;
  std::string dynasty_;  // the last dynasty button's number; the titles are asked in it
  bool loading_ = false;
  NameListModel* poets_;
  NameListModel* titles_;
  NameListModel* results_;
  QTableView* poetView_;
  QTableView* titleView_;
  QTableView* resultView_;
  QPlainTextEdit* poem_;
  QProgressBar* progress_;
  QTimer* busyDelay_;
  QPointer<BusyPopup> popup_;
  ListFiller* filler_;
};

}  // namespace qiming
