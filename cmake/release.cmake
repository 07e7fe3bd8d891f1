# Makes the source release fem1d-VERSION.tar.gz in the current folder: the committed
# tree of this checkout (HEAD), every tracked file and nothing else, under the top
# folder fem1d-VERSION/. VERSION is the one that CMakeLists.txt gives.
#
#   cmake -P cmake/release.cmake
#
# git archive writes what git stores, not what is on disk: each entry has the commit's
# time, owner root and mode 644 or 755 (tar.umask is set here so that a setting of
# the user's cannot change it), and its gzip header holds no name or time. So one
# commit gives the same bytes whoever makes it, wherever and whenever.
set(top ${CMAKE_CURRENT_LIST_DIR}/..)
file(STRINGS ${top}/CMakeLists.txt project REGEX "^project\\(fem1d VERSION [0-9.]+ ")
string(REGEX REPLACE "^project\\(fem1d VERSION ([0-9.]+) .*" "\\1" version "${project}")
if(NOT version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "release: CMakeLists.txt gives no version in project(fem1d VERSION ...)")
endif()
find_program(GIT git)
if(NOT GIT)
  message(FATAL_ERROR "release: needs git (Debian: apt-get install git)")
endif()
execute_process(COMMAND ${GIT} -C ${top} status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "release: ${top} is not a git checkout; a release is made from one")
endif()
if(changes)
  message(NOTICE "release: uncommitted changes are not in the release, which holds HEAD:\n${changes}")
endif()
set(name fem1d-${version})
execute_process(COMMAND ${GIT} -C ${top} -c tar.umask=0022 archive --format=tar.gz
                        --prefix=${name}/ -o ${CMAKE_CURRENT_BINARY_DIR}/${name}.tar.gz HEAD
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "release: ${name}.tar.gz")
