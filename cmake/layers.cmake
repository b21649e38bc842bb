# The layers and what each may include: the one place the architecture is
# stated.
#
# canopex_layer(NAME [DEPENDS LAYER...] [EXCLUDE FILE...])
#   A static library canopex_NAME over the .cpp files of the folder src/NAME,
#   linked to the layers it names. Its code includes headers as "layer/file.h"
#   from src/, and sees its own folder and those of the layers below it, nothing
#   else; a detail/ folder is internal to its layer (src/NAME/ and its tests,
#   tests/NAME/).
#
# canopex_folder(FOLDER SEES LAYER)
#   The code of FOLDER (fuzz/, bench/) is built over LAYER's library
#   (CANOPEX_FOLDER_LAYER_FOLDER) and sees what LAYER sees. tests/NAME/ sees
#   what the layer NAME sees. Both see the support headers of tests/support/
#   whose layer they see; each of those declares its layer by a line
#   "// layer: NAME" before its includes.
#
# The test Layers.IncludesFollowTheLayerTable (cmake/check_layer_includes.py)
# reads these lines and every file's own includes, and fails on an include that
# breaks them.
set(CANOPEX_LAYERS "")

function(canopex_folder folder sees layer)
  set(CANOPEX_FOLDER_LAYER_${folder} ${layer} PARENT_SCOPE)
endfunction()

function(canopex_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  foreach(excluded ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${excluded})
  endforeach()
  add_library(canopex_${name} STATIC ${sources})
  canopex_warnings(canopex_${name})
  # The layers' headers by "layer/file.h", the tests' by "tests/support/file.h".
  target_include_directories(canopex_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})

  foreach(below ${LAYER_DEPENDS})
    target_link_libraries(canopex_${name} PUBLIC canopex_${below})
  endforeach()

  set(layers ${CANOPEX_LAYERS})
  list(APPEND layers ${name})
  set(CANOPEX_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# Where the web build (cmake/web.cmake) has no terminfo, no libpaper and no
# cairo, system/ describes every terminal by the built-in ANSI sequences and
# names A4 as the system's paper, and the template records its PDF for the page
# to draw; each build leaves out the other's files.
if(EMSCRIPTEN)
  set(CANOPEX_SYSTEM_EXCLUDED terminal/terminal_description.cpp system_paper.cpp)
  set(CANOPEX_TEMPLATE_EXCLUDED pdf/pdf_format.cpp pdf/cairo_drawing.cpp)
else()
  set(CANOPEX_SYSTEM_EXCLUDED terminal/builtin_terminal_description.cpp default_system_paper.cpp)
  set(CANOPEX_TEMPLATE_EXCLUDED pdf/recorded_pdf_format.cpp)
endif()

# The layers (src/NAME), lowest first; a layer sees the ones it names and what
# they see. terminal/ is the terminal's pure code (the display, its sequences,
# the key decoder, the code page 437 glyphs); run/ is one run of the program
# over devices it is given, and the template after it. Above them, side by
# side, the devices: system/ (POSIX: the terminal, signals, files, the
# printer) and web/ (the page's); on top the two entries, native/ (main) and
# page/ (the browser's), each wiring its own devices.
canopex_layer(runtime)
canopex_layer(arithmetic DEPENDS runtime)
canopex_layer(numbers DEPENDS arithmetic)
canopex_layer(console DEPENDS numbers)
canopex_layer(printer DEPENDS console)
canopex_layer(program DEPENDS printer)
canopex_layer(template DEPENDS program EXCLUDE ${CANOPEX_TEMPLATE_EXCLUDED})
canopex_layer(terminal DEPENDS console)
canopex_layer(run DEPENDS program template)
canopex_layer(system DEPENDS run terminal EXCLUDE ${CANOPEX_SYSTEM_EXCLUDED})
canopex_layer(web DEPENDS run terminal)
canopex_layer(native DEPENDS system EXCLUDE main.cpp)
canopex_layer(page DEPENDS web EXCLUDE page_main.cpp page_template_main.cpp)

# The folders of code outside the layers, each over the whole program.
canopex_folder(fuzz SEES native)
canopex_folder(bench SEES native)
