// Runs before the game's code starts: the save store's folder in IndexedDB, the console hook and
// the page's life-cycle glue of the browser front end (app/web/WebMain.cpp).
// When the browser's storage cannot be used at start, the save folder is made read-only: the
// save store then cannot be written, and the game says so with the toast it shows for any store
// that cannot be written. A flush that fails later is told to the game (munchora_storage_lost),
// which shows the same toast; once for a run of failed flushes: one that succeeds ends the run.
Module.munchoraStorageProblem = function (why, atStart) {
  console.warn('munchora: the browser storage cannot be used: ' + why);
  if (atStart) {
    if (!Module.munchoraStorageFailed) Module.munchoraStorageFailed = String(why);
    try { FS.chmod('/data', 365 /* 0555 */); } catch (e) { /* the store finds out itself */ }
    return;
  }
  if (Module.munchoraFlushFailing) return;
  Module.munchoraFlushFailing = String(why);
  if (Module._munchora_storage_lost) Module._munchora_storage_lost();
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // /data is the save store's folder, kept in IndexedDB. It is read in before main() runs; when
  // the browser's storage cannot be used (private mode, no quota, blocked) /data stays a folder
  // in memory that nothing persists, and the game tells the player as for a store that cannot be
  // written (munchoraStorageFailed marks it for the front end and the tests).
  FS.mkdir('/data');
  try {
    if (!window.indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module.munchoraStorageProblem(e, true);
    return;
  }
  addRunDependency('munchora-storage');
  FS.syncfs(true, function (err) {
    if (err) Module.munchoraStorageProblem(err, true);
    removeRunDependency('munchora-storage');
  });
});

// Every write of the save store is flushed to IndexedDB. Flushes do not overlap: a write during
// one is flushed right after it.
(function () {
  var flushing = false, again = false;
  Module.munchoraFlushStorage = function () {
    if (Module.munchoraStorageFailed) return;
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) Module.munchoraStorageProblem(err);
      else Module.munchoraFlushFailing = null;
      Module.munchoraFlushes = (Module.munchoraFlushes || 0) + 1;
      if (again) { again = false; Module.munchoraFlushStorage(); }
    });
  };
  // Resolves once every write so far has reached IndexedDB (the tests reload after it).
  Module.munchoraStorageSettled = function () {
    return new Promise(function (resolve) {
      (function check() { if (!flushing && !again) resolve(); else setTimeout(check, 10); })();
    });
  };
})();

// window.munchoraConsole(line): one automation console line against the running game; a Promise
// of the lines it printed (joined by newlines), rejected with the {"error": ...} line when the
// line fails. Lines run one after another, each over as many animation frames as it needs.
(function () {
  var queue = [], running = null;
  function next() {
    if (running || !queue.length || !Module.munchoraStarted) return;
    running = queue.shift();
    Module.ccall('munchora_console_begin', null, ['string'], [running.line]);
  }
  Module.munchoraConsoleDone = function (ok, out) {
    var r = running;
    running = null;
    if (r) {
      if (ok) {
        r.resolve(out);
      } else {
        var errors = out.split('\n').filter(function (l) { return l.indexOf('{"error"') === 0; });
        r.reject(errors.length ? errors[errors.length - 1] : out);
      }
    }
    Promise.resolve().then(next);
  };
  window.munchoraConsole = function (line) {
    return new Promise(function (resolve, reject) {
      queue.push({ line: String(line), resolve: resolve, reject: reject });
      next();
    });
  };
  Module.munchoraFirstFrame = function () {
    Module.munchoraStarted = true;
    window.munchoraTimes = window.munchoraTimes || {};
    window.munchoraTimes.firstFrame = performance.now();
    next();
  };
})();

// The browser's Back is the game's back key: the page keeps one history entry of its own, and
// stepping back from it is handed to the game and the entry put back.
(function () {
  history.pushState({ munchora: true }, '');
  window.addEventListener('popstate', function () {
    if (Module._munchora_back) Module._munchora_back();
    history.pushState({ munchora: true }, '');
  });
})();

// Web Audio for the synthesised sounds and the music loop (app/web/WebAudio.cpp). The context is
// made on the first touch or click, when the browser allows it to start; the music wanted by then
// starts with it. The music keeps its place while paused: it is stopped and later started again
// from where it was.
(function () {
  var ctx = null, sounds = {}, buffers = {};
  var music = { name: '', playing: false, current: '', source: null, startedAt: 0, offset: 0 };
  function bufferOf(name) {
    var s = sounds[name];
    if (!ctx || !s || !s.left.length) return null;
    var b = buffers[name];
    if (!b) {
      b = buffers[name] = ctx.createBuffer(2, s.left.length, s.rate);
      b.getChannelData(0).set(s.left);
      b.getChannelData(1).set(s.right);
    }
    return b;
  }
  function stopMusic() {
    var source = music.source;
    if (!source) return;
    music.source = null;
    music.offset = (music.offset + ctx.currentTime - music.startedAt) % source.buffer.duration;
    try { source.stop(); } catch (e) { /* never started */ }
    source.disconnect();
  }
  function applyMusic() {
    if (music.current !== music.name) {
      stopMusic();
      music.current = music.name;
      music.offset = 0;
    }
    if (!music.playing || !ctx) { stopMusic(); return; }
    if (music.source) return;
    var b = bufferOf(music.name);
    if (!b) return;  // not made yet: it starts once it is
    var source = ctx.createBufferSource();
    var gain = ctx.createGain();
    gain.gain.value = sounds[music.name].volume;
    source.buffer = b;
    source.loop = true;
    source.connect(gain).connect(ctx.destination);
    source.start(0, music.offset);
    music.startedAt = ctx.currentTime;
    music.source = source;
  }
  Module.munchoraUnlockAudio = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!ctx) {
      try { ctx = new Context(); } catch (e) { return; }
      applyMusic();
    }
    if (ctx.state === 'suspended' && !document.hidden) ctx.resume();
  };
  // Interleaved stereo 16-bit samples at `ptr`; `kind` is "sound" or "music".
  Module.munchoraDefineSound = function (kind, name, ptr, frames, rate, volume) {
    var left = new Float32Array(frames), right = new Float32Array(frames), base = ptr >> 1;
    for (var i = 0; i < frames; ++i) {
      left[i] = HEAP16[base + 2 * i] / 32768;
      right[i] = HEAP16[base + 2 * i + 1] / 32768;
    }
    sounds[name] = { left: left, right: right, rate: rate, volume: volume };
    delete buffers[name];
    if (kind === 'music') applyMusic();
  };
  Module.munchoraPlaySound = function (name, volume) {
    if (!ctx || ctx.state !== 'running') return;
    var b = bufferOf(name);
    if (!b) return;
    var source = ctx.createBufferSource();
    var gain = ctx.createGain();
    gain.gain.value = volume;
    source.buffer = b;
    source.connect(gain).connect(ctx.destination);
    source.start();
  };
  Module.munchoraSetMusic = function (name, playing) {
    music.name = name;
    music.playing = !!playing;
    applyMusic();
  };
  // What the music does now (the tests read it): the loop asked for, whether the game wants it
  // playing, whether it is made and whether it sounds.
  window.munchoraMusic = function () {
    return {
      name: music.name, wanted: music.playing, made: !!sounds[music.name],
      sounding: !!music.source && !!ctx && ctx.state === 'running',
    };
  };
  // Hidden pages are silent, as a phone's game in the background.
  document.addEventListener('visibilitychange', function () {
    if (!ctx) return;
    if (document.hidden) ctx.suspend(); else ctx.resume();
  });
})();

// Vibration (app/web/WebAudio.cpp's WebHaptics), where the browser has it.
Module.munchoraVibrate = function (ms) {
  if (!navigator.vibrate) return;
  try { navigator.vibrate(ms); } catch (e) { /* refused: no vibration */ }
};

// The bytes of a file of the page's file system as base64, or null when there is none: a console
// "shot FILE" writes its picture there for the page's user (or a test) to take.
window.munchoraReadFile = function (path) {
  var bytes;
  try { bytes = FS.readFile(String(path)); } catch (e) { return null; }
  var text = '';
  for (var i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
};

// The cost of the last frames in milliseconds (the game's work, not the compositor's), for the
// benchmark script.
(function () {
  var costs = [];
  Module.munchoraFrameCost = function (ms) {
    costs.push(ms);
    if (costs.length > 600) costs.shift();
  };
  Module.munchoraTakeFrameCosts = function () { var c = costs; costs = []; return c; };
})();
