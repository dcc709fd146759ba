// One band of a raster: a singly linked list of integer x-intervals in raster units,
// ascending by start. After normalize no two neighbours overlap or touch. Two intervals
// conflict only when each begins before the other ends, so touching ones do not.
#pragma once
#include <cstdint>

struct t_interval {
  t_interval* next;
  int32_t start;
  int32_t end;
};

class t_interval_list {
 public:
  t_interval* head;
  t_interval* tail;  // appends take constant time
  int32_t count;

  t_interval_list() : head(nullptr), tail(nullptr), count(0) {}
  t_interval_list(const t_interval_list& other);
  t_interval_list& operator=(const t_interval_list& other);
  ~t_interval_list() { remove_all(); }

  t_interval* append(int32_t start, int32_t end);
  // Appends every interval of other moved by dx; when the last interval reaches the
  // first moved one, it is extended instead of adding a node.
  void append_shifted(const t_interval_list& other, int32_t dx);
  // The interval (start + dx, end + dx) becomes node number index; an index at or past
  // count appends it.
  void insert_at(int32_t index, int32_t start, int32_t end, int32_t dx);
  // Adds every interval of other moved by dx in sorted position, then normalises.
  void merge_shifted(const t_interval_list& other, int32_t dx);
  // Merges neighbours that overlap or touch; the list must ascend by start.
  void normalize();
  void remove_at(int32_t index);
  void remove_all();

 private:
  t_interval* insert_after(t_interval* previous, int32_t start, int32_t end);
};
