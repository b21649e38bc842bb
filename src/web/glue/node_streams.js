// The node build's standard streams and files, as the native program finds them.
(function() {
  var nodeFs = require('fs');
  var nodeTty = require('tty');
  // O_NONBLOCK goes on to node's open, so that opening a FIFO that nobody reads
  // fails at once (ENXIO) instead of blocking, and a printer that takes nothing
  // refuses a write (EAGAIN) instead of holding the run.
  var flagsForNode = NODEFS.flagsForNode;
  NODEFS.flagsForNode = function(flags) {
    return flagsForNode(flags) | (flags & 2048 ? nodeFs.constants.O_NONBLOCK : 0);
  };
  // The environment is the process's own, without the defaults made up for a page.
  if (typeof ENV !== 'undefined') {
    ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function(name) {
      ENV[name] = undefined;
    });
    Object.assign(ENV, process.env);
  }
  // A pipe or a device is written as a stream: no position, nothing to seek
  // (node's own open takes every one as a file). So is a file opened to
  // append: node opens it so, and the system puts each write at its end,
  // without the file's size asked before every write.
  var openFile = FS.open;
  FS.open = function(path, flags, mode, suggestFD) {
    var stream = openFile.apply(this, arguments);
    if (stream.nfd !== undefined && ((stream.flags & 1024) || !nodeFs.fstatSync(stream.nfd).isFile())) {
      stream.seekable = false;
      stream.flags &= ~1024;  // O_APPEND
    }
    return stream;
  };
  // A standard stream is a terminal only when it is one.
  FS.createStandardStreams = function() {
    for (var fd = 0; fd < 3; fd++) {
      FS.streams[fd] = {fd: fd, nfd: fd, position: 0, path: '', flags: fd ? 577 : 0,
                        tty: nodeTty.isatty(fd), seekable: false};
    }
  };
})();
