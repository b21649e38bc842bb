# Run by CPack on the staged files of the Debian package, before it packs them.
# The program is stripped of its symbols and of the sections that only the
# build needs, as Debian's own packages are.
# Debian keeps manual pages and long documents compressed (gzip -9, without a
# time stamp, so that the package is the same on every build) and wants the
# package's changelog beside its copyright file.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

find_program(GZIP gzip REQUIRED)
function(compress file)
  execute_process(COMMAND ${GZIP} -9 -n -f "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

file(COPY_FILE "${CPACK_CANOPEX_CHANGELOG}" "${doc}/changelog")
compress("${doc}/changelog")
compress("${doc}/README.md")
compress("${root}/share/man/man1/${CPACK_PACKAGE_NAME}.1")

execute_process(COMMAND ${CPACK_CANOPEX_STRIP} --strip-unneeded --remove-section=.comment
                        --remove-section=.note "${root}/bin/${CPACK_PACKAGE_NAME}"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CPACK_CANOPEX_STRIP} failed on the program")
endif()
