#!/bin/sh
# Installs the Debian packages the build needs when any is missing. As root it runs apt-get;
# otherwise it prints the one line to run and fails.
# Usage: install-deps.sh [extra package ...]
set -e
PKGS="cmake ninja-build g++ make pkg-config qt6-base-dev libxcb1-dev qt6-image-formats-plugins libgtest-dev libbenchmark-dev desktop-file-utils zip xvfb openbox $*"
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing Debian packages. Run as root:"
  echo "  apt-get install -y$missing"
  exit 1
fi
