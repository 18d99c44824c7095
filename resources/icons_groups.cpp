// The group list's state icons, 16 x 16, each a picture (black where the row shows
// through) and its mask (black where the picture covers the row). Written by
// scripts/make_group_icons.py.
#include <iterator>

#include "platform/win/image_resources.h"

namespace {

// a sun: a new group
const char* const kSun[] = {
    "16 16 3 1",
    "K c #000000",
    "o c #F08A00",
    "y c #FFD800",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKoKKKKKKKK",
    "KKoKKKKoKKKKoKKK",
    "KKKoKKKoKKKoKKKK",
    "KKKKoKyyyKoKKKKK",
    "KKKKyyyyyyyKKKKK",
    "KKKyyyyyyyyyKKKK",
    "oooyyyyyyyyyoooK",
    "KKKyyyyyyyyyKKKK",
    "KKKKyyyyyyyKKKKK",
    "KKKKoKyyyKoKKKKK",
    "KKKoKKKoKKKoKKKK",
    "KKoKKKKoKKKKoKKK",
    "KKKKKKKoKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK"};

// a sun: a new group (mask)
const char* const kSunMask[] = {
    "16 16 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWKWWWWWWWW",
    "WWKWWWWKWWWWKWWW",
    "WWWKWWWKWWWKWWWW",
    "WWWWKWKKKWKWWWWW",
    "WWWWKKKKKKKWWWWW",
    "WWWKKKKKKKKKWWWW",
    "KKKKKKKKKKKKKKKW",
    "WWWKKKKKKKKKWWWW",
    "WWWWKKKKKKKWWWWW",
    "WWWWKWKKKWKWWWWW",
    "WWWKWWWKWWWKWWWW",
    "WWKWWWWKWWWWKWWW",
    "WWWWWWWKWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW"};

// a newspaper: a subscribed group
const char* const kNewspaper[] = {
    "16 16 4 1",
    "K c #000000",
    "g c #808080",
    "k c #000000",
    "w c #FFFFFF",
    "KKKKKKKKKKKKKKKK",
    "KkkkkkkkkkkkkKKK",
    "KkwwwwwwwwwwkkKK",
    "KkwkkkkkkkkwkwkK",
    "KkwwwwwwwwwwkkkK",
    "KkwkkkkwgggwwkKK",
    "KkwkkkkwwwwwwkKK",
    "KkwkkkkwgggwwkKK",
    "KkwwwwwwwwwwwkKK",
    "KkwgggwgggwwwkKK",
    "KkwwwwwwwwwwwkKK",
    "KkwgggwgggwwwkKK",
    "KkwwwwwwwwwwwkKK",
    "KkwgggwgggwwwkKK",
    "KkkkkkkkkkkkkkKK",
    "KKKKKKKKKKKKKKKK"};

// a newspaper: a subscribed group (mask)
const char* const kNewspaperMask[] = {
    "16 16 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWWWW",
    "WKKKKKKKKKKKKWWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKKW",
    "WKKKKKKKKKKKKKKW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WKKKKKKKKKKKKKWW",
    "WWWWWWWWWWWWWWWW"};

// a folder
const char* const kFolder[] = {
    "16 16 5 1",
    "K c #000000",
    "d c #A07010",
    "k c #000000",
    "t c #E8B84A",
    "w c #FFFFFF",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
    "KkkkkkKKKKKKKKKK",
    "ktttttkKKKKKKKKK",
    "kttttttkkkkkkkkK",
    "kwwwwwwwwwwwwwkK",
    "kwtttttttttttdkK",
    "kwtttttttttttdkK",
    "kwtttttttttttdkK",
    "kwtttttttttttdkK",
    "kwtttttttttttdkK",
    "kwtttttttttttdkK",
    "kdddddddddddddkK",
    "kkkkkkkkkkkkkkkK",
    "KKKKKKKKKKKKKKKK"};

// a folder (mask)
const char* const kFolderMask[] = {
    "16 16 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WKKKKKWWWWWWWWWW",
    "KKKKKKKWWWWWWWWW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "KKKKKKKKKKKKKKKW",
    "WWWWWWWWWWWWWWWW"};

// an arrow into a tray: marked work
const char* const kTrayArrow[] = {
    "16 16 4 1",
    "K c #000000",
    "b c #2050C0",
    "k c #000000",
    "l c #C0C0C0",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKkkkkKKKKKK",
    "KKKKKKkbbkKKKKKK",
    "KKKKKKkbbkKKKKKK",
    "KKKKKKkbbkKKKKKK",
    "KKKKKKkbbkKKKKKK",
    "KKKkkkkbbkkkkKKK",
    "KKKKkbbbbbbkKKKK",
    "KKKKKkbbbbkKKKKK",
    "kkKKKKkbbkKKKKkk",
    "klkKKKKkkKKKKklk",
    "klkKKKKKKKKKKklk",
    "klkkkkkkkkkkkklk",
    "kllllllllllllllk",
    "kkkkkkkkkkkkkkkk",
    "KKKKKKKKKKKKKKKK"};

// an arrow into a tray: marked work (mask)
const char* const kTrayArrowMask[] = {
    "16 16 2 1",
    "K c #000000",
    "W c #FFFFFF",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWKKKKWWWWWW",
    "WWWWWWKKKKWWWWWW",
    "WWWWWWKKKKWWWWWW",
    "WWWWWWKKKKWWWWWW",
    "WWWWWWKKKKWWWWWW",
    "WWWKKKKKKKKKKWWW",
    "WWWWKKKKKKKKWWWW",
    "WWWWWKKKKKKWWWWW",
    "KKWWWWKKKKWWWWKK",
    "KKKWWWWKKWWWWKKK",
    "KKKWWWWWWWWWWKKK",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
    "WWWWWWWWWWWWWWWW"};

}  // namespace

KOLVI_IMAGE_TABLE(kGroupIcons,
    ImageResourceEntry{ImageResourceKind::Bitmap, 20497, kSun},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20498, kSunMask},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20517, kNewspaper},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20518, kNewspaperMask},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20669, kFolder},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20670, kFolderMask},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20501, kTrayArrow},
    ImageResourceEntry{ImageResourceKind::Bitmap, 20502, kTrayArrowMask})
