# Sourced by the tests that show windows under Wine: a prefix of the test's
# own under $work, with a home of its own, so that no window shares a Wine
# server with a program started without a display, and no test writes on a
# real desktop (Wine links its desktop folder to $HOME/Desktop when the
# prefix is made). Without Mono and Gecko Wine asks nothing while making it.
mkdir -p "$work/home/Desktop"
export HOME="$work/home" WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A new prefix is made without a display; its processes must end before a
# window starts on one.
if [ ! -d "$WINEPREFIX" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
