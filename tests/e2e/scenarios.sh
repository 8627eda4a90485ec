#!/usr/bin/env bash
# The real program in a real window, driven as a user drives it: scenarios.sh NAME
#   TARVELLO  the program;  PACKAGE  the demo package;  PACK  tarvello-pack;  SHOTS  a folder for
#   the screenshots that the tests take on the way
# The texts of the messages are checked on the same road without the window (tests/installer);
# here a message is a box with the application's title that the user acknowledges.
source "$(dirname "$0")/fixture.sh"

main_title="Actualizar el Programa Tesvira"
cp "$PACKAGE" "$E2E_WWW/tesvira.zip"
e2e_control_file "Tesvira" "marca-2018" "" "-" "-"

# Waits for a message box, keeps its picture, presses its OK button with the keyboard.
acknowledge_message() {
  local box
  box=$(e2e_window tarvello 30) || e2e_fail "no message box; $(cat "$E2E_WORK/stderr")"
  sleep 0.3
  e2e_screenshot "$box" "$SHOTS/e2e-$1.png"
  window_key "$box" Return
}
expect_end() {
  e2e_wait_exit "${1:-10}"
  [ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status; $(cat "$E2E_WORK/stderr")"
}
ready_window() {
  e2e_window "$main_title" 30 || e2e_fail "the window did not open; $(cat "$E2E_WORK/stderr")"
}

e2e_display
case $1 in
full)
  e2e_serve
  e2e_start
  window=$(ready_window)
  sleep 0.3
  e2e_click_continuar "$window"
  for _ in $(seq 300); do [ -f "$E2E_HOME/Desktop/TesviraWindows18_19.desktop" ] && break; sleep 0.1; done
  sleep 0.5
  e2e_screenshot "$window" "$SHOTS/e2e-finished.png"
  [ -x "$E2E_INSTALL/TesviraWindows18_19.exe" ] || e2e_fail "the program is not there, or not executable"
  cmp -s "$E2E_INSTALL/datos/cursos/1eso.txt" <(bsdtar -xOf "$PACKAGE" datos/cursos/1eso.txt) || e2e_fail "data not unpacked"
  [ -z "$(find "$E2E_INSTALL" -iname '*.dll')" ] || e2e_fail "a library file was unpacked"
  [ ! -e "$E2E_INSTALL/tesvira.zip" ] || e2e_fail "the package was left"
  [ "$(cat "$E2E_INSTALL/tesvira18_19/actualiza")" = $'marca-2018\r' ] || e2e_fail "marker file"
  grep -q "$E2E_INSTALL/TesviraWindows18_19.exe" "$E2E_HOME/Desktop/TesviraWindows18_19.desktop" || e2e_fail "desktop entry"
  [ -s "$E2E_INSTALL/tesvira18_19/libcrypto.so.3" ] && [ -s "$E2E_INSTALL/tesvira18_19/libssl.so.3" ] || e2e_fail "libraries"
  e2e_click_cerrar "$window"
  expect_end
  ;;
closed)
  e2e_control_file "Tesvira" "marca" "" "cerrado" "  Volvemos en septiembre."
  e2e_serve
  e2e_start
  acknowledge_message closed
  expect_end
  xdotool search --onlyvisible --name "^$main_title\$" >/dev/null 2>&1 && e2e_fail "the window was shown"
  [ ! -e "$E2E_INSTALL/tesvira.zip" ] || e2e_fail "the package was fetched"
  ;;
unreachable)
  E2E_SERVER_URL="https://localhost:$(server_free_port)/" e2e_start
  acknowledge_message unreachable
  expect_end
  ;;
untrusted)
  SERVER_CERT=stranger e2e_serve
  e2e_start
  acknowledge_message untrusted
  expect_end
  ;;
cut-short)
  mkdir -p "$E2E_WORK/big" && head -c 3000000 /dev/urandom > "$E2E_WORK/big/datos.bin"
  "$PACK" folder "$E2E_WWW/tesvira.zip" "$E2E_WORK/big"
  SERVER_LOCATIONS='location = /tesvira.zip { limit_rate 300k; }' e2e_serve
  e2e_start
  window=$(ready_window)
  e2e_click_continuar "$window"
  sleep 2
  server_stop
  acknowledge_message cut-short
  expect_end
  [ ! -e "$E2E_INSTALL/tesvira18_19/actualiza" ] || e2e_fail "the short package was installed"
  ;;
not-an-archive)
  head -c 100000 /dev/urandom > "$E2E_WWW/tesvira.zip"
  e2e_serve
  e2e_start
  window=$(ready_window)
  e2e_click_continuar "$window"
  acknowledge_message not-an-archive
  sleep 0.5
  e2e_wait_exit 1
  [ "$e2e_status" = none ] || e2e_fail "the program ended after the archive error"
  e2e_click_cerrar "$window"
  expect_end
  ;;
cerrar-during-download)
  mkdir -p "$E2E_WORK/big" && head -c 3000000 /dev/urandom > "$E2E_WORK/big/datos.bin"
  "$PACK" folder "$E2E_WWW/tesvira.zip" "$E2E_WORK/big"
  SERVER_LOCATIONS='location = /tesvira.zip { limit_rate 100k; }' e2e_serve
  e2e_start
  window=$(ready_window)
  e2e_click_continuar "$window"
  sleep 1.5
  clicked=$(date +%s%N)
  e2e_click_cerrar "$window"
  # The program ends within half a second; the bound leaves room for a loaded machine.
  expect_end 1
  echo "ended $(( ($(date +%s%N) - clicked) / 1000000 )) ms after the click"
  [ ! -e "$E2E_INSTALL/tesvira18_19/actualiza" ] || e2e_fail "the installation went on"
  ;;
*)
  e2e_fail "no scenario $1"
  ;;
esac
echo "ok: $1"
