# Read by cpack before it makes a package. A .deb whose Depends were not computed from
# its binary would install without the libraries it needs, and CPack only mentions it
# when dpkg-shlibdeps is missing, so stop instead.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(FEM1D_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT FEM1D_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "fem1d: the .deb's Depends come from dpkg-shlibdeps, which is not "
                        "here; install dpkg-dev (apt-get install dpkg-dev)")
  endif()
endif()
# A cross build's .deb takes its architecture from the configure, where
# dpkg-architecture named it; without that name, CPack would take this machine's.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_FEM1D_CROSSCOMPILING AND NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  message(FATAL_ERROR "fem1d: this cross build's Debian architecture is unknown, so its .deb would "
                      "be named after this machine's; configure it where dpkg-architecture is "
                      "(apt-get install dpkg-dev)")
endif()
