#!/usr/bin/env bash
# Builds the Debian package in the build folder, checks it with lintian,
# installs it on this machine with apt-get, starts the installed program
# headless, then purges the package and checks that none of its files stay.
# Installs and removes a package: run as root, on a machine meant for it (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${BALISE_BUILD_DIR:-build}")

fail() {
  echo "package-check: FAIL: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root: it installs and removes the package"
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=300 -o Dpkg::Use-Pty=0 "$@"; }

desktop_entries=("$build"/desktop/*.desktop)
if [ ${#desktop_entries[@]} -ne 1 ] || [ ! -f "${desktop_entries[0]}" ]; then
  fail "configure and build $build first"
fi
id=$(basename "${desktop_entries[0]}" .desktop)

echo "== package"
rm -f "$build"/balise_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/balise_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no balise_*.deb"; fi
deb=${debs[0]}
basename "$deb"
dpkg-deb -f "$deb" Package Version Architecture Section Depends

echo "== lintian"
# Every error fails the check. Informational tags are shown.
lintian_rc=0
lintian_out=$(lintian --fail-on error -I "$deb" 2>&1) ||
  lintian_rc=$?
grep -v 'running with root privileges' <<<"$lintian_out" || true
[ "$lintian_rc" -eq 0 ] || fail "lintian reports errors"

echo "== install"
# The package lists may be missing on a fresh machine: fetch them and retry.
if ! apt_get install --reinstall "$deb"; then
  apt-get update -q
  apt_get install --reinstall "$deb"
fi
[ -x /usr/bin/balise ] || fail "no /usr/bin/balise"
[ "$(command -v balise)" = /usr/bin/balise ] || fail "balise is not found in the PATH"
installed=$(dpkg -L balise)
expected=(/usr/bin/balise
          "/usr/share/applications/$id.desktop"
          "/usr/share/icons/hicolor/scalable/apps/$id.svg"
          "/usr/share/metainfo/$id.metainfo.xml"
          /usr/share/man/man6/balise.6.gz)
for side in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${side}x${side}/apps/$id.png")
done
# A slimmed machine may keep dpkg from unpacking some paths (manual pages,
# documentation): such a file must then be in the package, not on disk.
excluded_here() {
  local f=$1 kind pattern verdict=1
  while read -r kind pattern; do
    # shellcheck disable=SC2053
    [[ $f == $pattern ]] || continue
    if [ "$kind" = path-exclude ]; then verdict=0; else verdict=1; fi
  done < <(cat /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null |
           sed -nE 's/^(path-exclude|path-include)[ =]+(.*)$/\1 \2/p')
  return $verdict
}
packaged=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\.||')
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$packaged" || fail "the package does not hold $f"
  if excluded_here "$f"; then
    echo "$f: left out by this machine's dpkg configuration"
    continue
  fi
  grep -qxF "$f" <<<"$installed" || fail "dpkg -L does not list $f"
  [ -f "$f" ] || fail "$f is not on disk"
done
desktop-file-validate "/usr/share/applications/$id.desktop"
if ! excluded_here /usr/share/man/man6/balise.6.gz; then
  [ "$(man -w balise)" = /usr/share/man/man6/balise.6.gz ] || fail "man does not find balise(6)"
fi

echo "== start the installed program"
# The program takes its single-instance lock, one per user, once its
# simulator window is built; holding it a moment later, it has reached its
# event loop. flock tells whether the lock is held.
uid=$(id -u)
held() {
  local lock
  for lock in "/run/user/$uid/balise.lock" "$(getent passwd "$uid" | cut -d: -f6)/.local/state/balise/balise.lock"; do
    [ -e "$lock" ] && ! flock -n "$lock" true 2>/dev/null && return 0
  done
  return 1
}
held && fail "another copy of balise runs: it holds the lock"
QT_QPA_PLATFORM=offscreen balise &
pid=$!
# A failed check must not leave the program running with the lock.
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 150); do
  held && break
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended at start-up"
  sleep 0.1
done
held || fail "the installed program did not come up in 15 s"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the installed program ended after start-up"
kill "$pid"
wait "$pid" || true
trap - EXIT
echo "came up (pid $pid), stopped"

echo "== remove"
files=()
while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done <<<"$installed"
apt_get purge balise
dpkg-query -W -f='${Status}' balise 2>/dev/null | grep -q 'install ok installed' &&
  fail "balise is still installed"
for f in "${files[@]}"; do
  [ ! -e "$f" ] || fail "$f is still there"
done
echo "removed: none of its ${#files[@]} files stays"
