#pragma once
// Fills a result list from a worker thread. The worker produces rows; they travel to the window
// thread in batches through queued calls, and at most two batches are on their way at a time, so
// the window thread never spends long on one turn of its event loop and a fast worker cannot
// flood it. Only the window thread touches the model.
#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "lists/NameListModel.h"

namespace qiming {

class ListFiller : public QObject {
  Q_OBJECT
 public:
  // Called on the worker: `add` hands over one row; `cancelled` turns true when the fill should end.
  using Produce =
      std::function<void(const std::function<void(ListRow)>& add, const std::atomic<bool>& cancelled)>;

  explicit ListFiller(NameListModel* model, QObject* parent = nullptr);
  ~ListFiller() override;

  // Starts a fill into the model (a running one is cancelled first and its late rows dropped).
  void start(Produce produce);
  // Ends a running fill; rows not yet appended are dropped. finished() is not emitted for it.
  void cancel();
  bool busy() const { return busy_; }

 signals:
  // Every row of the fill has been appended.
  void finished();

 private:
  void deliver(unsigned generation, QList<ListRow> batch);
  void join();

  NameListModel* model_;
  std::thread worker_;
  std::atomic<bool> cancelled_{false};
  std::shared_ptr<QSemaphore> inFlight_;  // room for batches on their way, one per fill
  unsigned generation_ = 0;  // window thread only: which fill's rows are still wanted
  bool busy_ = false;
};

}  // namespace qiming
