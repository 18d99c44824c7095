// What a column header reports to its owner: clicks on a column and the dragging of a column
// boundary (x in the header's client coordinates, which match the owner's).
#pragma once

class HeaderMsgHandler {
 public:
  virtual ~HeaderMsgHandler() = default;
  virtual void ColumnClicked(int column) = 0;
  virtual void BeginSizing(int x) = 0;
  virtual void Sizing(int x) = 0;
  virtual void EndSizing(int x) = 0;
  virtual void ColumnsResized() {}
};
