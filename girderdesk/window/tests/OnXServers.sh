#!/bin/sh
# Runs a test program on X servers of its own, with openbox as the desktop,
# so that a test may move, maximize and resize as a user's desktop does:
#   OnXServers.sh SCREENS DPI PROGRAM [ARGUMENTS...]
# SCREENS is one size (WxH: one Xvfb screen, which xrandr can resize), two
# sizes joined by a comma (two screens side by side: Xephyr's Xinerama on an
# Xvfb) or sizes joined by "+" (monitors side by side: the RandR outputs
# DUMMY0, DUMMY1 ... of an Xorg with the dummy driver, which xrandr switches
# off and on and gives other modes); DPI is the fonts' dpi (Xft.dpi). The
# program finds the display in DISPLAY, GIRDERDESK_OWN_X_SERVER set, and in
# GIRDERDESK_OPENBOX_RC the desktop's own rc.xml, whose margins (a panel) a
# test may change before it has openbox read it again (openbox
# --reconfigure). Where a server cannot be started the run is skipped: exit
# status 77, with the reason.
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
outputs=""
case $screens in
*+*)
    command -v Xorg >/dev/null 2>&1 || skip "Xorg is not installed (tools/setup installs it)"
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
        skip "the dummy video driver is not installed (tools/setup installs it)"
    outputs=$(echo "$screens" | tr + ' ')
    one=""
    ;;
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

if [ -n "$outputs" ]; then
    # Room for the monitors at the largest modes the tests give them.
    mkdir "$work/xorg.conf.d"
    cat >"$work/xorg.conf" <<CONF
Section "ServerFlags"
    Option "DontVTSwitch" "true"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 7680 2160
    EndSubSection
EndSection
CONF
    serve xorg Xorg -nolisten tcp -noreset -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" \
        -logfile "$work/xorg.log"
    export DISPLAY=":$display"
    # Each monitor at its mode, left to right; a mode the driver lacks is
    # added (60 Hz, short blanking).
    x=0
    n=0
    for size in $outputs; do
        w=${size%x*}
        h=${size#*x}
        if ! xrandr --query | grep -q "^ *$size "; then
            clock=$(((w + 160) * (h + 30) * 60 / 10000))
            xrandr --newmode "$size" "$((clock / 100)).$((clock % 100))" \
                "$w" $((w + 48)) $((w + 80)) $((w + 160)) "$h" $((h + 3)) $((h + 8)) $((h + 30))
        fi
        xrandr --addmode "DUMMY$n" "$size" 2>/dev/null
        xrandr --output "DUMMY$n" --mode "$size" --pos "${x}x0" || skip "xrandr could not set DUMMY$n to $size"
        x=$((x + w))
        n=$((n + 1))
    done
    # A full query has the server probe its outputs once more: until then
    # the current state, which the program reads, may lack the last.
    xrandr --query >/dev/null
else
    serve xvfb Xvfb -nolisten tcp -noreset -screen 0 "${host}x24"
    export DISPLAY=":$display"
fi
if [ -n "$one" ]; then
    # Qt takes Xinerama's screens where the server has no RandR.
    serve xephyr Xephyr -nolisten tcp -noreset -extension RANDR +xinerama \
        -screen "$one" -origin "${one%x*},0" -screen "$two"
    export DISPLAY=":$display"
fi
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge

# The desktop, with an rc.xml of its own, ready once it has run its start-up
# command.
rc="$work/rc.xml"
if [ -f /etc/xdg/openbox/rc.xml ]; then
    cp /etc/xdg/openbox/rc.xml "$rc"
else
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<openbox_config xmlns="http://openbox.org/3.4/rc">' \
        '<margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>' '</openbox_config>' >"$rc"
fi
export GIRDERDESK_OPENBOX_RC="$rc"
openbox --config-file "$rc" --startup "touch $work/desktop" >"$work/openbox.log" 2>&1 &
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
