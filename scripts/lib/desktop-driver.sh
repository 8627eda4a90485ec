# Driving the program's window as a user would, sourced by scripts/demo and the end-to-end tests.
#
#   display_start DIR            a private Xvfb display (a free number, written to DIR); sets DISPLAY
#   display_stop
#   window_wait NAME SECONDS PID waits until the visible window named exactly NAME shows and has
#                                settled, then prints NAME; fails when PID ends or time runs out first
#   window_click NAME X Y        clicks at X,Y of the main window's client area (534x411 centred
#                                in its frame, with the caption above)
#   window_key NAME KEY          gives the window the focus and presses KEY
#   window_shot NAME FILE        saves the window as a PNG picture
#
# A window is named by its title, not by its id: the program makes a window's native window anew
# when the window takes its shape (once its skin applies), so an id can die under the driver. Each
# action looks the window up again and tries again when the window went in between.

display_pid=""

# Starting and stopping take one machine-wide lock: an Xvfb that is ending removes its socket
# file, which would pull the socket from under a new Xvfb given the same display number meanwhile.
display_lock() {
  exec {display_lock_fd}>"${TMPDIR:-/tmp}/tarvello-display.lock"
  flock "$display_lock_fd"
}
display_unlock() {
  exec {display_lock_fd}>&-
}

display_start() {
  local dir=$1 attempt
  display_lock
  for attempt in 1 2 3 4 5; do
    if display_try_start "$dir"; then
      display_unlock
      return 0
    fi
    display_stop_unlocked
    sleep 0.5 # another program's server may be taking a display number just now
  done
  display_unlock
  echo "Xvfb did not start" >&2
  return 1
}

# One Xvfb on a free display number; ready once a client can talk to it. It must not reset when
# its last client leaves: the readiness check is such a client, and a program connecting during
# the reset would be turned away.
display_try_start() {
  local dir=$1 i
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" {display_lock_fd}>&- >/dev/null 2>&1 &
  display_pid=$!
  for i in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.05
  done
  [ -s "$dir/display" ] || return 1
  export DISPLAY=:$(head -1 "$dir/display")
  for i in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$display_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

display_stop() {
  [ -n "$display_pid" ] || return 0
  display_lock
  display_stop_unlocked
  display_unlock
}

display_stop_unlocked() {
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
    display_pid=""
  fi
}

window_id() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1
}

window_wait() {
  local name=$1 seconds=$2 pid=$3 id seen="" settled=0 i
  for i in $(seq $((seconds * 10))); do
    id=$(window_id "$name" || true)
    if [ -n "$id" ] && [ "$id" = "$seen" ]; then
      settled=$((settled + 1))
      [ "$settled" -ge 5 ] && { echo "$name"; return 0; }
    else
      seen=$id settled=0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# window_with NAME COMMAND...: runs COMMAND with the window's current id put for every "{}".
window_with() {
  local name=$1 id attempt; shift
  for attempt in 1 2 3 4 5; do
    id=$(window_id "$name" || true)
    if [ -n "$id" ] && "${@//\{\}/$id}"; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

window_click() {
  window_with "$1" window_click_id {} "$2" "$3"
}

window_click_id() {
  local window=$1 x=$2 y=$3 geometry width height left top
  geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null) || return 1
  read -r width height < <(awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }' <<<"$geometry")
  left=$(( (width - 534) / 2 ))
  top=$(( height - 411 - left ))
  xdotool mousemove --window "$window" $((left + x)) $((top + y)) click 1
}

window_key() { window_with "$1" xdotool windowfocus --sync {} key "$2"; }

window_shot() { window_with "$1" import -window {} "$2"; }
