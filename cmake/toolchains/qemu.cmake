# fem1d_qemu(TRIPLE VARIABLE) sets VARIABLE to qemu-user's emulator for the processor
# of the GNU triple TRIPLE, which qemu-user names otherwise for some processors.
function(fem1d_qemu triple variable)
  string(REGEX MATCH "^[^-]+" processor "${triple}")
  if(processor MATCHES "^i[3-6]86$")
    set(processor i386)
  elseif(processor MATCHES "^arm")
    set(processor arm)
  elseif(processor MATCHES "^powerpc")
    string(REPLACE powerpc ppc processor ${processor})
  endif()
  set(${variable} qemu-${processor} PARENT_SCOPE)
endfunction()
