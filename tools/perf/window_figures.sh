#!/usr/bin/env bash
# The whole-process rows of the performance table, measured on the real game in a window on a
# virtual X display (Xvfb, 1366x768): start to first frame, CPU in the main menu and while
# playing (the tutorial), and the peak memory of the process (/usr/bin/time -v).
#   tools/perf/window_figures.sh [PATH/TO/quillmoor]
# (default: $QUILLMOOR_BUILD_DIR/quillmoor, else the source tree's build/quillmoor)
# QUILLMOOR_RENDERER=gl|software is passed on to the game; SECONDS_EACH (default 6) is how
# long each CPU figure is averaged over.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${1:-${QUILLMOOR_BUILD_DIR:-$here/../../build}/quillmoor}")
each=${SECONDS_EACH:-6}
for tool in xvfb-run xdotool /usr/bin/time; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/deps.sh test installs it)"; exit 1; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# English already chosen, so the first start goes from the intro to the menu by itself.
mkdir -p "$home/.local/share/Tessbrook/Quillmoor"
printf '%s' "W0dlbmVyYWxdCkxhbmc9MAo=" > "$home/.local/share/Tessbrook/Quillmoor/Quillmoor_Save_0"

cat > "$home/measure.sh" <<MEASURE
#!/usr/bin/env bash
set -u
tick=\$(getconf CLK_TCK)
cpu() { awk '{print \$14 + \$15}' /proc/\$1/stat; }  # user + system, in ticks
cores() {  # average cores used by process \$1 over \$2 seconds
    local a b; a=\$(cpu \$1); sleep \$2; b=\$(cpu \$1)
    awk -v a=\$a -v b=\$b -v t=\$tick -v s=\$2 'BEGIN {printf "%.2f", (b - a) / t / s}'
}
started=\$(date +%s.%N)
HOME="$home" QUILLMOOR_LOG_FIRST_FRAME=1 /usr/bin/time -v -o "$home/time" "$game" > "$home/log" 2>&1 &
sleep 0.2
pid=\$(pgrep -P \$! | head -1)
[ -n "\$pid" ] || pid=\$!
for i in \$(seq 100); do grep -q "first frame presented" "$home/log" && break; sleep 0.1; done
first=\$(sed -n 's/.*first frame presented at \([0-9.]*\).*/\1/p' "$home/log")
# The intro runs a few seconds, then the main menu stays up.
sleep 8
menu=\$(cores \$pid $each)
# The tutorial: the menu's first button.
xdotool mousemove 547 176 click 1
sleep 3
playing=\$(cores \$pid $each)
kill -TERM \$pid
wait
after_main=\$(sed -n 's/.*first frame presented at [0-9.]* (\([0-9.]*\) ms after main).*/\1/p' "$home/log")
awk -v a=\$started -v b=\$first -v m=\$after_main 'BEGIN {printf "start to first frame: %.0f ms (%.0f ms of it after main began)\n", (b - a) * 1000, m}'
echo "CPU in the main menu: \$menu cores"
echo "CPU playing (tutorial): \$playing cores"
awk '/Maximum resident set size/ {printf "peak memory: %.0f MB\n", \$NF / 1024}' "$home/time"
grep "renderer:" "$home/log" || true
MEASURE
chmod +x "$home/measure.sh"
xvfb-run -a -s "-screen 0 1366x768x24" "$home/measure.sh"
