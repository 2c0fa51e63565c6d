// A scene file, loaded into the scene and run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/templates/TemplateLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  fuzz.Resources().Put("scenes/fuzz", std::string(reinterpret_cast<const char*>(data), size));
  fuzz.Get().Templates().LoadScene("scenes/fuzz");
  for (int frame = 0; frame < 3; ++frame) fuzz.Get().Step(0.02f);
  return 0;
}
