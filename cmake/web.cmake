# The web build, made with emscripten (scripts/web): the program for node
# (node/canopex.js, the native program's command line over node's own files)
# and the program for the page in two modules (site/canopex.js, the run, and
# site/canopex-template.js, the template after it, driven by the page's glue).
# All use the software model of the 80-bit arithmetic: WebAssembly has no x87.
# cairo, fontconfig, libpaper and libtinfo are not there: the template's PDF is
# recorded for the page to draw, the system's paper is A4, and the terminal is
# described by the built-in ANSI sequences.

# Clipper from Debian's source package, unpacked by scripts/fetch-clipper.
set(CANOPEX_CLIPPER_SOURCE "" CACHE PATH "Clipper's unpacked source package (scripts/fetch-clipper)")
if(NOT EXISTS "${CANOPEX_CLIPPER_SOURCE}/cpp/clipper.cpp")
  message(FATAL_ERROR "CANOPEX_CLIPPER_SOURCE must name Clipper's unpacked source (scripts/fetch-clipper DIR)")
endif()
add_library(canopex_clipper STATIC ${CANOPEX_CLIPPER_SOURCE}/cpp/clipper.cpp)
set(CANOPEX_CLIPPER_INCLUDE ${CMAKE_BINARY_DIR}/clipper-include)
# Its header where the template includes it from, in the build folder.
configure_file(${CANOPEX_CLIPPER_SOURCE}/cpp/clipper.hpp
               ${CANOPEX_CLIPPER_INCLUDE}/polyclipping/clipper.hpp COPYONLY)
target_include_directories(canopex_clipper SYSTEM PUBLIC ${CANOPEX_CLIPPER_INCLUDE})
# Its own code is not held to the project's warnings.
target_compile_options(canopex_clipper PRIVATE -w)
set_target_properties(canopex_clipper PROPERTIES COMPILE_WARNING_AS_ERROR OFF)

# The C++20 pieces that the toolchain's library lacks, in every source (from
# the build folder, which the include rule does not hold).
configure_file(${CMAKE_SOURCE_DIR}/cmake/web/library_gaps.h ${CMAKE_BINARY_DIR}/web/library_gaps.h
               COPYONLY)
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_BINARY_DIR}/web/library_gaps.h")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The two programs, once the layers are there: the native program's main for
# node, and the page's entry for the browser.
option(CANOPEX_PAGE_ASSERTIONS "The page's program with emscripten's run-time checks" OFF)

function(canopex_web_programs)
  set(glue ${CMAKE_SOURCE_DIR}/src/web/glue)
  # node/canopex.js: node's own files and streams (NODERAWFS), the POSIX layer's
  # poll and non-blocking open made to work on them.
  set_target_properties(canopex PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
                                           LINK_DEPENDS "${glue}/node_files.js;${glue}/node_streams.js;${glue}/node_no_fetch.js")
  target_link_options(canopex PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                      "SHELL:--js-library ${glue}/node_files.js"
                      "SHELL:--pre-js ${glue}/node_no_fetch.js"
                      "SHELL:--post-js ${glue}/node_streams.js")

  # site/canopex.js: an ES module whose default export createCanopex makes one
  # instance for one run; the page's glue carries bytes and keys, Asyncify
  # suspends the program while it waits for the page.
  add_executable(canopex_page_program ${CMAKE_SOURCE_DIR}/src/page/page_main.cpp)
  canopex_warnings(canopex_page_program)
  target_link_libraries(canopex_page_program PRIVATE canopex_page)
  set(exported canopex_page_run canopex_page_report_completed canopex_page_run_answers
      canopex_page_run_data)
  list(TRANSFORM exported PREPEND _)
  list(JOIN exported "," exported)
  set_target_properties(canopex_page_program PROPERTIES OUTPUT_NAME canopex SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
                        LINK_DEPENDS "${glue}/page_library.js;${glue}/page_api.js")
  # Asyncify instruments only the functions that can be on the stack while the
  # program waits in canopex_page_wait (a key, the lone Esc's time-out, a
  # frame's turn for the page, the brief pause): the run from canopex_page_run
  # through the program, its console, the reading of a number and the line
  # editor, the printer's writers, the terminal display and port, the key
  # source and the pause, named by their layers' namespaces; the tables'
  # trampolines (dynCall_*) and std::function, through which exceptions' invoke
  # wrappers and callbacks call them. Left to itself it instruments every
  # function that makes an indirect call or may throw, the template and
  # arithmetic too, a third of the program's size.
  set(waiting console::Console console::ConsoleScreen console::ConsoleWriter
      console::FormattedPrint console::KeyboardReader console::LineEditor console::OutputPace
      console::RedirectedInputReader console::RedirectedOutputWriter console::ScreenWriter
      console::TextWriter printer::PrinterWriter printer::WriterSwitch program::Program
      runtime::Termination run::ConsoleRunHost terminal::KeyDecoder terminal::TerminalDisplay
      terminal::TerminalPort web::PageKeySource web::PagePrinter web::PageTerminalPort)
  list(TRANSFORM waiting REPLACE "(.+)" "'canopex::\\1::*'")
  list(APPEND waiting "'canopex_page_run'" "'canopex::run::runProgram*'"
       "'canopex::web::pauseForPage*'" "'canopex::console::readSingle*'"
       "'dynCall_*'" "'std::__2::function*'" "'std::__2::__function::*'")
  list(JOIN waiting "," waiting)
  # emmalloc: the smaller allocator (the program's results do not depend on it).
  # CANOPEX_PAGE_ASSERTIONS: emscripten's run-time checks, Asyncify's among
  # them, which stop the program where a wait unwinds through a function left
  # out of the list above (the web stage runs the browser tests on such a
  # build too).
  if(CANOPEX_PAGE_ASSERTIONS)
    target_link_options(canopex_page_program PRIVATE -sASSERTIONS=1)
  endif()
  target_link_options(canopex_page_program PRIVATE -Oz -sMODULARIZE=1 -sEXPORT_ES6=1
                      -sEXPORT_NAME=createCanopex -sENVIRONMENT=web -sMALLOC=emmalloc -sASYNCIFY=1
                      "-sASYNCIFY_IMPORTS=[canopex_page_wait]" "-sASYNCIFY_ONLY=[${waiting}]"
                      "-sEXPORTED_FUNCTIONS=[${exported}]"
                      "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8]"
                      "SHELL:--js-library ${glue}/page_library.js"
                      "SHELL:--post-js ${glue}/page_api.js")

  # site/canopex-template.js: the template's module, an ES module whose default
  # export createCanopexTemplate makes the one instance the page keeps; it has
  # the template layer and none of the run's console, terminal or program, so
  # that the run's module, which the intro screen waits for, is the smaller.
  # The page fetches it once a report has completed and hands it the run's
  # variables. Nothing in it waits: no Asyncify.
  add_executable(canopex_page_template ${CMAKE_SOURCE_DIR}/src/page/page_template_main.cpp)
  canopex_warnings(canopex_page_template)
  target_link_libraries(canopex_page_template PRIVATE canopex_page)
  set(exported canopex_template_take_run canopex_template_problem canopex_template_write
      canopex_template_describe canopex_template_write_layout canopex_template_bytes canopex_template_size
      canopex_template_text malloc free)
  list(TRANSFORM exported PREPEND _)
  list(JOIN exported "," exported)
  set_target_properties(canopex_page_template PROPERTIES OUTPUT_NAME canopex-template SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
                        LINK_DEPENDS "${glue}/template_api.js")
  if(CANOPEX_PAGE_ASSERTIONS)
    target_link_options(canopex_page_template PRIVATE -sASSERTIONS=1)
  endif()
  target_link_options(canopex_page_template PRIVATE -Oz -sMODULARIZE=1 -sEXPORT_ES6=1
                      -sEXPORT_NAME=createCanopexTemplate -sENVIRONMENT=web -sMALLOC=emmalloc
                      "-sEXPORTED_FUNCTIONS=[${exported}]"
                      "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString,stringToUTF8,lengthBytesUTF8]"
                      "SHELL:--post-js ${glue}/template_api.js")
endfunction()
