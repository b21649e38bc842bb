#pragma once
// Where many small things lie on a large sheet, so that a page looks only at
// those that may meet it: each thing's box put in the cells of a uniform grid
// that it covers, built once; a query gives, in their order, every thing whose
// box meets a window (and perhaps a few near it, which the caller's own test
// turns away).
#include <cstddef>
#include <vector>

namespace canopex::templates {

struct IndexBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class BoxIndex {
 public:
  BoxIndex() = default;
  // Cells of `cell` mm a side over the boxes' extent.
  BoxIndex(const std::vector<IndexBox>& boxes, double cell);

  // The things, by their place in the list built from, in rising order.
  std::vector<std::size_t> meeting(const IndexBox& window) const;
  std::size_t size() const { return count_; }

 private:
  double left_ = 0, top_ = 0, cell_ = 1;
  long columns_ = 0, rows_ = 0;
  std::size_t count_ = 0;
  std::vector<std::vector<std::size_t>> cells_;
};

}  // namespace canopex::templates
