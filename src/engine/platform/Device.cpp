/*
 * Judges from the inputs the browser reports whether touch suits the player: any fine pointer,
 * such as a laptop's mouse, outweighs a touch screen.
 */
#include "engine/platform/Device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::platform {

bool Device::PrefersTouch() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
               const touch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
               const fine = window.matchMedia && matchMedia('(any-pointer: fine)').matches;
               return touch && !fine ? 1 : 0;
           }) != 0;
#else
    return false;
#endif
}

}  // namespace eng::platform
