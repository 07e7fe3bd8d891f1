#!/bin/sh
# Fails, naming the Debian package to install, unless every TOOL is on PATH. The
# tests install nothing themselves: the README's test command installs what they use.
# Usage: need.sh TOOL:PACKAGE...
status=0
for tool in "$@"; do
  command -v "${tool%%:*}" >/dev/null 2>&1 ||
    { echo "needs ${tool%%:*} (Debian: apt-get install ${tool#*:})"; status=1; }
done
exit $status
