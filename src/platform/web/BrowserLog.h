#pragma once
// The log in the browser's console, each level at its own: plain lines with console.log,
// warnings with console.warn, errors with console.error (what a page's test looks for).
namespace engine {

void UseBrowserConsoleForLog();

}  // namespace engine
