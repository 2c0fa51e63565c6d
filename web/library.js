// Parts of emscripten's JavaScript runtime that SDL's audio and video code call without
// asking for them (emscripten's own SDL port would add them).
mergeInto(LibraryManager.library, {
  lumbrix_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  lumbrix_sdl_runtime: function () {},
});
