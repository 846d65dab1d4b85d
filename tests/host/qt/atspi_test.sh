#!/bin/sh
# atspi_test.sh PROGRAM CLIENT: starts a virtual X server, a D-Bus session with the
# accessibility bus and the window, then reads the window with the AT-SPI client. Exit 77
# (skipped) when Xvfb, D-Bus, the accessibility bus or the Python bindings are missing.
program=$1
client=$2
skip() {
  echo "skipped: $1 (Debian packages xvfb dbus at-spi2-core python3-pyatspi)"
  exit 77
}
command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb"
command -v dbus-run-session >/dev/null 2>&1 || skip "no dbus-run-session"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate
done
[ -n "$launcher" ] || skip "no at-spi-bus-launcher"
/usr/bin/python3 -c "import pyatspi" >/dev/null 2>&1 || skip "no pyatspi for /usr/bin/python3"

work=$(mktemp -d) || exit 2
export HOME="$work" XDG_RUNTIME_DIR="$work" TRELAN_ATSPI_LAUNCHER="$launcher"
export TRELAN_ATSPI_PROGRAM="$program" TRELAN_ATSPI_CLIENT="$client" TRELAN_ATSPI_WORK="$work"
dbus-run-session -- sh -c '
  cd "$TRELAN_ATSPI_WORK" || exit 2
  exec 3>"$TRELAN_ATSPI_WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for i in $(seq 50); do [ -s "$TRELAN_ATSPI_WORK/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$TRELAN_ATSPI_WORK/display")" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  "$TRELAN_ATSPI_LAUNCHER" --launch-immediately >/dev/null 2>&1 &
  bus=$!
  "$TRELAN_ATSPI_PROGRAM" >/dev/null 2>&1 &
  window=$!
  /usr/bin/python3 "$TRELAN_ATSPI_CLIENT"
  status=$?
  kill $window $bus $xvfb 2>/dev/null
  wait $window $bus $xvfb 2>/dev/null
  exit $status
'
status=$?
rm -rf "$work"
exit $status
