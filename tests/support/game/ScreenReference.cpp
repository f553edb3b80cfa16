// Comparing a frame with its reviewed reference, and leaving what a person needs to judge a change.
#include "support/game/ScreenReference.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>

#include "support/ImageFiles.h"

namespace fs = std::filesystem;

namespace screens {

Difference compare(const std::vector<uint8_t>& reference, const std::vector<uint8_t>& frame, int w, int h,
                   int channel) {
  Difference d;
  d.pixels = long(w) * h;
  d.picture.resize(size_t(d.pixels) * 4);
  for (size_t i = 0; i < size_t(d.pixels) * 4; i += 4) {
    int off = 0;
    for (size_t c = 0; c < 3; ++c) off = std::max(off, std::abs(int(reference[i + c]) - int(frame[i + c])));
    uint8_t* out = &d.picture[i];
    if (off > channel) {
      ++d.differing;
      out[0] = 255, out[1] = 0, out[2] = 255;
    } else {
      // Dim grey: the scene stays readable while the marks stand out.
      auto grey = uint8_t((int(reference[i]) + int(reference[i + 1]) + int(reference[i + 2])) / 9);
      out[0] = out[1] = out[2] = grey;
    }
    out[3] = 255;
  }
  return d;
}

namespace {
// Opaque RGB: the frames come from a 5-6-5 buffer, and the references stay small.
bool writeRGB(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  try {
    testimg::writeFile(path, testimg::png(uint32_t(w), uint32_t(h), rgba, testimg::PNGKind::RGB));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

::testing::AssertionResult matchesReference(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                            const std::string& referenceDir, const std::string& screensDir,
                                            Tolerance tolerance) {
  std::error_code ec;
  fs::create_directories(fs::path(screensDir) / "unaccepted", ec);
  const std::string shot = screensDir + "/" + name + ".png";
  const std::string diff = screensDir + "/" + name + ".diff.png";
  const std::string waiting = screensDir + "/unaccepted/" + name + ".png";
  const std::string reference = referenceDir + "/" + name + ".png";
  const std::string accept = "look at it, and if it is right take it with `scripts/accept-screens " + name + "`";
  if (!writeRGB(shot, frame, w, h)) return ::testing::AssertionFailure() << "cannot write " << shot;
  fs::remove(diff, ec);

  testimg::Pixels ref = testimg::readPNG(reference);
  if (ref.w == 0) {
    fs::copy_file(shot, waiting, fs::copy_options::overwrite_existing, ec);
    return ::testing::AssertionFailure() << "no reference picture " << reference << " for the frame " << shot << ": "
                                         << accept;
  }
  if (ref.w != w || ref.h != h) {
    fs::copy_file(shot, waiting, fs::copy_options::overwrite_existing, ec);
    return ::testing::AssertionFailure() << "the frame " << shot << " is " << w << " x " << h << ", its reference "
                                         << reference << " " << ref.w << " x " << ref.h << ": " << accept;
  }
  Difference d = compare(ref.px, frame, w, h, tolerance.channel);
  if (double(d.differing) <= tolerance.share * double(d.pixels)) {
    fs::remove(waiting, ec);
    return ::testing::AssertionSuccess();
  }
  writeRGB(diff, d.picture, w, h);
  fs::copy_file(shot, waiting, fs::copy_options::overwrite_existing, ec);
  return ::testing::AssertionFailure()
         << "the frame " << shot << " differs from " << reference << " in " << d.differing << " of " << d.pixels
         << " pixels (more than " << std::setprecision(3) << tolerance.share * 100 << " % off by more than "
         << tolerance.channel << " on a channel); the differences are marked in " << diff
         << ". If the change is meant, " << accept;
}

}  // namespace screens
