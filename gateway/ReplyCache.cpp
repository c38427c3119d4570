/*
 * Statement text maps through index_ to a node of items_, kept in order of use; find moves a hit
 * to the front and insert evicts from the back. bytes_ sums key and reply lengths, under mutex_.
 */
#include "ReplyCache.h"

namespace qiming::gateway {

std::optional<ReplyCache::Entry> ReplyCache::find(const std::string& statement) {
  if (budget_ == 0) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto it = index_.find(statement);
  if (it == index_.end()) return std::nullopt;
  items_.splice(items_.begin(), items_, it->second);
  return it->second->second;  // a second owner of the same bytes
}

void ReplyCache::insert(const std::string& statement, Entry entry) {
  if (!entry.reply) return;
  const size_t size = statement.size() + entry.reply->size();
  // With a budget of 80000 bytes, a key plus reply over 10000 bytes is never kept.
  if (budget_ == 0 || size > budget_ / 8) return;
  std::lock_guard lock(mutex_);
  if (index_.count(statement)) return;
  while (bytes_ + size > budget_ && !items_.empty()) {
    const Item& last = items_.back();
    bytes_ -= last.first.size() + last.second.reply->size();
    index_.erase(last.first);
    items_.pop_back();
  }
  items_.emplace_front(statement, std::move(entry));
  index_.emplace(statement, items_.begin());
  bytes_ += size;
}

size_t ReplyCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace qiming::gateway
