// Whether the page can run here at all, checked by a plain script: a page
// opened from file:// loads no module scripts, so this one has to say why.
// What it finds is shown in one sentence instead of the console.
(function () {
  'use strict';
  var reason = null;
  if (location.protocol === 'file:') {
    reason = 'CANOPEX cannot run from a file opened in the browser, which loads no program for a page from file://; serve the folder from a web server (scripts/web does) and open it over http.';
  } else if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    reason = 'CANOPEX needs WebAssembly, which this browser does not have or has turned off; open the page in a current browser.';
  }
  if (reason === null) return;
  window.canopexCannotRun = reason;
  document.addEventListener('DOMContentLoaded', function () {
    var problem = document.getElementById('problem');
    problem.textContent = reason;
    problem.hidden = false;
    document.getElementById('desk').hidden = true;
  });
}());
