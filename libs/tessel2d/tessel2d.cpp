// The engine's version string.
const char* tesselVersion() { return "tessel2d 0.1"; }
