#!/usr/bin/env bash
# Installs the Debian packages Balise needs to build, test and run.
set -euo pipefail
packages=(build-essential cmake qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
          libbenchmark-dev qt6-qpa-plugins qt6-wayland fonts-liberation xvfb xauth)
# Checking the installed files and building the Debian package.
packages+=(desktop-file-utils appstream man-db groff dpkg-dev file lintian x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
else
  echo "Balise needs these Debian packages; run:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
