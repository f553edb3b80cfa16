// Comparing a frame with its reviewed reference, and leaving what a person needs to judge a change.
#include "support/game/ScreenReference.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/ImageFiles.h"

namespace fs = std::filesystem;

namespace screens {

// Both buffers must hold w*h*4 bytes; a pixel differs when its largest R, G or B gap is above
// zero, so 200,10,10 against 198,10,13 is off by 3.
Difference compare(const std::vector<uint8_t>& reference, const std::vector<uint8_t>& frame, int w, int h) {
  Difference d;
  d.pixels = long(w) * h;
  d.picture.resize(size_t(d.pixels) * 4);
  for (size_t i = 0; i < size_t(d.pixels) * 4; i += 4) {
    int off = 0;
    for (size_t c = 0; c < 3; ++c) off = std::max(off, std::abs(int(reference[i + c]) - int(frame[i + c])));
    uint8_t* out = &d.picture[i];
    if (off > 0) {
      ++d.differing;
      d.largest = std::max(d.largest, off);
      out[0] = 255, out[1] = 0, out[2] = 255;
    } else {
      // Dim grey: the scene stays readable while the marks stand out.
      auto grey = uint8_t((int(reference[i]) + int(reference[i + 1]) + int(reference[i + 2])) / 9);
      // The channel sum over 9 is a third of the mean: 90, 120, 150 sums to 360, and 360 / 9 gives
      // grey 40.
      out[0] = out[1] = out[2] = grey;
    }
    // Alpha is set opaque whatever either input holds.
    out[3] = 255;
  }
  return d;
}

namespace {
// Opaque RGB: the frames come from a 5-6-5 buffer, and the references stay small.
bool writeRGB(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  // Any exception from encoding or writing becomes false, so the callers report a test failure
  // instead of the exception ending the run.
  try {
    testimg::writeFile(path, testimg::png(uint32_t(w), uint32_t(h), rgba, testimg::PNGKind::RGB));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The comparison both verdicts share; `difference` is filled when the sizes allow comparing.
::testing::AssertionResult judge(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                 const std::string& referenceDir, Difference& difference) {
  const std::string reference = referenceDir + "/" + name + ".png";
  testimg::Pixels ref = testimg::readPNG(reference);
  // A zero width is taken as no reference picture; `difference` is left untouched here and on a
  // size mismatch.
  if (ref.w == 0) return ::testing::AssertionFailure() << "no reference picture " << reference;
  if (ref.w != w || ref.h != h)
    return ::testing::AssertionFailure() << "the frame is " << w << " x " << h << ", its reference " << reference
                                         << " " << ref.w << " x " << ref.h;
  // Only a reference of the frame's size reaches compare, which walks both buffers as w*h pixels.
  difference = compare(ref.px, frame, w, h);
  if (difference.differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the frame differs from " << reference << " in " << difference.differing
                                       << " of " << difference.pixels << " pixels (a channel off by up to "
                                       << difference.largest << ")";
}
}  // namespace

::testing::AssertionResult sameAsReference(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                           const std::string& referenceDir) {
  // The difference picture is dropped: this verdict writes nothing to disk.
  Difference unused;
  return judge(name, frame, w, h, referenceDir, unused);
}

::testing::AssertionResult matchesReference(const std::string& name, const std::vector<uint8_t>& frame, int w, int h,
                                            const std::string& referenceDir, const std::string& screensDir) {
  std::error_code ec;
  // Errors go into ec instead of throwing; a folder that could not be made shows up as a write
  // failing below.
  fs::create_directories(fs::path(screensDir) / "unaccepted", ec);
  const std::string shot = screensDir + "/" + name + ".png";
  const std::string diff = screensDir + "/" + name + ".diff.png";
  const std::string waiting = screensDir + "/unaccepted/" + name + ".png";
  if (!writeRGB(shot, frame, w, h)) return ::testing::AssertionFailure() << "cannot write " << shot;
  // A diff left by an earlier failing run is removed, so any diff beside the shot is this run's.
  fs::remove(diff, ec);

  Difference d;
  ::testing::AssertionResult verdict = judge(name, frame, w, h, referenceDir, d);
  if (verdict) {
    // A match also withdraws a copy still waiting from an earlier mismatch.
    fs::remove(waiting, ec);
    return verdict;
  }
  // Every failure, a missing reference and a size mismatch included, leaves the frame waiting for
  // acceptance.
  fs::copy_file(shot, waiting, fs::copy_options::overwrite_existing, ec);
  ::testing::AssertionResult failure = ::testing::AssertionFailure() << shot << ": " << verdict.message();
  // The diff is written only when pixels were compared and some differed; a missing reference or a
  // size mismatch leaves differing at zero.
  if (d.differing > 0 && writeRGB(diff, d.picture, w, h)) failure << "; the differences are marked in " << diff;
  return failure << ". Look at it, and if it is right take it with `scripts/accept-screens " << name << "`";
}

}  // namespace screens
