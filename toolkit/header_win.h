// The strip of flat column buttons above the lists and the text pane: titles, the sort
// underline, the active-pane corner mark, clicks on a column and dragging of the boundaries,
// which it keeps in tenths of its font's average character width.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/dc.h"
#include "platform/framework/window.h"
#include "toolkit/header_msg_handler.h"

// The header's columns: count columns and a closing entry.
class HeaderWinX {
 public:
  struct Col {
    std::int16_t start;     // tenths of the average character width; -1 first, 32767 closing
    std::int16_t minWidth;  // pixels, 0 = none
    std::string title;
  };

  explicit HeaderWinX(int count);
  void MakeBrushes();
  int GetBoundaryPixel(int i) const;
  // Moves boundary i to pixel x; the later boundaries keep their distances from it.
  void MoveBoundary(int i, int x);

  std::unique_ptr<TBrush> face;
  std::unique_ptr<TBrush> shadow;
  std::unique_ptr<TBrush> highlight;
  std::int16_t count;
  std::vector<Col> cols;
  std::int16_t scale = 1;  // average character width in pixels, 1 until set up
};

class HeaderWin : public TWindow {
 public:
  HeaderWin(TWindow* parent, std::uint32_t companion, HeaderMsgHandler* handler, int columnCount, bool clickable,
            bool cornerMark);
  ~HeaderWin() override;

  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  // count - 1 starts in tenths for boundaries 1 .. count - 1, each raised to follow the one before.
  void SetColumnPositions(const std::int16_t* starts);
  void GetColumnPositions(std::int16_t* starts) const;
  void GetColumnPixels(std::int16_t* pixels) const;
  void SetColumnTitle(int column, const char* text);
  void SetMinColumnWidth(int column, int pixels);
  bool SetActive(bool flag);
  bool IsActive() const { return active; }
  bool ShowActiveMark(bool flag);
  void SetSortColumn(int column);

  std::uint32_t GetCompanion() const { return companion; }
  const HeaderWinX& Columns() const { return *columns; }
  bool IsSizing() const { return sizing; }

 protected:
  void PaintColumn(TDC& dc, int column, const TRect& rect, bool pressed);
  void PaintActiveMark(TDC& dc);
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvMouseMove(WPARAM keys, LPARAM point);
  void EvLButtonUp(WPARAM keys, LPARAM point);
  void EvSysColorChange();
  DECLARE_RESPONSE_TABLE(HeaderWin);

 private:
  TRect ColumnRect(int column) const;
  void FindBoundariesAt(int x);
  int ClampSizing(int x) const;
  bool SetFlag(bool& field, bool flag);

  std::unique_ptr<HeaderWinX> columns;
  std::uint32_t companion;
  HeaderMsgHandler* handler;
  std::int16_t columnCount;
  std::int16_t textX = 0;
  std::int16_t textY = 0;
  bool tracking = false;
  std::unique_ptr<TClientDC> trackingDC;
  std::int16_t pressedColumn = 0;
  TRect pressedRect;
  bool pressedIn = false;
  bool sizing = false;
  std::int16_t firstBoundary = 0;
  std::int16_t leftLimit = 0;
  std::int16_t lastBoundary = 0;
  std::int16_t splitX = 0;
  std::int16_t rightLimit = 0;
  bool active = false;
  bool clickable;
  bool cornerMark;
  std::int16_t sortColumn = -1;
  std::unique_ptr<TFont> normalFont;
  std::unique_ptr<TFont> underlinedFont;
};
