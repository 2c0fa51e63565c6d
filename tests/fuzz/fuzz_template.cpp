// An object template, built into the scene and run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/templates/TemplateLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  // It may use itself, or any shipped template, as a template.
  fuzz.Resources().Put("fuzz/template", std::string(reinterpret_cast<const char*>(data), size));
  fuzz.Get().Templates().Instantiate("fuzz/template");
  for (int frame = 0; frame < 3; ++frame) fuzz.Get().Step(0.02f);
  return 0;
}
