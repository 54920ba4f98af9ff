// The store's folder (/save) kept in the browser's IndexedDB. It is read
// before the game starts and written each time the game has flushed its
// store. Where IndexedDB cannot be used (a private window), or another tab of
// the game holds the save, this tab plays without saving and says so once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/save';
  var lockName = 'loorush-save';
  var state = { saving: false, busy: false, again: false, failed: false };

  function playWithoutSaving(why) {
    state.saving = false;
    console.warn('Loo Rush plays without saving: ' + why);
  }

  // Only one tab writes the save: the one holding this lock (until it closes).
  function holdSaveLock(done) {
    if (!navigator.locks) return done(true);
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      done(lock !== null);
      return lock ? new Promise(function () {}) : undefined;
    }).catch(function () { done(false); });
  }

  function writeOut() {
    state.busy = true;
    state.again = false;
    FS.syncfs(false, function (error) {
      state.busy = false;
      if (error) {
        // Reported each time it fails: a failed write is never a success.
        console.error('Loo Rush could not save the game: ' + error);
      }
      if (state.again) writeOut();
    });
  }

  Module.loorushStorage = {
    keep: function () {
      if (!state.saving) return;
      if (state.busy) { state.again = true; return; }
      writeOut();
    },
  };

  FS.mkdir(folder);
  addRunDependency('loorush-save');
  var available;
  try { available = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) { available = false; }
  if (!available) {
    playWithoutSaving('this browser does not let the page keep data (a private window?).');
    removeRunDependency('loorush-save');
    return;
  }
  FS.mount(IDBFS, {}, folder);
  FS.syncfs(true, function (error) {
    if (error) {
      playWithoutSaving('this browser does not let the page keep data (a private window?).');
      removeRunDependency('loorush-save');
      return;
    }
    holdSaveLock(function (mine) {
      if (mine) {
        state.saving = true;
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      } else {
        playWithoutSaving('the game is open in another tab, which keeps the save.');
      }
      removeRunDependency('loorush-save');
    });
  });
});
