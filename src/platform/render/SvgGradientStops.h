#pragma once
// SDL_image's rasteriser fills a gradient of one stop by reading 256 stops from it: it reads
// about 2 KB past the gradient, paints whatever it finds there and crashes the game when the
// read runs into unmapped memory. A gradient of one stop paints that stop's colour everywhere,
// and so do two equal stops; two equal stops side by side inside a longer gradient change none
// of its colours. So the first stop of every gradient is given a copy, which it takes in the
// same step: no gradient ever has exactly one stop, not even while it is being read (a shape
// between its first and second stop takes it as it is then).
#include <pugixml.hpp>

namespace engine {

// Gives the first stop of every gradient of the document a copy. The document is taken as
// pugixml writes it for the rasteriser (raw, empty elements as "<name/>"), every element of
// it, not only the root's. Returns how many stops were added.
int PairFirstGradientStops(pugi::xml_document& document);

}  // namespace engine
