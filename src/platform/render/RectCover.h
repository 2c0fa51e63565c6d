#pragma once
// The pixels of a set of overlapping rectangles as rectangles that do not overlap: restoring
// the places drawn over the composed layer copies each pixel once, however many of the
// frame's pieces (a crossword's squares and their shadows, a comet's particles) lie on it.
#include <vector>

#include <SDL_rect.h>

namespace engine {

// Rectangles that do not overlap and cover exactly the pixels of the given ones (empty ones
// are ignored): bands of rows in which the same columns are covered, each band's runs of
// covered columns one rectangle, runs that continue the band above joined with it.
std::vector<SDL_Rect> DisjointCover(const std::vector<SDL_Rect>& rects);

}  // namespace engine
