#!/usr/bin/env bash
# Checks of what `cmake --install` puts on a desktop, run by ctest:
#   install_checks.sh <check> <build folder> <application id> [args...]
# Each check prints what it found wrong and exits non-zero.
set -euo pipefail
check=$1 build=$2 id=$3
shift 3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A staged install under a temporary DESTDIR; removed on exit.
stage() {
  staged=$(mktemp -d)
  trap 'rm -rf "$staged"' EXIT
  DESTDIR=$staged cmake --install "$build" --prefix /usr/local >/dev/null
  root=$staged/usr/local
}

# Width and height from a PNG's header chunk, as "WxH".
png_size() {
  local bytes
  bytes=$(od -An -tx1 -j0 -N24 "$1" | tr -d ' \n')
  [ "${bytes:0:16}" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
  echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}

sizes=(16 32 48 64 128 256)

# The freedesktop menu's main categories.
main_categories='AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility'

# Fails unless the text names every instrument and exercise of the program.
names_everything() {
  local what=$1 text=$2 word
  shift 2
  for word in "$@"; do
    grep -qiF -- "$word" <<<"$text" || fail "$what does not name $word"
  done
}

case $check in
  staged-files)
    stage
    expected=(bin/balise
              "share/applications/$id.desktop"
              "share/icons/hicolor/scalable/apps/$id.svg"
              share/man/man6/balise.6
              "share/metainfo/$id.metainfo.xml")
    for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
    want=$(printf '%s\n' "${expected[@]}" | sort)
    got=$(cd "$staged" && find . ! -type d | sed 's|^\./||' | sort)
    got_rel=$(printf '%s\n' "$got" | sed 's|^usr/local/||')
    if [ "$want" != "$got_rel" ] || printf '%s\n' "$got" | grep -qv '^usr/local/'; then
      diff <(echo "$want") <(echo "$got") >&2 || true
      fail "the staged install differs from the expected files"
    fi
    [ -x "$root/bin/balise" ] || fail "bin/balise is not executable"
    cmp -s "$root/share/icons/hicolor/scalable/apps/$id.svg" "$1" ||
      fail "the scalable icon is not the program's icon drawing"
    out=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1) ||
      { echo "$out" >&2; fail "appstreamcli validate-tree"; }
    ;;

  desktop-entry)
    file=$build/desktop/$id.desktop
    wm_class=$1
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out" >&2; fail "desktop-file-validate"; }
    # Hints are advice (Simulation is usually paired with Game, which this is
    # not); errors and warnings are not.
    if echo "$out" | grep -E ': (error|warning):' >&2; then fail "desktop-file-validate"; fi
    for line in "Name=Balise" "Exec=balise" "Icon=$id" "StartupWMClass=$wm_class"; do
      grep -qxF "$line" "$file" || fail "no line $line"
    done
    grep -qE '^Categories=(.*;)?Education;' "$file" || fail "not in the Education category"
    # A menu lists the program under each main category it names: one only.
    mains=$(sed -n 's/^Categories=//p' "$file" | tr ';' '\n' | grep -cxE "$main_categories" || true)
    [ "$mains" = 1 ] || fail "$mains main categories, not one"
    # What a menu's tooltip says names the instruments, not only the first three.
    for word in VOR ADF RMI HSI DME; do
      grep -q "^Comment=.*$word" "$file" || fail "the comment does not name the $word"
      grep -q "^Comment\[fr\]=.*$word" "$file" || fail "the French comment does not name the $word"
    done
    for key in GenericName Comment Keywords; do
      grep -q "^$key=." "$file" || fail "no untranslated $key"
      grep -q "^$key\[fr\]=." "$file" || fail "no French $key"
    done
    ;;

  metainfo)
    file=$build/desktop/$id.metainfo.xml
    out=$(appstreamcli validate --no-net --strict "$file" 2>&1) ||
      { echo "$out" >&2; fail "appstreamcli validate"; }
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$file" ||
      fail "the launchable is not the desktop entry $id.desktop"
    grep -qF "<release version=\"$1\" date=\"$2\"" "$file" || fail "no release $1 of $2"
    mains=$(grep -oE '<category>[^<]*</category>' "$file" | sed 's/<[^>]*>//g' |
            grep -cxE "$main_categories" || true)
    [ "$mains" = 1 ] || fail "$mains main categories, not one"
    # The description's untranslated paragraphs.
    english=$(awk '/<description>/ { d = 1 } /<\/description>/ { d = 0 }
                   d && /<p xml:lang=/ { fr = 1 } d && !fr { print } /<\/p>/ { fr = 0 }' "$file")
    names_everything "the description" "$english" VOR ADF RMI HSI DME wind track Ctrl
    ;;

  icon-sizes)
    for s in "${sizes[@]}"; do
      png=$build/icons/${s}x${s}/$id.png
      [ -f "$png" ] || fail "no icon $png"
      size=$(png_size "$png")
      [ "$size" = "${s}x${s}" ] || fail "$png is $size, not ${s}x${s}"
    done
    ;;

  manual-page)
    page=$build/desktop/balise.6
    # The way lintian formats a page, and groff with every warning on.
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
          man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man: $out"
    [ -z "$out" ] || { echo "$out" >&2; fail "man reports warnings"; }
    out=$(groff -ww -k -man -Tutf8 -z "$page" 2>&1) || fail "groff: $out"
    [ -z "$out" ] || { echo "$out" >&2; fail "groff reports warnings"; }
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    for section in NOM SYNOPSIS DESCRIPTION FICHIERS; do
      grep -q "^$section" <<<"$text" || fail "no section $section"
    done
    grep -q 'balise.lock' <<<"$text" || fail "the lock file is not named"
    # The lock's folders as the program chooses them, and its exit statuses.
    for folder in /run/user/ .local/state/balise; do
      grep -qF "$folder" <<<"$text" || fail "the lock folder $folder is not named"
    done
    status=$(sed -n '/^ÉTAT DE SORTIE/,/^[A-Z]/p' <<<"$text")
    for code in 0 1; do
      grep -qE "^ +$code( |$)" <<<"$status" || fail "the exit status $code is not described"
    done
    names_everything "the manual page" "$text" VOR ADF RMI HSI DME vent trace Ctrl+clic "Où suis-je"
    ;;

  window-class)
    # The built program under a virtual X server: every window it maps carries
    # the class the desktop entry names, so that docks group them with it.
    wm_class=$1
    for tool in xvfb-run xwininfo; do
      command -v "$tool" >/dev/null || fail "$tool is needed"
    done
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    export XDG_RUNTIME_DIR=$runtime
    # The X11 platform whatever the caller's environment asks for, and a lock
    # of its own, so that a copy the user has open is not "another copy".
    export QT_QPA_PLATFORM=xcb BALISE_TEST_LOCK_FOLDER=$runtime
    unset WAYLAND_DISPLAY
    # shellcheck disable=SC2016
    classes=$(xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
      "$1" & pid=$!
      for _ in $(seq 1 100); do
        sleep 0.1
        xwininfo -root -tree | grep -q "\"Balise" && break
      done
      sleep 0.3
      xwininfo -root -tree | grep -oE "\": \(\"[^\"]*\" \"[^\"]*\"\)" || true
      kill "$pid"; wait "$pid" || true' _ "$build/balise")
    [ -n "$classes" ] || fail "no window of the program came up"
    if echo "$classes" | grep -vF "(\"balise\" \"$wm_class\")" >&2; then
      fail "windows of another class than $wm_class"
    fi
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
