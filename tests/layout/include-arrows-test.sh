#!/usr/bin/env bash
# The include-arrow check on small trees made here: it passes the allowed includes and fails on
# each wrong one, naming it.
set -uo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

tree() {  # tree FILE INCLUDE...: a fresh tree whose FILE includes each INCLUDE
  rm -rf "$root"/*
  local file=$1; shift
  mkdir -p "$root/$(dirname "$file")"
  for include in "$@"; do echo "#include \"$include\"" >>"$root/$file"; done
}
expect() {  # expect STATUS TEXT: the check's exit status and a text of its output
  local output status
  output=$("$check" "$root" 2>&1); status=$?
  if [ "$status" -ne "$1" ] || ! grep -qF -- "$2" <<<"$output"; then
    echo "FAILED: expected status $1 and \"$2\", got $status: $output"; failures=$((failures + 1))
  fi
}

tree zip/A.cpp "zip/B.h" "platform/FileSystem.h" "base/Text.h" "zlib.h"
expect 0 "include arrows: fine"
for wrong in winsys/gdi/Bitmap.h toolkit/Form.h skin/SkinData.h app/Main.h; do
  tree zip/A.cpp "base/Text.h" "$wrong"
  expect 1 "zip/A.cpp:2: zip/ must not include ${wrong%%/*}/"
  tree http/NetX.h "$wrong"
  expect 1 "http/NetX.h:1: http/ must not include ${wrong%%/*}/"
done
tree winsys/user/Window.cpp "http/NetHTTP.h"
expect 1 "winsys/ must not include http/"
tree winsys/user/Window.cpp "zip/ZipArchiver.h"
expect 1 "winsys/ must not include zip/"
tree base/Text.cpp "platform/FileSystem.h"
expect 1 "base/ must not include platform/"
tree app/Main.cpp "skin/SkinData.h" "zip/ZipArchiver.h" "http/NetHTTP.h"
expect 0 "include arrows: fine"
# Inside winsys/: gdi below user, user below the displays, the displays apart, the choice on top.
tree winsys/backend/DisplayChoice.cpp "winsys/backend/headless/HeadlessBackend.h" \
  "winsys/backend/sdl/SdlBackend.h" "winsys/user/Backend.h" "winsys/gdi/Bitmap.h"
expect 0 "include arrows: fine"
tree winsys/backend/sdl/SdlBackend.cpp "winsys/backend/sdl/SdlBackend.h" "winsys/user/User.h" "winsys/gdi/Icon.h"
expect 0 "include arrows: fine"
while read -r file include part; do
  tree "$file" "winsys/gdi/Region.h" "$include"
  expect 1 "$file:2: ${file%/*}/ must not include $part/"
done <<'CASES'
winsys/gdi/DC.cpp winsys/user/Window.h winsys/user
winsys/user/Desktop.h winsys/backend/headless/HeadlessBackend.h winsys/backend/headless
winsys/user/Desktop.cpp winsys/backend/DisplayChoice.h winsys/backend
winsys/backend/headless/HeadlessBackend.cpp winsys/backend/sdl/SdlBackend.h winsys/backend/sdl
winsys/backend/sdl/SdlBackend.h winsys/backend/DisplayChoice.h winsys/backend
CASES
exit $((failures > 0))
