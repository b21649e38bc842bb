// Node's own fetch cannot load a file path, and the loader would take it for
// the way to the wasm; without it the loader reads the file from the disk, so
// that the node build runs with or without --no-experimental-fetch.
if (typeof process === 'object' && typeof globalThis.fetch === 'function') globalThis.fetch = undefined;
