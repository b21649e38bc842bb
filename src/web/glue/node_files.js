// The node build's files go through node's own file system (NODERAWFS). Two
// things the POSIX layer needs that it lacks: poll(2) on those files, and the
// non-blocking open that finds a FIFO without a reader.
mergeInto(LibraryManager.library, {
  // A file, a pipe or a device read or written through node blocks until it
  // can go on, so each one that is open is ready for what is asked of it. With
  // none to watch, the wait is a sleep of its time-out.
  __syscall_poll__deps: ['$FS'],
  __syscall_poll: function(fds, nfds, timeout) {
    if (nfds === 0) {
      if (timeout > 0) Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, timeout);
      return 0;
    }
    var ready = 0;
    for (var i = 0; i < nfds; i++) {
      var pollfd = fds + 8 * i;
      var fd = HEAP32[pollfd >> 2];
      var events = HEAP16[(pollfd + 4) >> 1];
      var mask = 32;  // POLLNVAL
      if (FS.getStream(fd)) mask = events & 5;  // POLLIN | POLLOUT as asked
      if (mask) ready++;
      HEAP16[(pollfd + 6) >> 1] = mask;
    }
    return ready;
  },
});
