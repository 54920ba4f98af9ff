// The page around the game: download progress, the background (a hidden page
// or the turn picture), full screen on the first touch, links in a new tab,
// the goodbye picture with play again, and the service worker for offline.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var goodbye = document.getElementById('goodbye');
  var portrait = window.matchMedia('(orientation: portrait)');
  var running = false;
  var chosenLanguage = null;
  var cornerLanguageKey = 'loorush.cornerLanguage';

  function isShipped(code) {
    return Object.prototype.hasOwnProperty.call(window.loorushLanguagePictures || { en: [] }, code);
  }
  function keptCornerLanguage() {
    try {
      var kept = localStorage.getItem(cornerLanguageKey);
      return kept !== null && isShipped(kept) ? kept : '';
    } catch (e) {
      return '';
    }
  }
  function browserLanguage() {
    var wanted = navigator.languages || [navigator.language];
    for (var i = 0; i < wanted.length; ++i) {
      if (!wanted[i]) continue;
      var language = String(wanted[i]).split(/[-_.@]/)[0].toLowerCase();
      if (language === 'pt') language = 'pt_BR';
      if (isShipped(language)) return language;
    }
    return '';
  }

  // The data packager reports "Downloading data... (loaded/total)".
  function showStatus(text) {
    var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (parts && Number(parts[2]) > 0) progress.style.width = (100 * Number(parts[1]) / Number(parts[2])) + '%';
  }

  function reportBackground() {
    if (running) Module._loorush_set_background(document.hidden || portrait.matches ? 1 : 0);
  }

  // Browsers allow full screen and sound only once the page is touched, and
  // Safari only inside a touchend handler: so at the end of a touch or of a
  // mouse button's press, never at its start (the window growing under a
  // pressed button would move the release off what was pressed). Sound never
  // waits for full screen, which an iPhone does not have.
  // Asked once: a grown-up who leaves full screen stays out of it.
  var fullScreenAsked = false;
  function enterFullScreen() {
    var root = document.documentElement;
    if (fullScreenAsked || document.fullscreenElement || !root.requestFullscreen) return;
    fullScreenAsked = true;
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }

  function startSound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && running) audio.resume().catch(function () {});
  }


  // The double-size pictures, fetched once when the game first draws with
  // them and written into the program's files all together; the game then
  // looks its pictures up again, and the service worker is handed them to
  // keep for offline starts. A failed fetch leaves the single-size ones,
  // which show meanwhile.
  var doubleSizeFetched = false;
  function bytesOf(file) {
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return response.arrayBuffer();
    });
  }
  function keepForOffline(files, bodies) {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active) registration.active.postMessage({ keep: files, bodies: bodies }, bodies);
    }).catch(function () {});
  }
  function fetchDoubleSizePictures(folder) {
    if (doubleSizeFetched) return;
    doubleSizeFetched = true;
    bytesOf('pictures-2x/index.json').then(function (index) {
      // Only plain picture names: each becomes a path in the program's files.
      var names = JSON.parse(new TextDecoder().decode(index)).filter(function (name) {
        return typeof name === 'string' && /^[A-Za-z0-9_-][A-Za-z0-9_.-]*\.png$/.test(name);
      });
      var files = names.map(function (name) { return 'pictures-2x/' + name; });
      return Promise.all(files.map(bytesOf)).then(function (pictures) {
        if (!running) return;
        try { Module.FS.mkdir(folder); } catch (e) { /* there already */ }
        names.forEach(function (name, i) { Module.FS.writeFile(folder + '/' + name, new Uint8Array(pictures[i])); });
        Module._loorush_pictures_arrived();
        keepForOffline(['pictures-2x/index.json'].concat(files), [index].concat(pictures));
      });
    }).catch(function (e) {
      doubleSizeFetched = false;
      console.warn('Loo Rush shows its single-size pictures: ' + e);
    });
  }

  window.Module = {
    canvas: canvas,
    setStatus: showStatus,
    postRun: function () {
      running = true;
      loading.hidden = true;
      reportBackground();
    },
    loorushPage: {
      // An http(s) link, or a mailto: one where allowed, written as the browser reads it.
      canOpen: function (url, allowMail) {
        try {
          var protocol = new URL(url).protocol;
          return protocol === 'https:' || protocol === 'http:' || (allowMail && protocol === 'mailto:');
        } catch (e) {
          return false;
        }
      },
      // The pace in the address (?pace=relaxed), for this visit only; the
      // grown-ups' corner keeps a pace for every start.
      paceName: function () {
        return new URLSearchParams(location.search).get('pace') || '';
      },
      // The pace an older page kept for every start: the corner takes it
      // while it has none of its own.
      formerPace: function () {
        try {
          return localStorage.getItem('loorush.pace') || '';
        } catch (e) {
          return '';  // no storage (a private window): nothing was kept
        }
      },
      reducedMotion: function () {
        return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
      },
      // The language of this visit, whose pictures are fetched before the game
      // starts: "?lang=CODE" where the game speaks it, else the language the
      // grown-ups' corner chose (the page's copy of it), else the browser's
      // first language the game speaks ("de-AT" is German, any Portuguese
      // Brazilian Portuguese), else English. The game decides the same way,
      // from its own store; the codes are those of languages.js, which the
      // build writes with each language's pictures.
      languageCode: function () {
        if (chosenLanguage) return chosenLanguage;
        var asked = new URLSearchParams(location.search).get('lang');
        if (asked !== null && !isShipped(asked)) console.warn('Loo Rush does not speak "' + asked + '"');
        chosenLanguage = this.askedLanguage() || keptCornerLanguage() || browserLanguage() || 'en';
        return chosenLanguage;
      },
      // "?lang=CODE" where the game speaks it, for this visit only; "" otherwise.
      askedLanguage: function () {
        var asked = new URLSearchParams(location.search).get('lang');
        return asked !== null && isShipped(asked) ? asked : '';
      },
      // The browser's languages, best first, one a line: the first 20 of at
      // most 35 characters (language names are far shorter), for the game's buffer.
      browserLanguages: function () {
        return (navigator.languages || [navigator.language]).filter(function (name) {
          return name && String(name).length <= 35;
        }).slice(0, 20).join('\n');
      },
      // The corner's language setting, as the game's store holds it: a code is
      // kept for the next visit's pictures, anything else (automatic) forgotten.
      keepCornerLanguage: function (setting) {
        try {
          if (isShipped(setting)) localStorage.setItem(cornerLanguageKey, setting);
          else localStorage.removeItem(cornerLanguageKey);
        } catch (e) { /* no storage (a private window): the browser's language it is */ }
      },
      // The service worker keeps the language's pictures for the next start
      // offline (they arrive before it controls a first visit's page).
      keepOffline: function (files) {
        if (!('serviceWorker' in navigator)) return;
        navigator.serviceWorker.ready.then(function (registration) {
          if (registration.active) registration.active.postMessage({ keep: files });
        }).catch(function () {});
      },
      // In a new tab: the game's own tab never navigates away.
      openLink: function (url) { window.open(url, '_blank', 'noopener,noreferrer'); },
      fetchDoubleSizePictures: fetchDoubleSizePictures,
      goodbye: function () {
        running = false;
        canvas.hidden = true;
        goodbye.hidden = false;
        if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
        // SDL's audio context, silent now, stops asking for sound.
        if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.suspend().catch(function () {});
      },
    },
  };

  // The page in its language: its own manifest (name and description) for installing.
  (function () {
    var code = window.Module.loorushPage.languageCode();
    document.documentElement.lang = code.replace('_', '-');
    if (code !== 'en') document.querySelector('link[rel="manifest"]').href = 'manifest.' + code + '.webmanifest';
  })();

  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  document.addEventListener('visibilitychange', reportBackground);
  portrait.addEventListener('change', reportBackground);
  ['touchend', 'mouseup'].forEach(function (type) {
    canvas.addEventListener(type, startSound);
    canvas.addEventListener(type, enterFullScreen);
  });
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // No pinch or double-tap zoom, nor scrolling, whatever the browser.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('Loo Rush will not work offline: ' + e);
      });
    });
  }
})();
