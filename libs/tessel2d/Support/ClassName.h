// The readable class name of an object, for the engine's description strings.
#pragma once

#include <cstdint>
#include <string>

class Object;

// The demangled name of the dynamic type ("Sprite", "tessel::Timer").
std::string tlClassName(const Object* o);
// The low 32 bits of an object's address, as the descriptions print it ("%08X").
inline uint32_t tlAddress32(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
