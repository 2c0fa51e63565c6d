#pragma once
// Open TTF fonts of the game's faces, one per (pixel size, face, bold), opened on first use.
#include <map>
#include <utility>

#include "platform/render/FontFiles.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
 public:
  explicit FontCache(FontFiles files);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at this size (clamped to [1, kMaxSize]); nullptr when there is no font file.
  TTF_Font* Get(int size, const TextStyle& style);
  TTF_Font* Get(int size, bool bold) { return Get(size, TextStyle{TextFace::Body, bold}); }
  const FontFiles& Files() const { return m_files; }
  // Drops every open font (they reopen on demand).
  void Clear();

  static constexpr int kMaxSize = 1024;

 private:
  FontFiles m_files;
  bool m_ttfReady = false;
  bool m_failureLogged = false;
  std::map<std::pair<int, int>, TTF_Font*> m_fonts;  // by (size, face index)
};

}  // namespace engine
