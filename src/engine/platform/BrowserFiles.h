#pragma once
// Files that outlast the page. In the browser the data folder is a file system kept in the page's
// IndexedDB: the page loads it before the game starts (browser-files.js), and it is written back
// after each store commit. On the desktop the disk already keeps files, and these do nothing.
namespace eng::platform {

class BrowserFiles {
public:
    // Writes the mounted folders back to the browser's storage, soon; bursts become one write.
    static void PersistSoon();
    // True while a write back is running or waiting (the page's tests wait for it).
    static bool persisting();
};

}  // namespace eng::platform
