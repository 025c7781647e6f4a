// The canvas has as many pixels as its size on the page times the screen's pixel ratio, so it is
// sharp on high-density screens; but never more than twice the page's pixels: a phone's
// three-times screen would cost more than twice the frame time for little to see. SDL sizes the
// canvas (and reads touches and clicks) through this one call, so the cap holds everywhere while
// the page's own window.devicePixelRatio stays the screen's.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Math.min(window.devicePixelRatio || 1, 2);
  },
});
