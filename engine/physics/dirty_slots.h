#pragma once
// Internal: one bit per slot of a list whose entries leave by swapping the last one into their
// place. Marked slots are visited in slot order, so work done for a few entries happens in the
// same order as a visit of every entry would do it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DirtySlots {
 public:
  /// The list grew to `size` entries (the new ones unmarked).
  void Resize(size_t size) { m_Words.resize((size + 63) / 64, 0); }
  void Mark(size_t slot) { m_Words[slot >> 6] |= Bit(slot); }
  bool IsMarked(size_t slot) const { return (m_Words[slot >> 6] & Bit(slot)) != 0; }
  /// The entry in slot `to` leaves and the one in `from` takes its place, mark and all;
  /// `from` is left unmarked.
  void Move(size_t from, size_t to) {
    bool marked = IsMarked(from);
    m_Words[from >> 6] &= ~Bit(from);
    m_Words[to >> 6] &= ~Bit(to);
    if (marked && from != to) Mark(to);
  }
  /// Calls `visit(slot)` for every marked slot in order and unmarks it first, so a visit may
  /// mark its own slot again (for the next round). A visit must not add or remove slots.
  template <class Visit>
  void Drain(Visit&& visit) {
    for (size_t word = 0; word < m_Words.size(); ++word) {
      uint64_t bits = m_Words[word];
      m_Words[word] = 0;
      while (bits) {
        visit(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        bits &= bits - 1;
      }
    }
  }

 private:
  static uint64_t Bit(size_t slot) { return uint64_t{1} << (slot & 63); }
  std::vector<uint64_t> m_Words;
};

}  // namespace engine
