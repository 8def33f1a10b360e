// The drawing resolution: a phone's screen may have three device pixels to a CSS pixel, more than
// software and phone GPUs can shade each frame; two are drawn at most, and the picture is scaled up.
(function() {
  const real = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  const read = real && real.get ? real.get.bind(window) : function() { return 1; };
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function() { return Math.min(read(), 2); },
  });
})();
