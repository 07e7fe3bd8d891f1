#!/bin/sh
# Installs what fem1d's build needs, plus any Debian packages named as arguments,
# through apt-get. Does nothing when all of them are already installed.
set -eu
missing=
for pkg in cmake make g++ libeigen3-dev "$@"; do
  dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' ||
    missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "deps.sh: missing Debian packages:$missing" >&2
  echo "deps.sh: install them as root: apt-get install$missing" >&2
  exit 1
fi
echo "deps.sh: installing$missing" >&2
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
