# Run by CPack on the staged files, before it builds the Debian package: what
# Debian asks of a package beyond the files `cmake --install` puts, namely a
# compressed manual page and the package's change log.
file(GLOB_RECURSE staged_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/balise.6")
if(NOT staged_pages)
  message(FATAL_ERROR "the manual page is not among the staged files in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(page IN LISTS staged_pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(share "${page}" DIRECTORY)
  get_filename_component(share "${share}/../.." ABSOLUTE)
endforeach()

set(doc "${share}/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(WRITE "${doc}/changelog"
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n"
     "\n"
     "  * ${CPACK_BALISE_RELEASE_NOTE}\n"
     "\n"
     " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${CPACK_BALISE_CHANGELOG_DATE}\n")
execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
