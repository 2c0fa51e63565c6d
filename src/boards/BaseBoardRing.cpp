// The ring of letter cells: where each cell sits, the links between every two cells, and the
// dictionary words the ring can spell.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "boards/BaseBoard.h"
#include "boards/BoardLayout.h"
#include "boards/Cell.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "words/WordEnumerator.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace BoardLayout;

namespace {

constexpr const char* kCellTemplate = "Prefabs/cell";

}  // namespace

// Six letters at a HUD scale of 0.5 give 245 * 0.5 = 122.5; five give 115.
float BaseBoard::RingRadius(int cellCount) {
  return (cellCount >= kLargeRingFromLetters ? kLargeRingRadius : kSmallRingRadius) * Globals::gNeedHudScale;
}

Vec3 BaseBoard::RingCenter() const { return m_circleBack ? m_circleBack->localPosition : kRingCentreWithoutBackdrop; }

// Cells are created below the screen and only told their ring place through m_needPosition;
// nothing here moves them there. New cells are appended to m_cells, so an existing ring has to go
// through DeleteCells first, or lookups by position would still find the old cells.
void BaseBoard::CreateCells(int xCount, int yCount) {
  Engine& engine = Engine::Get();
  SceneObject* back = engine.GetScene().Find("Back");
  CommonFunctions::myassert(back != nullptr, "CreateCells: the scene has no Back");
  const float s = Globals::gNeedHudScale;
  const float radius = RingRadius(xCount * yCount);
  const Vec3 center = RingCenter();
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) {
      SceneObject* object = engine.Templates().Instantiate(kCellTemplate, back);
      Cell* cell = ComponentOf<Cell>(object);
      // A failed cell is dropped without closing the ring: the others keep their angles, and its
      // place stays empty.
      if (!CommonFunctions::myassert(cell != nullptr, "CreateCells: the cell template has no Cell")) {
        if (object) engine.GetScene().Destroy(object);
        continue;
      }
      object->localPosition = {0, static_cast<float>(-(Globals::gGameHeight / 2)) - kCellsStartBelowScreen, 0};
      object->localScale = {s, s, 1};
      // Position 0 is at the top and the numbers run counter-clockwise because of the negated
      // sine. With four positions, j = 1 is at 90 degrees, which gives the offset (-radius, 0),
      // the left side.
      const double theta = static_cast<double>(j) * 360.0 / static_cast<double>(yCount) * std::numbers::pi / 180.0;
      const Vec3 offset{static_cast<float>(-radius * std::sin(theta)), static_cast<float>(radius * std::cos(theta)), 0};
      cell->m_x = i;
      cell->m_y = j;
      cell->m_needPosition = center + offset;
      m_cells.emplace_back(cell);
    }
  }
  // Linking looks cells up by m_x and m_y in m_cells, so it has to wait until all of them are
  // stored.
  CreateCellsLinks(xCount, yCount);
}

void BaseBoard::DeleteCells() {
  for (const engine::Ref<Cell>& cell : m_cells)
    if (cell) Engine::Get().GetScene().Destroy(cell->Owner());
  m_cells.clear();
}

void BaseBoard::SortWordsByLength() { WordEnumerator::SortWordsByLength(m_allPossibleWords); }

// Hands the ring to the word search as a graph of indexes: node i stands for m_cells[i], and
// neighbours become positions in that list. The letters are copied here, so they must be set on
// the cells beforehand.
void BaseBoard::BuildAllPossibleWords() {
  std::vector<LetterNode> nodes;
  nodes.reserve(m_cells.size());
  for (const engine::Ref<Cell>& cell : m_cells) {
    LetterNode node;
    if (cell) {
      node.m_char = cell->m_char;
      for (const engine::Ref<Cell>& neighbour : cell->m_neighbours) {
        const auto at = std::find(m_cells.begin(), m_cells.end(), neighbour);
        if (neighbour && at != m_cells.end()) node.m_neighbours.push_back(static_cast<int>(at - m_cells.begin()));
      }
    }
    // A node is added even for a cell that is gone, empty and without links, because skipping it
    // would shift every later index.
    nodes.push_back(std::move(node));
  }
  m_allPossibleWords = WordEnumerator::BuildAllPossibleWords(nodes);
}

// Links every cell with every other, so a ring of three gives each cell two neighbours. Steps past
// the last column or position find no cell and are passed over.
void BaseBoard::CreateCellsLinks(int xCount, int yCount) {
  const std::vector<engine::Ref<Cell>> cells = m_cells;
  for (const engine::Ref<Cell>& a : cells) {
    if (!a) continue;
    for (int x2 = 0; x2 <= xCount; ++x2)
      for (int y2 = 0; y2 <= yCount; ++y2) {
        // A cell must not become its own neighbour, or one letter could follow itself in a word.
        if (x2 == a->m_x && y2 == a->m_y) continue;
        if (Cell* b = GetCellByXYStep(x2, y2)) LinkCells(a.Get(), b);
      }
  }
}

Cell* BaseBoard::GetCellByXYStep(int xStep, int yStep) const {
  for (const engine::Ref<Cell>& cell : m_cells)
    if (cell && cell->m_x == xStep && cell->m_y == yStep) return cell.Get();
  return nullptr;
}

// Each pair arrives twice, once from either end, and each call links both directions. The searches
// keep a neighbour from being listed twice.
void BaseBoard::LinkCells(Cell* cell1, Cell* cell2) {
  if (!cell1 || !cell2) return;
  const engine::Ref<Cell> ref1(cell1), ref2(cell2);
  if (std::find(cell1->m_neighbours.begin(), cell1->m_neighbours.end(), ref2) == cell1->m_neighbours.end())
    cell1->m_neighbours.push_back(ref2);
  if (std::find(cell2->m_neighbours.begin(), cell2->m_neighbours.end(), ref1) == cell2->m_neighbours.end())
    cell2->m_neighbours.push_back(ref1);
}
