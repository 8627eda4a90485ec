# The end-to-end fixture, sourced by each test: a download server of its own (nginx on a free
# loopback port, a test CA), a sandbox home folder, a private X display, and the real program
# driven through it with xdotool as a user would. Everything is stopped and removed on exit.
#   TARVELLO  the program;  PACKAGE  the demo package "tesvira.zip"
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/download-server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop-driver.sh"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-e2e.XXXXXX")
E2E_WWW=$E2E_WORK/www
E2E_HOME=$E2E_WORK/home
E2E_INSTALL=$E2E_HOME/Documents/ProgramaTesvira18_19
mkdir -p "$E2E_WWW/tz" "$E2E_HOME/Documents" "$E2E_HOME/Desktop" "$E2E_HOME/.config"
e2e_app_pid=""

e2e_cleanup() {
  [ -n "$e2e_app_pid" ] && kill -9 "$e2e_app_pid" 2>/dev/null || true
  display_stop
  server_stop
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The control file's five lines, each ended with CR LF.
e2e_control_file() {
  printf '%s\r\n' "$@" > "$E2E_WWW/tz/inicio"
}

# Serves the folder; SERVER_CERT and SERVER_LOCATIONS as download-server.sh says.
e2e_serve() {
  server_make_certificates "$E2E_WORK/certs"
  server_start "$E2E_WORK/certs" "$E2E_WWW" 0
}

e2e_display() { display_start "$E2E_WORK" || e2e_fail "Xvfb did not start"; }

# Starts the program with the sandbox home, trusting the test CA, against the server.
e2e_start() {
  env HOME="$E2E_HOME" XDG_CONFIG_HOME="$E2E_HOME/.config" SSL_CERT_FILE="$E2E_WORK/certs/ca.crt" \
    TARVELLO_SERVER_URL="${E2E_SERVER_URL:-$SERVER_URL}" SDL_VIDEODRIVER=x11 "$TARVELLO" "$@" \
    >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  e2e_app_pid=$!
}

# Prints the id of the visible window named exactly NAME, waiting up to SECONDS.
e2e_window() { window_wait "$1" "${2:-20}" "$e2e_app_pid"; }
e2e_click() { window_click "$@"; }
e2e_click_continuar() { e2e_click "$1" 252 240; }
e2e_click_cerrar() { e2e_click "$1" 448 312; }

# Waits up to SECONDS for the program to end; sets e2e_status to its exit status, or to "none"
# when it still runs.
e2e_wait_exit() {
  local seconds=$1 i
  e2e_status=none
  for i in $(seq $((seconds * 20))); do
    if ! kill -0 "$e2e_app_pid" 2>/dev/null; then
      e2e_status=0
      wait "$e2e_app_pid" || e2e_status=$?
      e2e_app_pid=""
      return 0
    fi
    sleep 0.05
  done
}

e2e_screenshot() { window_shot "$1" "$2"; }
