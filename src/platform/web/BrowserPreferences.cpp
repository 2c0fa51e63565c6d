/*
 * Wraps a file-backed preferences store and follows its flushes with a copy of the files into the
 * browser's storage. Trouble the page reports with that storage is joined to the file's own
 * failure state, so callers ask in one place.
 */
#include "platform/web/BrowserPreferences.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {

namespace {

// clang-format off
EM_JS(char*, ReadStorageProblem, (), {
  const problem = Module.lumbrixStorageProblem || "";
  return problem ? stringToNewUTF8(problem) : 0;
});
EM_JS(void, StartSaveToBrowser, (), {
  if (Module.lumbrixSaveFiles) Module.lumbrixSaveFiles();
});
// clang-format on

}  // namespace

std::string BrowserStorageProblem() {
  // stringToNewUTF8 allocates with malloc, so the text is freed here once copied; null means no
  // problem.
  char* text = ReadStorageProblem();
  if (!text) return "";
  std::string problem = text;
  std::free(text);
  return problem;
}

void SaveFilesToBrowser() { StartSaveToBrowser(); }

BrowserPreferences::BrowserPreferences(std::unique_ptr<IPreferences> file) : m_file(std::move(file)) {}

void BrowserPreferences::Flush() {
  // Asked before the flush, which clears the answer when it succeeds.
  const bool changes = m_file->HasUnsavedChanges();
  m_file->Flush();
  if (changes) SaveFilesToBrowser();
}

bool BrowserPreferences::SaveFailing() const { return m_file->SaveFailing() || !BrowserStorageProblem().empty(); }

bool BrowserPreferences::HasUnsavedChanges() const {
  return m_file->HasUnsavedChanges() || !BrowserStorageProblem().empty();
}

std::string BrowserPreferences::SaveProblem() const {
  // The file's own problem comes first; the browser's is told only when the file has none.
  if (std::string problem = m_file->SaveProblem(); !problem.empty()) return problem;
  return BrowserStorageProblem();
}

}  // namespace engine
