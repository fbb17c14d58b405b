#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qserver {

// Rows waiting for their commit, at most one per key, in the order their keys
// first came. A later change folds into the waiting row and keeps its place,
// so that rows leave oldest first however many keep arriving: under a load
// the writer cannot keep up with, no row waits longer than the line ahead of
// it. `Fold{}(older, newer)` merges two changes of one key into `older`.
template <class Key, class Row, class Hash, class Fold>
class PendingRows {
 public:
  using Clock = std::chrono::steady_clock;

  [[nodiscard]] bool IsEmpty() const { return m_order.empty(); }
  [[nodiscard]] std::size_t Size() const { return m_order.size(); }

  // Makes room for `nRows` keys at once, so that the table does not grow,
  // rehashing every row under its owner's lock, while they pile up.
  void Reserve(std::size_t nRows) { m_rows.reserve(nRows); }

  // A change that came after everything waiting.
  void Put(const Key& key, const Row& row) {
    auto [found, bInserted] = m_rows.try_emplace(key, row);
    if (bInserted) {
      m_order.push_back({key, Clock::now()});
    } else {
      Fold{}(found->second, row);
    }
  }

  // A change older than everything waiting (one whose commit failed, first
  // put at `since`): it goes back to the front of the line, or under the
  // newer change of its key.
  void PutBack(const Key& key, const Row& row, Clock::time_point since) {
    auto [found, bInserted] = m_rows.try_emplace(key, row);
    if (bInserted) {
      m_order.push_front({key, since});
      return;
    }
    const Row newer = found->second;
    found->second = row;
    Fold{}(found->second, newer);
  }

  // When the oldest row waiting was first put; nullopt when none waits.
  [[nodiscard]] std::optional<Clock::time_point> OldestSince() const {
    if (m_order.empty()) return std::nullopt;
    return m_order.front().since;
  }

  // Moves up to `nMax` of the oldest rows to the end of `out`.
  void TakeOldest(std::size_t nMax, std::vector<Row>& out) {
    for (std::size_t n = 0; n < nMax && !m_order.empty(); ++n) {
      out.push_back(std::move(m_rows.extract(m_order.front().key).mapped()));
      m_order.pop_front();
    }
  }

 private:
  struct InLine {
    Key key;
    Clock::time_point since;  // when the key's first waiting change came
  };

  std::unordered_map<Key, Row, Hash> m_rows;
  std::deque<InLine> m_order;  // the keys of m_rows, oldest first
};

}  // namespace qserver
