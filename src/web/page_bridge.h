#pragma once
// What the page does for the program, as C++ sees it: the functions of the
// page's glue (web/glue/page_library.js) that the browser build imports. Bytes
// cross as they are, in blocks; nothing goes through the C library's streams.
#include <cstddef>

extern "C" {

// The bytes of the program's terminal display, for the page's terminal.
void canopex_page_terminal_write(const char* bytes, std::size_t size);

// Whether the page has a printer: 0 when its choice is "no printer".
int canopex_page_printer_present();
// The printer's bytes, as they reach it.
void canopex_page_printer_write(const char* bytes, std::size_t size);

// Takes up to `capacity` of the key bytes typed so far, without waiting, and
// gives how many it took.
std::size_t canopex_page_take_keys(char* buffer, std::size_t capacity);

// Gives the page its turn: returns once keys have been typed or `milliseconds`
// have passed (-1: no limit; 0: at once, after the page has drawn and taken
// its events). The program is suspended meanwhile, not spinning.
void canopex_page_wait(int milliseconds);

// What the program waits for now: 0 nothing (it runs on), 1 any key, 2 a line
// after the prompt given (its bytes, not terminated), 3 the key of the end
// prompt. A plain call: the program goes on at once.
void canopex_page_input_wait(int wait, const char* prompt, std::size_t size);

}  // extern "C"
