#pragma once
// Placeholder until the template library lands.
namespace engine {
class TemplateLibrary {};
}  // namespace engine
