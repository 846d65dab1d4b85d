#!/bin/sh
# window_figures.sh BUILD IDLE_SECONDS LAUNCH_RUNS [DRIFT_SECONDS]: the desktop window's figures, each against
# the bare floor window measured in the same run. Under a virtual X server when xvfb-run is
# there (the launch and the idle figures), else on Qt's offscreen platform (the idle figures
# only: there is no X server to watch the launch on). Says which.
set -eu
build=$1
idle=$2
runs=$3
drift=${4:-600}
here=$(dirname "$0")

# A desktop session has a session bus, which Qt's accessibility asks as the first window is
# shown; without one, each start would try to launch a bus, a cost no desktop has. The virtual
# X server gets a session bus of its own where dbus-run-session is there.
if [ -z "${TRELAN_BENCH_INSIDE:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  bus=""
  if command -v dbus-run-session >/dev/null 2>&1; then
    bus="dbus-run-session --"
    echo "window figures under a virtual X server (xvfb-run, Qt's xcb platform)" \
      "with a session bus (dbus-run-session)"
  else
    echo "window figures under a virtual X server (xvfb-run, Qt's xcb platform), no session bus"
  fi
  TRELAN_BENCH_INSIDE=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    $bus sh "$0" "$@"
fi
if [ -z "${TRELAN_BENCH_INSIDE:-}" ]; then
  echo "window figures on Qt's offscreen platform (no xvfb-run; launch figures not measured)"
  TRELAN_BENCH_INSIDE=offscreen
fi
export QT_QPA_PLATFORM="$TRELAN_BENCH_INSIDE"

# The movie the playback figure plays, converted from its script.
movie=$(mktemp -d)
trap 'rm -rf "$movie"' EXIT
"$build/trelan-demo" --script-to-movie "$here/playback.script" "$movie/TRELANmv.dat" >/dev/null

if [ "$QT_QPA_PLATFORM" = xcb ]; then
  if [ -x "$build/trelan-launch-figures" ]; then
    "$build/trelan-launch-figures" "$runs" "$build/trelan-idle-floor" "$build/trelan-demo"
  else
    echo "launch figures not measured: built without libxcb-damage0-dev"
  fi
fi
# The floor's line is printed as it is (not through tee /dev/stderr, which empties a log file
# that stderr goes to), and its figure read from it.
floorLine=$("$build/trelan-idle-floor" "$idle")
echo "$floorLine"
floor=$(echo "$floorLine" | sed -n 's/.*: \([0-9.]*\) % of one core.*/\1/p')
TRELAN_IDLE_FLOOR_PERCENT=$floor "$build/trelan-desktop-figures" "$idle" "$drift" "$movie/TRELANmv.dat"
