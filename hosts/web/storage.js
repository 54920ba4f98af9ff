// The store's folder (/save) kept in the browser's IndexedDB. It is read
// before the game starts and written each time the game has flushed its
// store. Where IndexedDB cannot be used (a private window), this tab plays
// without saving and says so once. Where another tab of the game holds the
// save, this tab plays without saving until that tab closes, then reads the
// save as that tab left it and keeps it from then on.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/save';
  var lockName = 'loorush-save';
  var state = { saving: false, busy: false, again: false, askedToKeep: false };

  function playWithoutSaving(why) {
    state.saving = false;
    console.warn('Loo Rush plays without saving: ' + why);
  }

  function startSaving() {
    state.saving = true;
  }

  // Only one tab writes the save: the one holding this lock (until it
  // closes). `granted` runs once the lock is this tab's; with `wait` false,
  // `refused` runs at once when another tab holds it.
  function holdSaveLock(wait, granted, refused) {
    navigator.locks.request(lockName, { ifAvailable: !wait }, function (lock) {
      if (!lock) return refused();
      granted();
      return new Promise(function () {});  // held while the tab lives
    }).catch(refused);
  }

  // The other tab has closed: its save, read afresh, replaces what this tab
  // holds in memory before this tab writes anything.
  function takeOverSave() {
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('Loo Rush still plays without saving: the other tab\'s save cannot be read: ' + error);
        return;
      }
      Module._loorush_reload_store();
      startSaving();
      console.info('Loo Rush saves again: the tab that kept the save has closed, and its save is read here.');
    });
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
    // Asks the browser to keep the save for good (it may ask the grown-up):
    // once, when the grown-ups' corner first opens, never in front of a child.
    keepForGood: function () {
      if (state.askedToKeep || !navigator.storage || !navigator.storage.persist) return;
      state.askedToKeep = true;
      navigator.storage.persist().catch(function () {});
    },
  };

  function ready() { removeRunDependency('loorush-save'); }

  FS.mkdir(folder);
  addRunDependency('loorush-save');
  var available;
  try { available = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) { available = false; }
  if (!available) {
    playWithoutSaving('this browser does not let the page keep data (a private window?).');
    ready();
    return;
  }
  FS.mount(IDBFS, {}, folder);
  FS.syncfs(true, function (error) {
    if (error) {
      playWithoutSaving('this browser does not let the page keep data (a private window?).');
      ready();
      return;
    }
    if (!navigator.locks) {
      startSaving();
      ready();
      return;
    }
    holdSaveLock(false, function () { startSaving(); ready(); }, function () {
      playWithoutSaving('the game is open in another tab, which keeps the save.');
      // Waited for once the game runs (its store loaded by then); asked
      // before ready(), which may run the game at once.
      addOnPostRun(function () { holdSaveLock(true, takeOverSave, function () {}); });
      ready();
    });
  });
});
