# Run by CPack on the staged files, before it builds the Debian package: what
# Debian asks of a package beyond the files `cmake --install` puts, namely a
# compressed manual page, the package's change log and its copyright file.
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

# Debian's machine-readable copyright format; the licence's full text is the
# one every Debian system carries under /usr/share/common-licenses.
file(WRITE "${doc}/copyright"
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${CPACK_PACKAGE_NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: 2026 ${CPACK_PACKAGE_VENDOR} developers\n"
     "License: ${CPACK_BALISE_LICENSE}\n"
     " On Debian systems, the complete text of the GNU General Public License\n"
     " version 3 can be found in /usr/share/common-licenses/GPL-3.\n")
