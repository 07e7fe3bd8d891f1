# cmake -DDEB=FILE -DARCHITECTURE=ARCHITECTURE -P deb_architecture.cmake
# Fails unless the Debian package FILE says in its control file, as dpkg-deb reads it,
# that it is for the Debian architecture ARCHITECTURE: a cross build's .deb named for
# its target could still say the build machine's, and dpkg would install it there.
cmake_minimum_required(VERSION 3.21)
get_filename_component(name "${DEB}" NAME)
execute_process(COMMAND dpkg-deb -f ${DEB} Architecture OUTPUT_VARIABLE field ERROR_VARIABLE err
                RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR " dpkg-deb cannot read ${DEB} (status ${status}): ${err}")
elseif(NOT field STREQUAL ARCHITECTURE)
  message(FATAL_ERROR " ${name} says Architecture: ${field}, not ${ARCHITECTURE}: CPACK_DEBIAN_PACKAGE_ARCHITECTURE "
                      "must be the target's Debian architecture (dpkg-architecture -t TRIPLE -qDEB_HOST_ARCH)")
endif()
message(STATUS "${name} says Architecture: ${field}")
