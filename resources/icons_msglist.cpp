// The message list's state icons, 14 x 14. Each is drawn once below; its picture (black where
// the row shows through) and its mask (black where the picture covers the row) are made from
// that drawing when the table is registered. The retrieval arrow (20501) and the lightning
// (20509) are shared with the group list and the outbox window, which register them.
#include <array>
#include <string>
#include <vector>

#include "platform/win/image_resources.h"

namespace {

constexpr int kSize = 14;

struct Drawing {
  unsigned pictureId;
  const char* rows[kSize];  // '.' shows the row; the other letters are colours below
};

// The colours of the drawings' letters.
constexpr std::array<std::pair<char, const char*>, 8> kColours{{
    {'K', "#000000"}, {'W', "#FFFFFF"}, {'R', "#E00000"}, {'Y', "#F0D000"},
    {'G', "#808080"}, {'B', "#2050C0"}, {'L', "#C0C0C0"}, {'O', "#C08000"},
}};

const Drawing kDrawings[] = {
    {20499, {"....KKKKK.....",  // padlock: kept
             "...K.....K....",
             "..K.......K...",
             "..K.......K...",
             "..K.......K...",
             ".OOOOOOOOOOO..",
             ".OYYYYYYYYYO..",
             ".OYYYKKYYYYO..",
             ".OYYYKKYYYYO..",
             ".OYYYYKYYYYO..",
             ".OYYYYKYYYYO..",
             ".OYYYYYYYYYO..",
             ".OOOOOOOOOOO..",
             ".............."}},
    {20503, {"..KKKKKKK.....",  // page: body present
             "..KWWWWWKK....",
             "..KWWWWWKWK...",
             "..KWKKKWKKKK..",
             "..KWWWWWWWWK..",
             "..KWKKKKKKWK..",
             "..KWWWWWWWWK..",
             "..KWKKKKKKWK..",
             "..KWWWWWWWWK..",
             "..KWKKKKKKWK..",
             "..KWWWWWWWWK..",
             "..KWWWWWWWWK..",
             "..KKKKKKKKKK..",
             ".............."}},
    {20505, {"..............",  // camera: a binary file
             "....KKKK......",
             "...KGGGGK.....",
             ".KKKKKKKKKKKK.",
             ".KGGGGGGGGLGK.",
             ".KGGGKKKKGGGK.",
             ".KGGKBBBBKGGK.",
             ".KGGKBWBBKGGK.",
             ".KGGKBBBBKGGK.",
             ".KGGGKKKKGGGK.",
             ".KGGGGGGGGGGK.",
             ".KKKKKKKKKKKK.",
             "..............",
             ".............."}},
    {20507, {"..KKKKKKK.....",  // page with a red cross: no longer available
             "..KWWWWWKK....",
             "..KWWWWWKWK...",
             "..KRRWWWRRKK..",
             "..KWRRWRRWWK..",
             "..KWWRRRWWWK..",
             "..KWWWRWWWWK..",
             "..KWWRRRWWWK..",
             "..KWRRWRRWWK..",
             "..KRRWWWRRWK..",
             "..KWWWWWWWWK..",
             "..KWWWWWWWWK..",
             "..KKKKKKKKKK..",
             ".............."}},
    {20704, {"..............",  // envelope: an e-mail message
             "..............",
             "KKKKKKKKKKKKKK",
             "KKWWWWWWWWWWKK",
             "KWKWWWWWWWWKWK",
             "KWWKWWWWWWKWWK",
             "KWWWKWWWWKWWWK",
             "KWWWWKKKKWWWWK",
             "KWWWKWWWWKWWWK",
             "KWWKWWWWWWKWWK",
             "KWKWWWWWWWWKWK",
             "KKKKKKKKKKKKKK",
             "..............",
             ".............."}},
    {20519, {"..............",  // plus: a collapsed thread
             "..............",
             "..KKKKKKKKK...",
             "..KWWWWWWWK...",
             "..KWWWKWWWK...",
             "..KWWWKWWWK...",
             "..KWKKKKKWK...",
             "..KWWWKWWWK...",
             "..KWWWKWWWK...",
             "..KWWWWWWWK...",
             "..KKKKKKKKK...",
             "..............",
             "..............",
             ".............."}},
    {20521, {"..............",  // minus: an expanded thread
             "..............",
             "..KKKKKKKKK...",
             "..KWWWWWWWK...",
             "..KWWWWWWWK...",
             "..KWWWWWWWK...",
             "..KWKKKKKWK...",
             "..KWWWWWWWK...",
             "..KWWWWWWWK...",
             "..KWWWWWWWK...",
             "..KKKKKKKKK...",
             "..............",
             "..............",
             ".............."}},
    {20523, {"..............",  // binoculars: a watched thread
             "..KKK....KKK..",
             "..KGK....KGK..",
             ".KKKKK..KKKKK.",
             ".KGGGKKKKGGGK.",
             "KGGGGGKKGGGGGK",
             "KGBBBGKKGBBBGK",
             "KGBWBGKKGBWBGK",
             "KGBBBGK.KGBBBK",
             "KGGGGGK.KGGGGK",
             ".KKKKK..KKKKK.",
             "..............",
             "..............",
             ".............."}},
    {20525, {"....KKKKKK....",  // no-entry sign: an ignored thread
             "..KKRRRRRRKK..",
             ".KRRRRRRRRRRK.",
             ".KRRRRRRRRRRK.",
             "KRRRRRRRRRRRRK",
             "KRRRRRRRRRRRRK",
             "KRWWWWWWWWWWRK",
             "KRWWWWWWWWWWRK",
             "KRRRRRRRRRRRRK",
             "KRRRRRRRRRRRRK",
             ".KRRRRRRRRRRK.",
             ".KRRRRRRRRRRK.",
             "..KKRRRRRRKK..",
             "....KKKKKK...."}},
};

// The picture and mask of every drawing in XPM form; kept for the whole run.
struct Images {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<const char*>> xpms;
  std::vector<ImageResourceEntry> entries;
};

std::vector<std::string> Picture(const Drawing& drawing) {
  std::vector<std::string> xpm{std::to_string(kSize) + " " + std::to_string(kSize) + " " +
                               std::to_string(kColours.size() + 1) + " 1",
                               ". c #000000"};
  for (const auto& [letter, colour] : kColours) xpm.push_back(std::string(1, letter) + " c " + colour);
  for (const char* row : drawing.rows) xpm.emplace_back(row);
  return xpm;
}

std::vector<std::string> Mask(const Drawing& drawing) {
  std::vector<std::string> xpm{std::to_string(kSize) + " " + std::to_string(kSize) + " 2 1", "K c #000000",
                               "W c #FFFFFF"};
  for (const char* row : drawing.rows) {
    std::string line(row);
    for (char& c : line) c = c == '.' ? 'W' : 'K';
    xpm.push_back(line);
  }
  return xpm;
}

const bool registered = [] {
  static Images images;
  for (const Drawing& drawing : kDrawings) {
    images.texts.push_back(Picture(drawing));
    images.texts.push_back(Mask(drawing));
  }
  for (const std::vector<std::string>& text : images.texts) {
    std::vector<const char*> lines;
    for (const std::string& line : text) lines.push_back(line.c_str());
    images.xpms.push_back(std::move(lines));
  }
  for (std::size_t i = 0; i < std::size(kDrawings); ++i) {
    const unsigned id = kDrawings[i].pictureId;
    images.entries.push_back({ImageResourceKind::Bitmap, id, images.xpms[2 * i].data()});
    images.entries.push_back({ImageResourceKind::Bitmap, id + 1, images.xpms[2 * i + 1].data()});
  }
  RegisterImageResources(images.entries.data(), images.entries.size());
  return true;
}();

}  // namespace
