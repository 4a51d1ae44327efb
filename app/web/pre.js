// Runs before the game's code starts: the save store's folder in IndexedDB, the console hook and
// the page's life-cycle glue of the browser front end (app/web/WebMain.cpp).
// When the browser's storage cannot be used at start, the save folder is made read-only: the
// save store then cannot be written, and the game says so with the toast it shows for any store
// that cannot be written. A flush that fails later shows the page's own notice over the game.
Module.munchoraStorageProblem = function (why, atStart) {
  if (!Module.munchoraStorageFailed) Module.munchoraStorageFailed = String(why);
  console.warn('munchora: the browser storage cannot be used: ' + why);
  if (atStart) {
    try { FS.chmod('/data', 365 /* 0555 */); } catch (e) { /* the store finds out itself */ }
    return;
  }
  var notice = document.getElementById('notice');
  if (notice) notice.hidden = false;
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

// Web Audio for the synthesised sounds (app/web/WebAudio.cpp). The context is made on the first
// touch or click, when the browser allows it to start.
(function () {
  var ctx = null, sounds = {}, buffers = {};
  Module.munchoraUnlockAudio = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!ctx) {
      try { ctx = new Context(); } catch (e) { return; }
    }
    if (ctx.state === 'suspended') ctx.resume();
  };
  Module.munchoraDefineSound = function (name, ptr, count, rate) {
    var samples = new Float32Array(count);
    for (var i = 0; i < count; ++i) samples[i] = HEAP16[(ptr >> 1) + i] / 32768;
    sounds[name] = { samples: samples, rate: rate };
  };
  Module.munchoraPlaySound = function (name, volume) {
    var s = sounds[name];
    if (!ctx || ctx.state !== 'running' || !s || !s.samples.length) return;
    var buffer = buffers[name];
    if (!buffer) {
      buffer = buffers[name] = ctx.createBuffer(1, s.samples.length, s.rate);
      buffer.getChannelData(0).set(s.samples);
    }
    var source = ctx.createBufferSource();
    var gain = ctx.createGain();
    gain.gain.value = volume;
    source.buffer = buffer;
    source.connect(gain).connect(ctx.destination);
    source.start();
  };
  // Hidden pages are silent, as a phone's game in the background.
  document.addEventListener('visibilitychange', function () {
    if (!ctx) return;
    if (document.hidden) ctx.suspend(); else ctx.resume();
  });
})();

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
