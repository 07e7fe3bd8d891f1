# Makes the source release fem1d-VERSION.tar.gz in the current folder, with its
# SHA-256 beside it in fem1d-VERSION.tar.gz.sha256, which sha256sum -c checks. It holds
# the committed tree of this checkout (HEAD), every tracked file and nothing else,
# under the top folder fem1d-VERSION/. VERSION is the changelog's newest.
#
#   cmake -P cmake/release.cmake
#
# git archive writes what git stores, not what is on disk: each entry has the commit's
# time, owner root and mode 644 or 755. No config or attributes of the user's git change
# the bytes (see below), and what git's defaults leave open is fixed: the umask of the
# entries, the line end of text, and the compressor. Since git 2.38, git compresses with
# a gzip of its own unless told otherwise, and older gits call gzip -cn, which gives
# other bytes; so gzip -cn is named here, without the GZIP variable, through which gzip
# takes options.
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
execute_process(COMMAND ${GIT} -C ${top} rev-parse --verify HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GIT} -C ${top} rev-parse --git-path objects
                OUTPUT_VARIABLE objects OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(objects ${objects} ABSOLUTE BASE_DIR ${top})
# git archive runs in a scratch repository, which borrows this checkout's objects and
# has no config and no info/attributes, so the tree's own .gitattributes are the only
# attributes. git reads no system config or attributes (GIT_CONFIG_NOSYSTEM,
# GIT_ATTR_NOSYSTEM), and the user's (~/.gitconfig, ~/.config/git/config and
# ~/.config/git/attributes) only from the scratch repository, where HOME and
# XDG_CONFIG_HOME point. GIT_CONFIG_GLOBAL, which git 2.32 and later read instead of
# ~/.gitconfig, is unset, and so are GIT_CONFIG_PARAMETERS and GIT_CONFIG_COUNT, which
# carry settings in the environment.
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}.git)
file(REMOVE_RECURSE ${scratch})
set(git ${CMAKE_COMMAND} -E env --unset=GZIP --unset=GIT_CONFIG_GLOBAL --unset=GIT_CONFIG_PARAMETERS
        --unset=GIT_CONFIG_COUNT GIT_CONFIG_NOSYSTEM=1 GIT_ATTR_NOSYSTEM=1 HOME=${scratch}
        XDG_CONFIG_HOME=${scratch} ${GIT} --git-dir=${scratch})
execute_process(COMMAND ${git} init --quiet --bare --template= COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${scratch}/objects/info/alternates "${objects}\n")
execute_process(COMMAND ${git} -c tar.umask=0022 -c core.eol=lf
                        -c "tar.tar.gz.command=gzip -cn" archive --format=tar.gz
                        --prefix=${name}/ -o ${tarball} ${commit}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${scratch})
file(SHA256 ${tarball} sum)
file(WRITE ${tarball}.sha256 "${sum}  ${name}.tar.gz\n")
message(STATUS "release: ${name}.tar.gz, SHA-256 ${sum}, in ${name}.tar.gz.sha256")
