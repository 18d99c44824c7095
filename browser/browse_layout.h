// The browser window layouts: which of six arrangements, which of six pane orders, whether the
// active pane is zoomed, and where the two splitters stand for every arrangement and order.
// One default record per run comes from "layout.dat" in the home directory; each browser window
// takes a copy converted to pixels and changes only its own copy. Only the make-default command
// writes the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/framework/geometry.h"

constexpr int kArrangementCount = 6;
constexpr int kPaneOrderCount = 6;
// Splitter positions in the file and the default record are in 1/10000 of the screen width.
constexpr int kLayoutUnits = 10000;

class LayoutInfo {
 public:
  static constexpr std::size_t kRecordSize = 150;

  // The record of "layout.dat": built-in defaults for whatever the file lacks or holds out of
  // range (a missing or short file is no error).
  LayoutInfo();
  // Writes the record to "layout.dat"; message 4792 when that fails.
  void Write() const;

  // The record from up to kRecordSize bytes over the built-in defaults, values out of range
  // replaced; and the record's bytes.
  void Load(const std::uint8_t* bytes, std::size_t count);
  void Store(std::uint8_t* bytes) const;

  std::int16_t& Position(int arrangement, int paneOrder, int splitter) {
    return positions[arrangement][paneOrder][splitter];
  }
  std::int16_t Position(int arrangement, int paneOrder, int splitter) const {
    return positions[arrangement][paneOrder][splitter];
  }

  std::uint16_t arrangement = 0;
  std::uint16_t paneOrder = 0;
  std::uint16_t zoomed = 0;

 protected:
  struct Blank {};
  explicit LayoutInfo(Blank);
  void SetBuiltInDefaults();

 private:
  std::int16_t positions[kArrangementCount][kPaneOrderCount][2];
};

// A browser window's copy: positions in pixels from the splitters' lower limits, never negative.
class ActiveLayoutInfo : public LayoutInfo {
 public:
  // mdiClientRect gives the default positions; screenWidth converts the stored ones.
  explicit ActiveLayoutInfo(const TRect& mdiClientRect, int screenWidth = ScreenWidth());
  static int ScreenWidth();
};

class DefaultLayoutInfo {
 public:
  // The run's default record, read from "layout.dat" on first use.
  static LayoutInfo& Get();
  // Command 4389: the window's arrangement, pane order, zoom and its two positions of that
  // combination become the default, which is written to "layout.dat".
  static void MakeDefault(const ActiveLayoutInfo& layout, bool zoomed, int screenWidth = ActiveLayoutInfo::ScreenWidth());
  // Forgets the default, so that the next use reads the file again (tests).
  static void Forget();
};
