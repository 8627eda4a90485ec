#!/usr/bin/env bash
# The installer's road without the window, against a real HTTPS server: scenarios.sh NAME
#   TARVELLO  the installer-run program;  PACKAGE  the demo package;  PACK  tarvello-pack
source "$(dirname "$0")/../e2e/fixture.sh"

cp "$PACKAGE" "$E2E_WWW/tesvira.zip"
e2e_control_file "Tesvira" "marca-2018" "" "-" "-"
connection_failed=' Está fallando la conexión a Internet \r Repítela en otro momento. \r Pero si continúa el problema... habrá que buscar otra Red.'

run() {
  e2e_start
  e2e_wait_exit 50
  output=$(cat "$E2E_WORK/stdout")
  [ "$e2e_status" = "${1:-0}" ] || e2e_fail "exit status $e2e_status; output: $output $(cat "$E2E_WORK/stderr")"
}
expect_line() {
  grep -qxF -- "$1" <<<"$output" || e2e_fail "no line \"$1\" in: $output"
}
expect_ended_with() {
  expect_line "message: $1"
  expect_line "ended"
  [ "$(grep -c '^message:' <<<"$output")" = 1 ] || e2e_fail "more than one message: $output"
}

case $1 in
full)
  e2e_serve
  run
  expect_line "final: \r         FIN de la Instalación \r\r- Encontrarás el Tesvira en mis Documentos.  \r- Y este acceso directo en el escritorio... | TesviraWindows18_19"
  grep -q '^message:' <<<"$output" && e2e_fail "a message was shown: $output"
  for f in datos/cursos/1eso.txt datos/lecturas/lista.txt tesvira.ini; do
    cmp -s "$E2E_INSTALL/$f" <(bsdtar -xOf "$PACKAGE" "$f") || e2e_fail "$f not unpacked right"
  done
  [ -x "$E2E_INSTALL/TesviraWindows18_19.exe" ] || e2e_fail "the program is not executable"
  [ -z "$(find "$E2E_INSTALL" -iname '*.dll')" ] || e2e_fail "a library file was unpacked"
  [ ! -e "$E2E_INSTALL/tesvira.zip" ] || e2e_fail "the package was left"
  [ "$(od -An -c "$E2E_INSTALL/tesvira18_19/actualiza" | tr -s ' ')" = " m a r c a - 2 0 1 8 \r \n" ] ||
    e2e_fail "marker file: $(od -c "$E2E_INSTALL/tesvira18_19/actualiza")"
  grep -qx "Exec=\"\?$E2E_INSTALL/TesviraWindows18_19.exe\"\?" "$E2E_HOME/Desktop/TesviraWindows18_19.desktop" ||
    e2e_fail "desktop entry: $(cat "$E2E_HOME/Desktop/TesviraWindows18_19.desktop")"
  for lib in libcrypto.so.3 libssl.so.3; do
    cmp -s "$E2E_INSTALL/tesvira18_19/$lib" "$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ { print $NF; exit }')" ||
      e2e_fail "$lib not extracted from the program"
  done
  ;;
closed)
  e2e_control_file "Tesvira" "marca" "" "cerrado" "  Volvemos en septiembre."
  e2e_serve
  run
  expect_ended_with 'Lo sentimos... \r  Volvemos en septiembre.'
  [ ! -e "$E2E_INSTALL/tesvira18_19/actualiza" ] || e2e_fail "a marker file was written"
  ;;
unreachable)
  e2e_serve
  E2E_SERVER_URL="https://localhost:$(server_free_port)/" run
  expect_ended_with "$connection_failed"
  ;;
untrusted)
  SERVER_CERT=stranger e2e_serve
  run
  expect_ended_with "$connection_failed"
  ;;
cut-short)
  # A slow package whose server goes away in the middle of it.
  mkdir -p "$E2E_WORK/big" && head -c 3000000 /dev/urandom > "$E2E_WORK/big/datos.bin"
  "$PACK" folder "$E2E_WWW/tesvira.zip" "$E2E_WORK/big"
  SERVER_LOCATIONS='location = /tesvira.zip { limit_rate 300k; }' e2e_serve
  e2e_start
  for _ in $(seq 200); do grep -q '^note:' "$E2E_WORK/stdout" && break; sleep 0.05; done
  sleep 1
  server_stop
  e2e_wait_exit 30
  [ "$e2e_status" = 0 ] || e2e_fail "exit status $e2e_status"
  output=$(cat "$E2E_WORK/stdout")
  expect_ended_with "$connection_failed"
  grep -q '^final:' <<<"$output" && e2e_fail "a short package was taken for a whole one"
  ;;
not-an-archive)
  head -c 100000 /dev/urandom > "$E2E_WWW/tesvira.zip"
  e2e_serve
  run 3
  grep -q '^error: .*Invalid archive file\.' <<<"$output" || e2e_fail "not the archive error: $output"
  ;;
*)
  e2e_fail "no scenario $1"
  ;;
esac
echo "ok: $1"
