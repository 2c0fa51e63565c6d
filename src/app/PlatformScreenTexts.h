#pragma once
// Gives the platform's own screens over the game (the desktop's ad cards and its store's
// confirmation) their texts from the game's text table, and each coin pack's name ("1 000
// coins"), so that they speak the game's language.
class GameApp;

void GivePlatformScreenTexts(const GameApp& app);
