/*
 * Copies the in-memory files to the browser's storage in the background, tracking progress in
 * flags on the page's Module object. Outside the browser both calls do nothing.
 */
#include "engine/platform/BrowserFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::platform {

#ifdef __EMSCRIPTEN__

void BrowserFiles::PersistSoon() {
    // One sync at a time; a commit during a sync asks for one more after it.
    EM_ASM({
        if (Module.greenplotSyncing) {
            Module.greenplotSyncAgain = true;
            return;
        }
        Module.greenplotSyncing = true;
        const run = function() {
            // Cleared before the sync starts, so requests made while it runs are kept, and one
            // further run covers them all.
            Module.greenplotSyncAgain = false;
            // False means memory to storage; true would load the other way.
            FS.syncfs(
                false, function(err) {
                    if (err) console.warn('greenplot: saving to the browser storage failed: ' + err);
                    if (Module.greenplotSyncAgain) {
                        run();
                    } else {
                        Module.greenplotSyncing = false;
                    }
                });
        };
        run();
    });
}

bool BrowserFiles::persisting() {
    return EM_ASM_INT({ return Module.greenplotSyncing ? 1 : 0; }) != 0;
}

#else

void BrowserFiles::PersistSoon() {}
bool BrowserFiles::persisting() {
    return false;
}

#endif

}  // namespace eng::platform
