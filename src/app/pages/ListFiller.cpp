#include "pages/ListFiller.h"

#include <QMetaObject>

#include <chrono>

namespace qiming {

namespace {
constexpr qsizetype kBatchRows = 400;
constexpr auto kBatchTime = std::chrono::milliseconds(15);
constexpr int kBatchesInFlight = 2;
}  // namespace

ListFiller::ListFiller(NameListModel* model, QObject* parent) : QObject(parent), model_(model) {}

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
  worker_ = std::thread([this, generation, room = inFlight_, produce = std::move(produce)] {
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
      if (batch.size() >= kBatchRows || std::chrono::steady_clock::now() - last >= kBatchTime) send();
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
