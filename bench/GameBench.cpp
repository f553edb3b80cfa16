// The game benchmarks' shared start, end and measurements.
#include "GameBench.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <typeinfo>
#include <vector>

#include "app/VondrelAppDelegate.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/SharedInstance.h"
#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/LaunchOptions.h"

namespace gamebench {

namespace {
// The GL driver stays mapped after the display closes, so the leak checker still knows what the
// driver keeps until exit for the driver's.
void keepGLDriverLoaded() {
  // File names of the loaded objects that look like GL drivers, gathered first and opened after
  // the walk.
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // The name can be null; the main program's entry has an empty one.
        std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("_dri.so") != std::string::npos || name.find("libgallium") != std::string::npos)
          static_cast<std::vector<std::string>*>(data)->push_back(name);
        return 0;
      },
      &drivers);
  // RTLD_NOLOAD only returns a handle to an object already loaded, loading nothing new.
  // RTLD_NODELETE keeps it mapped past any later dlclose. The handle is never closed.
  for (const std::string& name : drivers) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace

std::string makeDataHome(const char* name) {
  // For example, "bench" becomes "<tmp>/bench-XXXXXX". mkdtemp rewrites the X's in place in the
  // string's own buffer.
  std::string home = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(home.data())) {
    std::perror("cannot make a data folder");
    return "";
  }
  // Overwrites any value already set, so the launched game sees only this folder.
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  return home;
}

void removeDataHome(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports failure in ec instead of throwing. An empty path, from a
  // failed makeDataHome, is skipped.
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void useCores(int cores) {
  // Zero or a negative count leaves the affinity and the environment untouched.
  if (cores <= 0) return;
  cpu_set_t allowed, chosen;
  CPU_ZERO(&chosen);
  // If the allowed set cannot be read, nothing is changed.
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  int taken = 0;
  // Takes allowed processors in index order. With {2, 3, 5, 7} allowed and cores 2, the set is {2,
  // 3}. With fewer allowed than asked, `taken` is smaller and is the count used below.
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &chosen);
    ++taken;
  }
  sched_setaffinity(0, sizeof chosen, &chosen);
  // llvmpipe reads this for its thread count; it must be set before the GL context is made.
  setenv("LP_NUM_THREADS", std::to_string(taken).c_str(), 1);
}

Ref<VondrelAppDelegate> launch(bool headless) {
  Ref<VondrelAppDelegate> app = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
  AutoreleasePool pool;
  LaunchOptions options;
  options.headless = headless;
  options.scale = headless ? 0 : 1;
  std::string error;
  // The display is opened here, not by the application, so that it outlives the game's objects
  // until end() has let them all go.
  if (!Display::open(options, error)) {
    std::fprintf(stderr, "launch failed: %s\n", error.c_str());
    return nullptr;
  }
  if (!Application::sharedApplication()->launch(app.get(), options, error)) {
    std::fprintf(stderr, "launch failed: %s\n", error.c_str());
    return nullptr;
  }
  // Only after launch has the driver been loaded, so only now can it be pinned.
  keepGLDriverLoaded();
  return app;
}

// Order matters: each step drains its own pool so autoreleased objects go before the next step.
// The delegate goes before the shared instances, and the display closes last.
void end(Ref<VondrelAppDelegate>& app) {
  {
    AutoreleasePool pool;
    Application::sharedApplication()->shutdown();
  }
  app = nullptr;
  {
    AutoreleasePool pool;
    Application::resetShared();
  }
  {
    AutoreleasePool pool;
    shared::resetAll();
  }
  Display::close();
}

// The second field of statm is resident pages. For example, 25600 pages × 4096 bytes is 100 MB. An
// unreadable file leaves 0.
double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// typeid on *o gives the dynamic type. `o` must not be null.
std::string className(const Object* o) {
  const char* mangled = typeid(*o).name();
  int status = 0;
  // The demangler allocates the result with malloc, hence std::free. On failure `name` is null and
  // the mangled name is returned.
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  return out;
}

}  // namespace gamebench
