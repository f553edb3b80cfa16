// Process entry: runs the application with the game's delegate. Until the director exists, the
// delegate shows the window and presents a cleared frame every 1/60 s.
#include <string>

#include "foundation/Log.h"
#include "foundation/Timer.h"
#include "ui/Application.h"
#include "ui/GLES.h"
#include "ui/GLSurface.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {
class ShellDelegate : public Object, public ApplicationDelegate {
 public:
  void applicationDidFinishLaunching(Application* application) override {
    window_ = Window::windowWithFrame(Screen::mainScreen()->bounds());
    window_->makeKeyAndVisible();
    std::string error;
    surface_ = GLSurface::surfaceWithSize(Screen::mainScreen()->bounds().size, ColorFormat::RGB565, 0, error);
    if (!surface_) {
      Log("Cannot create the GL surface: %s", error);
      application->terminate();
      return;
    }
    timer_ = Timer::scheduledTimer(1.0 / 60.0, true, [this](Timer*) { frame(); });
  }
  void applicationWillTerminate(Application*) override {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
  }

 private:
  void frame() {
    if (!surface_->makeCurrent()) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    surface_->present();
  }

  Ref<Window> window_;
  Ref<GLSurface> surface_;
  Ref<Timer> timer_;
};
}  // namespace

int main(int argc, char** argv) { return ApplicationMain<ShellDelegate>(argc, argv); }
