// A window that places its children by constraints between their edges and those of the
// parent or of siblings, again whenever it changes size or Layout is asked.
#pragma once

#include <vector>

#include "platform/framework/window.h"

enum TEdge { lmLeft, lmTop, lmRight, lmBottom, lmCenter, lmWidth, lmHeight };
enum TRelationship { lmAsIs, lmPercentOf, lmAbove, lmLeftOf = lmAbove, lmBelow, lmRightOf = lmBelow, lmSameAs, lmAbsolute };
// The constraint's other window is the layout window itself.
inline TWindow* const lmParent = nullptr;

struct TEdgeConstraint {
  TRelationship Relationship = lmAsIs;
  TWindow* RelWin = lmParent;
  TEdge MyEdge = lmLeft;
  TEdge OtherEdge = lmLeft;
  int Value = 0;  // margin in pixels, percentage, or the absolute coordinate or size

  void Set(TEdge myEdge, TRelationship rel, TWindow* relWin, TEdge otherEdge, int value = 0) {
    MyEdge = myEdge;
    Relationship = rel;
    RelWin = relWin;
    OtherEdge = otherEdge;
    Value = value;
  }
  // My right (bottom) edge is the margin before the other's left (top) edge, and so on.
  void LeftOf(TWindow* w, int margin = 0) { Set(lmRight, lmLeftOf, w, lmLeft, margin); }
  void RightOf(TWindow* w, int margin = 0) { Set(lmLeft, lmRightOf, w, lmRight, margin); }
  void Above(TWindow* w, int margin = 0) { Set(lmBottom, lmAbove, w, lmTop, margin); }
  void Below(TWindow* w, int margin = 0) { Set(lmTop, lmBelow, w, lmBottom, margin); }
  void SameAs(TWindow* w, TEdge edge) { Set(edge, lmSameAs, w, edge, 0); }
  void PercentOf(TWindow* w, TEdge edge, int percent) { Set(edge, lmPercentOf, w, edge, percent); }
  void Absolute(TEdge edge, int value) { Set(edge, lmAbsolute, lmParent, edge, value); }
  void AsIs(TEdge edge) { Set(edge, lmAsIs, lmParent, edge, 0); }
};

// X and Y each fix one edge (or the centre) along their axis; Width and Height fix the size or
// the other edge.
struct TLayoutMetrics {
  TLayoutMetrics();
  TEdgeConstraint X, Y, Width, Height;
};

class TLayoutWindow : public TWindow {
 public:
  TLayoutWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);

  void SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics);
  bool GetChildLayoutMetrics(TWindow& child, TLayoutMetrics& metrics) const;
  bool RemoveChildLayoutMetrics(TWindow& child);
  // Places every constrained child, in the order they were given metrics: a constraint may
  // name only the parent, a child placed before it, or a window outside the layout as it stands.
  virtual void Layout();
  // Where Layout put the child last, in this window's client coordinates.
  TRect GetLayoutRect(TWindow& child) const;

 protected:
  void EvSize(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TLayoutWindow);

 private:
  struct Constrained {
    TWindow* Child;
    TLayoutMetrics Metrics;
    TRect Placed;
  };
  int EdgeOf(const TEdgeConstraint& c, bool horizontal, const std::vector<Constrained>& done) const;
  TRect Solve(const Constrained& entry, const std::vector<Constrained>& done) const;
  std::vector<Constrained> Entries;
};
