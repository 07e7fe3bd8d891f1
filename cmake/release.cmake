# Makes the source release fem1d-VERSION.tar.gz in the current folder, with its
# SHA-256 beside it in fem1d-VERSION.tar.gz.sha256, which sha256sum -c checks. It holds
# the committed tree of this checkout (HEAD), every tracked file and nothing else,
# under the top folder fem1d-VERSION/. VERSION is the changelog's newest.
#
#   cmake -P cmake/release.cmake
#
# git archive writes what git stores, not what is on disk: each entry has the commit's
# time, owner root and mode 644 or 755. What a user's git settings could change is
# fixed here: the umask of the entries, line ends, and the compressor. Since git 2.38,
# git compresses with a gzip of its own unless told otherwise, and older gits call
# gzip -cn, which gives other bytes; so gzip -cn is named here, without the GZIP
# variable, through which gzip takes options.
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
set(top ${CMAKE_CURRENT_LIST_DIR}/..)
find_program(GIT git)
find_program(GZIP gzip)
if(NOT GIT OR NOT GZIP)
  message(FATAL_ERROR "release: needs git and gzip (Debian: apt-get install git gzip)")
endif()
# Reading the status writes nothing: no refresh of the checkout's index.
execute_process(COMMAND ${GIT} --no-optional-locks -C ${top} status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "release: ${top} is not a git checkout; a release is made from one")
endif()
if(changes)
  message(NOTICE "release: uncommitted changes are not in the release, which holds HEAD:\n${changes}")
endif()
set(name fem1d-${FEM1D_VERSION})
set(tarball ${CMAKE_CURRENT_BINARY_DIR}/${name}.tar.gz)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=GZIP
                        ${GIT} -C ${top} -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf
                        -c "tar.tar.gz.command=gzip -cn" archive --format=tar.gz
                        --prefix=${name}/ -o ${tarball} HEAD
                COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${tarball} sum)
file(WRITE ${tarball}.sha256 "${sum}  ${name}.tar.gz\n")
message(STATUS "release: ${name}.tar.gz, SHA-256 ${sum}, in ${name}.tar.gz.sha256")
