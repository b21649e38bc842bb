# find_package(Paper): libpaper, as the target Paper::paper. Debian's libpaper
# 1.1 ships no pkg-config file and no CMake package, so the library and its
# header are found by name and made into an imported target here.
find_library(PAPER_LIBRARY paper)
find_path(PAPER_INCLUDE_DIR paper.h)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Paper REQUIRED_VARS PAPER_LIBRARY PAPER_INCLUDE_DIR)

if(Paper_FOUND AND NOT TARGET Paper::paper)
  add_library(Paper::paper UNKNOWN IMPORTED)
  set_target_properties(Paper::paper PROPERTIES IMPORTED_LOCATION ${PAPER_LIBRARY}
                                                INTERFACE_INCLUDE_DIRECTORIES ${PAPER_INCLUDE_DIR})
endif()
mark_as_advanced(PAPER_LIBRARY PAPER_INCLUDE_DIR)
