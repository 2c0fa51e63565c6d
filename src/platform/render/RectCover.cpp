#include "platform/render/RectCover.h"

#include <algorithm>
#include <utility>

namespace engine {

std::vector<SDL_Rect> DisjointCover(const std::vector<SDL_Rect>& rects) {
  std::vector<SDL_Rect> input;
  input.reserve(rects.size());
  for (const SDL_Rect& r : rects)
    if (r.w > 0 && r.h > 0) input.push_back(r);
  std::vector<SDL_Rect> out;
  if (input.empty()) return out;
  // The rows where the set of rectangles crossing a row changes.
  std::vector<int> edges;
  edges.reserve(input.size() * 2);
  for (const SDL_Rect& r : input) {
    edges.push_back(r.y);
    edges.push_back(r.y + r.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::sort(input.begin(), input.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });

  std::vector<const SDL_Rect*> active;
  std::vector<std::pair<int, int>> runs;  // covered columns of the band, [from, to)
  // The rectangles of out that end at the current band's top, by their runs, to grow down.
  std::vector<std::pair<std::pair<int, int>, std::size_t>> open, nextOpen;
  std::size_t next = 0;
  for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
    const int top = edges[e], bottom = edges[e + 1];
    std::erase_if(active, [top](const SDL_Rect* r) { return r->y + r->h <= top; });
    while (next < input.size() && input[next].y <= top) active.push_back(&input[next++]);
    runs.clear();
    for (const SDL_Rect* r : active) runs.emplace_back(r->x, r->x + r->w);
    std::sort(runs.begin(), runs.end());
    std::size_t merged = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (merged > 0 && runs[i].first <= runs[merged - 1].second)
        runs[merged - 1].second = std::max(runs[merged - 1].second, runs[i].second);
      else
        runs[merged++] = runs[i];
    }
    runs.resize(merged);
    nextOpen.clear();
    std::size_t o = 0;  // open and runs are both sorted by their columns
    for (const auto& run : runs) {
      while (o < open.size() && open[o].first < run) ++o;
      if (o < open.size() && open[o].first == run) {
        out[open[o].second].h = bottom - out[open[o].second].y;
        nextOpen.emplace_back(run, open[o].second);
        continue;
      }
      out.push_back({run.first, top, run.second - run.first, bottom - top});
      nextOpen.emplace_back(run, out.size() - 1);
    }
    open.swap(nextOpen);
  }
  return out;
}

}  // namespace engine
