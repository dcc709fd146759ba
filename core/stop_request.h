// A request to stop a long run as the run's inner loops see it: a flag its owner raises,
// from its own thread between progress calls or from any other. The loops look at it
// between steps without calling back into the owner, so a stop is honoured soon even
// where a step runs long between two progress calls. An empty request never stops.
#pragma once
#include <atomic>
#include <cstdint>

class t_stop_request {
 public:
  t_stop_request() = default;
  explicit t_stop_request(const std::atomic<uint8_t>* watched) : flag(watched) {}

  bool raised() const { return flag && flag->load(std::memory_order_relaxed) != 0; }

 private:
  const std::atomic<uint8_t>* flag = nullptr;
};
