#!/usr/bin/env bash
# The CPU a user pays, measured as a user runs the program: a fresh Xvfb
# screen, the program started, the simulator entered with the keyboard, the
# throttle pushed (or left at rest), then the CPU time of the program and of
# the X server read from /proc over a number of seconds.
#
#   scripts/measure-cpu.sh [--program PATH] [--size WxH] [--seconds N]
#                          [--mode flying|rest|bare|bare-small|bare-dial|bare-dials]
#                          [--shot FILE]
#                          [--panel LETTERS] [--turn] [--zoom 1|2|4]
#
# --panel opens the configuration panel first and presses Alt with each
# access letter, then OK: "h" the HSI, "d" RMI ADF, "i" RMI VOR, "a" ADF,
# "n" the radials on the chart ("hi" both dials). --turn sets the heading
# marker half a turn away, so that the cards turn at every tick for the 27
# seconds the turn takes (keep --seconds under 25). --zoom zooms the chart
# with "+" once (x2) or twice (x4) before the throttle is pushed.
#
# "bare" measures the yardstick instead: a bare Qt window repainting a
# map-sized bitmap every 150 ms (build/balise_barewindow); "bare-dial" and
# "bare-dials" the floor of a turning card: the symbol-sized rectangle and one
# or two dials of the program's size at that screen repainted whole every
# 150 ms, each copied whole from a face first. Prints one line:
#   size mode program% xserver% total% (percent of one core) and the
#   program's peak resident memory (VmHWM)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=$here/build/balise
size=1920x1080
seconds=30
mode=flying
shot=
panel=
turn=
zoom=1
while [ $# -gt 0 ]; do
  case $1 in
    --program) program=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --mode) mode=$2; shift 2 ;;
    --shot) shot=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    --turn) turn=1; shift ;;
    --zoom) zoom=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "$tool is needed (apt-get install xvfb xdotool)" >&2; exit 2; }
done

runtime=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# A display number nobody uses, chosen by the X server itself, so that runs
# side by side never share one.
Xvfb -displayfd 3 -screen 0 ${size}x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xserver=$!
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$runtime/display")
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Its own runtime folder: a copy running elsewhere does not stop this one.
export XDG_RUNTIME_DIR=$runtime
export QT_QPA_PLATFORM=xcb
case $mode in
  bare) "$here/build/balise_barewindow" & app=$! ;;
  bare-small) "$here/build/balise_barewindow" --small & app=$! ;;
  bare-dial | bare-dials)
    # The dials' side in the program's layout at these screens.
    case ${size%x*} in 1024) side=219 ;; 1920) side=308 ;; 3840) side=616 ;; *) side=$((${size%x*} * 16 / 100)) ;; esac
    "$here/build/balise_barewindow" "--${mode#bare-}" "$side" & app=$! ;;
  *) "$program" & app=$! ;;
esac

# The program's visible windows, waited for (a loaded machine starts slowly)
# until they are other than $1.
windows_other_than() {
  local shown=
  for _ in $(seq 120); do
    shown=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort | tr '\n' ' ' || true)
    [ -n "$shown" ] && [ "$shown" != "$1" ] && break
    sleep 0.5
  done
  echo "$shown"
}

# The start screen, then Enter on its default button opens the simulator.
sleep 1
if [ "$mode" = flying ] || [ "$mode" = rest ]; then
  # The loading box comes first: the start screen is there when the set of
  # windows has stayed the same for two seconds.
  start=$(windows_other_than "")
  for _ in $(seq 60); do
    sleep 2
    now=$(windows_other_than "")
    [ "$now" = "$start" ] && break
    start=$now
  done
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -1 || true)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key Return
  windows_other_than "$start" >/dev/null
  sleep 1
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -1 || true)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
  if [ -n "$panel" ]; then
    xdotool key alt+n
    sleep 2
    for letter in $(echo "$panel" | grep -o .); do xdotool key "alt+$letter"; sleep 0.5; done
    xdotool key alt+k
    sleep 2
    [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
  fi
  case $zoom in 2) xdotool key plus ;; 4) xdotool key plus plus ;; esac
  if [ "$mode" = flying ]; then
    for _ in $(seq 8); do xdotool key 8; done
  else
    for _ in $(seq 8); do xdotool key 2; done
  fi
  # 36 steps of 5 degrees: the marker half a turn from the heading.
  [ -n "$turn" ] && for _ in $(seq 36); do xdotool key 9; done
  sleep 2
fi

ticks() {  # user + system clock ticks of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}
a0=$(ticks $app); x0=$(ticks $xserver); t0=$(date +%s.%N)
sleep "$seconds"
a1=$(ticks $app); x1=$(ticks $xserver); t1=$(date +%s.%N)
[ -n "$shot" ] && import -window root "$shot"
hz=$(getconf CLK_TCK)
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")
awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" \
    -v size="$size" -v mode="$mode${turn:+ turning}${panel:+ panel $panel} x$zoom" -v hwm="$hwm" 'BEGIN {
  t = t1 - t0
  printf "%s %s program %.2f%% xserver %.2f%% total %.2f%% VmHWM %.0f MB\n", size, mode,
         100 * a / hz / t, 100 * x / hz / t, 100 * (a + x) / hz / t, hwm / 1024
}'
