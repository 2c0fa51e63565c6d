#pragma once
// Makes every behaviour class of the game known to the template library by its class name.
void RegisterGameBehaviours();
