// The browser window's keys (the client's table) and the keys every pane shares.
#include <iterator>

#include "platform/win/menu_resources.h"

namespace {

// The cast is explicit, so an id above 65535 would lose its high bits here without a warning; the
// largest id in these tables is 24353.
constexpr WORD C(unsigned id) { return static_cast<WORD>(id); }

}  // namespace

// A virtual-key entry matches only when Shift, Ctrl and Alt are exactly as its flags say, so a
// letter needs a second entry with FSHIFT to work both ways: Z and Shift+Z both send 4326. Caps
// Lock makes no difference. Leave the second entry out where Shift is to mean something else: Tab
// sends 4327 and Shift+Tab 4328, and among the pane keys Ctrl+B sends 4317 and Ctrl+Shift+B 4318.
// Ctrl+H has no such twin, so this table does not match Ctrl+Shift+H.
KOLVI_ACCELERATOR_RESOURCE(kBrowseWinKeys, 20585,
    {FVIRTKEY, 'Z', C(4326)},
    {FVIRTKEY | FSHIFT, 'Z', C(4326)},
    {FVIRTKEY, VK_TAB, C(4327)},
    {FVIRTKEY | FSHIFT, VK_TAB, C(4328)},
    {FVIRTKEY, 'G', C(4330)},
    {FVIRTKEY | FSHIFT, 'G', C(4330)},
    {FVIRTKEY, 'A', C(4331)},
    {FVIRTKEY | FSHIFT, 'A', C(4331)},
    {FVIRTKEY, 'B', C(4332)},
    {FVIRTKEY | FSHIFT, 'B', C(4332)},
    {FVIRTKEY | FCONTROL, 'H', C(4335)})

KOLVI_ACCELERATOR_RESOURCE(kPaneKeys, 20586,
    {FVIRTKEY, VK_F1, C(4429)},
    {FVIRTKEY, VK_RETURN, C(4325)},
    {FVIRTKEY | FALT, VK_RETURN, C(4397)},
    {FVIRTKEY, VK_ESCAPE, C(4329)},
    {FVIRTKEY, VK_DELETE, C(4363)},
    {FVIRTKEY | FCONTROL | FSHIFT, 'C', C(4862)},
    {FVIRTKEY | FCONTROL | FSHIFT, 'X', C(4864)},
    {FVIRTKEY, 'F', C(4355)},
    {FVIRTKEY | FSHIFT, 'F', C(4355)},
    {FVIRTKEY, 'I', C(4362)},
    {FVIRTKEY | FSHIFT, 'I', C(4362)},
    {FVIRTKEY, 'K', C(4364)},
    {FVIRTKEY | FSHIFT, 'K', C(4364)},
    {FVIRTKEY, 'N', C(4344)},
    {FVIRTKEY | FSHIFT, 'N', C(4344)},
    {FVIRTKEY, 'P', C(4353)},
    {FVIRTKEY | FSHIFT, 'P', C(4353)},
    {FVIRTKEY, 'R', C(4356)},
    {FVIRTKEY | FSHIFT, 'R', C(4356)},
    {FVIRTKEY, 'S', C(4345)},
    {FVIRTKEY | FSHIFT, 'S', C(4345)},
    {FVIRTKEY, 'T', C(4347)},
    {FVIRTKEY | FSHIFT, 'T', C(4347)},
    {FVIRTKEY, 'W', C(4361)},
    {FVIRTKEY | FSHIFT, 'W', C(4361)},
    {FVIRTKEY, 'M', C(4350)},
    {FVIRTKEY | FSHIFT, 'M', C(4350)},
    {FVIRTKEY, 'U', C(4343)},
    {FVIRTKEY | FSHIFT, 'U', C(4343)},
    {FVIRTKEY, 'D', C(4342)},
    {FVIRTKEY | FSHIFT, 'D', C(4342)},
    {FVIRTKEY | FCONTROL, 'A', C(4322)},
    {FVIRTKEY | FCONTROL, 'B', C(4317)},
    {FVIRTKEY | FCONTROL | FSHIFT, 'B', C(4318)},
    {FVIRTKEY | FCONTROL, 'F', C(24351)},
    {FVIRTKEY | FCONTROL, 'G', C(24353)},
    {FVIRTKEY | FCONTROL, 'N', C(4346)},
    {FVIRTKEY | FCONTROL, 'P', C(24337)},
    {FVIRTKEY | FCONTROL, 'S', C(4313)},
    {FVIRTKEY | FCONTROL, 'T', C(4348)})
