#!/usr/bin/env bash
# The Debian package, as a user gets it: CPack makes the .deb from the build, dpkg unpacks it
# into a scratch root, and the test checks what is in it (exactly these files, dependencies that
# dpkg-shlibdeps found, a valid desktop entry and AppStream metadata, icons of the right sizes),
# then starts the unpacked program under a private Xvfb until its main window shows.
#
# Usage: package.sh <cpack> <build-dir>. Set PACKAGE_SHOTS_DIR to keep the screenshot of the
# installed program's window.
set -euo pipefail

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [[ $# -ne 2 || ! -f "$2/CPackConfig.cmake" ]]; then
  echo "usage: $0 <cpack> <build-dir>" >&2
  exit 2
fi
CPACK="$1"
BUILD="$(cd "$2" && pwd)"
e2e_init package

ID=example.ktline.Settings
EXPECTED_FILES="./usr/bin/settings
./usr/share/applications/$ID.desktop
./usr/share/icons/hicolor/128x128/apps/$ID.png
./usr/share/icons/hicolor/32x32/apps/$ID.png
./usr/share/icons/hicolor/48x48/apps/$ID.png
./usr/share/icons/hicolor/64x64/apps/$ID.png
./usr/share/icons/hicolor/scalable/apps/$ID.svg
./usr/share/metainfo/$ID.metainfo.xml"

# ---- Make the package -------------------------------------------------------------------------
"$CPACK" --config "$BUILD/CPackConfig.cmake" -B "$E2E_WORKDIR/cpack" >"$E2E_WORKDIR/cpack.log" 2>&1 ||
  e2e_fail "cpack failed: $(cat "$E2E_WORKDIR/cpack.log")"
DEB="$(find "$E2E_WORKDIR/cpack" -maxdepth 1 -name '*.deb')"
[[ "$(wc -l <<<"$DEB")" -eq 1 && -f "$DEB" ]] || e2e_fail "expected one .deb, found: '$DEB'"
e2e_log "ok   $(basename "$DEB")"

depends="$(dpkg-deb -f "$DEB" Depends)"
# What the program links (found by dpkg-shlibdeps, with versions) and the platform plugins it loads.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libxcb1 qt6-qpa-plugins; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || e2e_fail "Depends lacks $lib: $depends"
done
[[ "$depends" == *"libqt6widgets6 (>= "* ]] || e2e_fail "Depends has no versions from dpkg-shlibdeps: $depends"
e2e_log "ok   Depends: $depends"

# ---- Unpack it and look inside ----------------------------------------------------------------
ROOT="$E2E_WORKDIR/root"
dpkg -x "$DEB" "$ROOT"
files="$(cd "$ROOT" && find . -type f -o -type l | LC_ALL=C sort)"
[[ "$files" == "$EXPECTED_FILES" ]] || e2e_fail "files in the package:
$files
expected:
$EXPECTED_FILES"
e2e_log "ok   the package holds exactly the program, its desktop entry, metadata and icons"

desktop-file-validate "$ROOT/usr/share/applications/$ID.desktop" || e2e_fail "desktop-file-validate found problems"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/$ID.metainfo.xml" >"$E2E_WORKDIR/appstream.log" 2>&1 ||
  e2e_fail "appstreamcli validate failed: $(cat "$E2E_WORKDIR/appstream.log")"
e2e_log "ok   desktop entry and AppStream metadata validate"
grep -qx "Icon=$ID" "$ROOT/usr/share/applications/$ID.desktop" || e2e_fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$ROOT/usr/share/metainfo/$ID.metainfo.xml" ||
  e2e_fail "the metadata does not launch the desktop entry"

for size in 32 48 64 128; do
  got="$(identify -format '%wx%h' "$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png")"
  [[ "$got" == "${size}x${size}" ]] || e2e_fail "the ${size}x${size} icon is $got"
done
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$ROOT/usr/share/icons/hicolor/scalable/apps/$ID.svg" ||
  e2e_fail "the scalable icon is no SVG"
e2e_log "ok   icons at 32, 48, 64 and 128 pixels, and scalable"

# ---- Start the unpacked program ---------------------------------------------------------------
e2e_take_app "$ROOT/usr/bin/settings"
e2e_start_x 1280x1024x24
e2e_start_main
e2e_log "ok   the installed program's main window is up, the card painted in it"
# The desktop ties the window to its entry (and so to the icon) by the window's class.
wm_class="$(grep '^StartupWMClass=' "$ROOT/usr/share/applications/$ID.desktop" | cut -d= -f2)"
[[ "$(xprop -id "$MAIN" WM_CLASS)" == *"\"$wm_class\"" ]] ||
  e2e_fail "window class $(xprop -id "$MAIN" WM_CLASS) does not end in the entry's StartupWMClass '$wm_class'"
xprop -id "$MAIN" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "the window shows no 32 x 32 icon"
e2e_log "ok   its class is the entry's StartupWMClass, and it carries the icon"
shot="$(e2e_screenshot installed)"
if [[ -n "${PACKAGE_SHOTS_DIR:-}" ]]; then
  mkdir -p "$PACKAGE_SHOTS_DIR"
  cp -f "$shot" "$PACKAGE_SHOTS_DIR"/
fi
e2e_pass
