// Runs inside the game's module before main: the preference store's folder lives in the
// browser's IndexedDB. It is read in before the game starts and written back after every
// commit (the game calls Module.creaseSyncStore), when the tab is hidden and when it closes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The GUI's default font where the desktop finds it (fonts-dejavu-core): the same file as the
  // skin's, so the assets' copy stands in.
  FS.mkdirTree('/usr/share/fonts/truetype/dejavu');
  FS.symlink('/assets/FontSkin/DejaVuSans.ttf', '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf');
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('crease-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('crease: the saved store could not be read (' + err + '); starting fresh');
    removeRunDependency('crease-store');
  });
});

(function () {
  var syncing = false, again = false;
  Module.creaseSyncs = 0;  // finished writes to IndexedDB (the tests wait on it)
  Module.creaseSyncStore = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('crease: the store could not be saved to IndexedDB (' + err + ')');
      else Module.creaseSyncs++;
      if (again) { again = false; Module.creaseSyncStore(); }
    });
  };
  Module.creaseStoreSynced = function () { return !syncing && !again; };
})();
