// The page around the game: the loading panel, the "turn your phone" hint in the player's language,
// full screen and landscape on the first tap, sound unlocked by the first touch or key.
(function() {
  const texts = {
    en: ['Turn your phone', 'Loading…'],
    ru: ['Поверните телефон', 'Загрузка…'],
    tr: ['Telefonunuzu çevirin', 'Yükleniyor…'],
  };
  const stored = (function() { try { return localStorage.getItem('greenplot-lang'); } catch (e) { return null; } })();
  const lang = [stored, ...(navigator.languages || [navigator.language])]
    .map(function(l) { return (l || '').slice(0, 2).toLowerCase(); })
    .find(function(l) { return texts[l]; }) || 'en';
  document.documentElement.lang = lang;
  document.getElementById('turn-text').textContent = texts[lang][0];
  const progress = document.getElementById('progress');
  progress.textContent = texts[lang][1];

  const canvas = document.getElementById('canvas');
  let unlocked = false;
  function firstGesture() {
    if (unlocked) return;
    unlocked = true;
    const touchy = matchMedia('(pointer: coarse)').matches;
    const root = document.documentElement;
    if (touchy && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'}).then(function() {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function() {});
    }
    // Browsers keep sound off until the player does something.
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx) AL.currentCtx.audioCtx.resume();
    canvas.focus();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function(type) {
    window.addEventListener(type, firstGesture, {capture: true, passive: true});
  });

  window.Module = {
    canvas: canvas,
    setStatus: function(text) {
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      progress.textContent = texts[lang][1] + (m ? ' ' + Math.round(100 * m[1] / m[2]) + '%' : '');
    },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    onAbort: function(what) { progress.textContent = 'Greenplot stopped: ' + what; },
  };
  // The first frame drawn takes the loading panel away (and tells the page's tests when).
  Module.onFirstFrame = function() {
    document.getElementById('loading').classList.add('done');
    window.greenplotFirstFrame = performance.now();
  };
})();
