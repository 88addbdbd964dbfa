// The page around the game (runs before the game's code): the downloads with their loading bar
// and Retry, the start prompt, the messages, the saves' storage, fullscreen, the hint to turn a
// phone sideways and what the game asks about the device. Texts follow the browser's language
// (Spanish or English) until the game knows the player's.
(function () {
  'use strict';
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  var TEXTS = {
    es: {
    loading: 'Cargando el jardín…',
    start: 'Haz clic, toca o pulsa una tecla para jugar',
    noWasm: 'Quillmoor necesita WebAssembly, y este navegador no lo ofrece. Prueba con un navegador actual, como Firefox o Chromium.',
    noWebgl: 'Quillmoor necesita WebGL para dibujar, y este navegador lo tiene desactivado o no puede usar la tarjeta gráfica. Activa la aceleración por hardware o WebGL en los ajustes del navegador, o prueba con otro.',
    noLoad: 'No se ha podido descargar el juego: la conexión se ha cortado o falta un archivo en el servidor. Comprueba la conexión y vuelve a intentarlo.',
    failed: 'Quillmoor no ha podido arrancar.',
    ended: 'Quillmoor se ha cerrado.',
    again: 'Volver a jugar',
    reload: 'Recargar',
    retry: 'Reintentar',
    details: 'Detalles',
    noSaves: 'Este navegador no está guardando tu progreso (su almacenamiento está lleno, borrado o en modo privado). Puedes seguir jugando, pero se perderá al cerrar la página.',
    otherTab: 'Quillmoor ya está abierto en otra pestaña: en esta se juega sin guardar, para no estropear lo que guarda la otra.',
    turn: 'Gira el teléfono para jugar'
    },
    en: {
    loading: 'Loading the garden…',
    start: 'Click, tap or press a key to play',
    noWasm: 'Quillmoor needs WebAssembly, and this browser does not offer it. Please try a current browser such as Firefox or Chromium.',
    noWebgl: 'Quillmoor needs WebGL to draw, and this browser has it switched off or cannot use the graphics card. Switch on hardware acceleration or WebGL in the browser\'s settings, or try another browser.',
    noLoad: 'The game could not be downloaded: the connection broke off or a file is missing on the server. Check the connection and try again.',
    failed: 'Quillmoor could not start.',
    ended: 'Quillmoor has closed.',
    again: 'Play again',
    reload: 'Reload',
    retry: 'Retry',
    details: 'Details',
    noSaves: 'This browser is not keeping your progress (its storage is full, cleared or private). You can play on, but it will be lost when the page closes.',
    otherTab: 'Quillmoor is already open in another tab: this one plays without saving, so that it cannot spoil what the other one saves.',
    turn: 'Turn your phone sideways to play'
    }
  };
  var TEXT;
  function el(id) { return document.getElementById(id); }
  var panel = el('panel'), status = el('status'), bar = el('bar'), fill = el('fill');
  var action = el('action'), details = el('details'), notice = el('notice'), turn = el('turn');
  var noticeKind = null;
  // The browser's language until the game knows the player's.
  function speak(spanish) {
    TEXT = spanish ? TEXTS.es : TEXTS.en;
    document.documentElement.lang = spanish ? 'es' : 'en';
    details.querySelector('summary').textContent = TEXT.details;
    el('turn-text').textContent = TEXT.turn;
    if (noticeKind) notice.textContent = TEXT[noticeKind];
  }
  speak(/^es\b/i.test(lang));
  status.textContent = TEXT.loading;

  // A message in the panel over the page; `button` (text, onclick) and `more` (the details,
  // folded away under "Details") are optional.
  function show(text, button, more) {
    panel.hidden = false;
    panel.className = 'message';
    bar.hidden = true;
    status.textContent = text;
    action.hidden = !button;
    if (button) {
      action.textContent = button[0];
      action.onclick = button[1];
    }
    details.hidden = !more;
    details.open = false;
    details.querySelector('pre').textContent = more || '';
  }
  function showLoading() {
    panel.hidden = false;
    panel.className = '';
    bar.hidden = false;
    action.hidden = true;
    details.hidden = true;
    status.textContent = TEXT.loading;
  }
  // Whether the browser has WebGL, and whether a GPU draws it or a software rasteriser.
  var softwareWebgl = false;
  function hasWebgl() {
    try {
      var c = document.createElement('canvas');
      var gl = window.WebGLRenderingContext && (c.getContext('webgl') || c.getContext('experimental-webgl'));
      if (!gl) return false;
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
      softwareWebgl = /swiftshader|llvmpipe|softpipe|swrast|software/i.test(name);
      // The test context is given back at once; the game makes its own.
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }
  // The page's address may ask for one way of drawing: ?renderer=gl or ?renderer=software.
  function rendererAsked() {
    var m = /[?&]renderer=(gl|software)\b/.exec(location.search);
    return m ? m[1] : '';
  }
  if (typeof WebAssembly !== 'object') {
    show(TEXT.noWasm);
    throw new Error('no WebAssembly');
  }

  // ---- the downloads ---------------------------------------------------------------------
  // The game's code (quillmoor.wasm) and its content (quillmoor.data, tools/web/pack_content.py)
  // are fetched by the page from its first moment, while it checks WebGL. A failed download
  // (an error from the server, a dropped connection, nothing arriving for a while, a file cut
  // short) shows a message with Retry, which fetches again only what failed.
  var STALL_MS = 10000;  // no byte for this long counts as a dropped connection
  function fetchBytes(url, onBytes) {
    var promise = new Promise(function (resolve, reject) {
      var abort = window.AbortController ? new AbortController() : null;
      var stall = 0;
      function watch() {
        clearTimeout(stall);
        stall = setTimeout(function () {
          if (abort) abort.abort();
          reject(new Error(url + ': nothing arrived for ' + STALL_MS / 1000 + ' s'));
        }, STALL_MS);
      }
      function done(bytes) { clearTimeout(stall); resolve(bytes); }
      function failed(e) {
        clearTimeout(stall);
        reject(e instanceof Error && e.message.indexOf(url) === 0 ? e : new Error(url + ': ' + (e && e.message || e)));
      }
      watch();
      fetch(url, abort ? { signal: abort.signal } : {}).then(function (r) {
        if (!r.ok) throw new Error(url + ': the server answered ' + r.status + ' ' + r.statusText);
        if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
        var reader = r.body.getReader(), chunks = [], got = 0;
        function next() {
          return reader.read().then(function (step) {
            if (step.done) {
              var all = new Uint8Array(got), at = 0;
              chunks.forEach(function (c) { all.set(c, at); at += c.length; });
              return all;
            }
            chunks.push(step.value);
            got += step.value.length;
            watch();
            if (onBytes) onBytes(got, chunks[0]);
            return next();
          });
        }
        return next();
      }).then(done, failed);
    });
    // A failure is reported where the bytes are awaited, perhaps later than it happens.
    promise.catch(function () {});
    return promise;
  }
  // The loading bar follows a pack's download while shown() says so; a pack gives its whole
  // size in its first bytes.
  function packProgress(shown) {
    var total = 0;
    return function (got, first) {
      if (!total && first.length >= 8) total = new DataView(first.buffer, first.byteOffset).getUint32(4, true);
      if (total && shown()) fill.style.width = Math.min(100, 100 * got / total).toFixed(1) + '%';
    };
  }
  function fetchData() { return fetchBytes('quillmoor.data', packProgress(function () { return true; })); }
  function fetchMore() { return fetchBytes('quillmoor-more.data', packProgress(function () { return waitingForMore; })); }
  var downloads = {
    wasm: fetchBytes('quillmoor.wasm'),
    data: fetchData(),
    more: null
  };

  // Everything that failed is fetched again by one press of Retry.
  var retries = [], problems = [];
  var failures = 0;  // shown so far (for the tests)
  function downloadFailed(error, retry) {
    console.warn('quillmoor: ' + error.message);
    ++failures;
    if (Module.quillmoor) Module.quillmoor.failures = failures;
    retries.push(retry);
    problems.push(error.message);
    show(TEXT.noLoad, [TEXT.retry, function () {
      var again = retries;
      retries = [];
      problems = [];
      showLoading();
      again.forEach(function (f) { f(); });
    }], problems.join('\n'));
  }

  // The content into the in-memory file system at /content, all or nothing.
  function unpack(bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (bytes.length < 12 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'QMPK')
      throw new Error('quillmoor.data: not the game\'s content (' + bytes.length + ' bytes)');
    var total = view.getUint32(4, true), indexSize = view.getUint32(8, true);
    if (bytes.length !== total)
      throw new Error('quillmoor.data: cut short, ' + bytes.length + ' of ' + total + ' bytes arrived');
    var files;
    try {
      files = JSON.parse(new TextDecoder().decode(bytes.subarray(12, 12 + indexSize))).files;
    } catch (e) {
      throw new Error('quillmoor.data: its index is damaged (' + e.message + ')');
    }
    var at = 12 + indexSize, placed = [];
    files.forEach(function (f) {
      placed.push([f[0], at, at + f[1]]);
      at += f[1];
    });
    if (at !== total) throw new Error('quillmoor.data: its index does not match its size');
    placed.forEach(function (p) {
      var path = '/content/' + p[0], slash = path.lastIndexOf('/');
      FS.createPath('/', path.slice(1, slash), true, true);
      // The file is a view of the download: nothing is copied.
      FS.createDataFile(path.slice(0, slash), path.slice(slash + 1), bytes.subarray(p[1], p[2]), true, true, true);
    });
  }
  // The rest of the content (quillmoor-more.data: the other rooms, the backdrops, most sounds)
  // is fetched once the game's code and the intro's part are in, and unpacked whenever it
  // arrives; the game waits for it only when it leaves the intro (page.waitForMore).
  var firstParts = 0, waitingForMore = false;
  function firstPartIn() {
    if (++firstParts !== 2) return;
    downloads.more = fetchMore();
    whenMore();
  }
  function whenMore() {
    downloads.more.then(function (bytes) {
      unpack(bytes);
      downloads.more = null;
      page.moreIn = true;
      page.moreAt = performance.now();
      waitingForMore = false;
      // The game plays on: the panel (the wait, or the loading after a Retry) goes.
      if (started && panel.className !== 'message') panel.hidden = true;
    }).catch(function (e) {
      downloadFailed(e, function () {
        downloads.more = fetchMore();
        whenMore();
      });
    });
  }
  function whenContent() {
    downloads.data.then(function (bytes) {
      unpack(bytes);
      downloads.data = null;
      removeRunDependency('quillmoor-content');
      firstPartIn();
    }).catch(function (e) {
      downloadFailed(e, function () {
        downloads.data = fetchData();
        whenContent();
      });
    });
  }
  Module.preRun = [function () {
    var asked = rendererAsked();
    if (asked || softwareWebgl) {
      ENV.QUILLMOOR_RENDERER = asked || 'software';
      // The frames drawn on the CPU go to the canvas's 2D context, made here opaque: the
      // browser then composites it without blending it over the page, for half the CPU.
      if (asked !== 'gl') el('canvas').getContext('2d', { alpha: false });
    }
    addRunDependency('quillmoor-content');
    whenContent();
  }];
  Module.instantiateWasm = function (imports, receive) {
    function attempt() {
      downloads.wasm.then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (r) {
        downloads.wasm = null;
        receive(r.instance, r.module);
        firstPartIn();
      }, function (e) {
        downloadFailed(e.message.indexOf('quillmoor.wasm') === 0 ? e : new Error('quillmoor.wasm: ' + e.message), function () {
          downloads.wasm = fetchBytes('quillmoor.wasm');
          attempt();
        });
      });
    }
    attempt();
    return {};
  };

  if (!hasWebgl()) {
    show(TEXT.noWebgl);
    throw new Error('no WebGL');
  }

  var canvas = el('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    show(TEXT.noWebgl, [TEXT.reload, function () { location.reload(); }]);
    e.preventDefault();
  }, false);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  Module.canvas = canvas;
  Module.print = function (t) { console.log(t); };
  Module.printErr = function (t) { console.warn(t); };
  Module.setStatus = function () {};
  Module.onAbort = function (what) {
    show(TEXT.failed, [TEXT.reload, function () { location.reload(); }], String(what));
  };

  var page = {};
  Module.quillmoor = page;
  var started = false;
  page.moreIn = false;
  page.moreAt = 0;  // ms from the navigation to the rest of the content in
  // The game leaves the intro before the rest of the content is in: the loading panel shows
  // until it is.
  page.waitForMore = function () {
    if (page.moreIn) return;
    waitingForMore = true;
    if (panel.className === 'message' && !panel.hidden) return;  // a failed download says so already
    showLoading();
  };

  // ---- a phone held upright --------------------------------------------------------------
  // The game is made for a screen held sideways; upright, a hint over the page asks to turn
  // it. The game itself goes on underneath, unchanged.
  function upright() {
    turn.hidden = !(page.touchScreen() && window.innerHeight > window.innerWidth);
  }
  window.addEventListener('resize', upright);
  window.addEventListener('orientationchange', upright);

  // ---- the device ------------------------------------------------------------------------
  page.mobile = function () {
    if (navigator.userAgentData && navigator.userAgentData.mobile) return true;
    var ua = navigator.userAgent || '';
    if (/Android|iPhone|iPad|iPod|Mobile|Silk|Kindle/i.test(ua)) return true;
    return navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1;  // an iPad asking for desktop pages
  };
  page.touchScreen = function () { return navigator.maxTouchPoints > 0 || 'ontouchstart' in window; };
  upright();
  page.keyboardSeen = false;
  window.addEventListener('keydown', function () { page.keyboardSeen = true; }, true);

  // ---- fullscreen ------------------------------------------------------------------------
  // The browser grants fullscreen only shortly after a click or key; a refused request is
  // made again at the next one.
  var wanted = null;
  page.isFullscreen = function () { return !!(document.fullscreenElement || document.webkitFullscreenElement); };
  function applyFullscreen() {
    if (wanted === null) return;
    var on = wanted;
    if (on === page.isFullscreen()) { wanted = null; return; }
    var root = document.documentElement, request;
    if (on) {
      var enter = root.requestFullscreen || root.webkitRequestFullscreen;
      request = enter && enter.call(root, { navigationUI: 'hide' });
    } else {
      var leave = document.exitFullscreen || document.webkitExitFullscreen;
      request = leave && leave.call(document);
    }
    if (request && request.then) {
      request.then(function () { if (wanted === on) wanted = null; }, function () {});
    } else {
      wanted = null;
    }
  }
  page.setFullscreen = function (on) { wanted = !!on; applyFullscreen(); };
  ['pointerup', 'keyup', 'touchend'].forEach(function (type) {
    window.addEventListener(type, applyFullscreen, true);
  });

  // ---- the saves -------------------------------------------------------------------------
  // The save files live in IndexedDB, one record per file (the layout of Emscripten's IDBFS,
  // so saves kept by earlier versions read back): all are read into the game's folder once
  // before the game starts, and each write stores only the file it wrote. One tab at a time
  // keeps saves: a tab opened while another holds them plays without storing anything, since
  // its copy of the files would be out of date as soon as the other tab saved. When the
  // browser keeps nothing (storage full or cleared, a private window), a line on the page says
  // so and the game plays on.
  var DB_VERSION = 21, DB_STORE = 'FILE_DATA';
  var db = null, folder = '', pending = 0;
  page.savesKept = false;
  function showNotice(kind) {
    noticeKind = kind;
    notice.textContent = TEXT[kind];
    notice.hidden = false;
  }
  function savesLost(why) {
    console.warn('quillmoor: the saves cannot be stored (' + why + '); this visit plays without keeping them');
    page.savesKept = false;
    showNotice('noSaves');
  }
  // Calls back with true when this tab may keep saves (it holds them while it is open).
  function claimSaves(done) {
    if (!navigator.locks || !navigator.locks.request) { done(true); return; }
    var answered = false;
    function answer(v) { if (!answered) { answered = true; done(v); } }
    navigator.locks.request('quillmoor-saves', { ifAvailable: true }, function (lock) {
      answer(!!lock);
      if (lock) return new Promise(function () {});
    }).catch(function () { answer(true); });
  }
  function openSaves(done) {
    var request;
    try {
      request = indexedDB.open(folder, DB_VERSION);
    } catch (e) {
      done(e);
      return;
    }
    request.onupgradeneeded = function () {
      var d = request.result;
      if (!d.objectStoreNames.contains(DB_STORE)) d.createObjectStore(DB_STORE).createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { db = request.result; done(null); };
    request.onerror = function (e) { e.preventDefault(); done(request.error || 'cannot open'); };
    request.onblocked = function () { done('blocked by an older version of the page'); };
  }
  function readSaves(done) {
    var t = db.transaction([DB_STORE], 'readonly'), cursor = t.objectStore(DB_STORE).openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return;
      var path = String(c.key), v = c.value;
      if (path.indexOf(folder + '/') === 0 && v && v.contents && !FS.isDir(v.mode)) {
        var name = path.slice(folder.length + 1);
        if (/^[A-Za-z0-9_.-]+$/.test(name)) FS.writeFile(folder + '/' + name, new Uint8Array(v.contents));
      }
      c.continue();
    };
    t.oncomplete = function () { done(null); };
    t.onabort = function () { done(t.error || 'the read failed'); };
  }
  page.mainAt = 0;  // ms from the navigation to the game's code running
  page.mountSaves = function (where) {
    page.mainAt = performance.now();
    folder = where.replace(/\/+$/, '');
    FS.mkdir(folder);
    var begun = false;
    function begin(problem) {
      if (begun) return;
      begun = true;
      if (problem) savesLost(problem);
      Module._quillmoor_begin();
    }
    if (!window.indexedDB) { begin('no IndexedDB'); return; }
    claimSaves(function (mine) {
      openSaves(function (err) {
        if (err) { begin(err); return; }
        readSaves(function (err2) {
          if (err2) { begin(err2); return; }
          page.savesKept = mine;
          if (!mine) showNotice('otherTab');
          begin(null);
        });
      });
    });
  };
  // Stores the files just written (names), or removes them from the storage when they are gone
  // from the folder; several files go in one transaction, all or none.
  page.store = function (names) {
    if (!page.savesKept || !db) return;
    var t;
    try {
      t = db.transaction([DB_STORE], 'readwrite');
      var s = t.objectStore(DB_STORE);
      names.forEach(function (name) {
        var path = folder + '/' + name, node = FS.analyzePath(path);
        if (node.exists) {
          s.put({ timestamp: new Date(), mode: 33206, contents: FS.readFile(path) }, path);
        } else {
          s.delete(path);
        }
      });
    } catch (e) {
      savesLost(e);
      return;
    }
    ++pending;
    t.oncomplete = function () { --pending; };
    t.onabort = function () { --pending; savesLost(t.error || 'the write was refused'); };
  };
  page.storing = function () { return pending > 0; };
  // The game's language, as the player chose it.
  page.language = function (isSpanish) { if (isSpanish >= 0) speak(isSpanish > 0); };

  // ---- sound and the start prompt --------------------------------------------------------
  // The browser lets sound start only with a click, a tap or a key. Until the game has it,
  // the page asks for one, so the intro is heard from its first frame; that press is the
  // page's, the game never sees it.
  function audioContext() {
    return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
  }
  function resumeAudio() {
    var ac = audioContext();
    if (ac && ac.state !== 'running' && ac.resume) ac.resume().catch(function () {});
  }
  var swallowed = ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'click', 'pointerdown',
                   'pointerup', 'touchstart', 'touchend'];
  function gate(e) {
    if (started) return;
    e.stopPropagation();
    // (a cancelled pointerdown would also cancel the mouse events that follow it)
    if (e.cancelable && e.type.indexOf('pointer') !== 0) e.preventDefault();
    if (e.type === 'keyup' || e.type === 'pointerup') {
      resumeAudio();
      begin();
    }
  }
  function begin() {
    started = true;
    panel.hidden = true;
    swallowed.forEach(function (type) { window.removeEventListener(type, gate, true); });
    canvas.focus();
  }
  page.readyAt = 0;  // ms from the navigation to the game ready to play
  // The game is built; is_spanish is its stored language (-1 before the first choice).
  page.ready = function (isSpanish) {
    page.readyAt = performance.now();
    if (isSpanish >= 0) speak(isSpanish > 0);
    var ac = audioContext();
    if (!ac || ac.state === 'running') {
      begin();
      return;
    }
    panel.className = 'prompt';
    bar.hidden = true;
    status.textContent = TEXT.start;
    swallowed.forEach(function (type) { window.addEventListener(type, gate, true); });
  };
  // A context the system suspended later (a phone call, a locked screen) comes back at the
  // next press.
  ['pointerup', 'keydown', 'touchend'].forEach(function (type) {
    window.addEventListener(type, function () { if (started) resumeAudio(); }, true);
  });
  page.playing = function () { return started; };

  // ---- the end ---------------------------------------------------------------------------
  page.fail = function (message) {
    show(TEXT.failed, [TEXT.reload, function () { location.reload(); }], message);
  };
  page.ended = function () {
    canvas.hidden = true;
    show(TEXT.ended, [TEXT.again, function () { location.reload(); }]);
  };
})();
