// The drawing of a crossword grid: one square and its shadow per distinct grid position,
// centred and scaled to fit, with the words bound to their squares.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "boards/BaseBoard.h"
#include "boards/BoardLayout.h"
#include "boards/CrosswordWordCell.h"
#include "boards/CrosswordWordVisuals.h"
#include "boards/LabelText.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace BoardLayout;

namespace {

constexpr const char* kCrosswordCellTemplate = "Prefabs/crossword_cell";
constexpr const char* kCrosswordShadowTemplate = "Prefabs/crossword_cell_shadow";
constexpr const char* kDebugLabelTemplate = "Prefabs/debug_text_label";

// The underscore keeps neighbouring numbers apart: (1, 11) gives "1_11" and (11, 1) gives "11_1",
// which would collide without it. Cells and debug labels must both use this key to agree on what
// is occupied.
std::string PositionKey(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

}  // namespace

void BaseBoard::LoadResources() {
  m_crosswordCellRes = kCrosswordCellTemplate;
  m_crosswordCellResShade = kCrosswordShadowTemplate;
}

SceneObject* BaseBoard::VisualizeCrossword(const CrosswordList& words, int maxXSize, int maxYSize, bool needShowAnim,
                                           std::vector<std::shared_ptr<CrosswordWordCell>>& allCreatedCells,
                                           bool showDebugInfo) {
  if (m_crosswordCellRes.empty() || m_crosswordCellResShade.empty()) LoadResources();
  Engine& engine = Engine::Get();
  engine::Scene& scene = engine.GetScene();
  engine::TemplateLibrary& templates = engine.Templates();

  // The cell lists are appended to further down, so a second call without this reset would put the
  // old cells in front, and entry k would no longer belong to letter k.
  for (const auto& word : words)
    if (word) word->m_visualizedText.clear();
  allCreatedCells.clear();
  SceneObject* root = scene.CreateObject("crossword");
  std::unordered_map<std::string, std::shared_ptr<CrosswordWordCell>> cellsByKey;

  // The maxima are exclusive: a horizontal word of 5 letters at x = 2 gives maxX 7. With no words
  // the minima stay above the maxima, so the spans turn negative and the debug loops do not run.
  int minX = kGridBoundsSearchStart, minY = kGridBoundsSearchStart, maxX = 0, maxY = 0;
  for (const auto& word : words) {
    if (!word) continue;
    const bool horizontal = word->m_direction == Globals::HORIZONTAL;
    minY = std::min(minY, word->m_y);
    minX = std::min(minX, word->m_x);
    maxY = std::max(maxY, word->m_y + (horizontal ? 1 : word->Length()));
    maxX = std::max(maxX, word->m_x + (horizontal ? word->Length() : 1));
  }
  constexpr int pitch = kCrosswordCellPitch;
  // The spans run from the centre of the first square to the centre of the last, so five columns
  // span four pitches. That is why one more pitch is added wherever the full outer size is needed.
  const int spanY = (maxY - minY - 1) * pitch;
  const int spanX = (maxX - minX - 1) * pitch;
  // Turns grid coordinates into a position around the root's centre. Grid y grows downwards and
  // scene y upwards, hence the reversed sign. With minX 0 and maxX 5, column 0 lies two pitches
  // left of the centre and column 4 two pitches right.
  auto placeOf = [&](int x, int y) {
    return Vec3{static_cast<float>((x - minX) * pitch - spanX / 2), static_cast<float>(spanY / 2 - (y - minY) * pitch),
                0};
  };

  float scale = 1;
  // The grid is only ever shrunk, and by one factor for both axes so that squares stay square. If
  // the width needs 1000 of an allowed 800 and the height just fits, the ratios are 0.8 and 1, and
  // 0.8 is used.
  if (maxYSize < spanY + pitch || maxXSize < spanX + pitch)
    scale = std::min(static_cast<float>(maxXSize) / static_cast<float>(spanX + pitch),
                     static_cast<float>(maxYSize) / static_cast<float>(spanY + pitch));

  for (const auto& word : words) {
    if (!word) continue;
    for (int k = 0; k < word->Length(); ++k) {
      const int x = word->LetterX(k), y = word->LetterY(k);
      const std::string key = PositionKey(x, y);
      auto found = cellsByKey.find(key);
      // The first word to reach a position creates its square; a crossing word finds the same
      // shared cell, so the opened state and the coin are common to both.
      if (found == cellsByKey.end()) {
        const Vec3 place = placeOf(x, y);
        SceneObject* square = templates.Instantiate(m_crosswordCellRes, root);
        if (!square) square = scene.CreateObject("crossword_cell", root);  // keeps one cell per letter
        if (engine::Text* text = ComponentOf<engine::Text>(square->FindChild("text"))) {
          text->text = showDebugInfo ? word->Letter(k) : " ";
          text->bestFit = false;
        }
        square->localPosition = place;
        SceneObject* shadow = templates.Instantiate(m_crosswordCellResShade, root);
        if (!shadow) shadow = scene.CreateObject("crossword_cell_shadow", root);
        shadow->localPosition = {place.x + kGridShadowOffset, place.y - kGridShadowOffset, 0};
        // Every shadow goes to the front of the root's child list, so the shadows come before all
        // the squares whatever the order of creation.
        shadow->SetAsFirstSibling();
        auto cell = std::make_shared<CrosswordWordCell>(square, shadow);
        found = cellsByKey.emplace(key, cell).first;
        allCreatedCells.push_back(cell);
      }
      // Runs for new and shared cells alike, one entry per letter. CrosswordWordVisuals relies on
      // entry k being the square of letter k.
      word->m_visualizedText.push_back(found->second);
    }
    word->m_view = &CrosswordWordVisuals::Instance();
    // A crossing square passes through here once for each of its words; the repeat only switches
    // the same parts off again.
    CrosswordWordVisuals::InitVisualization(*word);
  }

  // Scaling the root alone leaves the local positions of squares and shadows in unscaled units.
  root->localScale = {scale, scale, 1};

  if (needShowAnim) {
    // Named before the sort, so each name keeps the creation index even though the list order
    // changes below.
    for (std::size_t i = 0; i < allCreatedCells.size(); ++i)
      if (SceneObject* square = allCreatedCells[i]->m_object.Get()) square->SetName(std::to_string(i));
    // Bottom row first; squares of one row keep their creation order.
    auto rowOf = [](const std::shared_ptr<CrosswordWordCell>& cell) {
      return cell->m_object ? static_cast<int>(cell->m_object->localPosition.y) : 0;
    };
    // Only the returned list is reordered; each word's own list stays in letter order.
    std::stable_sort(allCreatedCells.begin(), allCreatedCells.end(),
                     [&](const auto& a, const auto& b) { return rowOf(a) < rowOf(b); });
  }

  if (showDebugInfo) {
    for (int x = minX - kDebugLabelColumnsLeft; x <= maxX + kDebugLabelColumnsRight; ++x)
      for (int y = minY; y <= maxY - 1; ++y) {
        if (cellsByKey.count(PositionKey(x, y))) continue;
        SceneObject* label = templates.Instantiate(kDebugLabelTemplate, root);
        if (!label) continue;
        SetLabelText(label, PositionKey(x, y));
        label->localPosition = placeOf(x, y);
      }
  }
  return root;
}
