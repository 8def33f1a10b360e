// Loaded before the game: the data folder lives in the page's IndexedDB, so saves outlast reloads.
// The game starts once the stored files are back in place.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdirTree('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('greenplot-data');
  FS.syncfs(true, function(err) {
    if (err) console.warn('greenplot: the saved game could not be read from the browser storage: ' + err);
    removeRunDependency('greenplot-data');
  });
});
