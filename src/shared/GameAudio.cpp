/*
 * Both pointers start null, so sound and music requests are ignored.
 */
#include "shared/GameAudio.h"

ISoundEffects* GameAudio::gSounds = nullptr;
IMusicSwitch* GameAudio::gMusic = nullptr;
