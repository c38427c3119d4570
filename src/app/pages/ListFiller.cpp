#include "pages/ListFiller.h"

#include <QMetaObject>
#include <chrono>

#include "QtText.h"

namespace qiming {

namespace {
constexpr qsizetype kBatchRows = 1000;
constexpr auto kBatchTime = std::chrono::milliseconds(20);
constexpr int kBatchesInFlight = 2;
}  // namespace

ListFiller::ListFiller(NameListModel* model, QObject* parent) : QObject(parent), model_(model) {}

ListRow detailListRow(const std::string* cells, size_t count) {
  // One conversion per row instead of one per cell: the cells never hold a tab.
  std::string joined;
  for (size_t i = 0; i < count; ++i) {
    if (i) joined += '\t';
    joined += cells[i];
  }
  return ListRow{toQt(joined).split(u'\t'), -1};
}

ListFiller::~ListFiller() { cancel(); }

void ListFiller::join() {
  if (!worker_.joinable()) return;
  cancelled_ = true;
  inFlight_->release(kBatchesInFlight);  // a worker waiting for room is let go
  worker_.join();
}

void ListFiller::cancel() {
  ++generation_;
  join();
  busy_ = false;
}

void ListFiller::start(Produce produce) {
  cancel();
  cancelled_ = false;
  busy_ = true;
  inFlight_ = std::make_shared<QSemaphore>(kBatchesInFlight);
  const unsigned generation = generation_;
  worker_ = std::thread([this, generation, room = inFlight_, produce = std::move(produce),
                         old = model_->takeRows()]() mutable {
    old = QList<ListRow>();  // tens of thousands of rows are freed here, not in the window
    QList<ListRow> batch;
    auto last = std::chrono::steady_clock::now();
    auto send = [&] {
      room->acquire();
      if (cancelled_) return;
      QMetaObject::invokeMethod(
          this,
          [this, generation, room, b = std::move(batch)]() mutable {
            room->release();
            deliver(generation, std::move(b));
          },
          Qt::QueuedConnection);
      batch = QList<ListRow>();
      last = std::chrono::steady_clock::now();
    };
    auto add = [&](ListRow row) {
      batch.append(std::move(row));
      if (batch.size() >= kBatchRows || std::chrono::steady_clock::now() - last >= kBatchTime)
        send();
    };
    produce(add, cancelled_);
    if (cancelled_) return;
    send();  // the last rows, possibly none
    if (cancelled_) return;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
          if (generation != generation_) return;
          busy_ = false;
          if (worker_.joinable()) worker_.join();
          emit finished();
        },
        Qt::QueuedConnection);
  });
}

void ListFiller::deliver(unsigned generation, QList<ListRow> batch) {
  if (generation != generation_) return;
  model_->appendRows(std::move(batch));
}

}  // namespace qiming
