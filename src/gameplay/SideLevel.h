#pragma once
// A level outside the numbered run (the daily puzzle): its own crossword text, its own
// identity in the resume record, so that its progress never restores into a numbered level
// nor theirs into it, and its own title above the grid. Its win goes to its owner instead of
// advancing the levels: the owner records it and says what it pays.
#include <functional>
#include <string>

struct SideLevel {
  // The first field of its resume record; never a decimal number.
  std::string m_progressId;
  // Shown where a numbered level shows "Level N".
  std::string m_title;
  // The win dialog's title in its place of "Level complete!"; empty: that one.
  std::string m_winTitle;
  // The level's text, as a level file holds it.
  std::string m_text;
  // Called once at the win: the coins the win dialog shows for the level (before bonus words).
  std::function<int()> m_onWon;
  // Called when the win dialog's reward has landed in the balance.
  std::function<void()> m_onRewardPaid;
};
