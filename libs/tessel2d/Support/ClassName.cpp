// Demangles the dynamic type of an object into its class name.
#include "tessel2d/Support/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "foundation/Object.h"

std::string tlClassName(const Object* o) {
  if (!o) return "(null)";
  const char* mangled = typeid(*o).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && plain) ? plain : mangled;
  std::free(plain);
  return name;
}
