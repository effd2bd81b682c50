/*
 * Edits a blank-padded character field in place, through a span and a cursor that both belong to
 * the caller. The editing methods measure the text with used() first, and both deletions shift the
 * rest left through closeGap().
 */
#include "print/fixed_field.h"

namespace sumtrail {

int FixedField::used() const {
  int n = static_cast<int>(text_.size());
  while (n > 0 && (text_[static_cast<std::size_t>(n - 1)] == ' ' || text_[static_cast<std::size_t>(n - 1)] == 0)) --n;
  return n;
}

void FixedField::end() {
  const int n = used();
  offset_ = n > last() ? last() : n;
}

void FixedField::type(char ch, bool insertMode) {
  const int n = used();
  const int k = offset_;
  if (insertMode && k < n) {
    if (n == static_cast<int>(text_.size())) return;  // full: nothing may move off the end
    // Runs from the right, so each character is copied before its place is overwritten.
    for (int i = n; i > k; --i) at(i) = at(i - 1);
    at(k) = ch;
    ++offset_;
    return;
  }
  at(k) = ch;
  if (k < last()) ++offset_;
}

void FixedField::closeGap(int from, int to) {
  for (int i = from; i + 1 < to; ++i) at(i) = at(i + 1);
  at(to - 1) = ' ';
}

void FixedField::deleteAt() {
  const int n = used();
  if (offset_ >= n) return;
  closeGap(offset_, n);
}

void FixedField::backspace() {
  const int n = used();
  if (offset_ == 0) return;
  // With the cursor at 3 after "abc", n is 3 and closeGap(2, 3) moves nothing and just blanks the
  // c.
  if (offset_ <= n) closeGap(offset_ - 1, n);
  --offset_;
}

}  // namespace sumtrail
