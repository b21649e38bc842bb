# canopex_layer(NAME [DEPENDS LAYER...] [EXCLUDE FILE...])
#
# A static library canopex_NAME over the .cpp files of the folder NAME. Its code
# includes headers as "layer/file.h" through a view folder in the build tree that
# holds links to NAME and to the layers below it, and to nothing else: a header
# of a higher layer is not found, so including one fails the build.
set(CANOPEX_VIEWS ${CMAKE_BINARY_DIR}/layer-views)
set(CANOPEX_LAYERS "")

function(canopex_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  foreach(excluded ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${name}/${excluded})
  endforeach()
  add_library(canopex_${name} STATIC ${sources})
  canopex_warnings(canopex_${name})

  set(visible ${name})
  foreach(below ${LAYER_DEPENDS})
    get_property(seen GLOBAL PROPERTY CANOPEX_VISIBLE_${below})
    list(APPEND visible ${seen})
    target_link_libraries(canopex_${name} PUBLIC canopex_${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY CANOPEX_VISIBLE_${name} ${visible})

  set(view ${CANOPEX_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(layer ${visible})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${view}/${layer} SYMBOLIC)
  endforeach()
  target_include_directories(canopex_${name} PUBLIC ${view})

  set(layers ${CANOPEX_LAYERS})
  list(APPEND layers ${name})
  set(CANOPEX_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# The tests, fuzz targets and benchmarks also see their helpers in tests/support.
set(CANOPEX_TEST_VIEW ${CANOPEX_VIEWS}/tests)
file(REMOVE_RECURSE ${CANOPEX_TEST_VIEW})
file(MAKE_DIRECTORY ${CANOPEX_TEST_VIEW})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${CANOPEX_TEST_VIEW}/tests SYMBOLIC)
