#pragma once
// What every screen's root does first: the language of the resources for the device's
// language, and the fitting of the 1080 x 1920 design canvas to the screen (the visible game
// area, the camera, the render resolution and the HUD and dialog scales). The game's root and
// the editor screen share them.
#include <string>

// "ru" for a Russian or Ukrainian device, else "en".
std::string LanguagePostfixForDevice(const std::string& systemLanguage);

// Sets Globals::gGameWidth, gGameHeight, gCameraSize and the scales from the screen, points
// the camera and asks for the render resolution.
void FitScreenToDesignCanvas();
