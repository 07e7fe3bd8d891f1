#!/usr/bin/env bash
# The table of platforms in docs/numerics.md agrees with CONTRIBUTING.md's table of
# builds, which CI checks build by build: each architecture that it names has a build
# of that name there, whose x(0) is the one that it gives.
# Usage: platforms_test.sh SOURCE_DIR
set -euo pipefail
readme=$1/tests/readme.sh
pairs=$("$readme" architectures)
status=0
while read -r arch x0; do
  built=$("$readme" build-x0 "$arch" 2>/dev/null) || built=''
  if [ -z "$built" ]; then
    echo "docs/numerics.md's table of platforms names $arch, which CONTRIBUTING.md's table of builds lacks: add its build there"
    status=1
  elif [ "$built" != "$x0" ]; then
    echo "docs/numerics.md's table of platforms gives x(0) = $x0 for $arch, and CONTRIBUTING.md's table of builds" \
      "$built, which CI checks: make the pages again with CONTRIBUTING.md's command, which fills the row in from that table"
    status=1
  fi
done <<<"$pairs"
[ $status != 0 ] || echo "docs/numerics.md's $(wc -l <<<"$pairs") architectures have their builds' x(0)"
exit $status
