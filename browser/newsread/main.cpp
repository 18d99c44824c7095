// Until the main window exists, the program is the framework's application with a plain frame
// window titled with the product's name; it ends when that window is closed.
#include "foundation/product.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/platform_init.h"
#include "platform/win/single_instance.h"

namespace {

class PlaceholderApp : public TApplication {
 public:
  PlaceholderApp() : TApplication("kolvi") { SetDisplayName(kProductWord); }
  void InitMainWindow() override { SetMainWindow(new TWindow(nullptr, kProductWord)); }
};

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, false);
  if (ActivatePreviousInstance("kolvi")) return 1;
  PlaceholderApp app;
  return app.Run();
}
