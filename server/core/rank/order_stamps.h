#pragma once

#include <algorithm>
#include <cstdint>

namespace qserver {

// The one growing counter whose stamps tell which of two players reached a
// score first. Every server process on one list must draw from the same
// counter, so it is a back end's part. Not synchronised: the caller
// serialises its calls.
class OrderStamps {
 public:
  virtual ~OrderStamps() = default;
  // A stamp given before (read from the store at start): every later one
  // comes after it.
  virtual void Observe(std::uint64_t nStamp) = 0;
  [[nodiscard]] virtual std::uint64_t Next() = 0;
};

// The counter in this process's memory, carried on from the store's largest
// stamp at start.
class LocalOrderStamps final : public OrderStamps {
 public:
  void Observe(std::uint64_t nStamp) override { m_nLast = std::max(m_nLast, nStamp); }
  [[nodiscard]] std::uint64_t Next() override { return ++m_nLast; }

 private:
  std::uint64_t m_nLast = 0;
};

}  // namespace qserver
