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
#include <string>
#include <thread>

#include "lists/NameListModel.h"

namespace qiming {

// A list row from GBK cells (converted on the calling thread, so a worker can do it).
ListRow detailListRow(const std::string* cells, size_t count);

template <typename Row>
ListRow detailListRow(const Row& cells) {
  return detailListRow(cells.data(), cells.size());
}

class ListFiller : public QObject {
  Q_OBJECT
 public:
  // Called on the worker: `add` hands over one row; `cancelled` turns true when the fill should
  // end. Whatever the rows are made from is best built inside it, off the window thread.
  using Produce = std::function<void(const std::function<void(ListRow)>& add,
                                     const std::atomic<bool>& cancelled)>;

  explicit ListFiller(NameListModel* model, QObject* parent = nullptr);
  ~ListFiller() override;

  // Empties the model and starts a fill into it (a running one is cancelled first and its late
  // rows dropped). The old rows are freed on the worker.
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
  unsigned generation_ = 0;               // window thread only: which fill's rows are still wanted
  bool busy_ = false;
};

}  // namespace qiming
