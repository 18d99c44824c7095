// A ListBrowser in a shown top-level window over a recording row model and painter, for the
// list tests: rows 16 pixels high, a client area of a given number of rows, keys and mouse
// messages with the modifier state they need.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/framework/application.h"
#include "tests/support/ini_fixture.h"
#include "tests/toolkit/focus_host.h"
#include "toolkit/drag_drop_info.h"
#include "toolkit/list_browser.h"

constexpr int kRowHeight = 16;

// Counts live payloads, so that tests see the source list free them.
class CountedDragInfo : public DragDropInfo {
 public:
  CountedDragInfo() { ++live; }
  ~CountedDragInfo() override { --live; }
  static int live;
};

struct ListNotice {
  int kind;
  long row;
  bool operator==(const ListNotice& other) const { return kind == other.kind && row == other.row; }
};

class RowModel : public ListIterator {
 public:
  explicit RowModel(long rows) : rows(rows) {}
  long GetRowCount() override { return rows; }
  void SelectionChanged() override { ++selectionChanges; }
  std::int16_t Notify(int kind, WPARAM, long row, TPoint) override {
    notices.push_back({kind, row});
    return takePresses && kind == kListPress;
  }
  DragDropInfo* CreateDragInfo(long) override { return new CountedDragInfo; }
  std::int16_t CanDrop(long row, DragDropInfo* payload) override {
    canDropRows.push_back(row);
    lastCopy = payload->copy;
    return acceptDrops;
  }
  std::int16_t Drop(long row, DragDropInfo* payload) override {
    dropRows.push_back(row);
    lastCopy = payload->copy;
    return acceptDrops;
  }

  long rows;
  int selectionChanges = 0;
  bool takePresses = false;
  bool acceptDrops = false;
  int lastCopy = -1;
  std::vector<ListNotice> notices;
  std::vector<long> canDropRows;
  std::vector<long> dropRows;
};

// Each row is filled with its colour from `colours` (white when none) and its painting logged.
class RowPainter : public ListPainter {
 public:
  DWORD GetRowHeight(TDC&) override { return MAKELONG(kRowHeight, 7); }
  void PaintRowContents(TDC& dc, long row, bool, bool isSelected, bool showHighlight, const TRect& rowRect,
                        const TRect&) override {
    painted.push_back(row);
    if (isSelected && showHighlight) return;
    auto it = colours.find(row);
    if (it != colours.end()) dc.FillRect(rowRect.InflatedBy(0, -2), TBrush(it->second));
  }
  std::vector<long> painted;
  std::map<long, COLORREF> colours;
};

// One list (or two side by side, the second as a drop target) in a host that is the main window.
class ListFixture {
 public:
  explicit ListFixture(long rows, int shownRows = 20, bool dragEnabled = false, long targetRows = -1);
  ~ListFixture();

  // A key going down in the list with the given modifiers held (and Scroll Lock on or off).
  void Key(int vk, bool ctrl = false, bool shift = false, bool scrollLock = false);
  // Mouse messages at a client point of the list; keys are the MK_ flags.
  void Mouse(UINT msg, int x, int y, WPARAM keys = 0);
  void MouseOnRow(UINT msg, long row, WPARAM keys = 0) { Mouse(msg, 20, static_cast<int>(row - model.top) * kRowHeight + 8, keys); }
  // A client point of the target list as a point of the source list's client area.
  TPoint TargetPoint(int x, int y) const;
  std::set<long> Selected() const;
  void Pump();

  IniFixture ini;
  RowModel model;
  RowModel targetModel{0};
  RowPainter painter;
  TApplication app{"kolvi"};
  FocusHost* host = nullptr;
  ListBrowser* list = nullptr;
  ListBrowser* target = nullptr;
};

std::set<long> RowsFrom(long first, long last);
