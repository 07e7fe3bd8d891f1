#!/usr/bin/env bash
# The README's table of platforms agrees with CONTRIBUTING.md's table of builds, which
# CI checks build by build: each architecture that the README names has a build of that
# name there, whose x(0) is the one the README gives.
# Usage: platforms_test.sh SOURCE_DIR
set -euo pipefail
readme=$1/tests/readme.sh
pairs=$("$readme" architectures)
status=0
while read -r arch x0; do
  built=$("$readme" build-x0 "$arch" 2>/dev/null) || built=''
  if [ -z "$built" ]; then
    echo "the README's table of platforms names $arch, which CONTRIBUTING.md's table of builds lacks: add its build there"
    status=1
  elif [ "$built" != "$x0" ]; then
    echo "the README gives x(0) = $x0 for $arch, and CONTRIBUTING.md's table of builds $built: CI checks the latter"
    status=1
  fi
done <<<"$pairs"
[ $status != 0 ] || echo "the README's $(wc -l <<<"$pairs") architectures have their builds' x(0)"
exit $status
