#pragma once
// Free space on a page: the page's area as a grid of small cells, the cells
// that lines and boxes already take marked, and the first place where a box of
// a given size meets none of them. In millimetres, x to the right, y down.
#include <optional>
#include <vector>

namespace canopex::templates {

struct PageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool meets(const PageBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

struct PagePoint {
  double x = 0, y = 0;
};

// Where to look first for room: the box nearest that corner of the area.
enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };

class FreeSpace {
 public:
  // Cells of `cell` mm; what is marked keeps `clearance` mm around it free.
  FreeSpace(PageBox area, double cell = 2, double clearance = 1);

  void takeLine(PagePoint from, PagePoint to);
  void takeBox(const PageBox& box);
  // The closed outline and everything inside it.
  void takeInside(const std::vector<PagePoint>& outline);

  // The box of that size that meets nothing taken, nearest the corner; taken
  // at once when found.
  std::optional<PageBox> place(double width, double height, Corner corner);
  // The same, nearest a point: the box's centre as close to it as there is room.
  std::optional<PageBox> placeNear(double width, double height, PagePoint target);

 private:
  bool taken(int column, int row) const { return cells_[row * columns_ + column] != 0; }
  void take(int column, int row);
  // The cells of a row from `first` to `last`, both inside the area.
  void takeRow(int row, int first, int last);
  int columnOf(double x) const;
  int rowOf(double y) const;

  // Taken cells summed over every rectangle from the top left corner, made
  // again only after something more is taken.
  const std::vector<int>& sums();

  PageBox area_;
  double cell_, clearance_;
  int columns_ = 0, rows_ = 0;
  std::vector<unsigned char> cells_;
  std::vector<int> sums_;
  bool summed_ = false;
};

}  // namespace canopex::templates
