# Compresses the file IN into the file OUT as gzip -9n does, at the highest level
# and with no name or time stamp in the header, with the gzip program GZIP:
#   cmake -D GZIP=/usr/bin/gzip -D IN=fem1d.1 -D OUT=fem1d.1.gz -P cmake/gzip.cmake
# The build runs it for the manual page and the changelog; through execute_process,
# the files need no shell to be redirected. OUT appears only once it is whole.
execute_process(COMMAND ${GZIP} -9n INPUT_FILE ${IN} OUTPUT_FILE ${OUT}.new COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUT}.new ${OUT})
