# Run by cpack once it has made its packages (CPACK_POST_BUILD_SCRIPTS). cpack gives
# the three members of a .deb's ar archive the modes of its own temporary files,
# which follow the umask of whoever runs it, so the same tree would give other bytes
# under another umask. binutils' ar, in its deterministic mode, writes each .deb again
# with the same members in the same order, as mode 644, owner 0 and time 0.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  find_program(FEM1D_AR ar REQUIRED)
  set(members ${CPACK_TOPLEVEL_DIRECTORY}/deb-members)
  file(REMOVE_RECURSE ${members})
  file(MAKE_DIRECTORY ${members})
  execute_process(COMMAND ${FEM1D_AR} t ${package} OUTPUT_VARIABLE names
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" names "${names}")
  execute_process(COMMAND ${FEM1D_AR} x ${package} WORKING_DIRECTORY ${members}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${package})
  execute_process(COMMAND ${FEM1D_AR} rcD ${package} ${names} WORKING_DIRECTORY ${members}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
