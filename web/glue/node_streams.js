// The node build's standard streams and files, as the native program finds them.
(function() {
  var nodeFs = require('fs');
  var nodeTty = require('tty');
  // O_NONBLOCK goes on to node's open, so that opening a FIFO that nobody reads
  // fails at once (ENXIO), instead of blocking.
  NODEFS.flagsForNodeMap['2048'] = nodeFs.constants.O_NONBLOCK;
  // The environment is the process's own, without the defaults made up for a page.
  ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function(name) {
    ENV[name] = undefined;
  });
  Object.assign(ENV, process.env);
  // A standard stream is a terminal only when it is one.
  FS.createStandardStreams = function() {
    for (var fd = 0; fd < 3; fd++) {
      FS.streams[fd] = {fd: fd, nfd: fd, position: 0, path: '', flags: fd ? 577 : 0,
                        tty: nodeTty.isatty(fd), seekable: false};
    }
  };
})();
