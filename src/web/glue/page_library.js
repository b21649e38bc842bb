// The page's side of web/page_bridge.h. The page hands its callbacks to
// createCanopex (terminalWrite, printerMode, printerWrite, inputWait) and its
// keys to pushKeys (page_api.js); everything here runs inside the module's
// instance.
mergeInto(LibraryManager.library, {
  $canopexPage: {
    keys: [],         // key bytes typed and not yet taken
    wake: null,       // ends a wait when keys come
    abandoned: false, // the page has left this run: it is never woken again
  },

  canopex_page_terminal_write__deps: ['$canopexPage'],
  canopex_page_terminal_write: function(bytes, size) {
    if (Module['terminalWrite']) Module['terminalWrite'](HEAPU8.slice(bytes, bytes + size));
  },

  canopex_page_printer_present: function() {
    return Module['printerMode'] === 'none' ? 0 : 1;
  },

  canopex_page_printer_write: function(bytes, size) {
    if (Module['printerWrite']) Module['printerWrite'](HEAPU8.slice(bytes, bytes + size));
  },

  canopex_page_input_wait: function(wait, prompt, size) {
    if (Module['inputWait']) Module['inputWait'](wait, UTF8ToString(prompt, size));
  },

  canopex_page_take_keys__deps: ['$canopexPage'],
  canopex_page_take_keys: function(buffer, capacity) {
    var keys = canopexPage.keys;
    var count = Math.min(capacity, keys.length);
    for (var i = 0; i < count; i++) HEAPU8[buffer + i] = keys[i];
    keys.splice(0, count);
    return count;
  },

  // Suspends the program (Asyncify) until keys come or the time is up; 0 gives
  // the page one turn of its event loop.
  canopex_page_wait__deps: ['$canopexPage', '$Asyncify'],
  canopex_page_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (canopexPage.abandoned) return;
      if (milliseconds === 0 || canopexPage.keys.length > 0) {
        setTimeout(wakeUp, 0);
        return;
      }
      var timer = null;
      var done = false;
      var finish = function() {
        if (done || canopexPage.abandoned) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        canopexPage.wake = null;
        wakeUp();
      };
      canopexPage.wake = finish;
      if (milliseconds > 0) timer = setTimeout(finish, milliseconds);
    });
  },
});
