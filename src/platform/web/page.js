// The page around the game (runs before the game's code): the loading bar, the start prompt,
// the messages, the saves' storage, fullscreen and what the game asks about the device.
// Texts follow the browser's language (Spanish or English), like the game's first question.
(function () {
  'use strict';
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  var TEXTS = {
    es: {
    loading: 'Cargando el jardín…',
    start: 'Haz clic, toca o pulsa una tecla para jugar',
    noWasm: 'Quillmoor necesita WebAssembly, y este navegador no lo ofrece. Prueba con un navegador actual, como Firefox o Chromium.',
    noWebgl: 'Quillmoor necesita WebGL para dibujar, y este navegador lo tiene desactivado o no puede usar la tarjeta gráfica. Activa la aceleración por hardware o WebGL en los ajustes del navegador, o prueba con otro.',
    failed: 'Quillmoor no ha podido arrancar:',
    ended: 'Quillmoor se ha cerrado.',
    again: 'Volver a jugar',
    reload: 'Recargar'
    },
    en: {
    loading: 'Loading the garden…',
    start: 'Click, tap or press a key to play',
    noWasm: 'Quillmoor needs WebAssembly, and this browser does not offer it. Please try a current browser such as Firefox or Chromium.',
    noWebgl: 'Quillmoor needs WebGL to draw, and this browser has it switched off or cannot use the graphics card. Switch on hardware acceleration or WebGL in the browser\'s settings, or try another browser.',
    failed: 'Quillmoor could not start:',
    ended: 'Quillmoor has closed.',
    again: 'Play again',
    reload: 'Reload'
    }
  };
  var TEXT;
  // The browser's language until the game knows the player's.
  function speak(spanish) {
    TEXT = spanish ? TEXTS.es : TEXTS.en;
    document.documentElement.lang = spanish ? 'es' : 'en';
  }
  speak(/^es\b/i.test(lang));

  function el(id) { return document.getElementById(id); }
  var panel = el('panel'), status = el('status'), bar = el('bar'), fill = el('fill');
  var action = el('action');
  status.textContent = TEXT.loading;

  // A message in the panel over the page; `button` (text, onclick) is optional.
  function show(text, button) {
    panel.hidden = false;
    panel.className = 'message';
    bar.hidden = true;
    status.textContent = text;
    action.hidden = !button;
    if (button) {
      action.textContent = button[0];
      action.onclick = button[1];
    }
  }
  function hasWebgl() {
    try {
      var c = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (c.getContext('webgl') || c.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object') {
    show(TEXT.noWasm);
    throw new Error('no WebAssembly');
  }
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
  // "Downloading data... (loaded/total)" while the content arrives.
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
  };
  Module.onAbort = function (what) { show(TEXT.failed + ' ' + what, [TEXT.reload, function () { location.reload(); }]); };

  var page = {};
  Module.quillmoor = page;
  var started = false;

  // ---- the device ------------------------------------------------------------------------
  page.mobile = function () {
    if (navigator.userAgentData && navigator.userAgentData.mobile) return true;
    var ua = navigator.userAgent || '';
    if (/Android|iPhone|iPad|iPod|Mobile|Silk|Kindle/i.test(ua)) return true;
    return navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1;  // an iPad asking for desktop pages
  };
  page.touchScreen = function () { return navigator.maxTouchPoints > 0 || 'ontouchstart' in window; };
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
  // The folder lives in IndexedDB: read back once before the game starts, stored again after
  // every write (one store at a time; a write during one is stored right after it).
  var storing = false, storeAgain = false;
  page.mainAt = 0;  // ms from the navigation to the game's code running
  page.mountSaves = function (folder) {
    page.mainAt = performance.now();
    folder = folder.replace(/\/+$/, '');
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (err) {
      if (err) console.warn('quillmoor: the browser keeps no saves (' + err + '); this visit plays without them');
      Module._quillmoor_begin();
    });
  };
  page.persist = function () {
    if (storing) { storeAgain = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn('quillmoor: the saves could not be stored (' + err + ')');
      if (storeAgain) {
        storeAgain = false;
        page.persist();
      }
    });
  };
  page.storing = function () { return storing || storeAgain; };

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
    show(TEXT.failed + ' ' + message, [TEXT.reload, function () { location.reload(); }]);
  };
  page.ended = function () {
    canvas.hidden = true;
    show(TEXT.ended, [TEXT.again, function () { location.reload(); }]);
  };
})();
