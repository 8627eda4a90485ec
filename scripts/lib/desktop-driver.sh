# Driving the program's window as a user would, sourced by scripts/demo and the end-to-end tests.
#
#   display_start DIR            a private Xvfb display (a free number, written to DIR); sets DISPLAY
#   display_stop
#   window_wait NAME SECONDS PID prints the id of the visible window named exactly NAME once it
#                                shows; fails when PID ends or time runs out first
#   window_click WINDOW X Y      clicks at X,Y of the main window's client area (534x411 inside
#                                its 550x450 frame)
#   window_shot WINDOW FILE      saves the window as a PNG picture

display_pid=""

display_start() {
  local dir=$1 i
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  display_pid=$!
  for i in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.05
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$(head -1 "$dir/display")
}

display_stop() {
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
    display_pid=""
  fi
}

window_wait() {
  local name=$1 seconds=$2 pid=$3 id i
  for i in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

window_click() {
  local window=$1 x=$2 y=$3 width height left top
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  left=$(( (width - 534) / 2 ))
  top=$(( height - 411 - left ))
  xdotool mousemove --window "$window" $((left + x)) $((top + y)) click 1
}

window_shot() { import -window "$1" "$2"; }
