// The browser build's file system: the content and fonts come in skyhop.data; the player's
// progress lives in /data, an IndexedDB-backed folder that is read before the game starts and
// written back whenever one of its files changes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['SKYHOP_CONTENT_DIR'] = '/content';
  ENV['SKYHOP_DATA_DIR'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('skyhop-progress');
  FS.syncfs(true, function (error) {
    if (error) console.error('skyhop: cannot read the saved progress: ' + error);
    Module['savedStamp'] = newestChange('/data');
    removeRunDependency('skyhop-progress');
  });
});

// The newest modification time of any file under path, with the number of files, as one text.
function newestChange(path) {
  let newest = 0;
  let files = 0;
  const walk = function (folder) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const child = folder + '/' + name;
      const stat = FS.stat(child);
      if (FS.isDir(stat.mode)) walk(child);
      else {
        files += 1;
        newest = Math.max(newest, stat.mtime.getTime());
      }
    }
  };
  walk(path);
  return newest + '/' + files;
}

// Writes the progress folder to IndexedDB when a file in it changed since the last write. One
// write runs at a time; a change made while one runs is written by the next.
Module['saveProgress'] = (function () {
  let running = false;
  let again = false;
  const save = function () {
    const stamp = newestChange('/data');
    if (stamp === Module['savedStamp']) return;
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error('skyhop: cannot save progress: ' + error);
      else Module['savedStamp'] = stamp;
      if (again) {
        again = false;
        save();
      }
    });
  };
  const saveWhenChanged = function () {
    if (running) again = true;
    else save();
  };
  // Whether everything in the folder is in IndexedDB (a page closed sooner may lose what is not).
  saveWhenChanged.done = function () {
    return !running && !again && newestChange('/data') === Module['savedStamp'];
  };
  return saveWhenChanged;
})();
