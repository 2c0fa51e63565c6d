#pragma once
// What every screen's root does first: the language of the resources for the device's
// language, and the fitting of the 1080 x 1920 design canvas to the screen (the visible game
// area, the camera, the render resolution and the HUD and dialog scales). The game's root and
// the editor screen share them.
#include <string>

// "ru" for a Russian or Ukrainian device, else "en".
std::string LanguagePostfixForDevice(const std::string& systemLanguage);

// The widest game area, width over height: a window wider than this (a landscape desktop or
// browser window) gets a portrait game area of this shape in its middle, and the render
// resolution spans the whole window, the background filling the bars on either side.
inline constexpr float kWidestGameAspect = 0.75f;

// Sets Globals::gGameWidth, gGameHeight, gCameraSize and the scales from the screen, points
// the camera and asks for the render resolution. keepPortrait: the game area is never wider
// than kWidestGameAspect (the game); otherwise it takes any shape (the editor).
void FitScreenToDesignCanvas(bool keepPortrait);
