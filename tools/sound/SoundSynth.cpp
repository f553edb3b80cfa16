// vondrel-sound: synthesises the bundle's sounds from the recipes in content/sounds/ into CAF files (16-bit PCM).
// A sound is a mix of layers; a layer is one oscillator or noise source with a pitch sweep or a note list.
#include "Recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using content::RecipeLine;

// Seconds from the layer's start; length is already shortened by the gate.
struct Note {
  double start, length, freq;  // freq 0: rest
};

struct Layer {
  std::string wave = "sine";
  // Sweep from f0 to f1 Hz; equal values give a steady pitch.
  double f0 = 440, f1 = 440;
  double at = 0, len = 0.2;
  // attack and release are linear ramps in seconds; decay is a rate per second for an exponential
  // fall.
  double attack = 0.002, decay = 0, release = 0.01;
  double gain = 1.0, duty = 0.5;
  double vibratoRate = 0, vibratoDepth = 0;
  // Corner frequencies in Hz; 0 turns a filter off.
  double cutoff = 0, highpass = 0;
  std::vector<Note> notes;  // when set, each note retriggers the envelope
};

// Semitones from A, with A4 at 440 Hz: "C5" is -9 + 12 = 3 semitones up, about 523.25 Hz; one '#'
// or 'b' shifts a semitone, and only the next single character is read as the octave.
double noteFrequency(const RecipeLine& r, const std::string& name) {
  static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (name.empty() || !steps.count(name[0])) r.fail("bad note '" + name + "'");
  int semis = steps.at(name[0]);
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++semis, ++i;
  else if (i < name.size() && name[i] == 'b') --semis, ++i;
  if (i >= name.size()) r.fail("note '" + name + "' needs an octave");
  int octave = name[i] - '0';
  return 440.0 * std::pow(2.0, (semis + 12 * (octave - 4)) / 12.0);
}

// "[C4:0.5,r:0.5]*4" -> the bracketed notes four times; groups do not nest.
std::string expandGroups(const RecipeLine& r, std::string text) {
  // Each pass expands the first group and searches again from the start, so
  // "[C4:0.5,r:0.5]*2,G4:1" becomes "C4:0.5,r:0.5,C4:0.5,r:0.5,G4:1".
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[')) {
    size_t close = text.find(']', open);
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '*')
      r.fail("notes: a group is written [NOTES]*COUNT");
    size_t end = close + 2;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    int count = std::atoi(text.c_str() + close + 2);
    if (count <= 0 || count > 1000) r.fail("notes: bad group count");
    std::string body = text.substr(open + 1, close - open - 1), repeated;
    if (body.find('[') != std::string::npos) r.fail("notes: groups do not nest");
    for (int i = 0; i < count; ++i) repeated += (i ? "," : "") + body;
    // No comma is added after the copies, so text after a group needs its own.
    text = text.substr(0, open) + repeated + text.substr(end);
  }
  return text;
}

// "C5:1,E5:0.5,r:0.5,G5:2" with durations in beats at the layer's tempo.
std::vector<Note> parseNotes(const RecipeLine& r, const std::string& written, double tempo, double gate,
                             double& total) {
  std::vector<Note> notes;
  std::stringstream in(expandGroups(r, written));
  // At tempo 120 a beat is 0.5 s, so "C5:1" at gate 0.9 sounds for 0.45 s.
  double t = 0, beat = 60.0 / tempo;
  for (std::string tok; std::getline(in, tok, ',');) {
    tok.erase(0, tok.find_first_not_of(' '));
    if (tok.empty()) continue;
    auto colon = tok.find(':');
    if (colon == std::string::npos) r.fail("note '" + tok + "' needs ':beats'");
    std::string name = tok.substr(0, colon);
    double beats = std::atof(tok.c_str() + colon + 1);
    if (beats <= 0) r.fail("note '" + tok + "' has no length");
    double len = beats * beat;
    // A chord "C4+E4+G4" sounds its notes together.
    std::stringstream chord(name);
    for (std::string one; std::getline(chord, one, '+');)
      if (one != "r") notes.push_back({t, len * gate, noteFrequency(r, one)});
    t += len;
  }
  total = t;
  return notes;
}

Layer parseLayer(const RecipeLine& r, const std::string& text) {
  Layer l;
  std::stringstream in(text);
  std::string tok;
  in >> l.wave;
  static const char* waves[] = {"sine", "square", "triangle", "saw", "noise"};
  if (std::find_if(std::begin(waves), std::end(waves), [&](const char* w) { return l.wave == w; }) == std::end(waves))
    r.fail("unknown wave '" + l.wave + "'");
  double tempo = 120, gate = 0.9;
  std::string notes;
  while (in >> tok) {
    auto eq = tok.find('=');
    if (eq == std::string::npos) r.fail("layer setting '" + tok + "' needs '='");
    std::string key = tok.substr(0, eq), value = tok.substr(eq + 1);
    double v = std::atof(value.c_str());
    if (key == "f") {
      auto arrow = value.find('>');
      // atof stops at '>', so "f=200>800" gives f0 200 and f1 800.
      l.f0 = std::atof(value.c_str());
      l.f1 = arrow == std::string::npos ? l.f0 : std::atof(value.c_str() + arrow + 1);
    } else if (key == "at") l.at = v;
    else if (key == "len") l.len = v;
    else if (key == "attack") l.attack = v;
    else if (key == "decay") l.decay = v;
    else if (key == "release") l.release = v;
    else if (key == "gain") l.gain = v;
    else if (key == "duty") l.duty = v;
    else if (key == "vibrato") {
      l.vibratoRate = v;
      auto colon = value.find(':');
      // Depth is in semitones: "vibrato=6:0.5" is 6 Hz at half a semitone, and a missing depth
      // means 0.3.
      l.vibratoDepth = colon == std::string::npos ? 0.3 : std::atof(value.c_str() + colon + 1);
    } else if (key == "cutoff") l.cutoff = v;
    else if (key == "highpass") l.highpass = v;
    else if (key == "tempo") tempo = v;
    else if (key == "gate") gate = v;
    else if (key == "notes") notes = value;
    else r.fail("unknown layer setting '" + key + "'");
  }
  if (!notes.empty()) {
    // A note list lasts to the end of its last beat, rests included, so loops keep their bars.
    l.notes = parseNotes(r, notes, tempo, gate, l.len);
  }
  if (l.len <= 0) r.fail("layer '" + text + "' has no length");
  return l;
}

// Deterministic white noise, so the same recipe always gives the same file.
struct Noise {
  // Nonzero seed; xorshift32 with shifts 13, 17, 5 never reaches zero from a nonzero state.
  uint32_t state = 0x9E3779B9u;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 and subtracting 1 spreads the state over -1 up to just below 1.
    return state / 2147483648.0 - 1.0;
  }
};

double oscillator(const Layer& l, double phase, Noise& noise) {
  double p = phase - std::floor(phase);
  if (l.wave == "sine") return std::sin(2 * M_PI * p);
  // Square and saw are scaled to 0.7; sine and triangle reach 1.
  if (l.wave == "square") return p < l.duty ? 0.7 : -0.7;
  if (l.wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  if (l.wave == "saw") return (2 * p - 1) * 0.7;
  // Once parseLayer has checked the name, only "noise" reaches here, and it ignores the phase.
  return noise.next();
}

// One voice of a layer: a tone of one length and one sweep, enveloped, added into the mix.
void renderVoice(const Layer& l, double start, double len, double f0, double f1, int rate, std::vector<double>& mix) {
  Noise noise;
  // Seeded from start time and pitch, so voices differ yet the output repeats.
  noise.state += static_cast<uint32_t>(start * 1000 + f0);
  const size_t first = static_cast<size_t>(start * rate);
  const size_t count = static_cast<size_t>(len * rate);
  if (mix.size() < first + count) mix.resize(first + count, 0.0);
  double phase = 0, low = 0, lowIn = 0, high = 0;
  const double dt = 1.0 / rate;
  // One-pole low-pass; the coefficient is 1 when cutoff is 0, making low follow s exactly.
  const double lowA = l.cutoff > 0 ? 1 - std::exp(-2 * M_PI * l.cutoff * dt) : 1;
  const double highA = l.highpass > 0 ? std::exp(-2 * M_PI * l.highpass * dt) : 0;
  for (size_t i = 0; i < count; ++i) {
    double t = i * dt;
    double u = len > 0 ? t / len : 0;
    // Exponential sweep: from 200 to 800 Hz the midpoint is 400 Hz.
    double f = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, u);
    if (l.vibratoRate > 0) f *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(2 * M_PI * l.vibratoRate * t));
    // Accumulating phase keeps the wave continuous while the pitch changes.
    phase += f * dt;
    double s = oscillator(l, phase, noise);
    low += lowA * (s - low);
    s = low;
    if (l.highpass > 0) {
      // One-pole high-pass on the low-passed signal: y = a * (y + x - previous x).
      high = highA * (high + s - lowIn);
      lowIn = s;
      s = high;
    }
    double env = 1.0;
    if (t < l.attack) env = t / l.attack;
    if (l.decay > 0) env *= std::exp(-l.decay * t);
    double left = len - t;
    // Ramps to 0 over the last release seconds of the voice.
    if (left < l.release) env *= std::max(0.0, left / l.release);
    mix[first + i] += s * env * l.gain;
  }
}

void synthesise(const RecipeLine& r, const std::string& bundle) {
  if (r.kind != "sound") r.fail("unknown kind '" + r.kind + "' (sound)");
  const int rate = r.integer("rate", 44100);
  std::vector<double> mix;
  std::stringstream in(r.str("layers"));
  int layers = 0;
  double end = 0;
  for (std::string text; std::getline(in, text, ';');) {
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    Layer l = parseLayer(r, text);
    ++layers;
    // For note layers l.len covers the whole list, trailing rests included, so the file keeps that
    // silence.
    end = std::max(end, l.at + l.len);
    if (l.notes.empty()) {
      renderVoice(l, l.at, l.len, l.f0, l.f1, rate, mix);
    } else {
      // Each note keeps its own pitch; f0 and f1 apply only to layers without notes.
      for (const auto& n : l.notes) renderVoice(l, l.at + n.start, n.length, n.freq, n.freq, rate, mix);
    }
  }
  if (layers == 0) r.fail("missing 'layers='");
  // At least up to the latest layer's end, then tail seconds of silence (0.02 by default).
  mix.resize(std::max(mix.size(), static_cast<size_t>(std::lround(end * rate))), 0.0);
  mix.resize(mix.size() + static_cast<size_t>(r.num("tail", 0.02) * rate), 0.0);

  // Every sound peaks at the same level; 'volume' sets it below full scale.
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // The loudest sample lands at volume; an all-silent mix gets scale 0 and stays zero.
  const double scale = peak > 0 ? r.num("volume", 0.8) / peak : 0;
  std::vector<short> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(mix[i] * scale, -1.0, 1.0) * 32767));

  const std::string path = bundle + "/" + r.path;
  content::makeParentDirs(path);
  // Writing to a temporary name with the process id and renaming it over the target replaces the
  // file in one step; a failed write or rename removes the temporary file.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(tmp.c_str(), SFM_WRITE, &info);
  if (!out) r.fail(std::string("cannot write CAF: ") + sf_strerror(nullptr));
  sf_count_t written = sf_write_short(out, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  sf_close(out);
  if (written != static_cast<sf_count_t>(pcm.size()) || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    r.fail("cannot write " + path);
  }
}

}  // namespace

// Status 2 for bad usage, 1 for the first failing line; lines before it have already been written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RECIPE BUNDLE_DIR\n", argv[0]);
    return 2;
  }
  try {
    for (const auto& line : content::readRecipe(argv[1])) synthesise(line, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vondrel-sound: %s\n", e.what());
    return 1;
  }
  return 0;
}
