#!/usr/bin/env bash
# Sourced by the test command: starts a private X session for the x11 tests (Xvfb on a free
# display, the Turkish keyboard layout, openbox, a D-Bus session bus) and exports DISPLAY and
# DBUS_SESSION_BUS_ADDRESS. Everything is stopped when the calling shell exits. Without Xvfb
# nothing is exported and the x11 tests skip.

# A display number nobody uses: no socket and no lock file.
vardelto_x11_free_display() {
    local n
    for n in $(seq 90 190); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

# Waits up to 30 s until the X server on $1 answers.
vardelto_x11_wait() {
    local i
    for i in $(seq 300); do
        DISPLAY=$1 xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

start_test_x11() {
    local n
    if ! command -v Xvfb >/dev/null || ! command -v dbus-daemon >/dev/null; then
        # Under the test command a missing server fails the run.
        if [ "${VARDELTO_REQUIRE_ENV:-0}" = 1 ]; then
            echo "Xvfb bulunamadı: masaüstü testleri çalıştırılamaz." >&2
            return 1
        fi
        echo "Xvfb bulunamadı: masaüstü testleri atlanacak." >&2
        return 0
    fi
    n=$(vardelto_x11_free_display) || { echo "Boş ekran numarası bulunamadı." >&2; return 1; }
    VARDELTO_X11_DIR=$(mktemp -d /tmp/vardelto-x11.XXXXXX)
    on_exit stop_test_x11

    # -noreset: otherwise the server resets when setxkbmap, its only client, leaves, and the
    # layout falls back to us.
    Xvfb ":$n" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$VARDELTO_X11_DIR/xvfb.log" 2>&1 &
    VARDELTO_XVFB_PID=$!
    vardelto_x11_wait ":$n" || { cat "$VARDELTO_X11_DIR/xvfb.log" >&2; return 1; }
    export DISPLAY=":$n"
    # Before any program starts: otherwise capitals typed through XTest arrive in lower case.
    setxkbmap tr

    # The session bus of the tests; its address goes to every program started after this.
    dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
        3>"$VARDELTO_X11_DIR/dbus.address" 4>"$VARDELTO_X11_DIR/dbus.pid" ||
        { echo "D-Bus oturumu başlatılamadı." >&2; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$VARDELTO_X11_DIR/dbus.address")
    VARDELTO_DBUS_PID=$(head -n1 "$VARDELTO_X11_DIR/dbus.pid")
    export DBUS_SESSION_BUS_ADDRESS
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

    # The window manager makes _NET_ACTIVE_WINDOW work.
    openbox --sm-disable >"$VARDELTO_X11_DIR/openbox.log" 2>&1 &
    VARDELTO_OPENBOX_PID=$!
    # Windows mapped before it manages the screen would wait for it.
    local i
    for i in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    echo "Test X oturumu: DISPLAY=$DISPLAY"
}

stop_test_x11() {
    local pid
    for pid in "${VARDELTO_OPENBOX_PID:-}" "${VARDELTO_DBUS_PID:-}" "${VARDELTO_XVFB_PID:-}"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        # Up to 10 s for it to end, so the display's lock file is gone before the next run.
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    [ -n "${VARDELTO_X11_DIR:-}" ] && rm -rf "$VARDELTO_X11_DIR"
    VARDELTO_OPENBOX_PID="" VARDELTO_DBUS_PID="" VARDELTO_XVFB_PID="" VARDELTO_X11_DIR=""
}
