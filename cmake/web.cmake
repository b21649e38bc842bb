# The web build, made with emscripten (scripts/web): the program for node
# (node/canopex.js, the native program's command line over node's own files)
# and the program for the page (site/canopex.mjs, driven by the page's glue).
# Both use the software model of the 80-bit arithmetic: WebAssembly has no x87.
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
file(MAKE_DIRECTORY ${CANOPEX_CLIPPER_INCLUDE}/polyclipping)
file(CREATE_LINK ${CANOPEX_CLIPPER_SOURCE}/cpp/clipper.hpp
     ${CANOPEX_CLIPPER_INCLUDE}/polyclipping/clipper.hpp SYMBOLIC)
target_include_directories(canopex_clipper SYSTEM PUBLIC ${CANOPEX_CLIPPER_INCLUDE})
# Its own code is not held to the project's warnings.
target_compile_options(canopex_clipper PRIVATE -w)
set_target_properties(canopex_clipper PROPERTIES COMPILE_WARNING_AS_ERROR OFF)

# The C++20 pieces that the toolchain's library lacks, in every source.
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/library_gaps.h")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
