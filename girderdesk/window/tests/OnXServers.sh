#!/bin/sh
# Runs a test program on X servers of its own, with openbox as the desktop,
# so that a test may move, maximize and resize as a user's desktop does:
#   OnXServers.sh SCREENS DPI PROGRAM [ARGUMENTS...]
# SCREENS is one size (WxH: one Xvfb screen, which xrandr can resize) or two
# sizes joined by a comma (two screens side by side: Xephyr's Xinerama on an
# Xvfb); DPI is the fonts' dpi (Xft.dpi). The program finds the display in
# DISPLAY and GIRDERDESK_OWN_X_SERVER set. Where a server cannot be started
# the run is skipped: exit status 77, with the reason.
set -u
screens=$1
dpi=$2
shift 2

skip() {
    echo "skipped: $*"
    exit 77
}
for tool in Xvfb xrdb xrandr openbox; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/setup installs it)"
done
case $screens in
*,*)
    command -v Xephyr >/dev/null 2>&1 || skip "Xephyr is not installed (tools/setup installs it)"
    one=${screens%%,*}
    two=${screens#*,}
    width=$((${one%x*} + ${two%x*}))
    height=${one#*x}
    [ "${two#*x}" -gt "$height" ] && height=${two#*x}
    host="${width}x${height}"
    ;;
*)
    one=""
    host=$screens
    ;;
esac

work=$(mktemp -d)
pids=""
finish() {
    for pid in $pids; do kill "$pid" 2>/dev/null; done
    wait
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM

# serve NAME COMMAND...: starts an X server that takes a free display and
# says which once it is ready (-displayfd); sets display.
serve() {
    name=$1
    shift
    mkfifo "$work/$name"
    "$@" -displayfd 3 3>"$work/$name" >"$work/$name.log" 2>&1 &
    pids="$! $pids"
    display=""
    read -r display <"$work/$name" || true
    [ -n "$display" ] || { cat "$work/$name.log"; skip "$1 did not start"; }
}

serve xvfb Xvfb -nolisten tcp -noreset -screen 0 "${host}x24"
export DISPLAY=":$display"
if [ -n "$one" ]; then
    # Qt takes Xinerama's screens where the server has no RandR.
    serve xephyr Xephyr -nolisten tcp -noreset -extension RANDR +xinerama \
        -screen "$one" -origin "${one%x*},0" -screen "$two"
    export DISPLAY=":$display"
fi
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge

# The desktop, ready once it has run its start-up command.
openbox --startup "touch $work/desktop" >"$work/openbox.log" 2>&1 &
desktop=$!
pids="$desktop $pids"
while [ ! -e "$work/desktop" ]; do
    kill -0 "$desktop" 2>/dev/null || { cat "$work/openbox.log"; skip "openbox did not start"; }
    sleep 0.1
done

# No session bus (nor one started for the display) and no OpenGL: the
# window needs neither, and both leave allocations behind at exit.
GIRDERDESK_OWN_X_SERVER=1 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: QT_XCB_GL_INTEGRATION=none "$@"
status=$?
exit $status
