# cmake -DFOLDER=FOLDER -DNAME=FILE -DARCHITECTURE=ARCHITECTURE -P deb_architecture.cmake
# Fails unless the Debian package that cpack made in FOLDER says in its control file,
# as dpkg-deb reads it, that it is for the Debian architecture ARCHITECTURE, and then
# unless it is named FILE: a cross build's .deb named for its target could still say
# the build machine's, and dpkg would install it there. The architecture comes first,
# since a package made for the wrong one is named for that one too.
cmake_minimum_required(VERSION 3.21)
file(GLOB debs "${FOLDER}/*.deb")
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR " cpack made ${n} packages in ${FOLDER}, not one: ${debs}")
endif()
get_filename_component(name "${debs}" NAME)
execute_process(COMMAND dpkg-deb -f ${debs} Architecture OUTPUT_VARIABLE field ERROR_VARIABLE err
                RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR " dpkg-deb cannot read ${debs} (status ${status}): ${err}")
elseif(NOT field STREQUAL ARCHITECTURE)
  message(FATAL_ERROR " ${name} says Architecture: ${field}, not ${ARCHITECTURE}: CPACK_DEBIAN_PACKAGE_ARCHITECTURE "
                      "must be the target's Debian architecture (dpkg-architecture -t TRIPLE -qDEB_HOST_ARCH)")
elseif(NOT name STREQUAL NAME)
  message(FATAL_ERROR " the ${ARCHITECTURE} package is named ${name}, not ${NAME}: CPACK_DEBIAN_FILE_NAME must "
                      "stay DEB-DEFAULT, Debian's name of a package, its version and its architecture")
endif()
message(STATUS "${name} says Architecture: ${field}")
