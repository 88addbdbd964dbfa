#!/usr/bin/env bash
# Starts the real game in a window on a virtual X display, checks that it is still running
# after a few seconds and that it quits cleanly when the window system asks it to.
#   window_smoke.sh PATH/TO/quillmoor
set -u
game=$1
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing; skipping"
    exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
inner=$(mktemp)
cat > "$inner" <<INNER
#!/usr/bin/env bash
HOME="$home" "$game" > "$home/log" 2>&1 &
pid=\$!
sleep 3
if ! kill -0 \$pid 2>/dev/null; then echo "the game stopped by itself"; cat "$home/log"; exit 1; fi
kill -TERM \$pid
for i in \$(seq 50); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "the game did not quit"; kill -9 \$pid; exit 1; fi
wait \$pid; code=\$?
cat "$home/log"
[ -f "$home/.local/share/Tessbrook/Quillmoor/Quillmoor_Save_0" ] || { echo "no settings file in the data folder"; exit 1; }
exit \$code
INNER
chmod +x "$inner"
xvfb-run -a -s "-screen 0 1366x768x24" "$inner"
code=$?
rm -f "$inner"
exit $code
