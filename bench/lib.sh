# The setting of the running-program measurements: a private virtual desktop with a tray,
# and a fresh home in a folder ($work) removed however the measurement ends.
# Source it after setting root.
source "$root/scripts/lib/desktop.sh"
desktop_start 1280x1024 >/dev/null || exit 1
desktop_start_tray >/dev/null || true
work=$(mktemp -d)
trap 'desktop_stop; rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_DIRS="$work/xdg"
mkdir -p "$HOME/.config/tesmar"
