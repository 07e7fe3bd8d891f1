#!/bin/sh
# Fails, naming the Debian package to install, unless every TOOL is on PATH. The
# tests install nothing themselves: the README's test command installs what they use,
# deps.sh's test set (./deps.sh --list-tests), and where that set lacks PACKAGE, the
# message says so.
# Usage: need.sh TOOL:PACKAGE...
deps=$(dirname "$0")/../deps.sh
status=0
for tool in "$@"; do
  name=${tool%%:*} package=${tool#*:}
  command -v "$name" >/dev/null 2>&1 && continue
  status=1
  if "$deps" --list-tests | grep -qxF "$package"; then
    echo "needs $name (Debian: apt-get install $package, which ./deps.sh --tests installs)"
  else
    echo "needs $name, from the Debian package $package, which deps.sh's test set (./deps.sh --list-tests)" \
      "lacks: add $package to the tests='...' in deps.sh"
  fi
done
exit $status
