// Put at the top of the page by the test server (never in the built site):
// keeps what the page logs and throws, counts the animation frames and the
// full-screen requests still unanswered, for the tests to read in any engine.
(function () {
  'use strict';
  var probe = window.loorushProbe = {
    id: String(Math.random()), lines: [], errors: [], frames: 0, fullscreenPending: 0, opened: [],
    persistAsked: 0, layoutChanged: 0,
  };
  // When the window last changed size or went in or out of full screen.
  ['resize', 'fullscreenchange'].forEach(function (type) {
    window.addEventListener(type, function () { probe.layoutChanged = performance.now(); }, true);
  });
  ['log', 'info', 'warn', 'error', 'debug'].forEach(function (type) {
    var original = console[type];
    console[type] = function () {
      probe.lines.push({ type: type, text: Array.prototype.map.call(arguments, String).join(' ') });
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function (event) { probe.errors.push(String(event.message)); });
  window.addEventListener('unhandledrejection', function (event) {
    probe.errors.push('unhandled rejection: ' + String(event.reason));
  });
  (function count() {
    probe.frames += 1;
    requestAnimationFrame(count);
  })();
  // Each window.open, with whether the page was being touched then.
  var open = window.open;
  window.open = function (url) {
    probe.opened.push({ url: String(url), touched: navigator.userActivation ? navigator.userActivation.isActive : null });
    return open.apply(window, arguments);
  };
  if (window.StorageManager && StorageManager.prototype.persist) {
    var persist = StorageManager.prototype.persist;
    StorageManager.prototype.persist = function () {
      probe.persistAsked += 1;
      return persist.apply(this, arguments);
    };
  }
  var ask = Element.prototype.requestFullscreen;
  if (ask) {
    Element.prototype.requestFullscreen = function () {
      probe.fullscreenPending += 1;
      var answer = ask.apply(this, arguments);
      var answered = function () {
        probe.fullscreenPending -= 1;
        probe.layoutChanged = performance.now();
      };
      if (answer && answer.then) answer.then(answered, answered);
      else answered();
      return answer;
    };
  }
  // Test conditions from the address (loorush-test=NAME, any number):
  //   no-indexeddb  a browser that keeps nothing
  //   speakers      an analyser beside the speakers, as window.speakers,
  //                 hears what SDL's sound sends them
  //   home-screen   opened from the home screen, as Safari tells it
  var conditions = new URLSearchParams(location.search).getAll('loorush-test');
  if (conditions.indexOf('no-indexeddb') >= 0) {
    Object.defineProperty(window, 'indexedDB', { get: function () { return undefined; } });
  }
  if (conditions.indexOf('home-screen') >= 0) {
    Object.defineProperty(Navigator.prototype, 'standalone', { configurable: true, get: function () { return true; } });
  }
  if (conditions.indexOf('speakers') >= 0) {
    var connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target) {
      if (target instanceof AudioDestinationNode) {
        window.speakers = this.context.createAnalyser();
        connect.call(this, window.speakers);
      }
      return connect.apply(this, arguments);
    };
  }
})();
