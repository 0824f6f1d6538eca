#!/usr/bin/env bash
# Installs the Debian packages Balise needs to build, test and run.
set -euo pipefail
packages=(build-essential cmake ccache qt6-base-dev qt6-svg-dev qt6-multimedia-dev libgl-dev libgtest-dev
          libbenchmark-dev qt6-qpa-plugins libqt6sql6-sqlite qt6-wayland fonts-liberation xvfb xauth)
# Checking the installed files and building the Debian package.
packages+=(desktop-file-utils appstream man-db groff dpkg-dev file lintian x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# Another installation may be running (a school machine's automatic updates):
# wait for it rather than fail. apt-get waits for dpkg's lock when told to; the
# package lists' lock, which `apt-get update` takes, it does not wait for, so
# the update is tried again while another holds that lock.
wait_minutes=10
update_lists() {
  local out rc waited=0
  while :; do
    rc=0
    out=$(LC_ALL=C apt-get update -q 2>&1) || rc=$?
    if [ "$rc" -eq 0 ]; then
      printf '%s\n' "$out"
      return 0
    fi
    if ! grep -q 'Could not get lock' <<<"$out" || [ "$waited" -ge $((wait_minutes * 60)) ]; then
      printf '%s\n' "$out" >&2
      return "$rc"
    fi
    [ "$waited" -eq 0 ] && echo "install-deps: another package manager runs; waiting for it" >&2
    sleep 5
    waited=$((waited + 5))
  done
}
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  update_lists
  apt-get install -y -q -o DPkg::Lock::Timeout=$((wait_minutes * 60)) "${missing[@]}"
else
  echo "Balise needs these Debian packages; run:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
