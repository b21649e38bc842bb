#pragma once
// Standard input and standard output as the start-up checks found them: which
// descriptors they are, and whether each is the console (a terminal) or
// redirected to a file or a pipe. The console is built for what was found, and
// the end prompt is shown only when both are the console.

namespace canopex::runtime {

struct StandardStreams {
  int inputDescriptor = 0;
  int outputDescriptor = 1;
  bool inputIsConsole = true;
  bool outputIsConsole = true;
};

}  // namespace canopex::runtime
