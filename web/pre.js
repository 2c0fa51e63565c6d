// The page's side of the game, run before the module starts: the command line from the
// address, the data folder kept in IndexedDB, the canvas size and safe area, and the page
// being hidden or closed.
(function () {
  'use strict';
  const params = new URLSearchParams(window.location.search);
  // ?lang=ru|en, ?country=CC and ?seed=N as the desktop flags; anything else in the address is ignored.
  const args = ['--data-dir', '/persistent'];
  const lang = params.get('lang');
  if (lang === 'ru' || lang === 'en') args.push('--lang', lang);
  const country = params.get('country');
  if (country && /^[A-Za-z]{2}$/.test(country)) args.push('--country', country.toUpperCase());
  const seed = params.get('seed');
  if (seed && /^[0-9]{1,9}$/.test(seed)) args.push('--seed', seed);
  if (params.has('frame-stats')) args.push('--frame-stats');
  // ?autoplay=K: the bot wins K levels (0: to the last) stepped as the desktop's headless run,
  // at its fixed frame time and (without ?seed) its seed.
  const autoplay = params.get('autoplay');
  if (autoplay && /^[0-9]{1,6}$/.test(autoplay)) args.push('--headless', '--autoplay', '--autoplay-levels', autoplay);
  Module['arguments'] = args;

  // The data folder: a copy in IndexedDB, read before the game starts and written after
  // every save. A browser that refuses storage leaves the game in memory, told as a full disk.
  //
  // IndexedDB is written asynchronously: a page that is being closed may go before the write
  // is done. So when the page is hidden the folder is also copied, synchronously, into
  // localStorage. Each save counts up a generation kept in the folder; at the start the newer
  // of the two copies wins.
  const kFolder = '/persistent';
  const kGenerationFile = kFolder + '/.generation';
  const kSnapshotKey = 'lumbrix-data-folder';
  Module.lumbrixStorageProblem = '';
  let saving = false;
  let saveAgain = false;
  const generationOf = function () {
    try {
      return parseInt(FS.readFile(kGenerationFile, { encoding: 'utf8' }), 10) || 0;
    } catch (error) {
      return 0;
    }
  };
  const countGeneration = function () {
    try {
      FS.writeFile(kGenerationFile, String(generationOf() + 1));
    } catch (error) {
      // The folder is not writable: the save itself reports that.
    }
  };
  const folderFiles = function () {
    return FS.readdir(kFolder).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(kFolder + '/' + name).mode);
    });
  };
  const toBase64 = function (bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const fromBase64 = function (text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  };
  Module.lumbrixSnapshotFiles = function () {
    if (Module.lumbrixStorageRefused) return;
    try {
      const files = {};
      for (const name of folderFiles()) files[name] = toBase64(FS.readFile(kFolder + '/' + name));
      localStorage.setItem(kSnapshotKey, JSON.stringify({ generation: generationOf(), files: files }));
    } catch (error) {
      console.warn('the data folder could not be copied into localStorage: ' + error);
    }
  };
  const restoreNewerSnapshot = function () {
    let snapshot = null;
    try {
      snapshot = JSON.parse(localStorage.getItem(kSnapshotKey) || 'null');
    } catch (error) {
      snapshot = null;
    }
    if (!snapshot || typeof snapshot.generation !== 'number' || snapshot.generation <= generationOf()) return false;
    for (const name of folderFiles()) FS.unlink(kFolder + '/' + name);
    for (const name of Object.keys(snapshot.files)) {
      if (name.indexOf('/') < 0 && name !== '.' && name !== '..')
        FS.writeFile(kFolder + '/' + name, fromBase64(snapshot.files[name]));
    }
    return true;
  };
  Module.lumbrixSaveFiles = function () {
    if (Module.lumbrixStorageRefused) return;
    countGeneration();
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      Module.lumbrixStorageProblem = error ? 'the browser refused to store the game: ' + error : '';
      if (saveAgain) {
        saveAgain = false;
        Module.lumbrixSaveFiles();
      }
    });
  };
  const openStorage = function (done) {
    FS.mkdir(kFolder);
    let mounted = false;
    try {
      FS.mount(IDBFS, {}, kFolder);
      mounted = typeof indexedDB !== 'undefined' && indexedDB !== null;
    } catch (error) {
      mounted = false;
    }
    if (!mounted) {
      Module.lumbrixStorageRefused = true;
      Module.lumbrixStorageProblem = 'the browser has no storage for the game';
      done();
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        Module.lumbrixStorageRefused = true;
        Module.lumbrixStorageProblem = 'the browser refused to store the game: ' + error;
      } else if (restoreNewerSnapshot()) {
        Module.lumbrixSaveFiles();
      }
      done();
    });
  };
  // Two tabs of the game would be two copies writing one data folder: a page starts only
  // while it holds the folder's lock (Web Locks), which it keeps for its life; a second tab
  // says so and starts when the first one closes, reading the folder then.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('lumbrix-storage');
    const start = function () {
      openStorage(function () {
        removeRunDependency('lumbrix-storage');
      });
    };
    if (!navigator.locks) {
      start();
      return;
    }
    let waiting = null;
    navigator.locks.request('lumbrix-data-folder', { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return new Promise(function () {});
      }
      waiting = document.getElementById('loading');
      if (waiting) waiting.textContent = waiting.getAttribute('data-other-tab');
      return navigator.locks.request('lumbrix-data-folder', function () {
        if (waiting) waiting.textContent = 'LUMBRIX';
        start();
        return new Promise(function () {});
      });
    });
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});

  // The canvas's backing store at the device's pixel ratio, at most 1440 pixels wide, and the
  // safe-area insets in its pixels: [width, height, top, right, bottom, left].
  const kMaxBackingWidth = 1440;
  Module.lumbrixViewport = function () {
    const canvas = Module['canvas'];
    const rect = canvas.getBoundingClientRect();
    const cssWidth = Math.max(1, rect.width || window.innerWidth);
    const cssHeight = Math.max(1, rect.height || window.innerHeight);
    const ratio = Math.min(window.devicePixelRatio || 1, kMaxBackingWidth / cssWidth);
    const probe = document.getElementById('safe-area');
    const style = probe ? window.getComputedStyle(probe) : null;
    const inset = function (side) {
      return style ? Math.round((parseFloat(style.getPropertyValue('padding-' + side)) || 0) * ratio) : 0;
    };
    return [Math.round(cssWidth * ratio), Math.round(cssHeight * ratio), inset('top'), inset('right'),
      inset('bottom'), inset('left')];
  };

  // A hidden page may never run another frame: the game saves now.
  const hidden = function () {
    if (!Module.calledRun || !Module['_LumbrixPageHidden']) return;
    Module['_LumbrixPageHidden']();
    Module.lumbrixSnapshotFiles();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module.calledRun && Module['_LumbrixPageShown']) Module['_LumbrixPageShown']();
  });
  window.addEventListener('pagehide', hidden);

  // The device's tilt moves the background a little. A browser without the sensor never sends
  // the event and the background stays put; iOS sends it only once asked on a touch.
  window.addEventListener('deviceorientation', function (event) {
    if (event.beta === null || event.gamma === null || !Module.calledRun) return;
    if (Module['_LumbrixDeviceOrientation']) Module['_LumbrixDeviceOrientation'](event.beta, event.gamma);
  });
  const askForOrientation = function () {
    window.removeEventListener('touchend', askForOrientation);
    window.removeEventListener('click', askForOrientation);
    if (typeof DeviceOrientationEvent === 'undefined' || typeof DeviceOrientationEvent.requestPermission !== 'function') return;
    DeviceOrientationEvent.requestPermission().catch(function () {});
  };
  window.addEventListener('touchend', askForOrientation);
  window.addEventListener('click', askForOrientation);

  // SDL asks for its audio context to be resumed on the first touchstart, mousedown or keydown
  // only, and a phone's browser lets it start on the end of a touch (or a click), not on its
  // start: until the context runs, every touch end, click and key asks again.
  const resumeAudio = function () {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
        window.removeEventListener(name, resumeAudio, true);
      });
      return;
    }
    context.resume().catch(function () {});
  };
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
    window.addEventListener(name, resumeAudio, true);
  });

  Module.lumbrixFirstFrame = function () {
    window.lumbrixFirstFrameAt = performance.now();
    document.body.classList.add('running');
  };
})();
