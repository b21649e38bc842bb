// Whether the page can run here at all, checked by a plain script: a page
// opened from file:// loads no module scripts, so this one has to say why.
// What it finds is shown in one sentence, and the page's controls are taken
// away, so that only the sentence shows.
(function () {
  'use strict';
  var reason = null;
  if (location.protocol === 'file:') {
    reason = 'CANOPEX cannot run from a file opened on this computer, because browsers do not start a page\'s program from a file: open the page at its web address instead, or put this whole folder on a web host and open it there (on Windows or a Mac as anywhere else); opened once from a secure (https://) address, it then also works without a connection.';
  } else if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    reason = 'CANOPEX needs WebAssembly, which this browser does not have or has turned off: open the page in an up-to-date browser, such as the one that comes with Windows or the Mac, or ask whoever looks after this computer to turn WebAssembly on.';
  }
  if (reason === null) return;
  window.canopexCannotRun = reason;
  document.addEventListener('DOMContentLoaded', function () {
    var problem = document.getElementById('problem');
    problem.textContent = reason;
    problem.hidden = false;
    var ids = ['desk', 'report-page', 'help'];
    for (var i = 0; i < ids.length; i++) {
      var part = document.getElementById(ids[i]);
      if (part) part.parentNode.removeChild(part);
    }
  });
}());
