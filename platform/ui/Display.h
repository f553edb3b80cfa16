// Display: the window system underneath the view toolkit (SDL2). Owns the one window and the GL
// configuration, and shows a 320 x 480 frame scaled into the window; counts presented frames
// for the end-to-end hooks. Platform-internal: the engine never sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/LaunchOptions.h"

struct SDL_Window;
template <class T>
class SharedInstance;

class Display {
 public:
  // Opens the video system and the window (hidden until shown). With `headless`, SDL's offscreen
  // driver. On failure returns nullptr and a one-line reason in `error`.
  static Display* open(const LaunchOptions& options, std::string& error);
  static Display* shared();  // nullptr when not open
  static void close();

  SDL_Window* window() const { return window_; }
  uint32_t windowID() const;
  int scale() const { return scale_; }
  bool isHeadless() const { return headless_; }
  void show();

  // Makes `context` (the window system's) current on the calling thread. The main thread binds to
  // the window, others to a surface of their own so a background context never steals the
  // window. nullptr releases the thread's context.
  bool makeCurrent(void* context);
  void* currentContext() const;
  // Creates a context in the one share group of the process; nullptr on failure.
  void* createContext();
  void destroyContext(void* context);

  // Shows the layer-backed colour render buffer `renderbuffer`, whose pixels (`width` x `height`)
  // are held by `texture`, scaled in the window, after drawing the key window's overlay views into
  // the frame. Draws with the calling thread's current context, whose state it leaves as it found it.
  void present(unsigned renderbuffer, unsigned texture, int width, int height);
  long presentedFrames() const { return frames_; }
  // Whether the screenshot asked for on the command line (if any) has been written.
  bool screenshotMissing() const { return screenshotAt_ >= 0 && !screenshotWritten_; }

  // Reads the pixels of a render buffer as tightly packed RGBA rows, top row first.
  bool readRenderbuffer(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgba);

 private:
  friend class SharedInstance<Display>;
  Display() = default;
  ~Display();
  bool init(const LaunchOptions& options, std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_Window* loaderWindow_ = nullptr;  // surface for contexts of other threads
  void* rootContext_ = nullptr;         // the share group's first context; reads pixels back
  unsigned readFbo_ = 0;
  int scale_ = 1;
  bool headless_ = false;
  long frames_ = 0;
  long frameLimit_ = -1;
  long screenshotAt_ = -1;
  std::string screenshotPath_;
  bool screenshotWritten_ = false;
};

// Writes tightly packed RGBA rows (top row first) as a PNG. Returns NO with a log line on failure.
bool writePNG(const std::string& path, const uint8_t* rgba, int width, int height);
