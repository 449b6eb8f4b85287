// The page around the game: its command line from the address, full screen and sound on the
// first touch, the phone's back gesture as the back key, and offline play.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  // Only these automation flags come from the address, each checked again by the game.
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  ['seed', 'clock', 'ads', 'dt', 'frames'].forEach(function (name) {
    var v = params.get(name);
    if (v !== null && /^[0-9a-z.]{1,24}$/.test(v)) args.push('--' + name, v);
  });
  ['autoplay', 'autoplay-match'].forEach(function (name) {
    if (params.get(name) === '1') args.push('--' + name);
  });
  var automated = params.has('seed') || params.has('autoplay');

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) { status.textContent = t ? 'Loading…' : ''; },
    onRuntimeInitialized: function () { status.textContent = ''; },
    creaseQuit: function () {
      status.textContent = 'Thanks for playing. Tap to play again.';
      document.addEventListener('pointerdown', function () { location.reload(); }, { once: true });
    },
    creaseKeepAwake: function (on) {
      if (!('wakeLock' in navigator)) return;
      if (on && !Module.wakeLock) {
        navigator.wakeLock.request('screen').then(function (l) { Module.wakeLock = l; }, function () {});
      } else if (!on && Module.wakeLock) {
        Module.wakeLock.release();
        Module.wakeLock = null;
      }
    },
  };

  // The game's state dump, as --dump-state writes it (tests read it).
  window.creaseState = function () {
    if (!Module.calledRun || !Module._crease_state) return null;
    return JSON.parse(Module.UTF8ToString(Module._crease_state()));
  };

  // Browsers play sound only after a touch; a phone goes full screen in landscape then too.
  var firstTouch = function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (!automated && params.get('fullscreen') !== '0' && document.documentElement.requestFullscreen &&
        !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
      }, function () {});
    }
    if (!ctx) return;  // the audio device is not open yet: try again on the next touch
    ['touchstart', 'pointerdown', 'keydown'].forEach(function (e) { window.removeEventListener(e, firstTouch, true); });
  };
  ['touchstart', 'pointerdown', 'keydown'].forEach(function (e) { window.addEventListener(e, firstTouch, true); });

  // The phone's back gesture is the browser's history back: one entry of our own stands in
  // front, and going back from it is the game's back key (the exit confirmation on the menu).
  history.replaceState({ crease: 'base' }, '');
  history.pushState({ crease: 'game' }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ crease: 'game' }, '');
    if (Module._crease_back) Module._crease_back();
  });

  // A hidden tab gets no frames, so the game stands still; its sound stops too, and a last
  // copy of the store is made (each commit is copied already) in case the tab never shows again.
  var touched = false;
  window.addEventListener('touchstart', function () { touched = true; }, true);
  window.addEventListener('pointerdown', function () { touched = true; }, true);
  window.addEventListener('keydown', function () { touched = true; }, true);
  var saveNow = function () { if (Module.creaseSyncStore && Module.calledRun) Module.creaseSyncStore(); };
  window.addEventListener('pagehide', saveNow);
  document.addEventListener('visibilitychange', function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (document.hidden) {
      saveNow();
      if (ctx) ctx.suspend();
    } else if (ctx && touched) {
      ctx.resume();
    }
  });

  // Offline after the first visit: browsers allow a service worker over HTTPS and on
  // localhost only; over plain HTTP on a home network the game still plays, online.
  if ('serviceWorker' in navigator && window.isSecureContext && params.get('offline') !== '0') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('crease: no offline copy (' + e + ')'); });
  }
})();
