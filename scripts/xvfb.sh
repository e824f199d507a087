# Sourced by the scripts that need a private X server (tests/test_atspi.sh,
# scripts/screenshots.sh): Start_Xvfb WORK_FOLDER starts Xvfb on a free
# display, checks that a client reaches this very server, and exports
# DISPLAY; Stop_Xvfb ends it and waits for it, so its display is free again.
#
# Why the check: another X server may hold the same display number in
# another file system namespace (its lock file and socket file are not
# visible here), yet share the abstract socket, which clients try first;
# they would then reach that server and be refused.
#
# -noreset: by default the server resets itself when its last client leaves
# (here the checking xprop), and a client that connects during that reset is
# refused; the player was once refused that way.
xvfb_pid=

Start_Xvfb() {
    local work=$1 n
    for n in $(shuf -i 100-899 -n 8); do
        Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then
                break
            fi
            if DISPLAY=":$n" xprop -root >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        Stop_Xvfb
    done
    echo "Xvfb did not start on a free display:" >&2
    cat "$work/xvfb.log" >&2
    return 1
}

Stop_Xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
