// The group list's state icons, 14 x 14, each a picture (black where the row shows
// through) and its mask (black where the picture covers the row). Written by
// scripts/make_group_icons.py.
#include <iterator>

#include "platform/win/image_resources.h"

namespace {

// a sun: a new group
const char* const kSun[] = {
    "14 14 3 1",
    "K c #000000",
    "o c #F08A00",
    "y c #FFD800",
    "KKKKKKKKKKKKKK",
    "KKKKKKoKKKKKKK",
    "KoKKKKoKKKKoKK",
    "KKoKKKoKKKoKKK",
    "KKKoKyyyKoKKKK",
    "KKKyyyyyyyKKKK",
    "KKyyyyyyyyyKKK",
    "ooyyyyyyyyyooK",
    "KKyyyyyyyyyKKK",
    "KKKyyyyyyyKKKK",
    "KKKoKyyyKoKKKK",
    "KKoKKKoKKKoKKK",
    "KoKKKKoKKKKoKK",
    "KKKKKKoKKKKKKK"};

// a sun: a new group (mask)
const char* const kSunMask[] = {
    "14 14 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWW",
    "WWWWWWKWWWWWWW",
    "WKWWWWKWWWWKWW",
    "WWKWWWKWWWKWWW",
    "WWWKWKKKWKWWWW",
    "WWWKKKKKKKWWWW",
    "WWKKKKKKKKKWWW",
    "KKKKKKKKKKKKKW",
    "WWKKKKKKKKKWWW",
    "WWWKKKKKKKWWWW",
    "WWWKWKKKWKWWWW",
    "WWKWWWKWWWKWWW",
    "WKWWWWKWWWWKWW",
    "WWWWWWKWWWWWWW"};

// a newspaper: a subscribed group
const char* const kNewspaper[] = {
    "14 14 4 1",
    "K c #000000",
    "g c #808080",
    "k c #000000",
    "w c #FFFFFF",
    "kkkkkkkkkkkkKK",
    "kwwwwwwwwwwkkK",
    "kwkkkkkkkkwkwk",
    "kwwwwwwwwwwkkk",
    "kwkkkkwgggwwkK",
    "kwkkkkwwwwwwkK",
    "kwkkkkwgggwwkK",
    "kwwwwwwwwwwwkK",
    "kwgggwgggwwwkK",
    "kwwwwwwwwwwwkK",
    "kwgggwgggwwwkK",
    "kwwwwwwwwwwwkK",
    "kwgggwgggwwwkK",
    "kkkkkkkkkkkkkK"};

// a newspaper: a subscribed group (mask)
const char* const kNewspaperMask[] = {
    "14 14 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "KKKKKKKKKKKKWW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW"};

// a folder
const char* const kFolder[] = {
    "14 14 5 1",
    "K c #000000",
    "d c #A07010",
    "k c #000000",
    "t c #E8B84A",
    "w c #FFFFFF",
    "KKKKKKKKKKKKKK",
    "KkkkkkKKKKKKKK",
    "ktttttkKKKKKKK",
    "kttttttkkkkkkK",
    "kwwwwwwwwwwwkK",
    "kwtttttttttdkK",
    "kwtttttttttdkK",
    "kwtttttttttdkK",
    "kwtttttttttdkK",
    "kwtttttttttdkK",
    "kwtttttttttdkK",
    "kdddddddddddkK",
    "kkkkkkkkkkkkkK",
    "KKKKKKKKKKKKKK"};

// a folder (mask)
const char* const kFolderMask[] = {
    "14 14 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWW",
    "WKKKKKWWWWWWWW",
    "KKKKKKKWWWWWWW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKW",
    "WWWWWWWWWWWWWW"};

// an arrow into a tray: marked work
const char* const kTrayArrow[] = {
    "14 14 4 1",
    "K c #000000",
    "b c #2050C0",
    "k c #000000",
    "l c #C0C0C0",
    "KKKKKKKKKKKKKK",
    "KKKKKkkkkKKKKK",
    "KKKKKkbbkKKKKK",
    "KKKKKkbbkKKKKK",
    "KKKKKkbbkKKKKK",
    "KKkkkkbbkkkkKK",
    "KKKkbbbbbbkKKK",
    "KKKKkbbbbkKKKK",
    "kkKKKkbbkKKKkk",
    "klkKKKkkKKKklk",
    "klkKKKKKKKKklk",
    "klkkkkkkkkkklk",
    "kllllllllllllk",
    "kkkkkkkkkkkkkk"};

// an arrow into a tray: marked work (mask)
const char* const kTrayArrowMask[] = {
    "14 14 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWW",
    "WWWWWKKKKWWWWW",
    "WWWWWKKKKWWWWW",
    "WWWWWKKKKWWWWW",
    "WWWWWKKKKWWWWW",
    "WWKKKKKKKKKKWW",
    "WWWKKKKKKKKWWW",
    "WWWWKKKKKKWWWW",
    "KKWWWKKKKWWWKK",
    "KKKWWWKKWWWKKK",
    "KKKWWWWWWWWKKK",
    "KKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKK"};

}  // namespace

// Each picture is followed by its mask under the next id, such as 20497 and 20498. The pair suits
// drawing by AND, then OR: a white mask pixel keeps the row and a black picture pixel adds nothing
// to it. In the sun's second row only column 6 is coloured, and only there is the mask black.
// Change both together, or the row shows through the picture or a black spot appears. The
// newspaper, folder and tray have two blacks, K and k: the mask is white under K and black under
// k, so outlines stay black while the surroundings show the row.
KOLVI_IMAGE_TABLE(kGroupIcons,
    ImageResourceEntry{ImageResourceKind::Bitmap, 20497, kSun},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20498, kSunMask},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20517, kNewspaper},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20518, kNewspaperMask},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20669, kFolder},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20670, kFolderMask},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20501, kTrayArrow},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20502, kTrayArrowMask})
