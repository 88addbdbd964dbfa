# The start of every test of the real window (sourced by them): skips the test (exit 77)
# when xvfb-run, xdotool or xwd is missing, or a tool the test names in $needs; makes a fresh home folder in $home, removed at
# exit, and the folder for screenshots in $shots (QM_SHOW when set, else $home).
for tool in xvfb-run xdotool xwd ${needs:-}; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is missing (scripts/deps.sh test installs it); skipping"
        exit 77
    fi
done
home=$(mktemp -d)
# The folder goes at exit; the exit status stays the test's own (an error such as an unset
# variable must not come out as a pass).
trap 'status=$?; rm -rf "$home"; exit $status' EXIT
shots=${QM_SHOW:-$home}
mkdir -p "$shots"
# The screen helpers and the colour names, for the scripts the tests write as well.
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
